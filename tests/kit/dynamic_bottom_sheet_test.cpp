/*
 * Opens bottom sheets over a real window and checks their modality, header, scrolling, padding and
 * the ways they close. Each test creates a KitScope, then a Window, then the sheet, so the window
 * goes before the scope it was built under. The opening call returns the dialog while it is still
 * showing, which lets the test go on to click it and measure it. Where closing is the point, the
 * sheet is held in a QPointer, because the dialog may be deleted once it closes.
 */
#include "kit2_fixture.h"
#include "support/test_support.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_flat_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

using namespace zunaro;

namespace {

// A shown window for the sheet to open over. Its size matters to the tests: the height bounds the
// panel and the width chooses the size of the close label.
struct Window {
  QWidget widget;
  explicit Window(int width = 1000, int height = 700) {
    widget.resize(width, height);
    widget.show();
  }
};

// The minimum height forces the content to overflow the window, as a layout may not shrink it
// below that.
QWidget* tallContent(int height) {
  auto* content = new QWidget;
  content->setMinimumHeight(height);
  return content;
}

TEST(DynamicBottomSheet, OpensWindowModalWithHeaderAndReturnsAtOnce) {
  kit2::KitScope kit;
  Window window;
  auto* content = new QLabel(QStringLiteral("Endereços"));
  QPointer<BottomSheetDialog> sheet =
      DynamicBottomSheet::bottomSheet(content, &window.widget, QStringLiteral("Endereços"));
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  ASSERT_NE(sheet->header(), nullptr);
  EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("sheetTitle"))->text(),
            QStringLiteral("Endereços"));
  EXPECT_EQ(sheet->closeButton()->text(), QStringLiteral("Fechar"));
  // The theme's tertiary colour: the company's default one.
  EXPECT_EQ(sheet->closeButton()->fillColor(), QColor::fromRgba(0xFFD9A21B));
  // The panel stands at the bottom of the window.
  EXPECT_EQ(sheet->panel()->geometry().bottom(), sheet->height() - 1);
  bool clicked = false;
  // Qt calls slots in the order they were connected, so this one follows those made while the
  // sheet was being built. It is reached only if they leave the button alive during the click.
  QObject::connect(sheet->closeButton(), &QAbstractButton::clicked, [&] { clicked = true; });
  QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(clicked);
  // The sheet may already be deleted or merely hidden at this point; both count as closed.
  EXPECT_FALSE(sheet && sheet->isVisible());
  EXPECT_TRUE(kit2::closedAndGone(sheet));
}

TEST(DynamicBottomSheet, TapOutsideClosesOnlyWhenCancelable) {
  kit2::KitScope kit;
  Window window;
  QPointer<BottomSheetDialog> fixed =
      DynamicBottomSheet::bottomSheet(new QLabel(QStringLiteral("x")), &window.widget,
                                      QStringLiteral("Fixa"), {.cancelable = false});
  // The panel stands at the bottom, so a point near the top left corner falls outside it.
  QTest::mouseClick(fixed, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  ASSERT_TRUE(fixed);
  EXPECT_TRUE(fixed->isVisible());
  // The close button still closes it.
  QTest::mouseClick(fixed->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(kit2::closedAndGone(fixed));

  QPointer<BottomSheetDialog> open = DynamicBottomSheet::bottomSheet(
      new QLabel(QStringLiteral("x")), &window.widget, QStringLiteral("Livre"));
  // A tap on the panel itself does not close it.
  QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier,
                    open->panel()->geometry().bottomLeft() + QPoint(5, -5));
  ASSERT_TRUE(open);
  QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(kit2::closedAndGone(open));
}

TEST(DynamicBottomSheet, ShowTopFalseHasNoHeaderNorCloseButton) {
  kit2::KitScope kit;
  Window window;
  // A title is still passed, but with the top switched off there is neither a header to show it
  // nor a button to close by, so the test closes the sheet itself.
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      new QLabel(QStringLiteral("x")), &window.widget, QStringLiteral("T"), {.showTop = false});
  EXPECT_EQ(sheet->header(), nullptr);
  EXPECT_EQ(sheet->closeButton(), nullptr);
  sheet->close();
}

TEST(DynamicBottomSheet, BodyScrollsOrIsCutOff) {
  kit2::KitScope kit;
  Window window(1000, 500);
  BottomSheetDialog* scrolled =
      DynamicBottomSheet::bottomSheet(tallContent(2000), &window.widget, QStringLiteral("Longa"));
  ASSERT_NE(scrolled->scrollArea(), nullptr);
  // The content asks for 2000 in a window 500 high. The panel must stay within the window whether
  // the body scrolls or not.
  EXPECT_LE(scrolled->panel()->height(), 500);
  scrolled->close();

  BottomSheetDialog* cut = DynamicBottomSheet::bottomSheet(
      tallContent(2000), &window.widget, QStringLiteral("Cortada"), {.scrollBody = false});
  EXPECT_EQ(cut->scrollArea(), nullptr);
  EXPECT_LE(cut->panel()->height(), 500);
  // Without a scroll area the body keeps its full height and the panel cuts off what does not fit,
  // instead of squeezing the content.
  EXPECT_GE(cut->body()->height(), 2000);
  cut->close();
}

// A padding factor and the pixels it should give on the left and at the top: 2 gives 20, 0.5 gives
// 5, and 0 puts the content right at the edge.
struct PaddingCase {
  const char* name;
  double factor;
  int expected;
};

class SheetPadding : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(SheetPadding, BodyIsPaddedByTenTimesTheFactor) {
  kit2::KitScope kit;
  Window window;
  auto* content = new QLabel(QStringLiteral("Conteúdo"));
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(
      content, &window.widget, QStringLiteral("P"), {.internalPadding = GetParam().factor});
  // Layouts are normally applied when events are processed. Activating this one sets the content's
  // geometry before it is read.
  sheet->body()->layout()->activate();
  EXPECT_EQ(content->geometry().left(), GetParam().expected);
  EXPECT_EQ(content->geometry().top(), GetParam().expected);
  sheet->close();
}

INSTANTIATE_TEST_SUITE_P(Factors, SheetPadding,
                         ::testing::Values(PaddingCase{"Default", 2, 20}, PaddingCase{"None", 0, 0},
                                           PaddingCase{"Half", 0.5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DynamicBottomSheet, CloseLabelSizeFollowsTheWindowWidth) {
  // A width of exactly 600 still takes the small label; the larger one starts above it.
  EXPECT_DOUBLE_EQ(BottomSheetDialog::closeLabelSize(601), 14.4);
  EXPECT_DOUBLE_EQ(BottomSheetDialog::closeLabelSize(600), 12.0);
  kit2::KitScope kit;
  Window narrow(600, 500);
  BottomSheetDialog* sheet = DynamicBottomSheet::bottomSheet(new QLabel(QStringLiteral("x")),
                                                             &narrow.widget, QStringLiteral("T"));
  // The sheet must take the width from the window it opens over, so a 600 wide window gives the
  // same 12.0 as the direct call.
  EXPECT_DOUBLE_EQ(sheet->closeButton()->look().textSize, 12.0);
  sheet->close();
}

TEST(DynamicBottomSheet, TopActionsStandBeforeTheCloseButton) {
  kit2::KitScope kit;
  Window window;
  auto* print = new QPushButton(QStringLiteral("Imprimir"));
  BottomSheetDialog* sheet =
      DynamicBottomSheet::bottomSheet(new QLabel(QStringLiteral("x")), &window.widget,
                                      QStringLiteral("Pedido"), {.topActions = {print}});
  // Places the header's widgets now, as their positions are compared next.
  sheet->header()->layout()->activate();
  // Both positions are mapped to the sheet, since x values relative to different parents could not
  // be compared.
  const QPoint printAt = print->mapTo(sheet, QPoint(0, 0));
  const QPoint closeAt = sheet->closeButton()->mapTo(sheet, QPoint(0, 0));
  EXPECT_LT(printAt.x(), closeAt.x());
  sheet->close();
}

}  // namespace
