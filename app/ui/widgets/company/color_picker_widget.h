#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "provider/color_picker_widget_provider.h"
#include "widgets/kit/holder_link.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

class ButtonApp;
class ColorPickerArea;
class Feedback;

// The brand colour dialog: a header with the colour's name, the picker
// component showing the holder's colour, and `cancelar` (the colour stays as
// it was) beside `selecionar` (the holder's select). It takes over its
// holder and disposes it when it goes. A tap outside does not close it.
class ColorPickerWidget : public KitDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 700;

  ColorPickerWidget(ColorPickerWidgetProvider* provider, const QString& title,
                    const QString& subtitle = {}, QWidget* parent = nullptr);

  ColorPickerWidgetProvider& provider() const { return *provider_; }
  ColorPickerArea* picker() const { return picker_; }
  ButtonApp* cancelButton() const { return cancel_; }
  ButtonApp* selectButton() const { return select_; }

 private:
  QPointer<ColorPickerWidgetProvider> provider_;
  ColorPickerArea* picker_{};
  ButtonApp* cancel_{};
  ButtonApp* select_{};
  HolderLink holderLink_;
};

// Opens the colour dialog over the window of `context` with the title and
// the colour now chosen. An accepted colour goes to onSelect, then the
// dialog closes; cancelling changes nothing. Completes when it closes. A
// failure to build or show it is an error toast.
[[nodiscard]] QCoro::Task<void> openColorPicker(QWidget* context, QString title,
                                                std::function<void(const QColor&)> onSelect,
                                                QColor colour, Feedback* feedback);

}  // namespace zunaro
