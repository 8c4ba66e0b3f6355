#pragma once

#include <vector>

#include "provider/reports/report_policy.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

// What a report reply holds, read without trusting its shape: rows that
// are not maps, and a `pagination` or totals map of another type, are left
// out.
struct ReportReplyRead {
  bool ok{false};          // a success envelope (code 200 or 201)
  bool hasRowList{false};  // `data`.`data` was a list
  std::vector<Json> rows;  // its map elements, in order
  Json pagination;         // `data`.`pagination` when a map, else null
  Json totals;             // the policy's totals map, else null
};

ReportReplyRead readReportReply(const ApiResult& reply, ReportPolicy::TotalsSource source);

// The `data` map of a one-shot report's reply body; null when it holds none.
const Json* replyDataMap(const Json& reply);
// `data`.`key` of a reply body as it stands (any type); null when absent.
Json replyDataMember(const Json& reply, const char* key);

}  // namespace zunaro
