/*
 * Builds the kit's small widgets one at a time and compares their margins, radii, colours and
 * single drawn pixels with values worked out by hand. Tests that need the theme or a service
 * create an AppScope first, so it is destroyed after the widgets declared below it. Where pixels
 * are read, kit_test::show gives the widget a fixed size beforehand, and the sample points are
 * chosen for that size. The picture tests open no window: they render to an image and look at the
 * alpha and colour of its pixels.
 */
#include "kit_test_helpers_1.h"

#include "routes/navigation_service.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/dashed_divider.h"
#include "widgets/kit/default_padding.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/text_with_icon.h"
#include "widgets/kit/top_card.h"

#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

using namespace zunaro;
using kit_test::click;
using kit_test::pixel;

namespace {

// The margin is 10 times the factor. The default gives 20, so the default factor acts as 2, and
// 0.5 gives 10 × 0.5 = 5.
TEST(DefaultPadding, TenTimesTheFactorOnEachSide) {
  DefaultPadding standard(new QLabel(QStringLiteral("x")));
  EXPECT_EQ(standard.layout()->contentsMargins(), QMargins(20, 20, 20, 20));
  DefaultPadding half(new QLabel(QStringLiteral("x")), {.factor = 0.5});
  EXPECT_EQ(half.layout()->contentsMargins(), QMargins(5, 5, 5, 5));
}

TEST(CardApp, RaisedByThreeUnlessFlat) {
  AppScope scope;
  CardApp raised(new QLabel(QStringLiteral("x")));
  CardApp flat(new QLabel(QStringLiteral("x")), {.elevation = 0});
  EXPECT_EQ(raised.elevation(), 3);
  // Both cards get the same 200 × 100 size, so any difference in their face rectangles or edge
  // pixels comes from the elevation alone.
  kit_test::show(&raised, {200, 100});
  kit_test::show(&flat, {200, 100});
  // The face is white; a raised card casts a shadow below it, a flat one none.
  EXPECT_EQ(pixel(&raised, raised.faceRect().center().toPoint()), QColor(Qt::white));
  // Two pixels past the face's lower edge, which is where a shadow would fall. The card's face
  // must therefore leave room inside the widget, or this point would lie outside it.
  const int below = static_cast<int>(raised.faceRect().bottom()) + 2;
  // The + 1 turns the strict comparison into "not lighter than": the shadow pixel may equal the
  // flat card's last row but must not exceed it.
  EXPECT_LT(pixel(&raised, {100, below}).lightness(), pixel(&flat, {100, 99}).lightness() + 1);
  // With no elevation nothing is kept back for a shadow, so the face covers the whole widget.
  EXPECT_EQ(flat.faceRect(), QRectF(0, 0, 200, 100));
}

// The help button appears only when title and text of the help are both given; a help title alone
// counts as no help. Without an explicit radius the bar's top corners depend on that button: 14
// without it, 7 with it.
TEST(TopCard, HelpNeedsBothTextsAndSetsTheCorners) {
  AppScope scope;
  TopCard titleOnly({.title = QStringLiteral("Dados"), .helpTitle = QStringLiteral("Ajuda")});
  EXPECT_EQ(titleOnly.helpButton(), nullptr);
  EXPECT_EQ(titleOnly.barTopRadius(), 14);

  TopCard withHelp({.title = QStringLiteral("Dados"),
                    .helpTitle = QStringLiteral("Ajuda"),
                    .helpText = QStringLiteral("Texto")});
  ASSERT_NE(withHelp.helpButton(), nullptr);
  EXPECT_EQ(withHelp.barTopRadius(), 7);
  EXPECT_EQ(withHelp.helpButton()->width(), 50);

  // An explicit radius wins over the smaller corner that the help button would otherwise bring.
  TopCard rounded({.title = QStringLiteral("Dados"),
                   .helpTitle = QStringLiteral("Ajuda"),
                   .helpText = QStringLiteral("Texto"),
                   .radius = 14});
  EXPECT_EQ(rounded.barTopRadius(), 14);
}

TEST(TopCard, BarIsFiftyHighOnPrimaryAtTenPercentAndHelpShowsTheAlert) {
  AppScope scope;
  // The alerts' dialog opens over the shown main window.
  QWidget window;
  window.resize(800, 600);
  window.show();
  // The window is declared after the scope and so dies before it. The navigation service is given
  // nullptr again at the end, so that it does not keep a pointer to a destroyed window.
  scope.get<NavigationService>().setMainWindow(&window);
  TopCard card({.icon = KitPainting::icon(QStringLiteral("pending")),
                .title = QStringLiteral("Pedidos"),
                .helpTitle = QStringLiteral("Ajuda"),
                .helpText = QStringLiteral("Como usar")});
  // On a white page, as inside a card.
  card.setAutoFillBackground(true);
  // The bar's colour is translucent, so the pixel read below depends on what lies underneath. A
  // white page makes the blend predictable.
  QPalette white = card.palette();
  white.setColor(QPalette::Window, Qt::white);
  card.setPalette(white);
  kit_test::show(&card, {500, 60});
  EXPECT_EQ(card.bar()->height(), 50);
  // Sampled at half the bar's height of 50 and 20 pixels in from its right end.
  const QColor drawn = pixel(card.bar(), {card.bar()->width() - 20, 25});
  // Primary 0xFF1E487B at 10 % over white.
  EXPECT_NEAR(drawn.red(), 255 - (255 - 0x1E) / 10, 2);
  // Worked through for blue: 0x7B is 123, (255 - 123) / 10 = 13, so about 242 is expected. Red
  // gives 255 - 22 = 233 in the same way. The tolerance of 2 absorbs rounding in the blend.
  EXPECT_NEAR(drawn.blue(), 255 - (255 - 0x7B) / 10, 2);
  auto* mark = card.helpButton()->findChild<QWidget*>();
  ASSERT_NE(mark, nullptr);
  click(mark);
  // The dialog service is a single shared instance, so a dialog left open by another test would
  // break the count of one. This is also why the alert is rejected before the test ends.
  const QList<QDialog*> open = DialogService::instance().openDialogs();
  ASSERT_EQ(open.size(), 1);
  auto* alert = qobject_cast<AlertDialog*>(open.first());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Ajuda"));
  EXPECT_EQ(alert->findChild<QLabel*>(QStringLiteral("message"))->text(),
            QStringLiteral("Como usar"));
  alert->reject();
  scope.get<NavigationService>().setMainWindow(nullptr);
}

TEST(AppDivider, PrimaryAtTwelvePercent) {
  AppScope scope;
  AppDivider divider;
  EXPECT_EQ(divider.maximumHeight(), 1);
  // Alpha is stored in whole steps, so 0.12 cannot be met exactly; the tolerance is wider than one
  // 8-bit step of 1 / 255.
  EXPECT_NEAR(divider.color().alphaF(), 0.12, 0.005);
  // QColor::rgb() reports an opaque value, so this compares the hue alone and leaves the
  // transparency to the check above.
  EXPECT_EQ(divider.color().rgb(), QColor::fromRgba(0xFF1E487B).rgb());
}

// Each dash is 5 long with a gap of 4, giving starts at 0, 9, 18 and so on up to 99. That makes 12
// dashes for a length of 100, the last ending at 104 because a dash is not shortened at the edge.
TEST(DashedDivider, DashesStartEveryNineAndTheLastMayRunPast) {
  const auto dashes = DashedDivider::dashes(100);
  ASSERT_EQ(dashes.size(), 12);
  EXPECT_EQ(dashes.first(), (QPair<double, double>(0, 5)));
  EXPECT_EQ(dashes.at(1), (QPair<double, double>(9, 14)));
  EXPECT_EQ(dashes.last(), (QPair<double, double>(99, 104)));

  DashedDivider divider({.color = QColor(Qt::red)});
  kit_test::show(&divider, {100, 1});
  // Pixel 2 lies in the first dash (0 to 5), pixel 7 in the gap before 9, and pixel 99 in the last
  // dash, of which only the start fits.
  EXPECT_EQ(pixel(&divider, {2, 0}), QColor(Qt::red));
  EXPECT_NE(pixel(&divider, {7, 0}), QColor(Qt::red));
  EXPECT_EQ(pixel(&divider, {99, 0}), QColor(Qt::red));
}

TEST(TextWithIcon, EmptyTextTakesNoSpace) {
  TextWithIcon empty({.icon = KitPainting::icon(QStringLiteral("pending")), .text = QString()});
  // Qt reports "no hint" as an invalid size of -1 by -1. Expanding to zero lets that count as
  // empty as well as a true 0 × 0.
  EXPECT_EQ(empty.sizeHint().expandedTo(QSize(0, 0)), QSize(0, 0));
  EXPECT_EQ(empty.maximumSize(), QSize(0, 0));
  TextWithIcon shown(
      {.icon = KitPainting::icon(QStringLiteral("pending")), .text = QStringLiteral("15 min")});
  EXPECT_GT(shown.sizeHint().height(), 0);
  auto* icon = shown.findChild<QLabel*>(QStringLiteral("icon"));
  ASSERT_NE(icon, nullptr);
  // Icon at 1.2 times the font size (16).
  EXPECT_NEAR(icon->pixmap().deviceIndependentSize().width(), 19.2, 1);
}

TEST(AssetPicture, LogoFitsItsSquareAndTintPaintsEveryVisiblePixel) {
  AssetLogo logo;
  // 60 is the side used when none is passed.
  EXPECT_EQ(logo.sizeHint(), QSize(60, 60));
  const QImage drawn = logo.render();
  EXPECT_EQ(drawn.size(), QSize(60, 60));
  EXPECT_GT(drawn.pixelColor(30, 30).alpha(), 200);

  AssetSadBot bot(150, QColor::fromRgba(0xFF1E487B));
  const QImage tinted = bot.render();
  int visible = 0;
  for (int y = 0; y < tinted.height(); y += 3) {
    for (int x = 0; x < tinted.width(); x += 3) {
      const QColor c = tinted.pixelColor(x, y);
      // Half-transparent edge pixels are left out, since their stored colour can be off by
      // rounding. Only fully opaque ones must match the tint exactly.
      if (c.alpha() < 255) continue;
      ++visible;
      EXPECT_EQ(c.rgb(), QColor::fromRgba(0xFF1E487B).rgb());
    }
  }
  // Keeps the loop from passing on a blank image, where no pixel would have been compared.
  EXPECT_GT(visible, 100);

  AssetPDF pdf;
  EXPECT_EQ(pdf.pictureSize(), 60);
  EXPECT_EQ(pdf.tint(), QColor::fromRgba(0xFF232323));
}

TEST(AssetPicture, EveryAssetLoads) {
  std::vector<std::unique_ptr<AssetPicture>> pictures;
  pictures.emplace_back(new AssetLogo(48));
  pictures.emplace_back(new AssetTarvixMobile(60));
  pictures.emplace_back(new AssetSadBot(60, Qt::black));
  pictures.emplace_back(new AssetAccessDenied(60, Qt::black));
  pictures.emplace_back(new AssetPDF);
  pictures.emplace_back(new AssetWhatsApp(30));
  pictures.emplace_back(new AssetIncreasingGraphic(60));
  pictures.emplace_back(new AssetSalesTime(60));
  pictures.emplace_back(new AssetSplitPayment(60));
  pictures.emplace_back(new AssetBagPercent(60));
  pictures.emplace_back(new AssetCartDown(60));
  pictures.emplace_back(new AssetDeliveryTime(60));
  pictures.emplace_back(new AssetProfit(60));
  pictures.emplace_back(new AssetReceiptRemove(60));
  pictures.emplace_back(new AssetValuation(60));
  pictures.emplace_back(new AssetVariations(60));
  for (const auto& picture : pictures) {
    const QImage image = picture->render();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) opaque += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    // More than a tenth of the pixels must show something, which a picture that failed to load
    // would not reach. The path is printed so that a failure names the asset.
    EXPECT_GT(opaque, image.width() * image.height() / 10) << picture->path().toStdString();
  }
}

}  // namespace
