#include "service/api/product_flavor_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

namespace {

QString flavorPath(qint64 id) {
  return QStringLiteral("products/flavors/") + QString::number(id);
}

// The saved flavour's map; a success whose `data` is no map is Malformed,
// never a blank flavour.
ApiReply<Json> decodeFlavorMap(const ApiResult& result) {
  return decodeReply<Json>(result, [](const Json& body) -> Json {
    const Json& data = detail::dataOf(body);
    if (!data.is_object()) detail::throwMalformed("data não é um mapa");
    return data;
  });
}

}  // namespace

QCoro::Task<ApiReply<QList<ProductFlavor>>> ProductFlavorService::list(Api& api, qint64 productId,
                                                                       ApiCallOptions options) {
  ApiRequest request;
  request.method = "POST";
  request.path = QStringLiteral("products/flavors/") + QString::number(productId);
  request.query = std::move(options.query);
  request.headers = std::move(options.headers);
  request.cancelToken = std::move(options.cancelToken);
  QCoro::Task<ApiResult> sent = api.call(std::move(request));
  const ApiResult result = co_await std::move(sent);
  co_return decodeReply<QList<ProductFlavor>>(result, [](const Json& body) {
    const Json& data = detail::dataOf(body);
    if (!data.is_array()) detail::throwMalformed("data não é uma lista");
    QList<ProductFlavor> flavors;
    for (const Json& row : data.as_array()) {
      if (row.is_object()) flavors.append(ProductFlavor::fromMap(row));
    }
    return flavors;
  });
}

QCoro::Task<ApiReply<Json>> ProductFlavorService::save(Api& api, Json body,
                                                       ApiCallOptions options) {
  return replyWith(
      api.post(QStringLiteral("products/flavors/"), std::move(body), std::move(options)),
      decodeFlavorMap);
}

QCoro::Task<ApiReply<Json>> ProductFlavorService::update(Api& api, Json body, qint64 flavorId,
                                                         ApiCallOptions options) {
  return replyWith(api.put(flavorPath(flavorId), std::move(body), std::move(options)),
                   decodeFlavorMap);
}

QCoro::Task<ApiReply<Json>> ProductFlavorService::remove(Api& api, qint64 flavorId,
                                                         ApiCallOptions options) {
  return replyData(api.del(flavorPath(flavorId), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductFlavorService::updateOrder(Api& api, Json body,
                                                              ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("products/flavors/update-order"), std::move(body),
                            std::move(options)));
}

Json ProductFlavorService::orderBody(const QList<ProductFlavor>& flavors) {
  JsonArray entries;
  entries.reserve(std::size_t(flavors.size()));
  for (qsizetype i = 0; i < flavors.size(); ++i) {
    JsonObject entry;
    entry["id"] = flavors.at(i).id;
    entry["order"] = qint64(i);
    entries.push_back(std::move(entry));
  }
  JsonObject body;
  body["flavors"] = std::move(entries);
  return body;
}

}  // namespace zunaro
