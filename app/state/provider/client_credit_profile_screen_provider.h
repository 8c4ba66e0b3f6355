#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

#include "models/client.h"
#include "models/client_credit_profile.h"
#include "models/payment_method.h"
#include "feedback/feedback.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/post_once.h"

namespace zunaro {

class Api;
class Feedback;
class UrlLauncherPlugin;

// One client's debt on credit and its settlement: the profile the server
// computes, the unpaid orders ticked for settlement (held by order id, in
// tick order, and matched to the records of every new load), the payment
// method with its surcharge, the amount and the settle request. A plain
// holder with a paying flag of its own beside the loading one, no paging.
//
// A settlement is posted once per press (`postOnce`). When its outcome is
// unknown (no reply, a cut one, a time-out) the profile is read again, and
// no settlement goes out until a read has succeeded. When the profile read
// shows the settlement (payments on the orders sent that were not there
// before the press, in the method sent, adding up to the amount sent), it
// is told done and the payment section is cleared.
class ClientCreditProfileScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Hands the chosen method to `picked`; closing the picker calls nothing.
  using PickMethod = std::function<void(std::function<void(const PaymentMethod&)> picked)>;

  struct Deps {
    Api* api{};
    Feedback* feedback{};
    UrlLauncherPlugin* launcher{};
    // hasAdminPermission of the signed-in user.
    std::function<bool(const QString& alias)> can;
    // The company's `payment_method_required`.
    std::function<bool()> paymentMethodRequired;
    PickMethod pickMethod;
  };

  // Starts loading the profile.
  ClientCreditProfileScreenProvider(Client client, Deps deps, QObject* parent = nullptr);

  const Client& client() const { return client_; }
  const std::optional<ClientCreditProfile>& profile() const { return profile_; }
  bool isPaying() const { return isPaying_; }
  // Grows with every profile loaded (the screen rebuilds its order cards).
  int profileVersion() const { return profileVersion_; }
  // The payment section and the settle button: `allow_credit_sales`.
  bool canSettle() const;
  // The profile read after a lost reply showed the settlement: the ticks,
  // the method and the amount were cleared.
  bool wasRecorded() const { return wasRecorded_; }
  // What a payment of the profile is compared by: its order and method.
  static QString paymentOf(const QString& orderId, qint64 methodId);

  // The ticked orders' ids in tick order, and their records in the loaded
  // profile in the same order.
  const QStringList& selectedIds() const { return selectedIds_; }
  std::vector<Order> selectedOrders() const;
  bool isOrderSelected(const Order& order) const { return selectedIds_.contains(order.id); }
  void toggleOrderSelection(const Order& order);

  const std::optional<PaymentMethod>& selectedPaymentMethod() const { return method_; }
  void setSelectedPaymentMethod(std::optional<PaymentMethod> method) {
    setAndNotify(method_, std::move(method));
  }
  bool noTax() const { return noTax_; }
  void setNoTax(bool value) { setAndNotify(noTax_, value); }
  bool useManualValue() const { return useManualValue_; }
  void setUseManualValue(bool value) { setAndNotify(useManualValue_, value); }
  int unpaidTab() const { return unpaidTab_; }
  void setUnpaidTab(int value);

  // The amount field's text. Every edit by the user goes through
  // editAmount, which marks the amount as the user's own.
  const QString& amountText() const { return amountText_; }
  void editAmount(const QString& text);
  // While the amount is not the user's own, the field shows the ticked total.
  void updateManualValue();

  double selectedTotal() const;
  double manualValue() const;
  double paymentValue() const;
  bool hasIncrease() const;
  double taxValue() const;
  double totalWithTax() const;

  // The settle body: `order_ids`, `payment_method_id`, the four surcharge
  // keys and, when the typed amount differs from the ticked total, `value`.
  Json payBody() const;

  [[nodiscard]] QCoro::Task<void> loadProfile();
  // Opens the method picker (every method, the prepaid type included).
  void selectMethodType();
  void setPickMethod(PickMethod pick) { deps_.pickMethod = std::move(pick); }
  // Checks, asks for confirmation, then settles.
  [[nodiscard]] QCoro::Task<void> payOrders();
  [[nodiscard]] QCoro::Task<void> executePay();
  // The chat reminder listing the unpaid orders.
  void sendWhatsAppMessage();
  QString generateWhatsAppMessage() const;

 private:
  // Keeps only the ticks still unpaid in the loaded profile.
  void reconcileTicks();
  // The payment section back to its start, as after a settlement.
  void clearPayment();
  // The profile's payments, read for the settlement's read-back.
  [[nodiscard]] QCoro::Task<ApiReply<PostingPage>> readPayments();

  Client client_;
  Deps deps_;
  std::optional<ClientCreditProfile> profile_;
  bool isPaying_{false};
  // A settlement whose outcome is unknown: nothing more is sent until the
  // profile has been read again.
  PostingState posting_;
  bool wasRecorded_{false};
  QStringList selectedIds_;
  std::optional<PaymentMethod> method_;
  bool noTax_{false};
  bool useManualValue_{false};
  QString amountText_;
  int unpaidTab_{0};
  int profileVersion_{0};
};

}  // namespace zunaro
