/*
 * Fetches the addresses stored for a client and adds a new one, handing back the reply's data
 * without checking its shape.
 */
#include "service/api/client_address_service.h"

#include <QUrl>

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<Json>> ClientAddressService::byClientId(Api& api, QString clientUuid,
                                                             ApiCallOptions options) {
  // Encoding keeps the uuid a single path segment: a slash in it becomes %2F instead of starting
  // another segment.
  const QString path =
      QStringLiteral("clients/address/") + QString::fromLatin1(QUrl::toPercentEncoding(clientUuid));
  QCoro::Task<ApiResult> sent = api.get(path, std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ClientAddressService::save(Api& api, Json body,
                                                       ApiCallOptions options) {
  return replyData(
      api.post(QStringLiteral("clients/address"), std::move(body), std::move(options)));
}

}  // namespace zunaro
