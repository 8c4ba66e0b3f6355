#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/configuration.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The settings screen's state: a copy of the company's configuration that
// the pages edit, the text fields of its text settings, and the save that
// sends the whole configuration and hands the saved copy to the session.
class SettingsScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Gets the saved configuration; the scope's version puts it into the
  // signed-in company and stores the user.
  using OnSaved = std::function<void(const Configuration& configuration)>;

  SettingsScreenProvider(Api* api, Feedback* feedback, Configuration configuration, OnSaved onSaved,
                         QObject* parent = nullptr);

  Configuration& configuration() { return configuration_; }
  const Configuration& configuration() const { return configuration_; }
  TextEditingController& pixKeyController() { return pixKey_; }
  FocusNode& pixKeyFocus() { return pixKeyFocus_; }
  // The error under the Pix key field, a translation key.
  const std::optional<QString>& pixKeyError() const { return pixKeyError_; }
  bool isSaving() const { return isSaving_; }

  // Takes a freshly read configuration and fills the text fields from it.
  void load(Configuration configuration);
  // Any page's edit: the screen redraws.
  void notify() { notifyListeners(); }
  // PUT configurations/ with the whole configuration.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  Api* api_{};
  OnSaved onSaved_;
  Configuration configuration_;
  TextEditingController pixKey_;
  FocusNode pixKeyFocus_;
  std::optional<QString> pixKeyError_;
  bool isSaving_{false};
};

}  // namespace zunaro
