#pragma once

#include <QCoroTask>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's calls to the server. Each sends with the REST client's
// shared cancel token and answers the decoded reply or why there is none;
// none throws. Used by the mandatory country prompt of the dashboard, the
// company registration and the company profile with its address sheet and
// business hours.
class CompanyService {
 public:
  // POST companies/update/ with the form: a partial update, each caller
  // sending only the fields it edits. A success carries the whole updated
  // company under `data` (the payload here, null when absent).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, ApiMultipart form);
  // POST companies/ with the registration form (the logo as a file part).
  // A success carries the new company under `data` (null when absent).
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, ApiMultipart form);
  // POST companies/hours/ with one interval as JSON. A success carries the
  // stored interval (a map) or a list of intervals under `data`.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> saveHour(Api& api, Json hour);
  // DELETE companies/hours/<id>.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> deleteHour(Api& api, qint64 id);
};

}  // namespace zunaro
