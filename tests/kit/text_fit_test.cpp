// Texts that fit where there is room: the finder of cut texts itself, the
// period filter's labels in line, a switch's long description wrapped, an
// empty page's message never over its icon, and the top bar's actions off
// the window's edge.
#include "kit2_fixture.h"
#include "provider/filter_start_end_date_provider.h"
#include "support/cut_texts.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/toolbar_user.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zunaro;

namespace text_fit_test {

// A text drawn elided to its own width, as the kit's painted texts do.
class ElidingText : public QWidget {
 public:
  // The Preferred policy lets a layout squeeze the text below its hint, down to the 20 px of
  // minimumSizeHint(), which is what makes it elide.
  ElidingText(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  // The hint is the advance of the whole text, so the width a widget has against the width it
  // wanted tells whether the text was cut.
  QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text_), 24}; }
  QSize minimumSizeHint() const override { return {20, 24}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The text is shortened only while painting. text_ stays whole, so the cut can be seen in what
    // is drawn but not in what is stored.
    p.drawText(rect(), Qt::AlignVCenter, fontMetrics().elidedText(text_, Qt::ElideRight, width()));
  }

 private:
  QString text_;
};

// One row to lay out and the number of cuts the finder should report for it.
struct FinderCase {
  const char* name;
  int rowWidth;
  int textMaxWidth;  // 0: none
  bool wrapLabel;
  bool besideAButton;
  int expected;  // cut texts reported
};

// A cut counts only if the row could have given the text more width. Capped at 90 px in a 600 px
// row it is reported once; squeezed beside a button in a 120 px row it is cut too, but there was
// nothing to spare, so 0 is expected.
TEST(CutTexts, FindsATextCutOnlyWhereItsRowHasRoom) {
  const QString text = QStringLiteral("Não exibe no cardápio delivery");
  const FinderCase cases[] = {
      {"elided by a cap, the row free", 600, 90, false, false, 1},
      {"whole, the row free", 600, 0, false, false, 0},
      {"elided in a full row", 120, 0, false, true, 0},
      {"wrapped by a cap, the row free", 600, 90, true, false, 1},
      {"wrapped in a full row", 140, 0, true, true, 0},
  };
  for (const FinderCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* shown = nullptr;
    if (c.wrapLabel) {
      auto* label = new QLabel(text, &row);
      // With word wrap a lack of width shows as extra lines rather than an ellipsis, and the
      // finder has to report that as well.
      label->setWordWrap(true);
      shown = label;
    } else {
      shown = new ElidingText(text, &row);
    }
    // A cap of 0 would collapse the widget, so 0 leaves the maximum width alone.
    if (c.textMaxWidth > 0) shown->setMaximumWidth(c.textMaxWidth);
    layout->addWidget(shown, 1);
    if (c.besideAButton) layout->addWidget(new QPushButton(QStringLiteral("Editar"), &row));
    // The stretch is the free room of the row. In the full rows a button stands there instead.
    if (!c.besideAButton) layout->addStretch(1);
    row.resize(c.rowWidth, 60);
    row.show();
    // Lets the pending layout and paint events run, so the finder sees the final widths.
    QCoreApplication::processEvents();
    const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(&row);
    EXPECT_EQ(cuts.size(), c.expected) << testing_support::describe(cuts).toStdString();
  }
}

// Finds a field's label by position: same left edge, and 0 to 19 px between them. QRect::bottom()
// is the last row inside, so a label at top 0 with height 20 and a field at top 24 give 24 - 19 =
// 5. The geometries compare only among children of one parent. If several labels match, the last
// one found is returned; if none does, nullptr.
QLabel* labelAbove(QLineEdit* field) {
  QLabel* found = nullptr;
  for (QLabel* label : field->parentWidget()->findChildren<QLabel*>()) {
    const int gap = field->geometry().top() - label->geometry().bottom();
    if (label->geometry().left() == field->geometry().left() && gap >= 0 && gap < 20) {
      found = label;
    }
  }
  return found;
}

// Goes through narrow and wide windows, because labels wrap or fields drop to a second row only
// when width runs short.
TEST(FilterStartEndDate, TheFourLabelsStayOnOneLineAndTheFieldsInLine) {
  for (const int width : {560, 760, 1060, 1326}) {
    SCOPED_TRACE(width);
    kit2::KitScope kit;
    FilterStartEndDateProvider provider({}, false);
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* filter = new FilterStartEndDate(&provider, &host);
    column->addWidget(filter);
    column->addStretch(1);
    host.resize(width, 200);
    host.show();
    QCoreApplication::processEvents();
    const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(&host);
    EXPECT_TRUE(cuts.isEmpty()) << testing_support::describe(cuts).toStdString();
    QStringList labels;
    // -1 means no field measured yet. The first field sets the height at which the other three
    // must stand.
    int fieldTop = -1;
    for (const char* name : {"data_inicial", "horario_inicial", "data_final", "horario_final"}) {
      auto* field = filter->findChild<QLineEdit*>(QString::fromLatin1(name));
      ASSERT_NE(field, nullptr) << name;
      if (fieldTop < 0) fieldTop = field->geometry().top();
      EXPECT_EQ(field->geometry().top(), fieldTop) << name;
      QLabel* label = labelAbove(field);
      ASSERT_NE(label, nullptr) << name;
      labels << label->text();
      // One line: no taller than a line of its font.
      const QList<testing_support::DrawnText> drawn = testing_support::textsDrawnBy(label);
      // A wrapped label would be drawn in several pieces and an elided one with another text, so
      // one piece equal to the label's text rules out both.
      ASSERT_EQ(drawn.size(), 1) << label->text().toStdString();
      EXPECT_EQ(drawn.first().text, label->text());
      // The date or time whole inside its field.
      EXPECT_GE(field->width(),
                QFontMetrics(field->font()).horizontalAdvance(field->text()) + 2 * 12);
    }
    // The labels were gathered in the order of the field names above, so this also proves that
    // each label stands over its own field.
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("Data inicial"), QStringLiteral("Horário inicial"),
                           QStringLiteral("Data final"), QStringLiteral("Horário final")}));
    host.grab().save(QStringLiteral("/tmp/keys97_period_filter_%1.png").arg(width));
  }
}

TEST(SwitchApp, ALongDescriptionWrapsWholeAndTheRowGrowsToIt) {
  const QString description = QStringLiteral(
      "Quando ativo, o produto aparece no cardápio digital e pode ser vendido no balcão, na mesa "
      "e no delivery");
  for (const int width : {280, 420, 700}) {
    SCOPED_TRACE(width);
    kit2::KitScope kit;
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* item = new SwitchApp({.label = description}, &host);
    auto* after = new QLabel(QStringLiteral("Estoque"), &host);
    column->addWidget(item);
    column->addWidget(after);
    column->addStretch(1);
    host.resize(width, 400);
    host.show();
    QCoreApplication::processEvents();
    // Collects the drawn lines in order, to be compared with the description as a whole.
    QString shown;
    for (const testing_support::DrawnText& line : testing_support::textsDrawnBy(item)) {
      // U+2026 is the ellipsis that eliding leaves behind.
      EXPECT_FALSE(line.text.contains(QChar(0x2026)));
      EXPECT_LE(line.box.bottom(), item->height() + 1) << line.text.toStdString();
      // The text has to end before the switch begins, or a long line would run under it.
      EXPECT_LT(line.box.right(), item->switchRect().left()) << line.text.toStdString();
      shown += line.text;
    }
    // A line break swallows the space it falls on, so the spaces are taken out of both sides and
    // only the remaining characters are compared.
    EXPECT_EQ(shown.simplified().remove(u' '), QString(description).remove(u' '));
    // What comes next sits under the whole description.
    EXPECT_GE(after->geometry().top(), item->geometry().bottom());
    // The switch still answers a tap.
    bool asked = false;
    item->setOptions({.label = description, .onChanged = [&](bool) { asked = true; }});
    QTest::mouseClick(item, Qt::LeftButton, {}, item->switchRect().center().toPoint());
    EXPECT_TRUE(asked);
  }
}

// At 60 px there is hardly room for icon and message together, which is when a layout starts to
// squeeze or overlap them; 400 px is the roomy case.
TEST(ErrorPage, AShortPageNeverLaysTheMessageOverTheIcon) {
  for (const int height : {60, 120, 400}) {
    SCOPED_TRACE(height);
    kit2::KitScope kit;
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    ErrorPageOptions options;
    options.message = QStringLiteral("Nenhum cliente com saldo pré-pago");
    options.image = QIcon();
    auto* page = new ErrorPage(options, &host);
    column->addWidget(page);
    host.resize(700, height);
    host.show();
    QCoreApplication::processEvents();
    QWidget* message = page->messageLabel();
    QWidget* icon = nullptr;
    // The icon is found by elimination, as the child that is neither message nor title. Looking at
    // direct children only keeps widgets nested inside another child from being taken for it.
    for (QWidget* child : page->column()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child != message && child != page->titleLabel()) icon = child;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_GE(message->geometry().top(), icon->geometry().bottom());
    // The height of a wrapped text depends on its width, so it is asked for at the width the label
    // really got; sizeHint() would answer for a width of its own choosing.
    const int needed = message->hasHeightForWidth() ? message->heightForWidth(message->width())
                                                    : message->sizeHint().height();
    EXPECT_GE(message->height(), needed);
  }
}

// The state of the session and the bar, with the gap expected between the last action and the
// window's edge.
struct BarCase {
  const char* name;
  bool signedIn;
  bool showUserMenu;
  int actionEdgeGap;  // -1: not the last on the right
};

TEST(ToolbarApp, TheScreensActionsKeepTwelvePixelsOffTheWindowsEdge) {
  const BarCase cases[] = {
      {"actions only", false, false, 12},
      {"signed in, the user block hidden", true, false, 12},
      {"the user block after them", true, true, -1},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit2::KitScope kit;
    // Signing in comes before the bar is built, so the bar starts out with a user to show.
    if (c.signedIn) kit.signIn();
    auto* save = new QPushButton(QStringLiteral("Salvar"));
    ToolbarAppOptions options;
    options.title = QStringLiteral("Cupom");
    options.actions = {save};
    options.showUserMenu = c.showUserMenu;
    options.deps = kit.toolbar();
    ToolbarApp bar(std::move(options));
    bar.resize(1100, bar.height());
    bar.show();
    // Lays the bar out at once; the geometries read below would otherwise be those from before the
    // layout ran.
    bar.layout()->activate();
    if (c.actionEdgeGap >= 0) {
      // QRect::right() is the last column inside, hence the extra - 1. In the 1100 px bar a button
      // ending at column 1087 leaves 1100 - 1087 - 1 = 12.
      EXPECT_EQ(bar.width() - save->geometry().right() - 1, c.actionEdgeGap);
    } else {
      EXPECT_GT(bar.userWidget()->geometry().left(), save->geometry().right());
      // The user block touches the edge: its last column is 1099, so the 12 px are kept only where
      // an action comes last.
      EXPECT_EQ(bar.width() - bar.userWidget()->geometry().right() - 1, 0);
    }
  }
}

}  // namespace text_fit_test
