#pragma once

#include <QCoroTask>
#include <QList>

#include "models/category.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's product categories. Each call sends one request with the
// REST client's shared cancel token or the caller's own and never throws.
// Used by the category list and form, the category picker and filter, and
// the category strips of the product and add-on pickers.
class CategoryService {
 public:
  // POST categories/list with `page`, `per_page` and the filter's keys.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Category>>> list(Api& api, Json body,
                                                                     ApiCallOptions options = {});
  // POST categories/ (the slash kept) with the form's map: `data` as it came
  // (the stored category's map, or whatever a success carried instead).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT categories/{id}: the id only in the path.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE categories/{id}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});
  // POST categories/update-order with `categories`: [{id, order}].
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> updateOrder(Api& api, Json body,
                                                               ApiCallOptions options = {});
  // The update-order body for the categories in this order (orders from 0).
  static Json orderBody(const QList<Category>& categories);
};

}  // namespace zunaro
