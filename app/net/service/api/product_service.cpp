/*
 * Sends the catalogue's requests and shapes their replies. The calls pass a request's task
 * straight to a reply helper, except listDownload(), which waits for the result itself because an
 * export answers with a file rather than JSON `data`. It posts to the same path as list(), so the
 * body asks the server for the export, while an option tells the client to treat the reply as
 * binary.
 */
#include "service/api/product_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

namespace {

constexpr const char* kProducts = "products/";

}  // namespace

// Both tests count: a 500 fails on its status, a 200 with a JSON body on its first bytes. The four
// bytes open a zip's first entry; a zip without entries starts otherwise and is refused.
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
  // Must be set before options is moved into the call below.
  options.binaryReply = true;
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("products/list"), std::move(body), std::move(options));
  const ApiResult result = co_await std::move(sent);
  // A 404 or 500 is still a success here, carrying its status and message, so callers must ask
  // isSpreadsheet() before saving.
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
  return replyRecord<Product>(api.get(idPath(kProducts, id), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductService::save(Api& api, ApiMultipart form,
                                                 ApiCallOptions options) {
  return replyDataMap(
      api.postMultipart(QLatin1String(kProducts), std::move(form), std::move(options)));
}

// An update is a multipart POST on its own path: product 31 is changed at products/update/31 but
// read and deleted at products/31.
QCoro::Task<ApiReply<Json>> ProductService::update(Api& api, ApiMultipart form, qint64 id,
                                                   ApiCallOptions options) {
  return replyDataMap(
      api.postMultipart(idPath("products/update/", id), std::move(form), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductService::remove(Api& api, qint64 id, ApiCallOptions options) {
  return replyData(api.del(idPath(kProducts, id), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductService::deletePhoto(Api& api, qint64 id,
                                                        ApiCallOptions options) {
  return replyData(api.del(idPath(kProducts, id) + QStringLiteral("/photo"), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductService::updateOrder(Api& api, Json body,
                                                        ApiCallOptions options) {
  return replyData(
      api.post(QStringLiteral("products/update-order"), std::move(body), std::move(options)));
}

}  // namespace zunaro
