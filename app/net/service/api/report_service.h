#pragma once

#include <QString>

#include <QCoroTask>

#include <vector>

#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// One report request: its name, its path below api/v1/ and whether it is a
// spreadsheet download.
struct ReportOperation {
  const char* name;
  const char* path;
  bool download{false};
};

// Every report request of the report screens: a POST of the caller's body
// with the Api's shared cancel token (so Api::cancelRequest() cancels report
// requests too). JSON operations answer the decoded reply whatever its
// status; downloads answer the reply with its bytes in rawBody (the body is
// null unless the bytes are JSON, such as a refusal's {message}). The caller
// puts `export` into a download's body; nothing is added here. Never throws:
// a transport failure is the ApiResult of Api::handleError, and before
// Api::initialize() nothing is sent (outcome NotInitialized, no body).
//
//   QCoro::Task<ApiResult> sent = ReportService::profitByItem(api, body);
//   const ApiResult reply = co_await std::move(sent);
class ReportService {
 public:
  // The 28 operations, in the order of the report list.
  static const std::vector<ReportOperation>& operations();
  // The operation of that name; null when there is none.
  static const ReportOperation* find(const QString& name);
  // Sends `body` by the operation's row.
  [[nodiscard]] static QCoro::Task<ApiResult> run(Api& api, const ReportOperation& operation,
                                                  Json body);

  [[nodiscard]] static QCoro::Task<ApiResult> salesSummary(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> salesReport(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> salesByHour(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> salesByDayOfWeek(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> paymentsPerMethod(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> profitMargin(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> paymentMethodProducts(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> profitByItem(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> partialPayments(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> creditOrders(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> creditOrdersDownload(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSeller(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerDownload(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerDate(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerDateDownload(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerAdditional(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerAdditionalDownload(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerOption(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerOptionDownload(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerFlavor(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> bestSellerFlavorDownload(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> lowStock(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> currentStock(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> currentStockDownload(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> getOrders(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> clientRanking(Api& api, Json body);
  [[nodiscard]] static QCoro::Task<ApiResult> onlineMenuInsights(Api& api, Json body);
  // Sends an empty map.
  [[nodiscard]] static QCoro::Task<ApiResult> onlineMenuEvolution(Api& api);
};

// A report operation as a value, for the report holders.
using ReportCall = QCoro::Task<ApiResult> (*)(Api& api, Json body);

}  // namespace zunaro
