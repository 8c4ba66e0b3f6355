#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/configuration.h"

namespace zunaro {

class AuthProvider;
class Feedback;
class SettingsDialogs;
enum class SettingsText;

// The delivery page's rules of the settings screen's copy of the
// configuration: the online store's coupled switches, the fee modes, the
// text fields, the signed-in company's facts the error box reads and the
// page's alerts. Each rule writes the copy and notifies, or warns and
// changes nothing. The settings holder owns it and lends it the copy.
class SettingsDeliveryRules {
 public:
  struct Needs {
    // Outlives the rules; checked after each wait.
    QObject* owner{};
    Configuration* configuration{};
    // Marks the copy changed and redraws.
    std::function<void()> notify;
    // Redraws only.
    std::function<void()> redraw;
    std::function<Feedback*()> feedback;
    std::function<AuthProvider*()> auth;
    std::function<SettingsDialogs*()> dialogs;
  };

  explicit SettingsDeliveryRules(Needs needs);

  void setShowOnlineMenu(bool value);
  void setAutoAcceptTableOrders(bool value);
  void setAutoAcceptDeliveryOrders(bool value);
  void setUseFixedDeliveryPrice(bool value);
  void setAcceptOrderWithoutFreight(bool value);
  // On only when the signed-in company has its map pin; otherwise an alert
  // that leads to the company's screen.
  [[nodiscard]] QCoro::Task<void> setUseDynamicDeliveryPrice(bool value);
  // Money fields: the amount typed, 0 when it cannot be read.
  void setMoneyText(SettingsText which, const QString& text);
  // Whole minutes (minimum delivery and pickup times, preparation time).
  void setMinutesText(SettingsText which, const QString& text);
  void setDeliveryMaxKmAcceptText(const QString& text);
  // The address notice and the no-fee message; empty is null.
  void setMessageText(SettingsText which, const QString& text);
  bool companyHasHours() const;
  bool companyHasAddress() const;
  bool companyHasPaymentMethod() const;
  bool companyHasMapPin() const;
  [[nodiscard]] QCoro::Task<void> deliveryTimeModal();
  void openNeighborhoodPrices();
  // An alert with one of the application's own texts (HTML when it is).
  void showHelp(const char* key);

 private:
  void warnAutoAccept(bool before, bool after);

  Needs needs_;
  Configuration& configuration_;
};

}  // namespace zunaro
