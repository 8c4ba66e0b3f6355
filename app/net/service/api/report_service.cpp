/*
 * Sends report requests from one fixed table. Each row pairs a name with a path and a download
 * flag, and run() turns a row into a POST. The named wrappers pick their row by an enum index,
 * while find() picks one by its text name, so both ways reach the server through run(). The table
 * is shared, constant state, and its order must match the enum's.
 */
#include "service/api/report_service.h"

#include "service/api/api.h"

namespace zunaro {

namespace {

// The rows below, by name, for the one-line wrappers.
enum ReportOperationIndex {
  // Each value is a position in operations(), counted from 0, so kBestSeller is 11 and must stay
  // the twelfth row. A report added or moved here needs the same change in the table, or a wrapper
  // would quietly send another report's request.
  kSalesSummary,
  kSalesReport,
  kSalesByHour,
  kSalesByDayOfWeek,
  kPaymentsPerMethod,
  kProfitMargin,
  kPaymentMethodProducts,
  kProfitByItem,
  kPartialPayments,
  kCreditOrders,
  // A download has its own index although it shares the path of the JSON report before it; just
  // the row's flag tells the two apart.
  kCreditOrdersDownload,
  kBestSeller,
  kBestSellerDownload,
  kBestSellerDate,
  kBestSellerDateDownload,
  kBestSellerAdditional,
  kBestSellerAdditionalDownload,
  kBestSellerOption,
  kBestSellerOptionDownload,
  kBestSellerFlavor,
  kBestSellerFlavorDownload,
  kLowStock,
  kCurrentStock,
  kCurrentStockDownload,
  kGetOrders,
  kClientRanking,
  kOnlineMenuInsights,
  // The last value, 27, is the highest index the 28 rows can answer.
  kOnlineMenuEvolution,
};

// Joins a wrapper to its row. at() checks the range, so an index without a row throws
// std::out_of_range instead of reading past the table. This is no coroutine, so such a throw would
// leave the wrapper call itself and not show up in the awaited task.
QCoro::Task<ApiResult> runReportRow(Api& api, int index, Json body) {
  return ReportService::run(api, ReportService::operations().at(size_t(index)), std::move(body));
}

}  // namespace

const std::vector<ReportOperation>& ReportService::operations() {
  // Built on the first call and kept until the program ends, so references and pointers to rows
  // stay valid. A row without a third value keeps download at false.
  static const std::vector<ReportOperation> rows{
      {"salesSummary", "reports/sales-summary"},
      {"salesReport", "reports/sales"},
      {"salesByHour", "reports/sales-by-hour"},
      {"salesByDayOfWeek", "reports/sales-by-day-of-week"},
      {"paymentsPerMethod", "reports/payment-method"},
      {"profitMargin", "reports/profit-margin"},
      {"paymentMethodProducts", "reports/payment-method-products"},
      {"profitByItem", "reports/profit-by-item"},
      {"partialPayments", "reports/partial-payments"},
      {"creditOrders", "reports/credit-orders"},
      {"creditOrdersDownload", "reports/credit-orders", true},
      {"bestSeller", "reports/best-seller"},
      {"bestSellerDownload", "reports/best-seller", true},
      {"bestSellerDate", "reports/best-seller-date"},
      {"bestSellerDateDownload", "reports/best-seller-date", true},
      {"bestSellerAdditional", "reports/best-seller-additional"},
      {"bestSellerAdditionalDownload", "reports/best-seller-additional", true},
      {"bestSellerOption", "reports/best-seller-option-ranking"},
      {"bestSellerOptionDownload", "reports/best-seller-option-ranking", true},
      {"bestSellerFlavor", "reports/flavor/best-seller"},
      {"bestSellerFlavorDownload", "reports/flavor/best-seller", true},
      {"lowStock", "reports/low-stock"},
      {"currentStock", "reports/current-stock"},
      {"currentStockDownload", "reports/current-stock", true},
      {"getOrders", "reports/orders"},
      {"clientRanking", "reports/client-ranking"},
      {"onlineMenuInsights", "reports/online-menu-insights"},
      {"onlineMenuEvolution", "reports/online-menu-evolution"},
  };
  return rows;
}

// Scans the rows in order and compares the whole name with case, so "lowStock" is found and
// "lowstock" gives null. The pointer refers to the shared table and must not be deleted by the
// caller.
const ReportOperation* ReportService::find(const QString& name) {
  for (const ReportOperation& operation : operations()) {
    if (name == QLatin1String(operation.name)) return &operation;
  }
  return nullptr;
}

// Accepts a row from find() as well as one picked by index. The path is copied into a QString, and
// the body is moved on unchanged, so the caller's JSON alone decides filters and format.
QCoro::Task<ApiResult> ReportService::run(Api& api, const ReportOperation& operation, Json body) {
  ApiCallOptions options;
  // The one option that differs between reports; the others keep their defaults. For
  // bestSellerDownload it is true, for bestSeller false, with the same path.
  options.binaryReply = operation.download;
  return api.post(QString::fromLatin1(operation.path), std::move(body), std::move(options));
}

// Like the wrappers below, it takes the body by value and moves it along, so a caller that still
// needs its JSON passes a copy.
QCoro::Task<ApiResult> ReportService::salesSummary(Api& api, Json body) {
  return runReportRow(api, kSalesSummary, std::move(body));
}
QCoro::Task<ApiResult> ReportService::salesReport(Api& api, Json body) {
  return runReportRow(api, kSalesReport, std::move(body));
}
QCoro::Task<ApiResult> ReportService::salesByHour(Api& api, Json body) {
  return runReportRow(api, kSalesByHour, std::move(body));
}
QCoro::Task<ApiResult> ReportService::salesByDayOfWeek(Api& api, Json body) {
  return runReportRow(api, kSalesByDayOfWeek, std::move(body));
}
QCoro::Task<ApiResult> ReportService::paymentsPerMethod(Api& api, Json body) {
  return runReportRow(api, kPaymentsPerMethod, std::move(body));
}
QCoro::Task<ApiResult> ReportService::profitMargin(Api& api, Json body) {
  return runReportRow(api, kProfitMargin, std::move(body));
}
QCoro::Task<ApiResult> ReportService::paymentMethodProducts(Api& api, Json body) {
  return runReportRow(api, kPaymentMethodProducts, std::move(body));
}
QCoro::Task<ApiResult> ReportService::profitByItem(Api& api, Json body) {
  return runReportRow(api, kProfitByItem, std::move(body));
}
QCoro::Task<ApiResult> ReportService::partialPayments(Api& api, Json body) {
  return runReportRow(api, kPartialPayments, std::move(body));
}
QCoro::Task<ApiResult> ReportService::creditOrders(Api& api, Json body) {
  return runReportRow(api, kCreditOrders, std::move(body));
}
QCoro::Task<ApiResult> ReportService::creditOrdersDownload(Api& api, Json body) {
  return runReportRow(api, kCreditOrdersDownload, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSeller(Api& api, Json body) {
  return runReportRow(api, kBestSeller, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerDownload(Api& api, Json body) {
  return runReportRow(api, kBestSellerDownload, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerDate(Api& api, Json body) {
  return runReportRow(api, kBestSellerDate, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerDateDownload(Api& api, Json body) {
  return runReportRow(api, kBestSellerDateDownload, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerAdditional(Api& api, Json body) {
  return runReportRow(api, kBestSellerAdditional, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerAdditionalDownload(Api& api, Json body) {
  return runReportRow(api, kBestSellerAdditionalDownload, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerOption(Api& api, Json body) {
  return runReportRow(api, kBestSellerOption, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerOptionDownload(Api& api, Json body) {
  return runReportRow(api, kBestSellerOptionDownload, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerFlavor(Api& api, Json body) {
  return runReportRow(api, kBestSellerFlavor, std::move(body));
}
QCoro::Task<ApiResult> ReportService::bestSellerFlavorDownload(Api& api, Json body) {
  return runReportRow(api, kBestSellerFlavorDownload, std::move(body));
}
QCoro::Task<ApiResult> ReportService::lowStock(Api& api, Json body) {
  return runReportRow(api, kLowStock, std::move(body));
}
QCoro::Task<ApiResult> ReportService::currentStock(Api& api, Json body) {
  return runReportRow(api, kCurrentStock, std::move(body));
}
QCoro::Task<ApiResult> ReportService::currentStockDownload(Api& api, Json body) {
  return runReportRow(api, kCurrentStockDownload, std::move(body));
}
QCoro::Task<ApiResult> ReportService::getOrders(Api& api, Json body) {
  return runReportRow(api, kGetOrders, std::move(body));
}
QCoro::Task<ApiResult> ReportService::clientRanking(Api& api, Json body) {
  return runReportRow(api, kClientRanking, std::move(body));
}
QCoro::Task<ApiResult> ReportService::onlineMenuInsights(Api& api, Json body) {
  return runReportRow(api, kOnlineMenuInsights, std::move(body));
}
// Takes no body, so unlike its neighbours it does not fit the ReportCall pointer type; through
// find() and run() the caller supplies the body.
QCoro::Task<ApiResult> ReportService::onlineMenuEvolution(Api& api) {
  return runReportRow(api, kOnlineMenuEvolution, JsonObject{});
}

}  // namespace zunaro
