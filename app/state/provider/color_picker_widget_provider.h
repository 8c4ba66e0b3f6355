#pragma once

#include <QColor>

#include <functional>

#include "provider/notifier_default.h"

namespace zunaro {

class Feedback;

// The brand colour picker's state: the colour shown now, and where an
// accepted one goes. Colours lighter than 0.7 (HSL lightness) are refused,
// so text on the brand colours stays readable.
class ColorPickerWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  ColorPickerWidgetProvider(QColor currentColor, std::function<void(const QColor&)> onSelect,
                            Feedback* feedback = nullptr, QObject* parent = nullptr);

  const QColor& currentColor() const { return _currentColor; }
  // Every change made in the picker; notifies.
  void setCurrentColor(const QColor& color);

  // Hands the colour to onSelect, or shows `cor_muito_clara` and keeps it.
  // True when it was handed on.
  bool select();

  static constexpr double kMaxLightness = 0.7;

 private:
  QColor _currentColor;
  std::function<void(const QColor&)> onSelect_;
};

}  // namespace zunaro
