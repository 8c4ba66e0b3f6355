#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <utility>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;
struct ApiError;

// The send-to-kitchen sheet's state: which of the order's unsent lines are
// switched on, and whether a send is running. A line is unsent while it has
// no kitchen ticket. Made when the sheet opens, disposed when it closes.
class SendToKitchenModalProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(SendToKitchenModalProvider)

 public:
  using Selection = QList<std::pair<qint64, bool>>;  // line id -> on, in line order

  SendToKitchenModalProvider(Api& api, Feedback* feedback, QObject* parent = nullptr);

  bool sending() const { return sending_; }
  void setSending(bool value) { setAndNotify(sending_, value); }

  const Selection& selection() const { return selection_; }
  // Fills an empty selection with the order's unsent lines: on unless the
  // line's product is not sent to the kitchen or the line was delivered.
  // A selection that holds entries is kept. No notification.
  void initSelection(const Order& order);
  int selectedCount() const;
  bool isSelected(qint64 lineId) const;
  void toggle(qint64 lineId, bool on);

  // Fires the unsent lines switched on. Answers the order with the kitchen
  // fields of the reply copied into its lines, or nothing when nothing was
  // sent (the reason is shown as a toast).
  [[nodiscard]] QCoro::Task<std::optional<Order>> sendToKitchen(Order order);

  // The ids to fire: unsent lines of the order switched on, in line order.
  static QList<qint64> idsToFire(const Order& order, const Selection& selection);
  // Copies `items` of a fire reply's `data` into the matching lines; entries
  // that are no map or match no line are skipped, a `data` without an
  // `items` list changes nothing.
  static void applyFireReply(Order& order, const Json& data);
  // What a refused or failed fire tells the user.
  static QString fireFailureText(const ApiError& error);
  // A switch row's text: "2x  Suco", "1.5x  Queijo".
  static QString lineLabel(const OrderItem& item);

 private:
  Api& api_;
  Selection selection_;
  bool sending_{false};
};

}  // namespace zunaro
