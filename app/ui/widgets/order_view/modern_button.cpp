/*
 * Paints a rounded button with shadow, gradient, icon tile and centred label on top of
 * QAbstractButton, which supplies the press state and the click. `lookFor` turns options and theme
 * into a set of colours and sizes, with `schemeColor` giving the base tone, and `paintEvent` draws
 * from that set in order: shadow, body, press or hover tint, border, icon, label. The look is
 * worked out at each paint, so a new theme shows at the next repaint.
 */
#include "widgets/order_view/modern_button.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr int kModernHeight = 48;
constexpr double kModernRadius = 12;
constexpr int kModernIconSize = 18;
constexpr int kModernTileSize = 28;
constexpr int kModernGap = 8;
// Room kept around the body for the shadow.
constexpr double kModernShadowRoom = 4;

const QColor kModernGrey400 = QColor::fromRgba(0xFFBDBDBD);
const QColor kModernGrey700 = QColor::fromRgba(0xFF616161);

bool isDarkTheme(const KitTheme& theme) {
  return theme.surface.lightnessF() < 0.5;
}

// A soft shadow of a rounded rectangle: layers growing outwards, each
// fainter, which reads as a blur of `blur` pixels.
void paintSoftShadow(QPainter& painter, const QRectF& box, double radius, const QColor& color,
                     double blur, double offset) {
  if (color.alpha() == 0 || blur <= 0) return;
  painter.save();
  painter.setPen(Qt::NoPen);
  // A blur of 4 gives two layers, spreading 2 and then 1 pixel. Both carry half of the colour's
  // alpha, so the shadow is denser where they overlap and thins out at the rim. A very small blur
  // still gets one layer.
  const int layers = std::max(1, int(blur / 2));
  for (int i = layers; i >= 1; --i) {
    const double spread = blur * i / (2.0 * layers);
    QColor layer = color;
    layer.setAlphaF(color.alphaF() / layers);
    painter.setBrush(layer);
    const QRectF at = box.translated(0, offset).adjusted(-spread, -spread, spread, spread);
    painter.drawRoundedRect(at, radius + spread, radius + spread);
  }
  painter.restore();
}

}  // namespace

ModernButton::ModernButton(ModernButtonOptions options, QWidget* parent)
    : Hoverable<QAbstractButton>(parent), options_(std::move(options)) {
  setText(options_.label);
  // The label can be cut short when painted, so the tooltip holds it in full.
  setToolTip(options_.label);
  setEnabled(!options_.disabled);
  setCursor(options_.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!options_.disabled && options_.onTap) options_.onTap();
  });
}

QColor ModernButton::schemeColor(ButtonColorScheme scheme, const KitTheme& theme) {
  switch (scheme) {
    case ButtonColorScheme::primary:
      // A theme without a valid palette tone falls back to its plain primary colour; the tertiary
      // case does likewise.
      return theme.palette.l20.isValid() ? theme.palette.l20 : theme.primary;
    case ButtonColorScheme::secondary:
      return theme.secondary;
    case ButtonColorScheme::tertiary:
      return theme.palette.l802.isValid() ? theme.palette.l802 : theme.tertiary;
    case ButtonColorScheme::neutral:
      return isDarkTheme(theme) ? kModernGrey400 : kModernGrey700;
    case ButtonColorScheme::outline:
      // Leads to the return below, which also covers a value outside the enum.
      break;
  }
  return theme.outline.isValid() ? theme.outline : theme.onSurface;
}

QColor ModernButton::schemeColor(ButtonColorScheme scheme) {
  return schemeColor(scheme, KitTheme::current());
}

ModernButton::Look ModernButton::lookFor(const ModernButtonOptions& options,
                                         const KitTheme& theme) {
  Look look;
  // Disabled is settled first and ignores scheme, `filled` and `raised`. The transparent shadow
  // makes `paintSoftShadow` return at once, so blur and offset needn't be set.
  if (options.disabled) {
    look.fillStart = look.fillEnd = kit::withAlpha(kModernGrey400, 0.35);
    look.border = kit::withAlpha(kModernGrey400, 0.6);
    look.borderWidth = 1;
    look.shadow = Qt::transparent;
    look.content = kit::withAlpha(Qt::white, 0.75);
    look.splash = look.highlight = Qt::transparent;
    return look;
  }
  const QColor base = schemeColor(options.scheme, theme);
  look.fillStart = base;
  // Only `filled` gives a gradient; otherwise both ends are equal and the body is flat. `raised`
  // alone keeps the flat body but takes the stronger border and shadow below.
  look.fillEnd = options.filled ? kit::withAlpha(base, 0.85) : base;
  if (options.filled || options.raised) {
    look.border = kit::withAlpha(base, 0.5);
    look.borderWidth = 1.5;
    look.shadow = kit::withAlpha(base, 0.3);
    look.shadowBlur = 8;
    look.shadowOffset = 4;
  } else {
    look.border = kit::withAlpha(base, 0.3);
    look.borderWidth = 1;
    look.shadow = QColor(0, 0, 0, 20);
    look.shadowBlur = 4;
    look.shadowOffset = 2;
  }
  look.content =
      options.scheme == ButtonColorScheme::tertiary ? QColor(Qt::black) : QColor(Qt::white);
  look.splash = kit::withAlpha(base, 0.2);
  look.highlight = kit::withAlpha(base, 0.1);
  return look;
}

ModernButton::Look ModernButton::look() const {
  return lookFor(options_, KitTheme::current());
}

QSize ModernButton::sizeHint() const {
  const QFontMetrics metrics(kit::font(14, 600));
  // Room for the icon tile is counted even without an icon. A 100-pixel label asks for 100 + 28 +
  // 8 + 32 = 168; with an icon, painting then has 168 - 4 - 20 - 36 = 108 pixels for the text, so
  // it isn't cut.
  return {metrics.horizontalAdvance(options_.label) + kModernTileSize + kModernGap + 32,
          kModernHeight};
}

QSize ModernButton::minimumSizeHint() const {
  return {kModernTileSize + 24, kModernHeight};
}

void ModernButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Look shown = look();
  // The body is inset 2 pixels at each side, 1 above and 5 below, as the shadow falls downwards.
  // Under a raised button it reaches 2 (offset) + 2 (spread) = 4 pixels past the body, which still
  // fits.
  const QRectF box = QRectF(rect()).adjusted(kModernShadowRoom / 2, 1, -kModernShadowRoom / 2,
                                             -kModernShadowRoom - 1);
  paintSoftShadow(painter, box, kModernRadius, shown.shadow, shown.shadowBlur / 2,
                  shown.shadowOffset / 2);
  QPainterPath body;
  body.addRoundedRect(box, kModernRadius, kModernRadius);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, shown.fillStart);
  fill.setColorAt(1, shown.fillEnd);
  painter.fillPath(body, fill);
  if (!options_.disabled) {
    // Press is tested before hover, because the pointer is usually over a button while it is
    // pressed.
    if (isDown()) {
      painter.fillPath(body, shown.splash);
    } else if (isHovered()) {
      painter.fillPath(body, shown.highlight);
    }
  }
  painter.setPen(QPen(shown.border, shown.borderWidth));
  painter.drawPath(body);

  const QFont font = kit::font(14, 600);
  const QFontMetrics metrics(font);
  const bool hasIcon = !options_.icon.isNull();
  const int iconPart = hasIcon ? kModernTileSize + kModernGap : 0;
  const int available = int(box.width()) - 20 - iconPart;
  // At the minimum width of 52 with an icon, `available` is 48 - 20 - 36 = -8, hence the clamp to
  // 0.
  const QString label = metrics.elidedText(options_.label, Qt::ElideRight, qMax(0, available));
  const int textWidth = metrics.horizontalAdvance(label);
  // Icon and text are centred as one group: a 100-pixel label with an icon is 136 wide and starts
  // 68 left of the centre.
  double x = box.center().x() - (textWidth + iconPart) / 2.0;
  if (hasIcon) {
    const QRectF tile(x, box.center().y() - kModernTileSize / 2.0, kModernTileSize,
                      kModernTileSize);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 8, 8);
    painter.fillPath(tilePath, kit::withAlpha(shown.content, 0.15));
    const QPixmap icon =
        KitPainting::tinted(options_.icon, kModernIconSize, shown.content, devicePixelRatioF());
    painter.drawPixmap(QPointF(tile.center().x() - kModernIconSize / 2.0,
                               tile.center().y() - kModernIconSize / 2.0),
                       icon);
    x += iconPart;
  }
  painter.setFont(font);
  painter.setPen(shown.content);
  painter.drawText(QRectF(x, box.top(), textWidth + 2, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, label);
}

}  // namespace zunaro
