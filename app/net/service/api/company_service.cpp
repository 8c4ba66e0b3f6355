#include "service/api/company_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> CompanyService::update(Api& api, ApiMultipart form) {
  QCoro::Task<ApiResult> sent =
      api.postMultipart(QStringLiteral("companies/update/"), std::move(form));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CompanyService::save(Api& api, ApiMultipart form) {
  QCoro::Task<ApiResult> sent = api.postMultipart(QStringLiteral("companies/"), std::move(form));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CompanyService::saveHour(Api& api, Json hour) {
  QCoro::Task<ApiResult> sent = api.post(QStringLiteral("companies/hours/"), std::move(hour));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> CompanyService::deleteHour(Api& api, qint64 id) {
  QCoro::Task<ApiResult> sent = api.del(QStringLiteral("companies/hours/%1").arg(id));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
