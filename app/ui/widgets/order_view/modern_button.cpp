#include "widgets/order_view/modern_button.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr int kModernHeight = 48;
constexpr double kModernRadius = 10;
constexpr int kModernIconSize = 20;

}  // namespace

ModernButton::ModernButton(ModernButtonOptions options, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)) {
  setText(options_.label);
  setToolTip(options_.label);
  setEnabled(!options_.disabled);
  setCursor(options_.disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!options_.disabled && options_.onTap) options_.onTap();
  });
}

QColor ModernButton::schemeColor(ButtonColorScheme scheme) {
  const KitTheme& theme = KitTheme::current();
  switch (scheme) {
    case ButtonColorScheme::primary:
      return theme.primary;
    case ButtonColorScheme::secondary:
      return theme.secondary;
    case ButtonColorScheme::tertiary:
      return theme.tertiary;
    case ButtonColorScheme::error:
      return theme.error;
  }
  return theme.primary;
}

QSize ModernButton::sizeHint() const {
  const QFontMetrics metrics(kit::font(14, 600));
  return {metrics.horizontalAdvance(options_.label) + kModernIconSize + 40, kModernHeight};
}

QSize ModernButton::minimumSizeHint() const {
  return {kModernIconSize + 24, kModernHeight};
}

void ModernButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ModernButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void ModernButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor base = options_.disabled ? kit::kDisabledButton : schemeColor(options_.scheme);
  QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (options_.raised && !options_.disabled) {
    box.adjust(0, 0, 0, -2);
    KitPainting::paintShadow(painter, box, kModernRadius, 3);
  }
  QPainterPath shape;
  shape.addRoundedRect(box, kModernRadius, kModernRadius);
  QColor content;
  if (options_.filled) {
    QColor fill = base;
    if (isDown()) {
      fill = fill.darker(115);
    } else if (hovered_ && !options_.disabled) {
      fill = fill.lighter(110);
    }
    painter.fillPath(shape, fill);
    content = Qt::white;
  } else {
    QColor fill =
        kit::withAlpha(base, isDown() ? 0.16 : (hovered_ && !options_.disabled ? 0.1 : 0.05));
    painter.fillPath(shape, fill);
    painter.setPen(QPen(kit::withAlpha(base, 0.45), 1));
    painter.drawPath(shape);
    // A light scheme colour (the default tertiary amber) would be faint as
    // text on its own pale fill.
    content = base.lightnessF() > 0.45 ? base.darker(140) : base;
  }

  const QFont font = kit::font(14, 600);
  const QFontMetrics metrics(font);
  const int gap = 8;
  const bool hasIcon = !options_.icon.isNull();
  const int available = int(box.width()) - 16 - (hasIcon ? kModernIconSize + gap : 0);
  const QString label = metrics.elidedText(options_.label, Qt::ElideRight, qMax(0, available));
  const int textWidth = metrics.horizontalAdvance(label);
  const int contentWidth = textWidth + (hasIcon ? kModernIconSize + gap : 0);
  double x = box.center().x() - contentWidth / 2.0;
  if (hasIcon) {
    const QPixmap icon =
        KitPainting::tinted(options_.icon, kModernIconSize, content, devicePixelRatioF());
    painter.drawPixmap(QPointF(x, box.center().y() - kModernIconSize / 2.0), icon);
    x += kModernIconSize + gap;
  }
  painter.setFont(font);
  painter.setPen(content);
  painter.drawText(QRectF(x, box.top(), textWidth + 2, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, label);
}

}  // namespace zunaro
