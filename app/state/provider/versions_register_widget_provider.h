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
  TextEditingController& versionController() { return number_; }
  TextEditingController& titleController() { return title_; }
  TextEditingController& descriptionController() { return description_; }
  FocusNode& versionFocus() { return numberFocus_; }
  FocusNode& titleFocus() { return titleFocus_; }
  FocusNode& descriptionFocus() { return descriptionFocus_; }
  const std::optional<QString>& versionError() const { return numberError_; }
  const std::optional<QString>& titleError() const { return titleError_; }
  const std::optional<QString>& descriptionError() const { return descriptionError_; }

  const std::optional<QString>& operatingSystem() const { return system_; }
  void setOperatingSystem(const std::optional<QString>& system);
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
  TextEditingController number_;
  TextEditingController title_;
  TextEditingController description_;
  FocusNode numberFocus_;
  FocusNode titleFocus_;
  FocusNode descriptionFocus_;
  std::optional<QString> numberError_;
  std::optional<QString> titleError_;
  std::optional<QString> descriptionError_;
  std::optional<QString> system_;
  bool mandatory_{false};
  bool silent_{true};
};

}  // namespace zunaro
