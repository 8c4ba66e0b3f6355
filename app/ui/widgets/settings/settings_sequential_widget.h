#pragma once

#include "widgets/kit/form_frame.h"

namespace zunaro {

class AlertButtons;
class InputApp;
class KitDialog;
class SettingsSequentialWidgetProvider;

// The dialog's content that sets the next sequential order number: the
// explanation, the number field with its error and cancel / confirm (the
// frame's pair).
class SettingsSequentialWidget : public FormFrame {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit SettingsSequentialWidget(SettingsSequentialWidgetProvider* provider,
                                    QWidget* parent = nullptr);

  SettingsSequentialWidgetProvider& provider() const { return *provider_; }
  InputApp* numberField() const { return field_; }
  AlertButtons* buttons() const { return alertButtons(); }

 private:
  void refresh();

  SettingsSequentialWidgetProvider* provider_{};
  InputApp* field_{};
};

// Opens the dialog over `context`'s window; it deletes itself on closing.
KitDialog* openSettingsSequential(QWidget* context, SettingsSequentialWidgetProvider* provider);

}  // namespace zunaro
