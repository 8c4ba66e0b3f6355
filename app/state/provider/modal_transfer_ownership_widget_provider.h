#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/user.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The ownership transfer's state: the current password as typed, its error,
// the server's refusal and the completion callback, which gets the two
// owners' records when the reply carried them. Any success completes.
class ModalTransferOwnershipWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnDone =
      std::function<void(std::optional<User> previousOwner, std::optional<User> newOwner)>;

  ModalTransferOwnershipWidgetProvider(Api* api, Feedback* feedback, OnDone onDone, User target,
                                       QObject* parent = nullptr);

  const User& target() const { return target_; }
  OptionalErrorField& password() { return password_; }
  const std::optional<QString>& httpError() const { return httpError_; }

  // A password blank after trimming is refused here; otherwise it goes to
  // users/transfer-ownership/{id} exactly as typed.
  [[nodiscard]] QCoro::Task<void> save();

 private:
  Api* api_{};
  OnDone onDone_;
  User target_;
  OptionalErrorField password_;
  std::optional<QString> httpError_;
};

}  // namespace zunaro
