#pragma once

#include <QCoroTask>

#include "models/faq.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The help pages' questions. Read by every user on the FAQ screen; written
// by the maker's staff from its form. There is no delete call.
class FaqService {
 public:
  // POST faqs/list with `page`, `per_page` and `keyword` (null when empty).
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Faq>>> getAll(Api& api, Json body,
                                                                  ApiCallOptions options = {});
  // POST faqs/ with the entry's map: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT faqs/{id}: `data` as it came.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 id,
                                                          ApiCallOptions options = {});
};

}  // namespace zunaro
