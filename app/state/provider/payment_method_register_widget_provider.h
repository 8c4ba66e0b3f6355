#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/payment_method.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// The payment method form's state: the fields and flags of a new method or
// of the one being edited, the check of the company's online payment
// gateway, and the save through the payment method service.
class PaymentMethodRegisterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // The saved method as the server answered it (none for a new method whose
  // reply was lost: it may be stored), and the list position given at
  // creation (none for a new method).
  using OnSave =
      std::function<void(const std::optional<PaymentMethod>& method, std::optional<int> index)>;

  // Starts `init` (and with it the gateway check) at once.
  PaymentMethodRegisterWidgetProvider(Api* api, Feedback* feedback, std::optional<int> index,
                                      std::optional<PaymentMethod> method, OnSave onSave,
                                      QObject* parent = nullptr);

  // `increase` as the surcharge field shows it: 4 as "4.0", 2.5 as "2.5".
  static QString increaseText(double increase);
  // Whether a trimmed surcharge text is a plain decimal (digits and at most
  // one full stop) of at least 0.
  static bool isValidIncrease(const QString& trimmed);

  const std::optional<PaymentMethod>& method() const { return method_; }
  std::optional<int> index() const { return index_; }
  OptionalErrorField& name() { return name_; }
  OptionalErrorField& increase() { return increase_; }
  bool isCash() const { return isCash_; }
  PaymentMethodTypeEnum type() const { return type_; }
  bool showOnMenu() const { return showOnMenu_; }
  bool taxForAccounting() const { return taxForAccounting_; }
  bool requiresOnlinePayment() const { return requiresOnlinePayment_; }
  bool gatewayConnected() const { return gatewayConnected_; }
  bool isCheckingGateway() const { return isCheckingGateway_; }

  // Chooses a type, with its effects on the cash, online-payment and menu
  // flags.
  void setType(PaymentMethodTypeEnum type);
  void setShowOnMenu(bool value) { setAndNotify(showOnMenu_, value); }
  void setTaxForAccounting(bool value) { setAndNotify(taxForAccounting_, value); }
  void setRequiresOnlinePayment(bool value) { setAndNotify(requiresOnlinePayment_, value); }

  // The request body from the fields as they stand (name trimmed, the
  // surcharge as typed or the number 0).
  Json body() const;
  // "salvar": checks, then POST (new) or PUT (existing).
  [[nodiscard]] QCoro::Task<void> save();

 Q_SIGNALS:
  // The method was saved: the sheet closes.
  void closeRequested();

 private:
  void init();
  [[nodiscard]] QCoro::Task<void> loadAsaasStatus();

  Api* api_{};
  std::optional<int> index_;
  std::optional<PaymentMethod> method_;
  OnSave onSave_;
  OptionalErrorField name_;
  OptionalErrorField increase_;
  bool isCash_{false};
  PaymentMethodTypeEnum type_{PaymentMethodTypeEnum::other};
  bool showOnMenu_{true};
  bool taxForAccounting_{false};
  bool requiresOnlinePayment_{false};
  bool gatewayConnected_{false};
  bool isCheckingGateway_{false};
};

}  // namespace zunaro
