#include "service/api/product_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

namespace {

QString productPath(qint64 id) {
  return QStringLiteral("products/") + QString::number(id);
}

// The saved product's map; a success whose `data` is no map is Malformed,
// never a blank product.
ApiReply<Json> decodeProductMap(const ApiResult& result) {
  return decodeReply<Json>(result, [](const Json& body) -> Json {
    const Json& data = detail::dataOf(body);
    if (!data.is_object()) detail::throwMalformed("data não é um mapa");
    return data;
  });
}

}  // namespace

bool ProductDownload::isSpreadsheet() const {
  return httpStatus >= 200 && httpStatus < 300 && bytes.startsWith(QByteArray("PK\x03\x04", 4));
}

QCoro::Task<ApiReply<ApiPage<Product>>> ProductService::list(Api& api, Json body,
                                                             ApiCallOptions options) {
  return replyPage<Product>(
      api.post(QStringLiteral("products/list"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<ProductDownload>> ProductService::listDownload(Api& api, Json body,
                                                                    ApiCallOptions options) {
  options.binaryReply = true;
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("products/list"), std::move(body), std::move(options));
  const ApiResult result = co_await std::move(sent);
  if (!result.replied()) co_return ApiReply<ProductDownload>::failure(apiErrorOf(result));
  ProductDownload download;
  download.httpStatus = result.httpStatus;
  download.bytes = result.rawBody;
  download.file = result.replyFile;
  download.message = result.message();
  co_return ApiReply<ProductDownload>::success(std::move(download), result.message());
}

QCoro::Task<ApiReply<Product>> ProductService::getById(Api& api, qint64 id,
                                                       ApiCallOptions options) {
  return replyRecord<Product>(api.get(productPath(id), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductService::save(Api& api, ApiMultipart form,
                                                 ApiCallOptions options) {
  return replyWith(
      api.postMultipart(QStringLiteral("products/"), std::move(form), std::move(options)),
      decodeProductMap);
}

QCoro::Task<ApiReply<Json>> ProductService::update(Api& api, ApiMultipart form, qint64 id,
                                                   ApiCallOptions options) {
  return replyWith(api.postMultipart(QStringLiteral("products/update/") + QString::number(id),
                                     std::move(form), std::move(options)),
                   decodeProductMap);
}

QCoro::Task<ApiReply<Json>> ProductService::remove(Api& api, qint64 id, ApiCallOptions options) {
  return replyData(api.del(productPath(id), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductService::deletePhoto(Api& api, qint64 id,
                                                        ApiCallOptions options) {
  return replyData(api.del(productPath(id) + QStringLiteral("/photo"), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductService::updateOrder(Api& api, Json body,
                                                        ApiCallOptions options) {
  return replyData(
      api.post(QStringLiteral("products/update-order"), std::move(body), std::move(options)));
}

}  // namespace zunaro
