#pragma once

#include <QCoroTask>

#include "models/category.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's product categories. Used by the category strip of the
// product picker.
class CategoryService {
 public:
  // POST categories/list with `page`, `per_page` and the filter's keys.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Category>>> list(Api& api, Json body,
                                                                     ApiCallOptions options = {});
};

}  // namespace zunaro
