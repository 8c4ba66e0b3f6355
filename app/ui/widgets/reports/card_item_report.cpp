/*
 * Draws a clickable card whose symbol is recoloured once into a kept image and whose face is
 * scaled by an animated factor. Hovering starts the animation; each of its steps stores scale_ and
 * asks for a repaint, and paintEvent reads that scale together with the hover and focus state. The
 * symbol is rendered in the constructor and again from paintEvent when the theme's primary colour
 * is no longer the one it was tinted in.
 */
#include "widgets/reports/card_item_report.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <memory>

#include "widgets/kit/asset_picture.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

constexpr int kCardSymbolBox = 64;
constexpr int kCardSymbolSize = 34;
// Larger than the 54 that a full box of 64 leaves after its margin, so paintEvent shrinks a symbol
// of 60 to at most 0.9 of its size, while one of 34 fits as it is.
constexpr int kCardPictureSize = 60;

// The match is exact and case-sensitive. Another name, the empty one included, gives null, which
// renderSymbol takes as no picture.
std::unique_ptr<AssetPicture> reportPictureNamed(const QString& name) {
  const double size = kCardPictureSize;
  if (name == QLatin1String("AssetIncreasingGraphic"))
    return std::make_unique<AssetIncreasingGraphic>(size);
  if (name == QLatin1String("AssetSalesTime")) return std::make_unique<AssetSalesTime>(size);
  if (name == QLatin1String("AssetSplitPayment")) return std::make_unique<AssetSplitPayment>(size);
  if (name == QLatin1String("AssetBagPercent")) return std::make_unique<AssetBagPercent>(size);
  if (name == QLatin1String("AssetCartDown")) return std::make_unique<AssetCartDown>(size);
  if (name == QLatin1String("AssetDeliveryTime")) return std::make_unique<AssetDeliveryTime>(size);
  if (name == QLatin1String("AssetProfit")) return std::make_unique<AssetProfit>(size);
  if (name == QLatin1String("AssetReceiptRemove"))
    return std::make_unique<AssetReceiptRemove>(size);
  if (name == QLatin1String("AssetValuation")) return std::make_unique<AssetValuation>(size);
  if (name == QLatin1String("AssetVariations")) return std::make_unique<AssetVariations>(size);
  return nullptr;
}

}  // namespace

CardItemReport::CardItemReport(QString title, QString icon, QString picture,
                               std::function<void()> action, QWidget* parent)
    : Pressable<>(parent),
      title_(std::move(title)),
      icon_(std::move(icon)),
      picture_(std::move(picture)),
      action_(std::move(action)) {
  setObjectName(QStringLiteral("cardItemReport"));
  setCursor(Qt::PointingHandCursor);
  // Reached with Tab like any button: Space, Return or Enter opens it.
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(90, 95);
  // Owned by the card through the parent argument, so it needs no delete.
  grow_ = new QVariantAnimation(this);
  grow_->setDuration(160);
  grow_->setEasingCurve(QEasingCurve::OutCubic);
  connect(grow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    scale_ = value.toDouble();
    update();
  });
  renderSymbol();
}

void CardItemReport::renderSymbol() {
  const QColor primary = KitTheme::current().primary;
  // Noted before the early returns below, so a card without a symbol does not try to render again
  // on each paint.
  symbolTint_ = primary;
  const qreal ratio = devicePixelRatioF();
  // An icon name wins: the picture is looked up only when the icon is empty.
  if (!icon_.isEmpty()) {
    symbol_ =
        KitPainting::tinted(KitPainting::icon(icon_), kCardSymbolSize, primary, ratio).toImage();
    return;
  }
  std::unique_ptr<AssetPicture> picture = reportPictureNamed(picture_);
  if (!picture) return;
  QImage drawn = picture->render(ratio);
  QPainter painter(&drawn);
  // SourceIn keeps the picture's alpha and replaces its colours, so the fill turns it into a
  // one-colour shape and leaves transparent parts transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(drawn.rect(), primary);
  // Painting has to end before the image is handed on to symbol_.
  painter.end();
  symbol_ = drawn;
}

void CardItemReport::animateTo(double scale) {
  grow_->stop();
  // Starts from the scale now shown, so a change of hover midway does not jump: left at 1.02, the
  // card shrinks from 1.02 to 1.0.
  grow_->setStartValue(scale_);
  grow_->setEndValue(scale);
  grow_->start();
}

void CardItemReport::hoverChanged() {
  animateTo(isHovered() ? 1.03 : 1.0);
}

void CardItemReport::focusInEvent(QFocusEvent* event) {
  Pressable<>::focusInEvent(event);
  update();
}

void CardItemReport::focusOutEvent(QFocusEvent* event) {
  Pressable<>::focusOutEvent(event);
  update();
}

void CardItemReport::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const KitTheme& theme = KitTheme::current();
  if (symbolTint_ != theme.primary) renderSymbol();
  const QPointF centre = QRectF(rect()).center();
  // Moving the centre to the origin and back makes the card grow evenly on all sides instead of
  // away from its top left corner.
  painter.translate(centre);
  painter.scale(scale_, scale_);
  painter.translate(-centre);

  // The margin of 6 leaves room for the growth: on a card 200 wide the face reaches 94 from the
  // centre, and 96.8 at full scale, still inside the 100 available.
  const QRectF face = QRectF(rect()).adjusted(6, 6, -6, -6);
  KitPainting::paintShadow(painter, face, 14, isHovered() ? 8 : 2);
  // The card the keyboard is on shows the pointed-at card's accented border
  // and, inside it, the kit's ring.
  const bool accented = isHovered() || hasFocus();
  painter.setPen(accented ? QPen(theme.primary, 1.5) : QPen(QColor::fromRgba(0xFFE6E8EC), 1));
  painter.setBrush(theme.surface);
  painter.drawRoundedRect(face, 14, 14);
  if (hasFocus()) KitPainting::paintFocusRing(painter, face, 12.5);

  // Low cards get a smaller box: at the minimum height of 95 the face is 83 high and the box about
  // 45.7 instead of 64.
  const double box = std::min<double>(kCardSymbolBox, face.height() * 0.55);
  const QRectF square(face.center().x() - box / 2, face.top() + face.height() * 0.14, box, box);
  QColor tint = theme.primary;
  tint.setAlphaF(0.10);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint);
  painter.drawRoundedRect(square, 14, 14);
  if (!symbol_.isNull()) {
    const QSizeF drawn = QSizeF(symbol_.size()) / symbol_.devicePixelRatio();
    // Keeps 5 free on each side of the longer edge. The limit of 1.0 means a small symbol is never
    // enlarged.
    const double fit = std::min(1.0, (box - 10) / std::max(drawn.width(), drawn.height()));
    const QSizeF size = drawn * fit;
    painter.drawImage(QRectF(square.center().x() - size.width() / 2,
                             square.center().y() - size.height() / 2, size.width(), size.height()),
                      symbol_);
  }

  painter.setPen(theme.onSurface);
  painter.setFont(KitPainting::font(14, 600));
  const QRectF textBox(face.left() + 8, square.bottom() + 8, face.width() - 16,
                       face.bottom() - square.bottom() - 12);
  painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title_);
}

}  // namespace zunaro
