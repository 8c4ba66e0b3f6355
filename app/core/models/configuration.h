#pragma once

#include "models/online_order_type.h"
#include "models/printer.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zunaro {

// The company-wide settings kept by the server, nested in the company. The
// constructor's defaults and those of a map that lacks a key differ for some
// switches (see fromMap); toMap writes all 74 keys and is both the body of
// the settings update (less `currency_symbol` when there is none) and the
// stored form.
class Configuration {
 public:
  Configuration();

  // Orders and the order screens.
  bool useStock{false};
  bool showStockOnMenu{false};
  bool useSequentialOrder{false};
  qint64 sequentialOrderNumber{1};
  bool useRandomOrder{false};
  bool selectMultipleProducts{false};
  bool searchByBarcode{false};
  bool useCategoryFlow{false};
  bool showBarcodeReaderDashboard{true};
  bool closeScreenAfterCloseOrder{false};
  bool showClientInDashboardCard{false};
  bool showPermanenceTime{true};
  bool notifyUndeliveredOrders{false};
  bool useKds{true};
  bool paymentMethodRequired{false};
  bool requireOpenCashRegister{false};
  bool requirePaymentMethod{false};
  bool flagEmptyOrder{false};
  qint64 service{};
  // What the server sent: none while the company has not chosen one. The
  // symbol money shows then is a display value (see
  // CurrencyInputMask::getCurrencySymbol), never kept here, or one user's
  // language would become the company's currency once stored and saved.
  std::optional<QString> currencySymbol;

  // Service charge and cover charge.
  bool hideServicePercentage{false};
  double servicePercentage{};
  std::optional<QString> servicePercentageDescription;
  double couvertValue{};

  // Printing.
  bool printItemTotalizer{true};
  bool printOnlyTotalValue{false};
  bool hidePrintPartialPayment{false};
  bool printDeliveryValue{true};
  bool printFullProductName{false};
  bool printOrderAddress{true};
  bool printClientStayTime{true};
  bool printPhoneDocument{true};
  bool printAttendantOnReceipt{true};
  bool printLogoOnOrder{false};
  bool printUserOnKitchen{false};
  bool printProductsTotalValue{true};
  bool hideObservationsOnReceipt{false};
  bool autoPrintAfterAddItem{false};
  bool groupItensOnPrint{false};
  bool individualPrinting{false};
  bool lockPrintedOrders{false};
  QList<Printer> printers;  // network printers only

  // Pix.
  bool pixPrintQrcode{false};
  std::optional<QString> pixKey;
  std::optional<QString> pixCopyPaste;

  // Online menu, tables and delivery times.
  bool showOnlineMenu{false};
  bool acceptOnlineOrders{false};
  bool acceptOnlineTableOrder{false};
  bool autoAcceptTableOrders{false};
  bool acceptClosedTableOrders{false};
  bool waiterCallEnabled{false};
  bool isDeliveryOpen{false};
  OnlineOrderType onlineOrderType;
  bool autoAcceptDeliveryOrders{false};
  double deliveryMinValue{};
  qint64 minDeliveryTime{};
  qint64 minPickupTime{};
  qint64 orderPreparationTime{};
  std::optional<QString> addressRegisterMessage;
  bool requireCepOnAddress{true};

  // Delivery fee.
  bool useFixedDeliveryPrice{false};
  double fixedShippingCost{};
  bool useNeighborhoodDeliveryPrice{false};
  bool useDynamicDeliveryPrice{true};
  double deliveryValuePerKm{};
  double deliveryMinPrice{};
  double deliveryMaxKmAccept{};
  bool acceptOrderWithoutFreight{false};
  std::optional<QString> acceptOrderWithoutFreightMessage;

  // Record data.
  qint64 companyId{};
  qint64 usersId{};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;

  // An absent or null switch is off, except `use_kds`,
  // `require_cep_on_address` and `print_attendant_on_receipt`; an absent or
  // null `currency_symbol` is none (written back as null). Bluetooth printers
  // and list elements that are not maps are skipped.
  static Configuration fromMap(const Json& map);
  Json toMap() const;
};

}  // namespace zunaro
