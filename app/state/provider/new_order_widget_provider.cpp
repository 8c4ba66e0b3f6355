/*
 * Keeps the state of the sheet that creates or edits an order, from opening it to sending the
 * request. The constructor fills the fields from the given order or from defaults, then the
 * setters and picker callbacks change them and notify listeners. body() turns the current fields
 * into the request JSON, and save() validates, sends it and passes the result to the opener. A
 * change of client or address also goes to the delivery fee provider, when one is attached, so the
 * fee can be recalculated. Picker callbacks and the resumed save() can outlive this object, so
 * they test a QPointer before touching it.
 */
#include "provider/new_order_widget_provider.h"

#include <QPointer>

#include <exception>

#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "service/api/reply_outcome.h"
#include "service/api/order_service.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/retroactive_window.h"

namespace zunaro {

// The configuration and the hide flag are copied once, while the two functions read the
// AuthProvider at each call. They hold it through a QPointer: once it is destroyed, permissions
// read as refused and the fee session as absent.
NewOrderSession NewOrderSession::from(const AuthProvider& auth) {
  NewOrderSession session;
  session.configuration = auth.user().company.configuration;
  session.hideRetroactiveFields = auth.user().preferences.hideRetroactiveFields;
  QPointer<const AuthProvider> holder(&auth);
  session.hasAdminPermission = [holder](const QString& alias) {
    return holder && holder->hasAdminPermission(alias);
  };
  session.deliveryFee = [holder]() -> std::optional<DeliveryFeeSession> {
    if (!holder || !holder->isSignedIn()) return std::nullopt;
    const Company& company = holder->user().company;
    return DeliveryFeeSession{company.id, company.configuration};
  };
  return session;
}

// The base class is initialized first, so services.feedback is read before std::move empties
// services. The default error presenter captures the pointer from services_, which is declared
// earlier than errorPresenter_ and is therefore already filled.
NewOrderWidgetProvider::NewOrderWidgetProvider(Services services, bool canChangeType, OnSave onSave,
                                               std::optional<Order> order,
                                               std::optional<OrderTypeEnum> initialType,
                                               std::optional<bool> tableDisabled, QObject* parent)
    : NotifierDefault(services.feedback, parent),
      services_(std::move(services)),
      canChangeType_(canChangeType),
      onSave_(std::move(onSave)),
      order_(std::move(order)),
      tableDisabled_(tableDisabled),
      errorPresenter_([feedback = services_.feedback](const Json& reply) {
        if (feedback) fireAndForget(feedback->alertErrors(reply));
      }) {
  // isDisbleType calls this function without testing it, and calling an empty std::function
  // throws. A missing check therefore becomes one that refuses.
  if (!services_.session.hasAdminPermission) {
    services_.session.hasAdminPermission = [](const QString&) { return false; };
  }
  init();
  // Runs after init() so that an explicit type wins over the order's own type, which in turn wins
  // over local.
  if (initialType) {
    initialType_ = *initialType;
  } else if (order_) {
    initialType_ = order_->orderType;
  } else {
    initialType_ = OrderTypeEnum::local;
  }
  notifyListeners();
}

NewOrderWidgetProvider::~NewOrderWidgetProvider() = default;

// A new order takes just the default fee and the stored open-after-creating choice; an existing
// one copies its head data. If copying throws, the fields set so far stay as they are and the
// error is shown as a toast.
void NewOrderWidgetProvider::init() {
  try {
    if (!order_) {
      const bool hasContext = feedback() && feedback()->hasContext();
      deliveryValue_ = hasContext ? configuration().fixedShippingCost : 0;
      openOrder_ = services_.preferences
                       ? services_.preferences->getBool(kOpenOrderKey).value_or(false)
                       : false;
      return;
    }
    const Order& order = *order_;
    initialType_ = order.orderType;
    selectedClient_ = order.client;
    isTable_ = order.orderType == OrderTypeEnum::table;
    name_.setText(order.name);
    address_.setText(order.address);
    notifyListeners();
    deliveryValue_ = order.deliveryValue;
    if (order.paymentMethodDelivery) selectedPaymentMethod_ = *order.paymentMethodDelivery;
    // An order that is not retroactive leaves an invalid date here, which makes body() omit
    // event_date.
    launchDate_ = order.isRetroactive() ? order.eventDate : QDateTime();
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void NewOrderWidgetProvider::toast(const QString& text, std::optional<ToastOverlayTypeEnum> type) {
  Feedback* out = feedback();
  if (!out) return;
  ToastOptions options;
  options.type = type;
  out->toast(text, std::move(options));
}

// The order of the checks matters: a locked type or a disabled table tab wins even over the admin
// permission. Without that permission the table card is disabled, and an order that is already a
// table has every card disabled. For example, on a table order the delivery card fails the first
// half of the last test but matches the second, so the type cannot be moved away from table.
bool NewOrderWidgetProvider::isDisbleType(OrderTypeEnum type) const {
  if (!canChangeType_) return true;
  if (type == OrderTypeEnum::table && tableDisabled_.value_or(false)) return true;
  if (services_.session.hasAdminPermission(QStringLiteral("set_fixed_table"))) return false;
  return type == OrderTypeEnum::table || (order_ && order_->orderType == OrderTypeEnum::table);
}

// Only the disabled table tab has a text; for the other disabled cases tapType stays silent.
std::optional<QString> NewOrderWidgetProvider::disabledMessage(OrderTypeEnum type) const {
  if (type == OrderTypeEnum::table && tableDisabled_.value_or(false)) {
    return Translations::tr(QStringLiteral("para_criar_mesa_va_aba"));
  }
  return std::nullopt;
}

void NewOrderWidgetProvider::tapType(OrderTypeEnum type) {
  if (!isDisbleType(type)) {
    setInitialType(type);
    return;
  }
  if (const std::optional<QString> message = disabledMessage(type)) {
    toast(*message, ToastOverlayTypeEnum::warn);
  }
}

// The address text is overwritten with the client's principal address, or emptied when there is
// none, so text typed by hand is lost on a change of client.
void NewOrderWidgetProvider::setSelectedClient(std::optional<Client> client) {
  selectedClient_ = std::move(client);
  std::optional<ClientAddress> principal =
      selectedClient_ ? selectedClient_->getPrincipal() : std::nullopt;
  address_.setText(principal ? principal->completeAddress() : QString());
  // Taken before principal is moved from, so the test further down does not depend on a moved-from
  // value.
  const bool none = !principal;
  setClientAddress(std::move(principal));
  // The address setter recalculates only for an address; the fee follows a
  // client without one too.
  if (none && deliveryProvider_) fireAndForget(deliveryProvider_->reload());
  notifyListeners();
}

// Leaves the address text alone; callers set it themselves. The fee provider gets the address
// before its reload starts, so the calculation does not begin with the previous one.
void NewOrderWidgetProvider::setClientAddress(std::optional<ClientAddress> address) {
  clientAddress_ = std::move(address);
  if (deliveryProvider_) {
    deliveryProvider_->setClientAddress(clientAddress_);
    if (clientAddress_) fireAndForget(deliveryProvider_->reload());
  }
  notifyListeners();
}

// Kept in a QPointer, so a fee provider destroyed before this object reads as null and the setters
// skip it.
void NewOrderWidgetProvider::setDeliveryValueProvider(DeliveryValueInputProvider* provider) {
  deliveryProvider_ = provider;
}

// The functions handed over capture copies rather than this object, so they stay callable after it
// is gone. The fallback session is a snapshot of the configuration with company id 0.
DeliveryValueInputProvider::Deps NewOrderWidgetProvider::deliveryFeeDeps() const {
  DeliveryValueInputProvider::Deps deps;
  deps.api = services_.api;
  deps.feedback = services_.feedback;
  deps.session = services_.session.deliveryFee;
  if (!deps.session) {
    deps.session = [configuration = services_.session.configuration] {
      return std::optional<DeliveryFeeSession>(DeliveryFeeSession{0, configuration});
    };
  }
  deps.hasAdminPermission = [admin = services_.session.hasAdminPermission] {
    return admin && admin(QString());
  };
  return deps;
}

void NewOrderWidgetProvider::setOpenOrder(bool value) {
  openOrder_ = value;
  if (services_.preferences) services_.preferences->setBool(kOpenOrderKey, value);
  notifyListeners();
}

// The callback may arrive after the sheet is gone, hence the QPointer. The try covers opening the
// picker, and a callback that runs later is outside it.
void NewOrderWidgetProvider::selectClient(QWidget* context) {
  try {
    if (!services_.clientPicker) return;
    QPointer<NewOrderWidgetProvider> self(this);
    services_.clientPicker(context, [self](const Client& client) {
      if (self) self->setSelectedClient(client);
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), std::nullopt);
  }
}

// Going through setSelectedClient also drops the client address and recalculates the fee.
void NewOrderWidgetProvider::unSelectClient() {
  setSelectedClient(std::nullopt);
  address_.clear();
}

void NewOrderWidgetProvider::selectClientAddress(QWidget* context) {
  if (!selectedClient_) return;
  try {
    if (!services_.addressPicker) return;
    QPointer<NewOrderWidgetProvider> self(this);
    services_.addressPicker(context, *selectedClient_, [self](const ClientAddress& address) {
      if (!self) return;
      self->setClientAddress(address);
      self->address_.setText(address.completeAddress());
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void NewOrderWidgetProvider::selectMethodType(QWidget* context) {
  try {
    if (!services_.paymentMethodPicker) return;
    QPointer<NewOrderWidgetProvider> self(this);
    services_.paymentMethodPicker(context, [self](const QList<PaymentMethod>& methods) {
      // The picker reports a list but one method is kept, the first. An empty list leaves the
      // current choice in place.
      if (!self || methods.isEmpty()) return;
      self->selectedPaymentMethod_ = methods.first();
      self->notifyListeners();
    });
  } catch (const std::exception& error) {
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

void NewOrderWidgetProvider::unSelectMethodType() {
  selectedPaymentMethod_.reset();
  notifyListeners();
}

void NewOrderWidgetProvider::showNameHelp() {
  Feedback* out = feedback();
  if (!out) return;
  AlertOptions options;
  options.title = Translations::tr(QStringLiteral("o_que_informar"));
  options.ownText = true;
  fireAndForget(out->alert(Translations::tr(QStringLiteral("instrucoes_descricao_pedido")),
                           std::move(options)));
}

void NewOrderWidgetProvider::showTypeHelp() {
  Feedback* out = feedback();
  if (!out) return;
  AlertOptions options;
  options.title = Translations::tr(QStringLiteral("qual_tipo_escolher"));
  options.textAlign = Qt::AlignLeft;
  options.ownText = true;
  fireAndForget(
      out->alert(Translations::tr(QStringLiteral("instrucoes_tipo_pedido")), std::move(options)));
}

void NewOrderWidgetProvider::openSettings() {
  if (Feedback* out = feedback()) fireAndForget(out->openRoute(QStringLiteral("/settings")));
}

// A name is needed when nothing else identifies the order: no sequential number, no random number
// and no client.
bool NewOrderWidgetProvider::nameRequired() const {
  const Configuration& config = configuration();
  return !config.useSequentialOrder && !config.useRandomOrder && !selectedClient_;
}

// Converting to UTC can change the day: 2024-03-05 22:07:09 at UTC-3 becomes "2024-03-06
// 01:07:09". The helper pads each part to two digits, so 7 gives "07".
QString NewOrderWidgetProvider::_formatRetroactiveDate(const QDateTime& date) {
  const QDateTime utc = date.toUTC();
  const auto two = [](int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  };
  return QString::number(utc.date().year()) + u'-' + two(utc.date().month()) + u'-' +
         two(utc.date().day()) + u' ' + two(utc.time().hour()) + u':' + two(utc.time().minute()) +
         u':' + two(utc.time().second());
}

// The address and fee are sent as empty and 0 for other types, so values left over from a delivery
// choice do not reach the server. payment_method_id is absent for those types, but null for a
// delivery without a method.
Json NewOrderWidgetProvider::body(const QDateTime& now) const {
  const bool delivery = initialType_ == OrderTypeEnum::delivery;
  JsonObject body;
  body["name"] = Json(name_.text().trimmed().toStdString());
  body["order_type"] = Json(toWire(initialType_).toStdString());
  body["address"] = Json(delivery ? address_.text().trimmed().toStdString() : std::string());
  if (delivery) {
    body["delivery_value"] = deliveryValue_;
  } else {
    body["delivery_value"] = 0;
  }
  if (delivery) {
    if (selectedPaymentMethod_) {
      body["payment_method_id"] = selectedPaymentMethod_->id;
    } else {
      body["payment_method_id"] = nullptr;
    }
  }
  body["is_table"] = isTable_;
  if (selectedClient_) {
    body["client_id"] = Json(selectedClient_->uuid.toStdString());
  } else {
    body["client_id"] = nullptr;
  }
  // A date outside the window is left out without an error, and the order goes out with no
  // event_date.
  if (launchDate_.isValid() && isInsideRetroactiveWindow(launchDate_, now)) {
    body["event_date"] = Json(_formatRetroactiveDate(launchDate_).toStdString());
  }
  return body;
}

QCoro::Task<void> NewOrderWidgetProvider::save() {
  // saved_ keeps a second call from sending the order again after a success, when isLoading() is
  // already false.
  if (isLoading() || saved_) co_return;
  QPointer<NewOrderWidgetProvider> self(this);
  setIsLoading(true);
  try {
    if (nameRequired() && name_.text().trimmed().isEmpty()) {
      nameError_ = Translations::tr(QStringLiteral("informe_um_nome_valido"));
      nameFocus_.requestFocus();
      setIsLoading(false);
      co_return;
    }
    nameError_.clear();
    notifyListeners();
    if (!services_.api) throw std::runtime_error("sem cliente REST");
    // Built before the wait, so edits made while the request runs do not change what is sent.
    Json request = body(nowFrom(services_.clock));
    QCoro::Task<ApiReply<Order>> sent =
        order_ ? OrderService::update(*services_.api, std::move(request), order_->id)
               : OrderService::save(*services_.api, std::move(request));
    ApiReply<Order> reply = co_await std::move(sent);
    // The object may have been destroyed during the wait; no member may be touched before this
    // test.
    if (!self) co_return;
    // The server said yes but its answer held no order: saved all the same,
    // so the sheet closes (a second save would duplicate it) and the opener
    // reloads its list.
    const bool savedWithoutOrder = !reply && reply.error().kind == ApiErrorKind::Malformed;
    // A new order whose reply was lost may exist: the sheet closes the same
    // way, so a second save cannot create it twice, and the staff are told.
    const bool mayExist = !reply && !order_ && outcomeUnknown(reply.error());
    if (mayExist && !savedWithoutOrder) {
      toast(Translations::tr(QStringLiteral("pedido_pode_ter_sido_criado")),
            ToastOverlayTypeEnum::warn);
    }
    // An edit whose reply was lost does not come here, since mayExist requires a new order. It is
    // reported as an error below and the sheet stays open for another try.
    if (reply || savedWithoutOrder || mayExist) {
      saved_ = true;
      std::optional<Order> saved;
      if (reply) saved = std::move(reply).value();
      // Copied to locals because closing the sheet may destroy this object; after closeSheet_() no
      // member is used.
      OnSave onSave = onSave_;
      const bool openOrder = openOrder_;
      setIsLoading(false);
      if (closeSheet_) closeSheet_();
      if (onSave) onSave(std::move(saved), openOrder);
      co_return;
    }
    // A reply already marked as handled shows nothing more. Otherwise a JSON object goes to the
    // error presenter, and anything else becomes a toast with the reply's message.
    if (!reply.handled()) {
      if (reply.error().body.is_object()) {
        errorPresenter_(reply.error().body);
      } else {
        toast(reply.message(), ToastOverlayTypeEnum::error);
      }
    }
  } catch (const std::exception& error) {
    // An exception can also surface from the wait, when the object may already be gone.
    if (self) toast(QString::fromUtf8(error.what()), std::nullopt);
  }
  // Reached after a refusal or an exception; saved_ is still false, so the user can try again.
  if (self) setIsLoading(false);
}

}  // namespace zunaro
