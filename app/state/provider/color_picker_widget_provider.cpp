/*
 * Holds the colour on show and decides whether it may be handed on. Edits go through
 * setCurrentColor, which tells listeners; select then tests the latest colour and either passes it
 * to the callback or shows a toast.
 */
#include "provider/color_picker_widget_provider.h"

#include <exception>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/app_colors.h"

namespace zunaro {

ColorPickerWidgetProvider::ColorPickerWidgetProvider(QColor currentColor,
                                                     std::function<void(const QColor&)> onSelect,
                                                     Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      _currentColor(std::move(currentColor)),
      onSelect_(std::move(onSelect)) {}

void ColorPickerWidgetProvider::setCurrentColor(const QColor& color) {
  // A repeated value stops here, so listeners hear about real changes only.
  if (color == _currentColor) return;
  _currentColor = color;
  notifyListeners();
}

bool ColorPickerWidgetProvider::select() {
  try {
    // The limit itself is accepted: 0.70 passes, 0.71 is refused.
    if (AppColors::lightnessLevel(_currentColor) > kMaxLightness) {
      if (Feedback* out = feedback()) {
        out->toast(Translations::tr(QStringLiteral("cor_muito_clara")),
                   ToastOverlayTypeEnum::error);
      }
      return false;
    }
    // An exception thrown by the callback lands in the catch below and counts as not selected.
    if (onSelect_) onSelect_(_currentColor);
    return true;
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
    return false;
  }
}

}  // namespace zunaro
