#pragma once

#include <QWidget>

namespace zunaro {

class AlertButtons;
class InputApp;
class KitDialog;
class SettingsSequentialWidgetProvider;

// The dialog's content that sets the next sequential order number: the
// explanation, the number field with its error and cancel / confirm.
class SettingsSequentialWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the holder over.
  explicit SettingsSequentialWidget(SettingsSequentialWidgetProvider* provider,
                                    QWidget* parent = nullptr);

  SettingsSequentialWidgetProvider& provider() const { return *provider_; }
  InputApp* numberField() const { return field_; }
  AlertButtons* buttons() const { return buttons_; }

 private:
  void refresh();

  SettingsSequentialWidgetProvider* provider_{};
  InputApp* field_{};
  AlertButtons* buttons_{};
};

// Opens the dialog over `context`'s window; it deletes itself on closing.
KitDialog* openSettingsSequential(QWidget* context, SettingsSequentialWidgetProvider* provider);

}  // namespace zunaro
