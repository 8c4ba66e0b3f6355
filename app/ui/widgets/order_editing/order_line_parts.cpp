#include "widgets/order_editing/order_line_parts.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"

namespace zunaro::order_line {

KitText* label(const QString& text, double size, int weight, const QColor& color, QWidget* parent,
               bool wrap) {
  KitText::Options options;
  options.style.size = size;
  options.style.weight = weight;
  options.style.color = color;
  options.wrap = wrap;
  return new KitText(text, options, parent);
}

QString money(double value) {
  return CurrencyInputMask::formatDouble(std::isfinite(value) ? value : 0.0);
}

QIcon sharedIcon(const QString& name) {
  static QHash<QString, QIcon> icons;
  auto found = icons.find(name);
  if (found == icons.end()) found = icons.insert(name, KitPainting::icon(name));
  return *found;
}

QPixmap icon(const QString& name, double size, const QColor& color, qreal devicePixelRatio) {
  return KitPainting::tintedIcon(name, size, color, devicePixelRatio);
}

IconMark::IconMark(QString name, double size, QColor color, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), size_(size), color_(std::move(color)) {
  setFixedSize(sizeHint());
}

QSize IconMark::sizeHint() const {
  const int side = static_cast<int>(std::ceil(size_));
  return {side, side};
}

void IconMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(QPointF(0, 0), icon(name_, size_, color_, devicePixelRatioF()));
}

}  // namespace zunaro::order_line
