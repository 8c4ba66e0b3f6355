/*
 * Draws image resources into a square, centred with their proportions kept, in their own colours
 * or in one tint. render() builds the image for a device pixel ratio, and paintEvent keeps the
 * last result in painted_ until the ratio or the theme's tint differs. The picture subclasses add
 * nothing but a path, size and tint, while AssetLogoTile is a separate widget that holds a logo as
 * its child and leaves the tile's look to paintTile().
 */
#include "widgets/kit/asset_picture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace zunaro {

AssetPicture::AssetPicture(const QString& path, double size, const QColor& tint, QWidget* parent)
    : QWidget(parent), path_(path), size_(size), tint_(tint) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AssetPicture::sizeHint() const {
  const int side = static_cast<int>(std::ceil(size_));
  return {side, side};
}

QImage AssetPicture::render(qreal dpr) const {
  // Rounded up so the picture is not cut short: 15 at a ratio of 1.5 is 22.5, so 23 pixels. At
  // least 1, because an image without pixels is null and cannot be painted on.
  const int pixels = std::max(1, static_cast<int>(std::ceil(size_ * dpr)));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QString resource = QStringLiteral(":/") + path_;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QSizeF natural;
  QSvgRenderer svg;
  QImage raster;
  if (path_.endsWith(QStringLiteral(".svg")) && svg.load(resource)) {
    natural = svg.defaultSize();
  } else {
    raster.load(resource);
    natural = raster.size();
  }
  // A file that did not load has an empty size; the answer is then a transparent square.
  if (natural.isEmpty()) return image;
  // In device pixels: a 200 by 100 picture in 60 pixels becomes 60 by 30 and starts 15 down.
  const QSizeF fitted = natural.scaled(QSizeF(pixels, pixels), Qt::KeepAspectRatio);
  const QRectF target(QPointF((pixels - fitted.width()) / 2, (pixels - fitted.height()) / 2),
                      fitted);
  if (svg.isValid()) {
    svg.render(&painter, target);
  } else {
    painter.drawImage(target, raster);
  }
  if (tint_.isValid()) {
    // SourceIn takes the tint's colour but keeps the alpha already painted, so clear parts stay
    // clear and soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint_);
  }
  painter.end();
  // Set after painting, since a painter on an image with a ratio would scale the device-pixel
  // target once more.
  image.setDevicePixelRatio(dpr);
  return image;
}

// tint_ itself changes in paintEvent, so until the next paint tint() and render() still use the
// earlier colour.
void AssetPicture::setThemeTint(KitThemeColor tint) {
  themeTint_ = tint;
  update();
}

void AssetPicture::paintEvent(QPaintEvent*) {
  if (themeTint_ && themeTint_->current() != tint_) {
    tint_ = themeTint_->current();
    painted_ = QImage();
  }
  const qreal dpr = devicePixelRatioF();
  if (painted_.isNull() || painted_.devicePixelRatio() != dpr) painted_ = render(dpr);
  QPainter painter(this);
  const QSizeF logical = QSizeF(painted_.size()) / painted_.devicePixelRatio();
  painter.drawImage(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2),
                    painted_);
}

AssetLogo::AssetLogo(double size, QWidget* parent)
    : AssetPicture(QStringLiteral("assets/images/logo.svg"), size, QColor(), parent) {}
AssetLogoTile::AssetLogoTile(double logoSize, int tile, int room, QWidget* parent)
    : QWidget(parent), tile_(tile), room_(room) {
  // Fixed before the logo is placed, because centring reads width() and height(). A tile of 96
  // with room 12 gives 120.
  setFixedSize(tile + 2 * room, tile + 2 * room);
  auto* logo = new AssetLogo(logoSize, this);
  logo->move((width() - logo->sizeHint().width()) / 2, (height() - logo->sizeHint().height()) / 2);
}

void AssetLogoTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintTile(painter, QRectF(room_, room_, tile_, tile_));
}

AssetTarvixMobile::AssetTarvixMobile(double size, QWidget* parent)
    : AssetPicture(QStringLiteral("assets/images/tarvixmobile.png"), size, QColor(), parent) {}
AssetSadBot::AssetSadBot(double size, const QColor& color, QWidget* parent)
    : AssetPicture(QStringLiteral("assets/icons/sad_bot.png"), size, color, parent) {}
AssetAccessDenied::AssetAccessDenied(double size, const QColor& color, QWidget* parent)
    : AssetPicture(QStringLiteral("assets/icons/access_denied.svg"), size, color, parent) {}
AssetPDF::AssetPDF(QWidget* parent)
    : AssetPicture(QStringLiteral("assets/icons/pdf.svg"), 60, QColor::fromRgba(0xFF232323),
                   parent) {}
AssetWhatsApp::AssetWhatsApp(double size, QWidget* parent)
    : AssetPicture(QStringLiteral("assets/icons/whatsapp.svg"), size, QColor(), parent) {}

// Defines the constructors of the classes the header declares through its macro of the same name,
// so an icon needs an entry in both lists.
#define ZUNARO_REPORT_ICON(Name, file)     \
  Name::Name(double size, QWidget* parent) \
      : AssetPicture(QStringLiteral(file), size, QColor(), parent) {}
ZUNARO_REPORT_ICON(AssetIncreasingGraphic, "assets/icons/increasing_graphic.png")
ZUNARO_REPORT_ICON(AssetSalesTime, "assets/icons/sale_time.png")
ZUNARO_REPORT_ICON(AssetSplitPayment, "assets/icons/split_payment.png")
ZUNARO_REPORT_ICON(AssetBagPercent, "assets/icons/bag_percent.svg")
ZUNARO_REPORT_ICON(AssetCartDown, "assets/icons/cart_down.svg")
ZUNARO_REPORT_ICON(AssetDeliveryTime, "assets/icons/delivery_time.svg")
ZUNARO_REPORT_ICON(AssetProfit, "assets/icons/profit.svg")
ZUNARO_REPORT_ICON(AssetReceiptRemove, "assets/icons/receipt_remove.svg")
ZUNARO_REPORT_ICON(AssetValuation, "assets/icons/valuation.svg")
ZUNARO_REPORT_ICON(AssetVariations, "assets/icons/variations.svg")
#undef ZUNARO_REPORT_ICON

}  // namespace zunaro
