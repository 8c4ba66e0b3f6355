#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/permission_group.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The permission-group form: the description and the language. A group with
// an id of 1 or more is changed (PUT), any other created (POST).
class PermissionGroupRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(PermissionGroupRegisterWidgetProvider)

 public:
  // Gets what the server saved; none when it answered without the group.
  using OnSave = std::function<void(std::optional<PermissionGroup> saved)>;

  // The languages offered, in this order.
  static QStringList languages();

  PermissionGroupRegisterWidgetProvider(Api* api, Feedback* feedback,
                                        std::optional<PermissionGroup> group, OnSave onSave,
                                        QObject* parent = nullptr);

  const std::optional<PermissionGroup>& group() const { return group_; }
  bool isEditing() const { return group_ && group_->id >= 1; }
  TextEditingController& descriptionController() { return description_; }
  FocusNode& descriptionFocus() { return descriptionFocus_; }
  const std::optional<QString>& selectedLanguage() const { return selectedLanguage_; }
  void setSelectedLanguage(std::optional<QString> language);
  const std::optional<QString>& descriptionError() const { return descriptionError_; }
  void setDescriptionError(std::optional<QString> error);

  Json body() const;
  // Checks the description; sends.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  void init();

  Api* api_{};
  std::optional<PermissionGroup> group_;
  OnSave onSave_;
  TextEditingController description_;
  FocusNode descriptionFocus_;
  std::optional<QString> selectedLanguage_;
  std::optional<QString> descriptionError_;
};

}  // namespace zunaro
