#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;
class Feedback;

// The archive dialog's state: whether the order was archived when the
// dialog opened (every text and the value sent follow it), the order, and
// the message of a refused attempt, shown inside the dialog.
class ArchiveOrderWidgetProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(ArchiveOrderWidgetProvider)

 public:
  ArchiveOrderWidgetProvider(Api& api, Feedback* feedback, Order order,
                             std::function<void(Order)> onArchive, QObject* parent = nullptr);

  bool isArchived() const { return isArchived_; }
  const Order& order() const { return order_; }
  const std::optional<QString>& message() const { return message_; }

  // Archives the order, or brings an archived one back ({"value": !isArchived}).
  // A success hands the order to onArchive: the reply's, or the held one
  // with `archived` flipped when the reply has no order. A refusal keeps
  // its message (or "erro_acao_tente_novamente") for the dialog. A second
  // call while one runs is ignored.
  [[nodiscard]] QCoro::Task<void> callFunction();

 private:
  Api& api_;
  Feedback* feedback_;
  bool isArchived_;
  Order order_;
  std::function<void(Order)> onArchive_;
  std::optional<QString> message_;
};

}  // namespace zunaro
