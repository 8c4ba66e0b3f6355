/*
 * Adds to the shared record calls a read of one group, the writes on one option and the linking of
 * groups to a product. The paths differ in whose id they carry: a group's for getById() and
 * createOption(), the option's own for updateOption() and deleteOption(), a product's for
 * syncToProduct().
 */
#include "service/api/product_option_group_service.h"

#include "service/api/record_service_calls.h"
#include "service/api/reply_of.h"

namespace zunaro {
namespace {

// An option is reached without its group's id: option 5 is product-option-groups/options/5,
// whichever group holds it.
constexpr const char* kOptions = "product-option-groups/options/";

}  // namespace

template class RecordService<ProductOptionGroup, kOptionGroupPaths>;

QCoro::Task<ApiReply<ProductOptionGroup>> ProductOptionGroupService::getById(
    Api& api, qint64 id, ApiCallOptions options) {
  return replyRecord<ProductOptionGroup>(api.get(pathOf(id), std::move(options)));
}

// pathOf() ends with the id, so the suffix brings its own slash: group 12 becomes
// product-option-groups/12/options.
QCoro::Task<ApiReply<Json>> ProductOptionGroupService::createOption(Api& api, Json body,
                                                                    qint64 groupId,
                                                                    ApiCallOptions options) {
  return replyData(
      api.post(pathOf(groupId) + QStringLiteral("/options"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::updateOption(Api& api, Json body,
                                                                    qint64 optionId,
                                                                    ApiCallOptions options) {
  return replyData(api.put(idPath(kOptions, optionId), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ProductOptionGroupService::deleteOption(Api& api, qint64 optionId,
                                                                    ApiCallOptions options) {
  return replyData(api.del(idPath(kOptions, optionId), std::move(options)));
}

// The product's id goes into the path only; the groups to link come from the body alone.
QCoro::Task<ApiReply<Json>> ProductOptionGroupService::syncToProduct(Api& api, Json body,
                                                                     qint64 productId,
                                                                     ApiCallOptions options) {
  return replyData(api.post(idPath("products/", productId) + QStringLiteral("/option-groups"),
                            std::move(body), std::move(options)));
}

}  // namespace zunaro
