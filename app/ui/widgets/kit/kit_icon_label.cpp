#include "widgets/kit/kit_icon_label.h"

#include <QGuiApplication>
#include <QHash>
#include <QLabel>

#include <cmath>

#include "widgets/kit/kit_painting.h"

namespace zunaro {

QLabel* kitIconLabel(const QString& name, double size, const QColor& tint, QWidget* parent) {
  auto* label = new QLabel(parent);
  const qreal ratio = parent ? parent->devicePixelRatioF() : qGuiApp->devicePixelRatio();
  // The tinted picture is made once per icon, size, tint and pixel ratio.
  // Kept to the process's end, never destroyed after the application.
  static auto* pictures = new QHash<QString, QPixmap>;
  const QString key = name + u'|' + QString::number(size) + u'|' +
                      (tint.isValid() ? QString::number(tint.rgba(), 16) : QString()) + u'|' +
                      QString::number(ratio);
  auto known = pictures->constFind(key);
  if (known == pictures->constEnd()) {
    known = pictures->insert(key, KitPainting::tinted(KitPainting::icon(name), size, tint, ratio));
  }
  label->setPixmap(*known);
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
