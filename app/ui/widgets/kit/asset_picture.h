#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

#include "widgets/kit/kit_theme.h"

class QPainter;

namespace zunaro {

// One picture of the application's assets in a square of `size` (fit inside,
// proportions kept). With a tint, every visible pixel takes that colour.
// Vector files are drawn at any size; raster files are scaled.
class AssetPicture : public QWidget {
  Q_OBJECT
 public:
  // path: the asset's path in the repository ("assets/images/logo.svg").
  AssetPicture(const QString& path, double size, const QColor& tint = QColor(),
               QWidget* parent = nullptr);

  const QString& path() const { return path_; }
  double pictureSize() const { return size_; }
  QColor tint() const { return tint_; }
  // The tint as a colour of the theme, taken again when painting, so the
  // picture follows a change of the brand.
  void setThemeTint(KitThemeColor tint);
  // The picture as drawn, at a device pixel ratio.
  QImage render(qreal devicePixelRatio = 1) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString path_;
  double size_;
  QColor tint_;
  std::optional<KitThemeColor> themeTint_;
  // The picture as last painted; decoding the file again on every paint is
  // costly (the start screen's logo repaints all the time while it pulses).
  QImage painted_;
};

// The product logo: start screen (60, pulsing at 120), dashboard (48), modal
// top bar (30).
class AssetLogo : public AssetPicture {
  Q_OBJECT
 public:
  explicit AssetLogo(double size = 60, QWidget* parent = nullptr);
};

// The product logo, `logoSize` high, centred on a square tile `tile` wide
// with `room` around it for the tile's shadow; paintTile() paints the tile
// (and its shadow) under the logo.
class AssetLogoTile : public QWidget {
 public:
  AssetLogoTile(double logoSize, int tile, int room, QWidget* parent);

 protected:
  // With antialiasing on; `tile` is the square under the logo.
  virtual void paintTile(QPainter& painter, const QRectF& tile) = 0;
  void paintEvent(QPaintEvent* event) override;

 private:
  int tile_;
  int room_;
};

// The mobile application on the online-menu card.
class AssetTarvixMobile : public AssetPicture {
  Q_OBJECT
 public:
  explicit AssetTarvixMobile(double size, QWidget* parent = nullptr);
};

// The not-found screen's robot, tinted.
class AssetSadBot : public AssetPicture {
  Q_OBJECT
 public:
  AssetSadBot(double size, const QColor& color, QWidget* parent = nullptr);
};

// The access-denied screen's shield, tinted.
class AssetAccessDenied : public AssetPicture {
  Q_OBJECT
 public:
  AssetAccessDenied(double size, const QColor& color, QWidget* parent = nullptr);
};

// The PDF entry of the order screen's menu: always 60, dark grey.
class AssetPDF : public AssetPicture {
  Q_OBJECT
 public:
  explicit AssetPDF(QWidget* parent = nullptr);
};

// The messaging-service button.
class AssetWhatsApp : public AssetPicture {
  Q_OBJECT
 public:
  explicit AssetWhatsApp(double size, QWidget* parent = nullptr);
};

// The reports menu's icons, drawn in their own colours.
#define ZUNARO_REPORT_ICON(Name)                           \
  class Name : public AssetPicture {                       \
   public:                                                 \
    explicit Name(double size, QWidget* parent = nullptr); \
  };
ZUNARO_REPORT_ICON(AssetIncreasingGraphic)
ZUNARO_REPORT_ICON(AssetSalesTime)
ZUNARO_REPORT_ICON(AssetSplitPayment)
ZUNARO_REPORT_ICON(AssetBagPercent)
ZUNARO_REPORT_ICON(AssetCartDown)
ZUNARO_REPORT_ICON(AssetDeliveryTime)
ZUNARO_REPORT_ICON(AssetProfit)
ZUNARO_REPORT_ICON(AssetReceiptRemove)
ZUNARO_REPORT_ICON(AssetValuation)
ZUNARO_REPORT_ICON(AssetVariations)
#undef ZUNARO_REPORT_ICON

}  // namespace zunaro
