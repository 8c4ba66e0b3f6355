#include "service/api/product_option_group_service.h"

#include "service/api/record_service_calls.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

QString optionPath(qint64 id) {
  return QStringLiteral("product-option-groups/options/") + QString::number(id);
}

}  // namespace

template class RecordService<ProductOptionGroup, kOptionGroupPaths>;

QCoro::Task<ApiReply<ProductOptionGroup>> ProductOptionGroupService::getById(
    Api& api, qint64 id, ApiCallOptions options) {
  return replyRecord<ProductOptionGroup>(api.get(pathOf(id), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::createOption(Api& api, Json body,
                                                                    qint64 groupId,
                                                                    ApiCallOptions options) {
  return replyData(
      api.post(pathOf(groupId) + QStringLiteral("/options"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::updateOption(Api& api, Json body,
                                                                    qint64 optionId,
                                                                    ApiCallOptions options) {
  return replyData(api.put(optionPath(optionId), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::deleteOption(Api& api, qint64 optionId,
                                                                    ApiCallOptions options) {
  return replyData(api.del(optionPath(optionId), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::syncToProduct(Api& api, Json body,
                                                                     qint64 productId,
                                                                     ApiCallOptions options) {
  return replyData(api.post(
      QStringLiteral("products/") + QString::number(productId) + QStringLiteral("/option-groups"),
      std::move(body), std::move(options)));
}

}  // namespace zunaro
