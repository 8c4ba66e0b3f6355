#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <array>
#include <functional>
#include <optional>

#include "models/configuration.h"
#include "models/printer.h"
#include "provider/printer_list_provider.h"
#include "provider/settings_delivery_rules.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class AddNetworkPrinterWidgetProvider;
class Api;
class AutoPrintProvider;
class AuthProvider;
class BluetoothProviderBase;
class ErrorLogger;
class Feedback;
class LocalPrinterProvider;
class SettingsSequentialWidgetProvider;

// The settings screen's pages, in order; the route "/settings" takes one as
// its `page` argument.
enum class SettingsPageEnum { controls, printer, pix, delivery };

// The text settings of the pages, one text field each.
enum class SettingsText {
  servicePercentage,
  servicePercentageDescription,
  couvertValue,
  currencySymbol,
  pixKey,
  deliveryMinValue,
  fixedShippingCost,
  deliveryValuePerKm,
  deliveryMinPrice,
  deliveryMaxKmAccept,
  minDeliveryTime,
  minPickupTime,
  orderPreparationTime,
  addressRegisterMessage,
  acceptOrderWithoutFreightMessage,
};
inline constexpr int kSettingsTextCount = int(SettingsText::acceptOrderWithoutFreightMessage) + 1;

// What the settings screen opens for its holder, beside the printer forms
// the My printers screen opens too. Each show… takes the holder over and
// completes when its dialog has closed.
class SettingsDialogs : public MyPrintersDialogs {
 public:
  [[nodiscard]] virtual QCoro::Task<void> showNetworkPrinter(
      AddNetworkPrinterWidgetProvider* holder) = 0;
  [[nodiscard]] virtual QCoro::Task<void> showSequential(
      SettingsSequentialWidgetProvider* holder) = 0;
  // The delivery page's dialogs: the automatic-acceptance warning (not
  // closed by a tap outside) and the estimated-time explanation.
  [[nodiscard]] virtual QCoro::Task<void> showAutoAcceptWarning() = 0;
  [[nodiscard]] virtual QCoro::Task<void> showDeliveryTime() = 0;
};

// The settings screen's collaborators. Without `auth` there is no session:
// the copy starts empty, a reload only reads the local printers and a
// successful save warns that the session could not take it.
struct SettingsDeps {
  Api* api{};
  Feedback* feedback{};
  AuthProvider* auth{};
  LocalPrinterProvider* localPrinters{};
  BluetoothProviderBase* bluetooth{};
  ErrorLogger* logger{};
  // The automatic printing rules, named in a deletion's question.
  AutoPrintProvider* autoPrint{};
};

// The settings screen's state: a copy of the company's configuration that
// the pages edit, the text fields of its text settings, the save that sends
// the whole configuration and hands the saved copy to the session, and the
// printers of the printing page, which are written at once.
class SettingsScreenProvider : public PrinterListProvider {
  Q_OBJECT

 public:
  // Gets the saved configuration in place of the session (tests of a page).
  using OnSaved = std::function<void(const Configuration& configuration)>;

  SettingsScreenProvider(Api* api, Feedback* feedback, Configuration configuration, OnSaved onSaved,
                         QObject* parent = nullptr);
  explicit SettingsScreenProvider(SettingsDeps deps, std::optional<SettingsPageEnum> page = {},
                                  QObject* parent = nullptr);

  // Set by the screen before anything is opened.
  void setDialogs(SettingsDialogs* dialogs) {
    dialogs_ = dialogs;
    setPrinterDialogs(dialogs);
  }

  Configuration& configuration() { return configuration_; }
  const Configuration& configuration() const { return configuration_; }
  SettingsPageEnum page() const { return page_; }
  void setPage(SettingsPageEnum page) { setAndNotify(page_, page); }
  bool isSaving() const { return isSaving_; }
  // Save is offered only outside a save and a reload (of the whole copy or
  // of the company's facts).
  bool canSave() const { return !isSaving_ && !isLoading() && !refreshingCompany_; }
  // Some page changed the copy since the last reload or successful save.
  bool isDirty() const { return dirty_; }
  ErrorLogger* logger() const { return logger_; }

  TextEditingController& text(SettingsText which) { return texts_.at(std::size_t(which)); }
  FocusNode& focus(SettingsText which) { return focus_.at(std::size_t(which)); }
  TextEditingController& pixKeyController() { return text(SettingsText::pixKey); }
  FocusNode& pixKeyFocus() { return focus(SettingsText::pixKey); }
  // The error under the Pix key field, a translation key.
  const std::optional<QString>& pixKeyError() const { return pixKeyError_; }

  // Fills every text field from the copy.
  void updateData();
  // Takes a freshly read configuration and fills the text fields from it.
  void load(Configuration configuration);
  // Any page's edit: marks the copy changed and redraws.
  void notify();
  // The signed-in user again from the server, a fresh copy of its
  // configuration (unsaved edits are dropped) and the local printers.
  [[nodiscard]] QCoro::Task<void> loadConfigurations();
  // PUT configurations/ with the whole configuration; a company without a
  // currency symbol is sent none (the key left out), whatever money shows.
  [[nodiscard]] QCoro::Task<void> save();
  // Whether the screen may close: true at once without unsaved edits, else
  // the user's answer.
  [[nodiscard]] QCoro::Task<bool> mayLeave();

  // The controls page's rules; each writes the copy and notifies, or warns
  // and changes nothing.
  void setUseStock(bool value);
  void setUseSequentialOrder(bool value);
  void setUseRandomOrder(bool value);
  void setServicePercentageText(const QString& text);
  void setServicePercentageDescriptionText(const QString& text);
  void setCouvertValueText(const QString& text);
  void setCurrencySymbolText(const QString& text);
  // The next sequential number, as the page shows it.
  static QString sequentialText(qint64 number);
  [[nodiscard]] QCoro::Task<void> openEditSequential();

  // The printing page's printers: the company's network printers, this
  // machine's Bluetooth printers, then its local ones, each with its
  // position within its own list.
  QList<MyPrinterEntry> joinedPrinters() const;
  // Without a printer adds one; with a printer and its position edits it.
  [[nodiscard]] QCoro::Task<void> addNetworkPrinter(std::optional<Printer> printer = {},
                                                    std::optional<int> position = {});

  // The delivery page's rules (SettingsDeliveryRules says what each does).
  void setShowOnlineMenu(bool value) { delivery_.setShowOnlineMenu(value); }
  void setAutoAcceptTableOrders(bool value) { delivery_.setAutoAcceptTableOrders(value); }
  void setAutoAcceptDeliveryOrders(bool value) { delivery_.setAutoAcceptDeliveryOrders(value); }
  void setUseFixedDeliveryPrice(bool value) { delivery_.setUseFixedDeliveryPrice(value); }
  void setAcceptOrderWithoutFreight(bool value) { delivery_.setAcceptOrderWithoutFreight(value); }
  [[nodiscard]] QCoro::Task<void> setUseDynamicDeliveryPrice(bool value) {
    return delivery_.setUseDynamicDeliveryPrice(value);
  }
  void setMoneyText(SettingsText which, const QString& text) {
    delivery_.setMoneyText(which, text);
  }
  void setMinutesText(SettingsText which, const QString& text) {
    delivery_.setMinutesText(which, text);
  }
  void setDeliveryMaxKmAcceptText(const QString& text) {
    delivery_.setDeliveryMaxKmAcceptText(text);
  }
  void setMessageText(SettingsText which, const QString& text) {
    delivery_.setMessageText(which, text);
  }
  // The signed-in company's facts the error box reads.
  bool companyHasHours() const { return delivery_.companyHasHours(); }
  bool companyHasAddress() const { return delivery_.companyHasAddress(); }
  bool companyHasPaymentMethod() const { return delivery_.companyHasPaymentMethod(); }
  bool companyHasMapPin() const { return delivery_.companyHasMapPin(); }
  [[nodiscard]] QCoro::Task<void> deliveryTimeModal() { return delivery_.deliveryTimeModal(); }
  // Opens the screen that fixes what the error box says, then reads the
  // company's facts again; the edited copy and the typed texts stay.
  [[nodiscard]] QCoro::Task<void> updatePaymentMethod();
  [[nodiscard]] QCoro::Task<void> updateCompanyInfo();
  void openNeighborhoodPrices() { delivery_.openNeighborhoodPrices(); }
  // An alert with one of the application's own texts (HTML when it is).
  void showHelp(const char* key) { delivery_.showHelp(key); }

 private:
  [[nodiscard]] QCoro::Task<void> openAndRefreshCompany(QString route);
  SettingsDeliveryRules::Needs deliveryNeeds();
  static Configuration copyOf(const Configuration& configuration);
  Configuration sessionConfiguration() const;
  using PrinterListProvider::errorToast;
  void errorToast(const QString& text);
  // Puts the saved copy into the signed-in company; false without a session.
  bool applyToSession(const Configuration& saved);
  // The company's network printers, the kind only this page shows.
  [[nodiscard]] QCoro::Task<void> editOtherPrinter(Printer printer, int position) override;
  [[nodiscard]] QCoro::Task<void> deleteOtherPrinter(Printer printer, int position) override;
  // No printer (a new one that may be stored): the printers are read again.
  void networkPrinterSaved(const std::optional<Printer>& saved, std::optional<int> position);
  // The signed-in user again from the server and its printers into the copy;
  // the copy's other edits stay.
  [[nodiscard]] QCoro::Task<void> readPrintersAgain();

  Api* api_{};
  ErrorLogger* logger_{};
  OnSaved onSaved_;
  SettingsDialogs* dialogs_{};
  Configuration configuration_;
  SettingsPageEnum page_{SettingsPageEnum::controls};
  std::array<TextEditingController, kSettingsTextCount> texts_;
  std::array<FocusNode, kSettingsTextCount> focus_;
  std::optional<QString> pixKeyError_;
  // The currency symbol the server holds for the company: an emptied field
  // goes back to none when it had none, so that a save sends nothing in its
  // place.
  std::optional<QString> serverCurrencySymbol_;
  bool isSaving_{false};
  bool dirty_{false};
  bool refreshingCompany_{false};
  SettingsDeliveryRules delivery_;
};

}  // namespace zunaro
