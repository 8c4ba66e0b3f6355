/*
 * Lists, exports, creates, updates and deletes clients, and reads a client's profile. The list and
 * the export post to the same path: list decodes the reply into a page, while listDownload asks
 * for a binary reply and returns the raw result. The remaining calls decode one record or pass the
 * data through.
 */
#include "service/api/client_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

// The list's page: a success without a row list is an empty page with the
// paging the reply carries.
ApiReply<ApiPage<Client>> decodeClientPage(const ApiResult& result) {
  return decodeReply<ApiPage<Client>>(
      result, [](const Json& body) { return detail::pageOf<Client>(detail::dataOf(body)); });
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<Client>>> ClientService::list(Api& api, Json body,
                                                           ApiCallOptions options) {
  return replyWith(api.post(QStringLiteral("clients/list"), std::move(body), std::move(options)),
                   decodeClientPage);
}

QCoro::Task<ApiResult> ClientService::listDownload(Api& api, Json body, ApiCallOptions options) {
  // Overrides the caller's value, because the body may be a workbook and must not be handled as an
  // ordinary JSON reply.
  options.binaryReply = true;
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("clients/list"), std::move(body), std::move(options));
  ApiResult result = co_await std::move(sent);
  // Nothing is decoded here, so the caller has to tell a workbook from a refusal and from a failed
  // request.
  co_return result;
}

QCoro::Task<ApiReply<Client>> ClientService::save(Api& api, Json body, ApiCallOptions options) {
  return replyRecord<Client>(
      api.post(QStringLiteral("clients/save"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Client>> ClientService::update(Api& api, Json body, QString uuid,
                                                    ApiCallOptions options) {
  // The uuid is appended unchanged: "u1" gives clients/update/u1, and an empty one leaves the path
  // ending in its slash.
  return replyRecord<Client>(
      api.put(QStringLiteral("clients/update/") + uuid, std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ClientService::remove(Api& api, QString uuid, ApiCallOptions options) {
  return replyData(api.del(QStringLiteral("clients/") + uuid, std::move(options)));
}

QCoro::Task<ApiReply<ClientProfile>> ClientProfileService::get(Api& api, QString uuid,
                                                               ApiCallOptions options) {
  return replyRecord<ClientProfile>(
      api.get(QStringLiteral("clients/") + uuid + QStringLiteral("/profile"), std::move(options)));
}

}  // namespace zunaro
