#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

#include "models/version.h"
#include "provider/notifier_default.h"
#include "provider/versions_controll_screen_provider.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The version form's state: number, title, platform, description, the
// mandatory and silent switches (silent turns mandatory off), the checks and
// the save (POST for a new version or a copy, PUT for an existing one).
class VersionsRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(VersionsRegisterWidgetProvider)

 public:
  VersionsRegisterWidgetProvider(Api* api, Feedback* feedback, std::optional<Version> version,
                                 VersionOnSave onSave, QObject* parent = nullptr);

  // The six platforms the form offers.
  static const QStringList& platforms();

  const std::optional<Version>& version() const { return version_; }
  OptionalErrorField& number() { return number_; }
  OptionalErrorField& title() { return title_; }
  OptionalErrorField& description() { return description_; }

  const std::optional<QString>& operatingSystem() const { return system_; }
  void setOperatingSystem(const std::optional<QString>& system) { setAndNotify(system_, system); }
  bool isMandatory() const { return mandatory_; }
  bool isSilent() const { return silent_; }
  // Ignored while the update is silent.
  void setMandatory(bool value);
  // Turning it on turns mandatory off.
  void setSilent(bool value);

  // The request body: trimmed texts and the switches.
  Json body() const;
  [[nodiscard]] QCoro::Task<void> save();

 private:
  Api* api_{};
  std::optional<Version> version_;
  VersionOnSave onSave_;
  OptionalErrorField number_;
  OptionalErrorField title_;
  OptionalErrorField description_;
  std::optional<QString> system_;
  bool mandatory_{false};
  bool silent_{true};
};

}  // namespace zunaro
