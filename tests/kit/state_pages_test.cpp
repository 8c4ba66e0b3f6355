/*
 * Checks the widgets that stand in for a list's content or accompany it: the empty and error
 * pages, the loading strip and the offline banner. The tests build them with different options,
 * read the result back through accessors, press their buttons and count the callbacks, or grab an
 * image and compare pixels. Wherever a widget is built, a KitScope is created first, so it
 * outlives the widget; some expected colours are read from its theme.
 */
#include "kit2_fixture.h"
#include "utils/color_palette_generator.h"
#include "widgets/kit/empty_page.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/offline_data_banner.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

using namespace zunaro;

namespace {

// An action without a text, or a text without an action, yields no button, and button() is then
// null.
TEST(EmptyPage, ButtonOnlyWithBothActionAndText) {
  kit2::KitScope kit;
  int presses = 0;
  EmptyPage both({.title = QStringLiteral("Nenhum produto"),
                  .message = QStringLiteral("Cadastre o primeiro."),
                  .onPressed = [&] { ++presses; },
                  .buttonText = QStringLiteral("Adicionar")});
  EmptyPage actionOnly({.title = QStringLiteral("t"),
                        .message = QStringLiteral("m"),
                        .onPressed = [&] { ++presses; }});
  EmptyPage textOnly({.title = QStringLiteral("t"),
                      .message = QStringLiteral("m"),
                      .buttonText = QStringLiteral("Adicionar")});
  EXPECT_EQ(actionOnly.button(), nullptr);
  EXPECT_EQ(textOnly.button(), nullptr);
  ASSERT_NE(both.button(), nullptr);
  // Sizing and showing the page lays it out, which the height check and the click below rely on.
  both.resize(500, 700);
  both.show();
  EXPECT_EQ(both.button()->height(), 50);
  EXPECT_EQ(both.button()->fillColor(), kit.theme().themePalette().l40);
  EXPECT_EQ(both.button()->foregroundColor(), kit.theme().themePalette().l99);
  EXPECT_EQ(both.button()->look().icon, KitIcon::Add);
  QTest::mouseClick(both.button(), Qt::LeftButton);
  EXPECT_EQ(presses, 1);
}

TEST(EmptyPage, IllustrationDotsStartAboveTheCentreAndGoClockwise) {
  // The twelve dots sit 30 degrees apart on a ring of radius 0.46 * 110 = 50.6 around (55, 55).
  // Since y grows downwards, the first one, at y = 4.4, is above the centre, and index 3 has
  // turned 90 degrees.
  const QList<QPointF> dots = HeroIllustration::dotCentres(110);
  ASSERT_EQ(dots.size(), 12);
  EXPECT_NEAR(dots[0].x(), 55, 1e-9);
  EXPECT_NEAR(dots[0].y(), 55 - 0.46 * 110, 1e-9);
  // The fourth dot (a quarter turn clockwise) is right of the centre.
  EXPECT_NEAR(dots[3].x(), 55 + 0.46 * 110, 1e-9);
  EXPECT_NEAR(dots[3].y(), 55, 1e-9);
  for (const QPointF& dot : dots) EXPECT_NEAR(std::hypot(dot.x() - 55, dot.y() - 55), 50.6, 1e-9);
  // For a size of 110 these are 0.65, 0.42 and 0.28 of it.
  EXPECT_DOUBLE_EQ(HeroIllustration::outlineDiameter(110), 71.5);
  EXPECT_DOUBLE_EQ(HeroIllustration::discDiameter(110), 46.2);
  EXPECT_DOUBLE_EQ(HeroIllustration::iconSize(110), 30.8);
}

TEST(EmptyPage, DotsAreRedrawnOnlyWhenTheBrandColourChanges) {
  kit2::KitScope kit;
  HeroIllustration hero(KitIcon::Inbox, 110);
  const QImage first = hero.grab().toImage();
  // The first dot's centre, (55, 4.4), rounds to pixel (55, 4), well inside the dot.
  const QPoint dot = HeroIllustration::dotCentres(110)[0].toPoint();
  EXPECT_EQ(first.pixelColor(dot), kit.theme().themePalette().l80);
  // Painting again in the same colour must reuse the dots already drawn, so the count stays at 1.
  hero.grab();
  EXPECT_EQ(hero.dotPaints(), 1);
  // A company with another brand colour signs in and the colours are taken.
  kit.window();
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Verde"), QStringLiteral("FF2E7D32"));
  // Signing in supplies the new brand colour; the theme's palette is rebuilt from it here, before
  // the next grab.
  kit.theme().initColors();
  const QColor tone80 =
      ColorPaletteGenerator::colorPaletteFromPrimary(QColor::fromRgba(0xFF2E7D32)).l80;
  // Stops the test if the theme did not take the new colour, because the pixel check below would
  // then say nothing about the illustration.
  ASSERT_EQ(kit.theme().themePalette().l80, tone80);
  const QImage second = hero.grab().toImage();
  EXPECT_EQ(hero.dotPaints(), 2);
  EXPECT_EQ(second.pixelColor(dot), tone80);
}

// Unlike the empty page, an action is enough here: the label falls back to a default text. A text
// without an action still gives no button.
TEST(ErrorPage, ButtonNeedsAnActionAndDefaultsToTryAgain) {
  kit2::KitScope kit;
  int retries = 0;
  ErrorPage textOnly({.message = QStringLiteral("Falhou"), .buttonText = QStringLiteral("Novo")});
  EXPECT_EQ(textOnly.button(), nullptr);
  ErrorPage retry({.message = QStringLiteral("Falhou"), .onPressed = [&] { ++retries; }});
  ASSERT_NE(retry.button(), nullptr);
  EXPECT_EQ(retry.button()->text(), QStringLiteral("Tentar novamente"));
  EXPECT_EQ(retry.button()->look().icon, KitIcon::Refresh);
  EXPECT_EQ(retry.button()->look().height, 50);
  // The theme's secondary colour: the company's default black.
  EXPECT_EQ(retry.button()->fillColor(), QColor(Qt::black));
  retry.resize(600, 400);
  retry.show();
  QTest::mouseClick(retry.button(), Qt::LeftButton);
  EXPECT_EQ(retries, 1);
}

TEST(ErrorPage, ColumnIsAtMost420WideAndCentredWithoutMaxWidth) {
  kit2::KitScope kit;
  ErrorPage page({.message = QStringLiteral("Não foi possível carregar os pedidos.")});
  page.resize(1000, 600);
  page.show();
  EXPECT_EQ(page.width(), 1000);
  // The page fills all 1000 while its column stops at 420, leaving 290 on either side.
  EXPECT_EQ(page.column()->width(), 420);
  EXPECT_EQ(page.column()->geometry().center().x(), page.rect().center().x());
}

TEST(ErrorPage, MaxWidthMakesThePageExactlyThatWide) {
  kit2::KitScope kit;
  QWidget parent;
  auto* column = new QVBoxLayout(&parent);
  auto* page = new ErrorPage({.message = QStringLiteral("Falhou"), .maxWidth = 300});
  column->addWidget(page);
  parent.resize(900, 500);
  parent.show();
  // The layout has far more than 300 to give in a parent 900 wide, yet the page keeps to maxWidth,
  // and its column follows instead of growing to 420.
  EXPECT_EQ(page->width(), 300);
  EXPECT_EQ(page->column()->width(), 300);
}

TEST(ErrorPage, ColourPaintsIconAndMessage) {
  kit2::KitScope kit;
  const QColor red = QColor::fromRgba(0xFFC62828);
  ErrorPage coloured({.message = QStringLiteral("m"), .color = red});
  ErrorPage plain({.message = QStringLiteral("m")});
  EXPECT_EQ(coloured.iconColor(), red);
  EXPECT_EQ(coloured.messageLabel()->palette().color(QPalette::WindowText), red);
  // With no colour given, icon and message both fall back to the kit's text colour.
  EXPECT_EQ(plain.iconColor(), kit::kText);
  EXPECT_EQ(plain.messageLabel()->palette().color(QPalette::WindowText), kit::kText);
}

TEST(LoadingMore, HiddenItTakesNoSpaceUnderTheList) {
  kit2::KitScope kit;
  QWidget parent;
  auto* column = new QVBoxLayout(&parent);
  // Margins and spacing are zero so that the parent's height is just the list plus the strip:
  // exactly 100 while the strip is hidden.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* list = new QWidget;
  list->setFixedHeight(100);
  auto* more = new LoadingMore(false);
  column->addWidget(list);
  column->addWidget(more);
  parent.show();
  parent.adjustSize();
  EXPECT_EQ(parent.height(), 100);
  more->setLoading(true);
  // Resizes the parent to the layout's new hint; more than 140 means the strip itself takes over
  // 40.
  parent.adjustSize();
  EXPECT_GT(parent.height(), 140);
  EXPECT_TRUE(more->spinner()->isSpinning());
  EXPECT_EQ(more->findChild<QLabel*>(QStringLiteral("loadingMoreText"))->text(),
            QStringLiteral("Carregando mais..."));
}

TEST(OfflineDataBanner, RetryAndCloseGoToTheOwnerAndItNeverHidesItself) {
  kit2::KitScope kit;
  int retries = 0;
  int closes = 0;
  OfflineDataBanner banner({.message = QStringLiteral("Mostrando dados salvos"),
                            .onRetry = [&] { ++retries; },
                            .onClose = [&] { ++closes; }});
  banner.resize(800, banner.sizeHint().height());
  banner.show();
  EXPECT_EQ(banner.retryChip()->text(), QStringLiteral("Tentar novamente"));
  QTest::mouseClick(banner.retryChip(), Qt::LeftButton);
  QTest::mouseClick(banner.closeButton(), Qt::LeftButton);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(closes, 1);
  // Closing only calls onClose. The banner stays visible until its owner hides it, so an owner
  // that ignores the call keeps it on screen.
  EXPECT_TRUE(banner.isVisible());
  const QImage image = banner.grab().toImage();
  // The very corner pixel is already the opaque red, so the fill reaches the edge without
  // rounding.
  EXPECT_EQ(image.pixelColor(0, 0), QColor::fromRgba(0xFFD32F2F));
}

}  // namespace
