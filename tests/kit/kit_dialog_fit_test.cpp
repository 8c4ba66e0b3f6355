// Kit dialogs and sheets fit the window they cover: never larger than it
// less a margin, scrolling inside when taller with their title bar and
// buttons held in view, never changing size while the pointer is over them.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/test_support.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_dialog.h"

namespace kit_dialog_fit_test {
namespace {

using testing_support::waitUntil;

// A column of `rows` rows 40 pixels high with a button named "last" at its foot.
QWidget* tallColumn(int rows, int width, QWidget* parent = nullptr) {
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  for (int i = 0; i < rows; ++i) {
    auto* row = new QLabel(QStringLiteral("Linha %1").arg(i + 1), column);
    row->setFixedHeight(40);
    layout->addWidget(row);
  }
  auto* last = new QPushButton(QStringLiteral("Confirmar"), column);
  last->setObjectName(QStringLiteral("last"));
  layout->addWidget(last);
  column->setMinimumWidth(width);
  return column;
}

class DialogFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(1100, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // The window's rectangle in global coordinates, less the dialog margin.
  QRect room() const {
    return QRect(window.mapToGlobal(QPoint(0, 0)), window.size())
        .adjusted(zunaro::KitDialog::kWindowMargin, zunaro::KitDialog::kWindowMargin,
                  -zunaro::KitDialog::kWindowMargin, -zunaro::KitDialog::kWindowMargin);
  }
  static QRect globalRect(QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  }

  QWidget window;
};

TEST_F(DialogFitTest, AnOversizedDialogIsCappedToTheWindowAndScrollsToItsLastButton) {
  auto* dialog = new zunaro::KitDialog(&window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(dialog->card());
  layout->addWidget(tallColumn(30, 700, dialog->card()));  // 1200+ tall
  dialog->card()->setFixedWidth(1100);
  dialog->open();
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog->geometry(), window.geometry());
  QScrollArea* frame = dialog->cardFrame();
  EXPECT_TRUE(room().contains(globalRect(frame))) << frame->width() << "x" << frame->height();
  EXPECT_TRUE(frame->verticalScrollBar()->isVisible());
  // The foot's button is reached by scrolling.
  auto* last = dialog->findChild<QPushButton*>(QStringLiteral("last"));
  frame->ensureWidgetVisible(last);
  QCoreApplication::processEvents();
  EXPECT_TRUE(globalRect(frame).contains(globalRect(last)));
  if (const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !shots.isEmpty()) {
    dialog->grab().save(shots + QStringLiteral("/kit_dialog_capped.png"));
  }
  dialog->close();
}

TEST_F(DialogFitTest, ADialogKeepsItsSizeWhileThePointerIsOverIt) {
  auto* dialog = new zunaro::KitDialog(&window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(dialog->card());
  QWidget* column = tallColumn(3, 400, dialog->card());
  layout->addWidget(column);
  dialog->open();
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  QCoreApplication::processEvents();
  QScrollArea* frame = dialog->cardFrame();
  const QSize opened = frame->size();
  // The pointer over the card (as the application marks it on entering), the
  // content grows (an option group unfolds).
  frame->setAttribute(Qt::WA_UnderMouse, true);
  for (int i = 0; i < 4; ++i)
    column->layout()->addWidget(new QLabel(QStringLiteral("Nova"), column));
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->size(), opened);
  // Once the pointer leaves, it takes the room the content asks for.
  frame->setAttribute(Qt::WA_UnderMouse, false);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(frame, &leave);
  ASSERT_TRUE(waitUntil([&] { return frame->height() > opened.height(); }));
  dialog->close();
}

TEST_F(DialogFitTest, ASheetStaysInsideTheWindow) {
  zunaro::BottomSheetDialog* sheet = zunaro::DynamicBottomSheet::bottomSheet(
      tallColumn(40, 300), &window, QStringLiteral("Opções"));
  ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
  QCoreApplication::processEvents();
  const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
  EXPECT_TRUE(inside.contains(globalRect(sheet->panel())));
  auto* last = sheet->findChild<QPushButton*>(QStringLiteral("last"));
  sheet->scrollArea()->ensureWidgetVisible(last);
  QCoreApplication::processEvents();
  EXPECT_TRUE(globalRect(sheet->scrollArea()).contains(globalRect(last)));
  sheet->close();
}

// What a dialog holds, in the order its column has it: the kit's title bar,
// a tall column of rows, the kit's button pair.
struct PinnedCase {
  const char* name;
  // The column sits in a bare container, as a screen's form does.
  bool inContainer;
  // The column scrolls in its own area, which gives way first.
  bool ownScroll;
};

class PinnedRowsTest : public DialogFitTest, public ::testing::WithParamInterface<PinnedCase> {};

TEST_P(PinnedRowsTest, TheTitleAndTheButtonsStayInViewWhileTheContentScrolls) {
  const PinnedCase& c = GetParam();
  zunaro::KitDialogOptions options;
  options.title = QStringLiteral("Título");
  options.closeName = QStringLiteral("close");
  options.width = 600;
  zunaro::KitDialogParts parts = zunaro::makeKitDialog(&window, options);
  zunaro::KitDialog* dialog = parts.dialog;
  QWidget* rows = tallColumn(30, 500);
  QWidget* body = rows;
  if (c.ownScroll) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ownScroll"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(rows);
    body = scroll;
  }
  zunaro::AlertButtons::Options pair;
  pair.confirmText = QStringLiteral("Salvar");
  auto* buttons = new zunaro::AlertButtons(pair);
  if (c.inContainer) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 8, 16, 12);
    column->addWidget(body);
    column->addWidget(buttons);
    parts.column->addWidget(holder);
  } else {
    parts.column->addWidget(body);
    parts.column->addWidget(buttons);
  }
  dialog->open();
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  QCoreApplication::processEvents();
  auto* close = dialog->findChild<QWidget*>(QStringLiteral("close"));
  ASSERT_NE(close, nullptr);
  QWidget* confirm = buttons->findChild<QWidget*>(QStringLiteral("confirm"));
  ASSERT_NE(confirm, nullptr);
  const QRect sheet = globalRect(dialog->sheet());
  EXPECT_TRUE(room().contains(sheet));
  // Both whole on the sheet and outside the scrolling frame.
  for (QWidget* fixed : {close, confirm}) {
    EXPECT_TRUE(sheet.contains(globalRect(fixed)));
    EXPECT_FALSE(globalRect(dialog->cardFrame()).intersects(globalRect(fixed)));
  }
  // One scroll bar, the frame's or the content's own, never both.
  QScrollArea* own = dialog->findChild<QScrollArea*>(QStringLiteral("ownScroll"));
  QScrollBar* bar = own ? own->verticalScrollBar() : dialog->cardFrame()->verticalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  if (own) EXPECT_FALSE(dialog->cardFrame()->verticalScrollBar()->isVisible());
  const QPoint closeAt = close->mapToGlobal(QPoint());
  const QPoint confirmAt = confirm->mapToGlobal(QPoint());
  bar->setValue(bar->maximum());
  QCoreApplication::processEvents();
  EXPECT_EQ(close->mapToGlobal(QPoint()), closeAt);
  EXPECT_EQ(confirm->mapToGlobal(QPoint()), confirmAt);
  auto* last = dialog->findChild<QPushButton*>(QStringLiteral("last"));
  QScrollArea* scrolled = own ? own : dialog->cardFrame();
  EXPECT_TRUE(globalRect(scrolled->viewport()).contains(globalRect(last)));
  if (const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !shots.isEmpty()) {
    dialog->grab().save(shots + QStringLiteral("/kit_dialog_pinned_%1.png").arg(c.name));
  }
  dialog->close();
}

INSTANTIATE_TEST_SUITE_P(Columns, PinnedRowsTest,
                         ::testing::Values(PinnedCase{"inTheCard", false, false},
                                           PinnedCase{"inAContainer", true, false},
                                           PinnedCase{"withItsOwnScroll", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFitTest, ContentGrowingUnderThePointerScrollsRatherThanBeingCut) {
  auto* dialog = new zunaro::KitDialog(&window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(dialog->card());
  QWidget* column = tallColumn(12, 400, dialog->card());  // fits: about 540 high
  layout->addWidget(column);
  dialog->open();
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  QCoreApplication::processEvents();
  QScrollArea* frame = dialog->cardFrame();
  EXPECT_FALSE(frame->verticalScrollBar()->isVisible());
  frame->setAttribute(Qt::WA_UnderMouse, true);
  for (int i = 0; i < 6; ++i) {
    auto* row = new QLabel(QStringLiteral("Nova"), column);
    row->setFixedHeight(40);
    column->layout()->addWidget(row);
  }
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  // The frame keeps its size under the pointer; the foot is reached by
  // scrolling.
  EXPECT_TRUE(frame->verticalScrollBar()->isVisible());
  auto* last = dialog->findChild<QPushButton*>(QStringLiteral("last"));
  frame->ensureWidgetVisible(last);
  QCoreApplication::processEvents();
  EXPECT_TRUE(globalRect(frame).contains(globalRect(last)));
  frame->setAttribute(Qt::WA_UnderMouse, false);
  dialog->close();
}

}  // namespace
}  // namespace kit_dialog_fit_test
