#pragma once

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// What both accept-or-decline panels share: the pending order, the two
// callbacks and accepting. The loading flag is the busy state of both
// buttons; a press while it is set is ignored.
class AcceptOrDeclineOrderProviderBase : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(AcceptOrDeclineOrderProviderBase)

 public:
  struct Deps {
    Api& api;
    Feedback* feedback{};
    // Lists a refused reply's errors (the server's error alert); a toast of
    // its message when unset.
    std::function<void(const Json&)> replyErrors{};
  };

  AcceptOrDeclineOrderProviderBase(Deps deps, Order order, std::function<void(Order)> onAcceptOrder,
                                   std::function<void(Order)> onDeclineOrder,
                                   QObject* parent = nullptr);

  const Order& order() const { return order_; }

  // POST accept; a success stores the reply's order and hands it to
  // onAcceptOrder.
  [[nodiscard]] QCoro::Task<void> acceptOrder();

 protected:
  void showRefusal(const ApiError& error);
  void showException(const std::exception& error);
  // Hands `order` to onDeclineOrder (copied first: the callback may drop
  // this holder).
  void handDeclined(Order order);

  Deps deps_;
  Order order_;
  std::function<void(Order)> onAcceptOrder_;
  std::function<void(Order)> onDeclineOrder_;
};

// The panel of a pending online-menu order of any type but table: the
// decline goes through the decline form, which asks for the reason and
// refunds an online payment first.
class AcceptOrDeclineOnlineOrderWidgetProvider : public AcceptOrDeclineOrderProviderBase {
  Q_OBJECT

 public:
  // Opens the decline form for the order and completes when it closes, with
  // the declined order (nothing when it was left without declining).
  using OpenDeclineForm = std::function<QCoro::Task<std::optional<Order>>(Order order)>;

  AcceptOrDeclineOnlineOrderWidgetProvider(Deps deps, Order order,
                                           std::function<void(Order)> onAcceptOrder,
                                           std::function<void(Order)> onDeclineOrder,
                                           OpenDeclineForm openDeclineForm,
                                           QObject* parent = nullptr);

  [[nodiscard]] QCoro::Task<void> declineOrder();

 private:
  OpenDeclineForm openDeclineForm_;
  bool formOpen_{false};
};

// The panel of a pending online-menu table order: declined after a plain
// confirmation, without a reason.
class AcceptOrDeclineOnlineTableOrderWidgetProvider : public AcceptOrDeclineOrderProviderBase {
  Q_OBJECT

 public:
  using AcceptOrDeclineOrderProviderBase::AcceptOrDeclineOrderProviderBase;

  // The confirmation's text for the order.
  static QString confirmationText(const Order& order);

  // Asks, then runs _declineOrder.
  [[nodiscard]] QCoro::Task<void> declineOrder();
  // POST decline with an empty reason. The declined order handed on is the
  // reply's, or the held one marked canceled when the reply has none, so
  // whoever lists it can drop it by its id.
  [[nodiscard]] QCoro::Task<void> _declineOrder();

 private:
  bool asking_{false};
};

}  // namespace zunaro
