#pragma once

#include "models/product_option_group.h"
#include "service/api/record_service.h"

namespace zunaro {

inline constexpr RecordPaths kOptionGroupPaths{"product-option-groups/list",
                                               "product-option-groups", "product-option-groups/"};

// The company's option groups with their options, and the groups linked to
// one product. Each call sends one request with the REST client's shared
// cancel token or the caller's own and never throws; before
// Api::initialize() nothing is sent and the answer is a NotSent failure.
// Ids are written in decimal, 0 included.
//
// Used by the option group list, its form, the option group picker and the
// product form (the links). The list takes `name`; save posts the group
// with its `options` to "product-option-groups" without a slash; update
// sends the group without its options.
class ProductOptionGroupService : public RecordService<ProductOptionGroup, kOptionGroupPaths> {
 public:
  // GET product-option-groups/{id}: the group with its options.
  [[nodiscard]] static QCoro::Task<ApiReply<ProductOptionGroup>> getById(
      Api& api, qint64 id, ApiCallOptions options = {});
  // POST product-option-groups/{groupId}/options: the created option in
  // `data`.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> createOption(Api& api, Json body, qint64 groupId,
                                                                ApiCallOptions options = {});
  // PUT product-option-groups/options/{optionId}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> updateOption(Api& api, Json body,
                                                                qint64 optionId,
                                                                ApiCallOptions options = {});
  // DELETE product-option-groups/options/{optionId}.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> deleteOption(Api& api, qint64 optionId,
                                                                ApiCallOptions options = {});
  // POST products/{id}/option-groups with the map as JSON body (`groups`:
  // [{group_id, display_order}]; an empty array unlinks every group).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> syncToProduct(Api& api, Json body,
                                                                 qint64 productId,
                                                                 ApiCallOptions options = {});
};

}  // namespace zunaro
