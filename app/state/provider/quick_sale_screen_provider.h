#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/additional.h"
#include "models/category.h"
#include "models/client.h"
#include "models/order.h"
#include "models/order_item.h"
#include "models/payment_method.h"
#include "provider/notifier_default.h"
#include "provider/order_view_screen_provider.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;
struct ApiError;

// The dialogs the quick sale opens over its screen. Each opener shows its
// dialog and returns; the answer comes through the callback. An opener may
// throw: the holder shows the failure as an error toast.
struct QuickSaleDialogs {
  // The product picker in quick-sale mode: its finished lines (nothing
  // saved), after which it closes.
  std::function<void(std::function<void(const QList<OrderItem>&)> onItems)> productPicker{};
  // The line's edit sheet: the edited copy goes to onSave; the sheet closes
  // when it answers true.
  std::function<void(OrderItem item, std::function<QCoro::Task<bool>(OrderItem)> onSave)>
      editSheet{};
  // The add-on picker, limited to the category when there is one; the
  // chosen add-ons, after which it closes.
  std::function<void(std::optional<Category> category,
                     std::function<void(const QList<Additional>&)> onPick)>
      additionalPicker{};
  // The payment method picker without the hidden types; it closes after
  // handing over its choice.
  std::function<void(QList<PaymentMethodTypeEnum> hiddenTypes,
                     std::function<void(const QList<PaymentMethod>&)> onPick)>
      paymentMethodPicker{};
  // The client list in picker mode; a tapped client closes it.
  std::function<void(std::function<void(const Client&)> onPick)> clientPicker{};
  // The payment sheet over the screen, and closing it.
  std::function<void()> paymentSheet{};
  std::function<void()> closePaymentSheet{};
};

// What the quick sale works with. The references must outlive the holder.
struct QuickSaleDeps {
  Api& api;
  Feedback& feedback;
  // The signed-in user's permission aliases; unset: none held.
  std::function<bool(const QString& alias)> can{};
  // The company configuration's `payment_method_required`.
  std::function<bool()> paymentMethodRequired{};
  // The alert listing a refused reply's errors; a toast of its message when
  // unset.
  std::function<void(const Json& reply)> replyErrors{};
  // The modal loading indicator of a send; none shown when unset.
  OrderViewShowLoading showLoading{};
  // Puts the order view of the registered sale in place of the quick sale.
  std::function<void(const Order& order)> openOrder{};
  QuickSaleDialogs dialogs{};
};

// The counter quick sale: a cart kept on this machine, the payment choices
// and the one request that registers the whole sale as a finished order.
// `localId` names the sale to the server for as long as the screen lives, so
// confirming again after a lost reply answers the order registered first
// instead of a second one. The key is kept however the cart changes (a new
// key after a lost reply could register the sale twice); a `duplicated`
// answer whose order is not the sale sent is therefore no success: the
// cashier is told and shown the order the server holds.
class QuickSaleScreenProvider : public NotifierDefault {
  Q_OBJECT
  Q_DISABLE_COPY(QuickSaleScreenProvider)

 public:
  explicit QuickSaleScreenProvider(QuickSaleDeps deps, QObject* parent = nullptr);
  ~QuickSaleScreenProvider() override;

  const QString& localId() const { return _localId; }

  // ---- the cart ------------------------------------------------------------
  QList<OrderItem> items() const { return items_; }
  bool hasItems() const { return !items_.isEmpty(); }
  // Σ totalItem over the cart, not rounded.
  double total() const;

  void openProductPicker();
  // The picker's lines, appended as they are.
  void appendItems(const QList<OrderItem>& lines);
  // Puts the line in place of the one at index; a stale index is ignored.
  void updateAmountCart(const OrderItem& line, int index);
  // Removes the line at index without asking; a stale index is ignored.
  void cartDelete(int index);
  void editItem(const OrderItem& line, int index);
  void addAdditional(const OrderItem& line, int index);
  [[nodiscard]] QCoro::Task<void> deleteAdditional(OrderItem line, int index,
                                                   OrderItemAdditional additional,
                                                   int additionalIndex);

  // ---- the payment sheet ---------------------------------------------------
  // A warning with an empty cart, else the sheet.
  void openPaymentSheet();

  const std::optional<PaymentMethod>& selectedPaymentMethod() const { return method_; }
  const std::optional<Client>& selectedClient() const { return client_; }
  bool noTax() const { return noTax_; }
  bool sellAsCredit() const { return sellAsCredit_; }
  const std::optional<QDateTime>& closeDate() const { return closeDate_; }
  const QString& description() const { return description_; }

  bool isPayingWithPrepaid() const;
  // The method's surcharge on the cart (0 under noTax), rounded once to
  // cents: the rate row, the total and `tax_value` all show this value.
  double increaseValue() const;
  // What the customer pays: the total with the surcharge, unless the
  // surcharge is booked for the accounts only.
  double totalWithIncrease() const;
  // Whether the subtotal and rate rows show.
  bool showsIncreaseRows() const;
  // The types the method picker leaves out for the current client and
  // credit choice.
  QList<PaymentMethodTypeEnum> hiddenPaymentTypes() const;
  // The user may pick a client (and with it pay from a prepaid balance or
  // sell on credit).
  bool mayChooseClient() const;

  void selectPaymentMethod();
  // Notifies only when the method differs.
  void setSelectedPaymentMethod(std::optional<PaymentMethod> method);
  void clearPaymentMethod();
  void selectClient();
  void unselectClient() { setSelectedClient(std::nullopt); }
  // Without a client, or one not allowed credit, the sale is not on credit;
  // without a client a prepaid method is cleared.
  void setSelectedClient(std::optional<Client> client);
  void setNoTax(bool value);
  void setSellAsCredit(bool value);
  void setCloseDate(std::optional<QDateTime> value);
  // The description field's text; no notification.
  void setDescription(const QString& text) { description_ = text; }

  // The request body of the sale as it stands.
  Json buildBody() const;
  // A close date as the server takes it: UTC "yyyy-MM-dd HH:mm:ss".
  static QString eventDateText(const QDateTime& moment);

  // Whether a registered order is the sale as it stands: the same products,
  // quantities and unit values, and the same method.
  bool isThisSale(const Order& order) const;

  // Checks the choices, then registers the sale. Ignored while a send runs.
  [[nodiscard]] QCoro::Task<void> submit();

  void dispose() override;

 private:
  // The refusal of the choices before anything is sent, shown as a toast;
  // none when the sale may go.
  bool refuse();
  void showReplyErrors(const ApiError& error);
  void showOpenError(const std::exception& error);

  QuickSaleDeps deps_;
  const QString _localId;
  QList<OrderItem> items_;
  std::optional<PaymentMethod> method_;
  std::optional<Client> client_;
  bool noTax_{false};
  bool sellAsCredit_{false};
  std::optional<QDateTime> closeDate_;
  QString description_;
};

}  // namespace zunaro
