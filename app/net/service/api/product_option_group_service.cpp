#include "service/api/product_option_group_service.h"

#include "service/api/api.h"

namespace zunaro {

namespace {

QString groupPath(qint64 id) {
  return QStringLiteral("product-option-groups/") + QString::number(id);
}

QString optionPath(qint64 id) {
  return QStringLiteral("product-option-groups/options/") + QString::number(id);
}

}  // namespace

QCoro::Task<ApiReply<ApiPage<ProductOptionGroup>>> ProductOptionGroupService::list(
    Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("product-option-groups/list"), std::move(body), std::move(options));
  co_return decodePage<ProductOptionGroup>(co_await std::move(sent));
}

QCoro::Task<ApiReply<ProductOptionGroup>> ProductOptionGroupService::getById(
    Api& api, qint64 id, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.get(groupPath(id), std::move(options));
  co_return decodeRecord<ProductOptionGroup>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::save(Api& api, Json body,
                                                            ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("product-option-groups"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::update(Api& api, Json body, qint64 id,
                                                              ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.put(groupPath(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::remove(Api& api, qint64 id,
                                                              ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(groupPath(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::createOption(Api& api, Json body,
                                                                    qint64 groupId,
                                                                    ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.post(groupPath(groupId) + QStringLiteral("/options"),
                                         std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::updateOption(Api& api, Json body,
                                                                    qint64 optionId,
                                                                    ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.put(optionPath(optionId), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::deleteOption(Api& api, qint64 optionId,
                                                                    ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(optionPath(optionId), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::syncToProduct(Api& api, Json body,
                                                                     qint64 productId,
                                                                     ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.post(
      QStringLiteral("products/") + QString::number(productId) + QStringLiteral("/option-groups"),
      std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
