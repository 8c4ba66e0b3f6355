#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/order.h"
#include "models/additional.h"
#include "models/order_events.h"
#include "models/order_item_additional.h"
#include "utils/json.h"
#include "provider/notifier_default.h"
#include "service/api/api_reply.h"
#include "provider/order_view_printing.h"

namespace zunaro {

class Api;
class DashboardStreams;
class Feedback;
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

// What the order view's holder works with. All references must outlive it.
struct OrderViewDeps {
  Api& api;
  DashboardStreams& streams;
  Feedback& feedback;
  std::function<void()> stopNotifySong;  // the new-order sound; may be empty
  // The alert listing a refused reply's errors; a toast of its message when
  // empty.
  std::function<void(const Json& reply)> replyErrors{};
  // Unset: the actions that need a dialog do nothing.
  OrderViewDialogs dialogs{};
  // Unset: no loading dialog is shown.
  OrderViewShowLoading showLoading{};
  // The company's kitchen display switch.
  std::function<bool()> useKds{};
  // The print sheet, the documents' session and the printer transports.
  OrderViewPrinting printing{};
};

// The "/order" route's arguments, read leniently: a value of the wrong type
// counts as absent, so a malformed call opens an empty view instead of
// failing. `readOnly` holds only for the boolean true.
struct OrderViewArguments {
  QString id;
  std::optional<Order> order;
  bool readOnly{false};

  static OrderViewArguments fromRoute(const QVariant& arguments);
};

// The state of the order view: the one order on screen (this holder is its
// only writer), its loading, error and offline states, the tab of the item
// side and the check marks of the lines. It follows the dashboard's waiter
// calls for its own order. One holder per showing of the view; dispose()
// when the page leaves.
class OrderViewScreenProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(OrderViewScreenProvider)

 public:
  // Shown when the server refuses a deleted order without a message.
  static const QString kDeletedOrderText;

  // A handed-over order is shown at once; it is fetched again unless
  // `readOnly` (the board opens deleted orders that way). With only an id
  // the view loads.
  OrderViewScreenProvider(OrderViewDeps deps, QString id, std::optional<Order> order, bool readOnly,
                          QObject* parent = nullptr);
  static std::unique_ptr<OrderViewScreenProvider> fromRouteArguments(const QVariant& arguments,
                                                                     OrderViewDeps deps);
  ~OrderViewScreenProvider() override;

  // Fetches the order on screen again (also stops a ringing new-order
  // sound). Never throws: a failure ends in the error state (nothing on
  // hand, or the order was deleted) or the offline state (an order on hand).
  // A reply that arrives after a later load started is dropped.
  [[nodiscard]] QCoro::Task<void> loadOrder();

  const Order& order() const { return order_; }
  // Replaces the order; its lines come without check marks.
  void setOrder(Order order);

  bool readOnly() const { return readOnly_; }
  // An order is on hand: handed over or loaded.
  bool loaded() const { return loaded_; }

  // The error view's text; none: the generic error view with a retry.
  const std::optional<QString>& error() const { return error_; }
  void setError(std::optional<QString> text) { setAndNotify(error_, std::move(text)); }

  // The latest load failed and the view shows the order it already had.
  bool isOfflineData() const { return isOfflineData_; }
  // Only ever sets the flag; a successful load clears it.
  void setIsOfflineData();
  bool offlineBannerDismissed() const { return offlineBannerDismissed_; }
  void dismissOfflineBanner();

  // Tabs of the item side. The view owns the pager and its animation.
  int tabIndex() const { return tabIndex_; }
  // A tab chosen in the tab bar: stored, and the view asked to move there.
  void setTab(int index);
  // The pager came to rest on a page: stored, nothing to animate.
  void onTabPageChanged(int index);

  // Sets or clears the check mark of the line at that position. A position
  // outside the lines is reported in a toast and changes nothing.
  void checkItem(int index, bool value);
  bool hasMarkedItems() const { return hasMarkedItems_; }

  // Counts the orders setOrder put in place, so the view rebuilds its line
  // cards only for another order and not for a check mark or a waiter call.
  quint64 orderRevision() const { return orderRevision_; }

  // ---- what the view's controls call ---------------------------------------
  // Order actions.
  [[nodiscard]] QCoro::Task<void> unlockOrder();
  [[nodiscard]] QCoro::Task<void> startService();
  [[nodiscard]] QCoro::Task<void> stopService();
  [[nodiscard]] QCoro::Task<void> finishCleaning();
  [[nodiscard]] QCoro::Task<void> confirmWaiterCall();
  [[nodiscard]] QCoro::Task<void> changeAttendant();
  [[nodiscard]] QCoro::Task<void> alertConfirmDelevery();
  // Confirms the delivery of these lines (every line when empty).
  [[nodiscard]] QCoro::Task<void> confirmDelivery(QList<qint64> ids);
  [[nodiscard]] QCoro::Task<void> alertConfirmReopen();
  [[nodiscard]] QCoro::Task<void> confirmReopen();
  [[nodiscard]] QCoro::Task<void> bottonSheetCashChangeValue();
  [[nodiscard]] QCoro::Task<void> alertArchiveOrder();
  [[nodiscard]] QCoro::Task<void> onChangeStatus();
  [[nodiscard]] QCoro::Task<void> declineOrderModal();
  // The order was declined: the view closes, handing it to its opener.
  void declineOrder(Order order);
  [[nodiscard]] QCoro::Task<void> payOrder();
  [[nodiscard]] QCoro::Task<void> alertPercentage();
  [[nodiscard]] QCoro::Task<void> alertDiscount();
  [[nodiscard]] QCoro::Task<void> defineCouvert();
  [[nodiscard]] QCoro::Task<void> splitAccountBottomSheet();
  [[nodiscard]] QCoro::Task<void> openMenu();
  [[nodiscard]] QCoro::Task<void> showNoItemsTutorial();
  // The send-to-kitchen sheet, for an order with lines not sent yet.
  [[nodiscard]] QCoro::Task<void> sendToKitchen();
  // Printing.
  [[nodiscard]] QCoro::Task<void> alertPrint(Order order);
  [[nodiscard]] QCoro::Task<void> printItem(OrderItem item);
  // Lines. Every step after a reply finds its line again by id: a reload or
  // another edit in between never lets a reply land on the wrong line.
  [[nodiscard]] QCoro::Task<void> selectProduct();
  // Saves a changed line; `executeOnSucces` runs after a successful save.
  // Answers whether the save succeeded.
  [[nodiscard]] QCoro::Task<bool> updateItem(OrderItem item,
                                             std::function<void()> executeOnSucces = {});
  [[nodiscard]] QCoro::Task<void> alertDeleteItem(OrderItem item);
  [[nodiscard]] QCoro::Task<void> deleteItem(OrderItem item);
  [[nodiscard]] QCoro::Task<void> alertAddAdditional(OrderItem item);
  [[nodiscard]] QCoro::Task<void> addAdditionalToItem(Additional additional, OrderItem item);
  [[nodiscard]] QCoro::Task<void> alertDeleteAdditional(OrderItem item,
                                                        OrderItemAdditional additional);
  [[nodiscard]] QCoro::Task<void> deleteAdditionalItem(OrderItem item,
                                                       OrderItemAdditional additional);
  [[nodiscard]] QCoro::Task<void> alertChangeAmount(OrderItem item);
  [[nodiscard]] QCoro::Task<void> transferItems();
  [[nodiscard]] QCoro::Task<void> openTransferDestinationSheet(QList<qint64> ids);

  void dispose() override;

  // ---- printing (order_view_print_actions.cpp) ------------------------------
  // The print sheet for lines just added, when the company prints after
  // adding items; nothing otherwise. Only opens: nothing prints until the
  // user picks a printer and a document.
  [[nodiscard]] QCoro::Task<void> autoPrint(std::vector<OrderItem> newLines);
  // The customer receipt: marks the order printed on the server first and
  // prints nothing when that fails (the server's errors shown). Throws what
  // building throws. Each answers what the transport made of the job.
  [[nodiscard]] QCoro::Task<PrintResult> print(bool onlySelected, Order order, Printer printer);
  // The kitchen ticket and the per-unit tickets print whatever the server
  // says; neither marks the order printed.
  [[nodiscard]] QCoro::Task<PrintResult> printOnKitchen(bool onlySelected, Order order,
                                                        Printer printer);
  [[nodiscard]] QCoro::Task<PrintResult> printTickets(bool onlySelected, Printer printer,
                                                      Order order);

 Q_SIGNALS:
  // setTab changed the tab: the view animates its pager to that page.
  void tabAnimationRequested(int index);
  // A load whose reply was applied (not a dropped one) has ended.
  void loadEnded();
  // The view should close and hand this order to whoever opened it.
  void closeRequested(const zunaro::Order& order);
  // The product picker added these lines to the order.
  void linesAdded(const std::vector<zunaro::OrderItem>& lines);

 private:
  enum class TableAction { start, stop, finishCleaning };

  void onWaiterCallChanged(const WaiterCallChangedEvent& event);
  void applyFailure(const ApiError& error);
  void showReplyErrors(const ApiError& error);
  void setBusy(bool busy);
  QCoro::Task<void> runTableAction(TableAction action);
  // Busy while the request runs; its order replaces the one on screen (a
  // success without one reloads it), a refusal shows its errors. Answers
  // whether it succeeded.
  QCoro::Task<bool> applyOrderReply(QCoro::Task<ApiReply<Order>> sent);
  QCoro::Task<void> openDialog(OrderViewDialogRequest request);
  // Shows a dialog and waits until it closes; `handedBack` receives the
  // order it hands back. False when it threw (the text shown as an error
  // toast, a plain one without `errorToast`) or the holder went meanwhile.
  [[nodiscard]] QCoro::Task<bool> awaitDialog(OrderViewDialogRequest request,
                                              std::optional<Order>* handedBack = nullptr,
                                              bool errorToast = true);
  QCoro::Task<void> openDialog(OrderViewDialog which);
  // The position of the line with this id, or -1.
  int lineIndex(qint64 id) const;
  void setLineBusy(qint64 id, bool busy);
  std::unique_ptr<OrderViewLoading> showLoading(bool dismissible,
                                                std::function<void()> onDismissed = {});

  Api& api_;
  DashboardStreams& streams_;
  Feedback& feedback_;
  std::function<void()> stopNotifySong_;
  std::function<void(const Json&)> replyErrors_;
  OrderViewDialogs dialogs_;
  OrderViewShowLoading showLoading_;
  std::function<bool()> useKds_;

  QMetaObject::Connection waiterCallSubscription_;
  bool readOnly_{false};
  std::optional<QString> error_;
  bool loaded_{false};
  bool isOfflineData_{false};
  bool offlineBannerDismissed_{false};
  bool hasMarkedItems_{false};
  int tabIndex_{0};
  quint64 orderRevision_{0};
  Order order_;
  quint64 loadGeneration_{0};

  // ---- printing ----------------------------------------------------------
  // The print sheet's callback for `order`: tickets, else kitchen, else
  // the receipt.
  QCoro::Task<PrintResult> printChosen(bool onlySelected, bool kitchen, Printer printer,
                                       bool tickets, Order order);
  // Marks `order` printed on the server and copies the print fields into it
  // and into the order on screen; false when printing must stop. `order`
  // lives in the awaiting caller's frame.
  QCoro::Task<bool> _ensureMarkedPrinted(Order& order);
  // A copy of the order on screen with these lines only.
  Order copyWithLines(std::vector<OrderItem> lines) const;

  OrderViewPrinting printing_;
};

}  // namespace zunaro
