#pragma once

#include <QList>
#include <QObject>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/additional.h"
#include "models/order.h"
#include "models/order_item_additional.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;
class OrderOnScreen;
struct ApiError;

// The dialogs and sheets of other screens that the order view opens.
enum class OrderViewDialog {
  attendant,
  confirmDelivery,
  archive,
  deliveryStatus,
  decline,
  payment,
  servicePercentage,
  discount,
  couvert,
  splitAccount,
  menu,
  noItemsTutorial,
  sendToKitchen,
  print,
  printItem,
  cashChange,
  selectProduct,
  changeAmount,
  addAdditional,
  transferDestination,
};

// The entries of the order view's options sheet.
enum class OrderViewMenuEntry { reopen, cashChange, savePdf, transferItems };

// One dialog to open over the view, about the order and, for the line
// actions, one of its lines (and one of that line's add-ons). The dialogs
// that report while they are open call the callback for their kind.
struct OrderViewDialogRequest {
  OrderViewDialog which;
  Order order;
  std::optional<OrderItem> item;
  std::optional<OrderItemAdditional> additional;
  // The product picker saved these new lines (it then closes).
  std::function<void(std::vector<OrderItem>)> linesAdded{};
  // The line edit sheet's edited line; the sheet closes when this answers
  // true.
  std::function<QCoro::Task<bool>(OrderItem)> lineEdited{};
  // The add-on picker's first chosen add-on; the picker closes after it.
  std::function<QCoro::Task<void>(Additional)> additionalChosen{};
  // The employee picker's choice (the user's id).
  std::function<void(qint64)> employeeChosen{};
  // The options sheet's entry.
  std::function<void(OrderViewMenuEntry)> menuChosen{};
  // The destination of a line transfer: the line ids to move.
  QList<qint64> lineIds{};
  // Loads the order again (a transfer whose outcome this side cannot see).
  std::function<void()> reloadOrder{};
};

// A loading dialog shown over the window while one request runs.
class OrderViewLoading {
 public:
  virtual ~OrderViewLoading() = default;
  // Closes it when it is still open; never anything else.
  virtual void close() = 0;
};

// Shows a loading dialog; `onDismissed` runs when the user closes a
// dismissible one before its request ended.
using OrderViewShowLoading = std::function<std::unique_ptr<OrderViewLoading>(
    bool dismissible, std::function<void()> onDismissed)>;

// Opens the dialog and completes when it closes, with the order it changed
// (the declined order for `decline`), or nothing.
using OrderViewDialogs =
    std::function<QCoro::Task<std::optional<Order>>(OrderViewDialogRequest request)>;

// How the order view asks and tells beyond a toast: the dialogs of other
// screens, the loading dialog over the window and a refused reply's errors.
// The order view's holder makes it from what the screen hands over and
// shares it with its action holders.
class OrderViewPrompts : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(OrderViewPrompts)

 public:
  // Unset `dialogs`: the actions that need a dialog do nothing. Unset
  // `showLoading`: no loading dialog is shown. Unset `replyErrors`: a
  // refused reply's message as a toast.
  OrderViewPrompts(Feedback& feedback, OrderViewDialogs dialogs, OrderViewShowLoading showLoading,
                   std::function<void(const Json& reply)> replyErrors, QObject* parent = nullptr);

  bool canOpenDialogs() const { return bool(dialogs_); }

  // Shows a dialog and waits until it closes; `handedBack` receives the
  // order it hands back. False when it threw (the text shown as an error
  // toast, a plain one without `errorToast`) or the view went meanwhile.
  [[nodiscard]] QCoro::Task<bool> awaitDialog(OrderViewDialogRequest request,
                                              std::optional<Order>* handedBack = nullptr,
                                              bool errorToast = true);

  // Null when no loading dialog can be shown.
  std::unique_ptr<OrderViewLoading> showLoading(bool dismissible,
                                                std::function<void()> onDismissed = {});

  // The alert listing the reply's errors, or a toast of its message;
  // nothing for a reply already handled or called off.
  void showReplyErrors(const ApiError& error);

 private:
  Feedback& feedback_;
  OrderViewDialogs dialogs_;
  OrderViewShowLoading showLoading_;
  std::function<void(const Json&)> replyErrors_;
};

// What each of the order view's action holders works with: the order on
// screen, the server, the toasts and confirmations, the view's prompts. All
// must outlive the holder.
struct OrderViewActionDeps {
  OrderOnScreen& view;
  Api& api;
  Feedback& feedback;
  OrderViewPrompts& prompts;
};

}  // namespace zunaro
