#include "widgets/kit/kit_icon_label.h"

#include <QGuiApplication>
#include <QLabel>

#include <cmath>

#include "widgets/kit/kit_painting.h"

namespace zunaro {

QLabel* kitIconLabel(const QString& name, double size, const QColor& tint, QWidget* parent) {
  auto* label = new QLabel(parent);
  const qreal ratio = parent ? parent->devicePixelRatioF() : qGuiApp->devicePixelRatio();
  label->setPixmap(KitPainting::tinted(KitPainting::icon(name), size, tint, ratio));
  const int side = static_cast<int>(std::ceil(size));
  label->setFixedSize(side, side);
  label->setProperty("kitIcon", name);
  return label;
}

QLabel* kitTextLabel(const QString& text, double size, int weight, const QColor& color,
                     QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(KitPainting::font(size, weight));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace zunaro
