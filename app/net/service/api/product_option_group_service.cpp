#include "service/api/product_option_group_service.h"

#include "service/api/record_service_calls.h"

namespace zunaro {
namespace {

QString optionPath(qint64 id) {
  return QStringLiteral("product-option-groups/options/") + QString::number(id);
}

}  // namespace

template class RecordService<ProductOptionGroup, kOptionGroupPaths>;

QCoro::Task<ApiReply<ProductOptionGroup>> ProductOptionGroupService::getById(
    Api& api, qint64 id, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.get(pathOf(id), std::move(options));
  co_return decodeRecord<ProductOptionGroup>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::createOption(Api& api, Json body,
                                                                    qint64 groupId,
                                                                    ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(pathOf(groupId) + QStringLiteral("/options"), std::move(body), std::move(options));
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
