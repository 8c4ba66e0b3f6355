#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "feedback/feedback.h"
#include "models/client.h"
#include "models/client_address.h"
#include "models/configuration.h"
#include "models/order.h"
#include "models/payment_method.h"
#include "provider/notifier_default.h"
#include "utils/clock.h"
#include "utils/enum/order_type_enum.h"
#include "utils/json.h"
#include "provider/delivery_value_input_provider.h"
#include "utils/text_editing_controller.h"

class QWidget;

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;
class PreferencesStore;

// What the order sheet reads of the signed-in session.
struct NewOrderSession {
  Configuration configuration;
  std::function<bool(const QString& alias)> hasAdminPermission;
  bool hideRetroactiveFields{false};
  // The fee field's view of the session, read again at each of its reloads;
  // without it the field works from `configuration`.
  std::function<std::optional<DeliveryFeeSession>()> deliveryFee;

  static NewOrderSession from(const AuthProvider& auth);
};

// The state of the order sheet: creates an order or changes the head data
// of one (name, type, client, delivery address, fee and payment method,
// launch date) and hands the saved order to its opener.
class NewOrderWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // The saved order and whether the opener should open it. No order means
  // the server saved without answering the order: the opener reloads its
  // list from the first page instead.
  using OnSave = std::function<void(std::optional<Order> order, bool openOrder)>;

  // The pickers the sheet opens, handed over by whoever builds the holder.
  // Each shows its dialog over `context`, closes it itself and reports the
  // choice through the callback (nothing when dismissed). A missing picker
  // opens nothing.
  using ClientPicker =
      std::function<void(QWidget* context, std::function<void(const Client&)> onPick)>;
  using AddressPicker = std::function<void(QWidget* context, const Client& client,
                                           std::function<void(const ClientAddress&)> onPick)>;
  using PaymentMethodPicker = std::function<void(
      QWidget* context, std::function<void(const QList<PaymentMethod>&)> onPick)>;
  // Shows a refusal's errors (default: the feedback's alert listing them).
  using ErrorPresenter = std::function<void(const Json& reply)>;

  static constexpr int kNameMaxLength = 50;
  static constexpr int kAddressMaxLength = 345;
  static inline const QString kOpenOrderKey = QStringLiteral("openOrderAfterCreating");

  struct Services {
    Api* api{};
    Feedback* feedback{};
    PreferencesStore* preferences{};
    NewOrderSession session;
    Clock clock;
    ClientPicker clientPicker;
    AddressPicker addressPicker;
    PaymentMethodPicker paymentMethodPicker;
  };

  NewOrderWidgetProvider(Services services, bool canChangeType, OnSave onSave,
                         std::optional<Order> order,
                         std::optional<OrderTypeEnum> initialType = std::nullopt,
                         std::optional<bool> tableDisabled = std::nullopt,
                         QObject* parent = nullptr);
  ~NewOrderWidgetProvider() override;

  const std::optional<Order>& order() const { return order_; }
  bool isEdit() const { return order_.has_value(); }
  bool canChangeType() const { return canChangeType_; }
  std::optional<bool> tableDisabled() const { return tableDisabled_; }
  OrderTypeEnum initialType() const { return initialType_; }
  void setInitialType(OrderTypeEnum type) { setAndNotify(initialType_, type); }
  bool isTable() const { return isTable_; }
  const Configuration& configuration() const { return services_.session.configuration; }
  const NewOrderSession& session() const { return services_.session; }
  Feedback* sheetFeedback() const { return feedback(); }
  const Clock& clock() const { return services_.clock; }

  TextEditingController& name() { return name_; }
  TextEditingController& address() { return address_; }
  FocusNode& nameFocus() { return nameFocus_; }
  FocusNode& addressFocus() { return addressFocus_; }
  const QString& nameError() const { return nameError_; }

  const std::optional<Client>& selectedClient() const { return selectedClient_; }
  void setSelectedClient(std::optional<Client> client);
  const std::optional<ClientAddress>& clientAddress() const { return clientAddress_; }
  void setClientAddress(std::optional<ClientAddress> address);
  const std::optional<PaymentMethod>& selectedPaymentMethod() const {
    return selectedPaymentMethod_;
  }

  bool openOrder() const { return openOrder_; }
  // Also kept at once in the preferences for the next sheets.
  void setOpenOrder(bool value);

  double deliveryValue() const { return deliveryValue_; }
  void setDeliveryValue(double value) { deliveryValue_ = value; }
  const QDateTime& launchDate() const { return launchDate_; }
  void setLaunchDate(QDateTime date) { setAndNotify(launchDate_, std::move(date)); }

  // The delivery fee field's state, once the field exists: a new client or
  // address makes it recalculate.
  void setDeliveryValueProvider(DeliveryValueInputProvider* provider);
  // What the fee field is made with.
  DeliveryValueInputProvider::Deps deliveryFeeDeps() const;
  DeliveryValueInputProvider* deliveryValueProvider() const { return deliveryProvider_; }

  // Whether the name field is shown at all (not with random numbering).
  bool showsName() const { return !configuration().useRandomOrder; }

  bool isDisbleType(OrderTypeEnum type) const;
  std::optional<QString> disabledMessage(OrderTypeEnum type) const;
  // A tap on a card: an enabled one chooses its type, a disabled one shows
  // why when there is a reason to give.
  void tapType(OrderTypeEnum type);

  void selectClient(QWidget* context);
  void unSelectClient();
  void selectClientAddress(QWidget* context);
  void selectMethodType(QWidget* context);
  void unSelectMethodType();

  // The two help alerts and the settings screen of the heading.
  void showNameHelp();
  void showTypeHelp();
  void openSettings();

  // Validates, sends and reports. Ignored while a save runs and after one
  // succeeded.
  [[nodiscard]] QCoro::Task<void> save();

  // The request body at `now` (the launch window is measured from it).
  Json body(const QDateTime& now) const;
  // The date in UTC as "yyyy-MM-dd HH:mm:ss".
  static QString _formatRetroactiveDate(const QDateTime& date);

  // Closes the sheet; the view installs it.
  void setCloseSheet(std::function<void()> close) { closeSheet_ = std::move(close); }
  void setErrorPresenter(ErrorPresenter presenter) { errorPresenter_ = std::move(presenter); }

 private:
  void init();
  bool nameRequired() const;
  void toast(const QString& text, std::optional<ToastOverlayTypeEnum> type);

  Services services_;
  bool canChangeType_{false};
  OnSave onSave_;
  std::optional<Order> order_;
  std::optional<bool> tableDisabled_;
  OrderTypeEnum initialType_{OrderTypeEnum::local};
  bool isTable_{false};
  std::optional<Client> selectedClient_;
  std::optional<ClientAddress> clientAddress_;
  std::optional<PaymentMethod> selectedPaymentMethod_;
  bool openOrder_{false};
  double deliveryValue_{0};
  QDateTime launchDate_;
  QString nameError_;
  TextEditingController name_;
  TextEditingController address_;
  FocusNode nameFocus_;
  FocusNode addressFocus_;
  QPointer<DeliveryValueInputProvider> deliveryProvider_;
  std::function<void()> closeSheet_;
  ErrorPresenter errorPresenter_;
  bool saved_{false};
};

}  // namespace zunaro
