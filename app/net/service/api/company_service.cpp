/*
 * Creates and updates the company with multipart forms, and stores or deletes its business hours.
 * No call takes options, so a caller cannot pass a cancel token of its own.
 */
#include "service/api/company_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> CompanyService::update(Api& api, ApiMultipart form) {
  return replyData(api.postMultipart(QStringLiteral("companies/update/"), std::move(form)));
}

QCoro::Task<ApiReply<Json>> CompanyService::save(Api& api, ApiMultipart form) {
  return replyData(api.postMultipart(QStringLiteral("companies/"), std::move(form)));
}

QCoro::Task<ApiReply<Json>> CompanyService::saveHour(Api& api, Json hour) {
  return replyData(api.post(QStringLiteral("companies/hours/"), std::move(hour)));
}

QCoro::Task<ApiReply<Json>> CompanyService::deleteHour(Api& api, qint64 id) {
  // The id replaces %1, so interval 12 is deleted at companies/hours/12.
  return replyData(api.del(QStringLiteral("companies/hours/%1").arg(id)));
}

}  // namespace zunaro
