// The rows of a list in the Tab order: after the widget before the list and
// before the one made after it (the floating add button), in the rows'
// order whatever edit put them there; Return presses a row's button.
#include "widgets/kit/record_list_body.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zunaro;

namespace {

// A row as the lists make them, before it is put in the column: `kind` 'b'
// is a container with two buttons ("<name>.1", "<name>.2"), 's' a row that
// takes the focus itself, 'n' one with nothing to act on.
QWidget* makeRow(char kind, const QString& name) {
  auto* row = new QWidget;
  row->setObjectName(name);
  row->setFixedHeight(40);
  if (kind == 's') row->setFocusPolicy(Qt::StrongFocus);
  if (kind == 'b') {
    auto* line = new QHBoxLayout(row);
    for (const char* part : {".1", ".2"}) {
      auto* button = new QPushButton(name + QLatin1String(part), row);
      button->setObjectName(name + QLatin1String(part));
      line->addWidget(button);
    }
  }
  return row;
}

// A screen: a search field, the column, an add button made after it.
struct Screen {
  QWidget window;
  QLineEdit* search{};
  RecordRowsColumn* column{};
  QPushButton* add{};
  int made{0};

  Screen() {
    auto* layout = new QVBoxLayout(&window);
    search = new QLineEdit(&window);
    search->setObjectName(QStringLiteral("search"));
    layout->addWidget(search);
    column = new RecordRowsColumn(4, &window);
    layout->addWidget(column);
    add = new QPushButton(QStringLiteral("+"), &window);
    add->setObjectName(QStringLiteral("add"));
    layout->addWidget(add);
    window.resize(400, 600);
    window.show();
    column->setOnMove([](int, int) { return true; });
  }

  // Rows of the kinds in `kinds`, named r0, r1… in the order made.
  QList<QWidget*> rows(const char* kinds) {
    QList<QWidget*> out;
    for (const char* kind = kinds; *kind; ++kind)
      out << makeRow(*kind, QStringLiteral("r%1").arg(made++));
    return out;
  }

  // The Tab stops from the search field to the add button, as Tab takes
  // them.
  QString tabStops() const {
    QStringList names;
    for (QWidget* at = search->nextInFocusChain(); at != search && at != add;
         at = at->nextInFocusChain()) {
      if ((at->focusPolicy() & Qt::TabFocus) && at->isVisible() && at->isEnabled())
        names << at->objectName();
    }
    return names.join(u' ');
  }
};

struct TabCase {
  const char* name;
  std::function<void(Screen&)> edit;
  const char* stops;
};

void PrintTo(const TabCase& c, std::ostream* out) {
  *out << c.name;
}

class RecordRowsTabOrder : public ::testing::TestWithParam<TabCase> {};

TEST_P(RecordRowsTabOrder, RowsComeInTheirOrderBetweenTheWidgetsAroundTheList) {
  Screen screen;
  GetParam().edit(screen);
  EXPECT_EQ(screen.tabStops().toStdString(), GetParam().stops);
}

const TabCase kTabCases[] = {
    {"pages",
     [](Screen& s) {
       s.column->insert(0, s.rows("bs"));
       s.column->insert(2, s.rows("sb"));
     },
     "r0.1 r0.2 r1 r2 r3.1 r3.2"},
    {"putFirst",
     [](Screen& s) {
       s.column->insert(0, s.rows("bb"));
       s.column->insert(0, s.rows("s"));
     },
     "r2 r0.1 r0.2 r1.1 r1.2"},
    {"putBetween",
     [](Screen& s) {
       s.column->insert(0, s.rows("ss"));
       s.column->insert(1, s.rows("bs"));
     },
     "r0 r2.1 r2.2 r3 r1"},
    {"passesOverRowsWithNothing",
     [](Screen& s) {
       s.column->insert(0, s.rows("nsn"));
       s.column->insert(1, s.rows("s"));
       s.column->insert(4, s.rows("nb"));
     },
     "r3 r1 r5.1 r5.2"},
    {"replaced",
     [](Screen& s) {
       s.column->insert(0, s.rows("sss"));
       QWidget* old = s.column->replace(1, s.rows("b").first());
       delete old;
     },
     "r0 r3.1 r3.2 r2"},
    {"moved",
     [](Screen& s) {
       s.column->insert(0, s.rows("sbs"));
       s.column->moveRow(0, 3);
     },
     "r1.1 r1.2 r2 r0"},
};

INSTANTIATE_TEST_SUITE_P(Edits, RecordRowsTabOrder, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt adds a widget made for a row at the end of its window's focus chain,
// and setTabOrder, which moves the row's stops into place, walks back from
// there over every widget that takes no focus: the rows' pictures and
// labels may not pile up at that end, or each page costs more than the one
// before it.
TEST(RecordRowsTabOrderCost, PagesLeaveNoneOfTheirWidgetsAtTheEndOfTheChain) {
  Screen screen;
  QStringList expected;
  for (int page = 0; page < 4; ++page) {
    QList<QWidget*> rows = screen.rows("sssss");
    for (QWidget* row : rows) {
      new QLabel(QStringLiteral("foto"), row);
      expected << row->objectName();
    }
    screen.column->insert(page * 5, rows);
  }
  int rowParts = 0;
  for (QWidget* at = screen.window.previousInFocusChain();
       at != &screen.window && at->focusPolicy() == Qt::NoFocus; at = at->previousInFocusChain()) {
    if (screen.column->isAncestorOf(at)) ++rowParts;
  }
  EXPECT_EQ(rowParts, 0);
  EXPECT_EQ(screen.tabStops(), expected.join(u' '));
}

// A part that hands the focus to a field shares its policy with the field:
// moving the part may not take the field's focus away.
TEST(RecordRowsTabOrderCost, AFieldBehindAFocusProxyKeepsItsFocus) {
  Screen screen;
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("r0"));
  auto* wrapper = new QWidget(row);
  auto* line = new QHBoxLayout(wrapper);
  auto* field = new QLineEdit(wrapper);
  field->setObjectName(QStringLiteral("r0.field"));
  line->addWidget(field);
  wrapper->setFocusPolicy(Qt::NoFocus);
  wrapper->setFocusProxy(field);
  (new QHBoxLayout(row))->addWidget(wrapper);
  screen.column->insert(0, {row});
  EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(screen.tabStops().toStdString(), "r0.field");
}

TEST(RecordRowsKeys, ReturnAndEnterPressARowsButtonThatHasTheKeyboard) {
  Screen screen;
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  auto* push = new QPushButton(QStringLiteral("Alterar"), row);
  auto* tool = new QToolButton(row);
  line->addWidget(push);
  line->addWidget(tool);
  screen.column->insert(0, {row});
  int pushed = 0;
  int tooled = 0;
  QObject::connect(push, &QPushButton::clicked, [&] { ++pushed; });
  QObject::connect(tool, &QToolButton::clicked, [&] { ++tooled; });
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.window));

  push->setFocus(Qt::TabFocusReason);
  QTest::keyClick(push, Qt::Key_Return);
  QTest::keyClick(push, Qt::Key_Enter);
  // Not with Ctrl: that is the screen's own shortcut.
  QTest::keyClick(push, Qt::Key_Return, Qt::ControlModifier);
  tool->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tool, Qt::Key_Return);
  EXPECT_EQ(pushed, 2);
  EXPECT_EQ(tooled, 1);
}

}  // namespace
