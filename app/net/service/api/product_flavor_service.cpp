#include "service/api/product_flavor_service.h"

#include "service/api/api.h"

namespace zunaro {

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

}  // namespace zunaro
