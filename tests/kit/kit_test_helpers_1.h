#pragma once

#include "main/app_scope.h"
#include "translations/localization_scope.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QTest>
#include <QWidget>

namespace kit_test {

// A scope whose root window is up, in Brazilian Portuguese, so tr answers texts.
inline zunaro::AppScope& withPortuguese(zunaro::AppScope& scope) {
  auto& localization = scope.get<zunaro::LocalizationScope>();
  localization.setContextProbe([] { return true; });
  localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  return scope;
}

// Shows a widget in its own window, laid out at its size hint (or `size`).
inline void show(QWidget* widget, QSize size = {}) {
  if (size.isValid()) {
    widget->resize(size);
  } else {
    widget->adjustSize();
  }
  widget->show();
  (void)QTest::qWaitForWindowExposed(widget);
}

// The colour drawn at a point of a widget (in its own coordinates).
inline QColor pixel(QWidget* widget, QPoint at) {
  const QImage image = widget->grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  return image.pixelColor(static_cast<int>(at.x() * dpr), static_cast<int>(at.y() * dpr));
}

inline QPoint centreOf(QWidget* widget) {
  return widget->rect().center();
}

inline void click(QWidget* widget, QPoint at = {}) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                    at.isNull() ? widget->rect().center() : at);
}

// Whether any pixel of the widget has this colour (within a small tolerance).
inline bool drawsColour(QWidget* widget, const QColor& colour, int tolerance = 6) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 250 && std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace kit_test
