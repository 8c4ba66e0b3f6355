#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "models/configuration.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The dialog that sets the next sequential order number: the number field
// over the settings screen's copy (shared, not copied) and the callback that
// takes a whole number.
class SettingsSequentialWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSave = std::function<void(qint64 number)>;

  SettingsSequentialWidgetProvider(Configuration& configuration, OnSave onSave,
                                   Feedback* feedback = nullptr, QObject* parent = nullptr);

  TextEditingController& controller() { return number_; }
  FocusNode& focusNode() { return focus_; }
  // The error under the field, a translation key; none without an error.
  const std::optional<QString>& error() const { return error_; }

  // Puts the configuration's number into the field.
  void init();
  // A number goes to onSave; anything else leaves an error and the dialog.
  void save();

 private:
  Configuration& configuration_;
  OnSave onSave_;
  TextEditingController number_;
  FocusNode focus_;
  std::optional<QString> error_;
};

}  // namespace zunaro
