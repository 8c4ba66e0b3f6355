#pragma once

#include <utility>
#include <vector>

#include "provider/reports/report_policy.h"
#include "service/api/api_reply.h"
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

// A read reply as one page of `Row`s (each through Row::fromMap) with its
// paging; a reply that was not a success is the call's failure.
template <typename Row>
ApiReply<ApiPage<Row>> reportPageOf(const ApiResult& reply, const ReportReplyRead& read) {
  if (!read.ok) return ApiReply<ApiPage<Row>>::failure(apiErrorOf(reply));
  ApiPage<Row> page;
  page.pagination = read.pagination;
  page.rows.reserve(qsizetype(read.rows.size()));
  for (const Json& row : read.rows) page.rows.append(Row::fromMap(row));
  return ApiReply<ApiPage<Row>>::success(std::move(page), reply.message());
}

// The `data` map of a one-shot report's reply body; null when it holds none.
const Json* replyDataMap(const Json& reply);
// `data`.`key` of a reply body as it stands (any type); null when absent.
Json replyDataMember(const Json& reply, const char* key);

}  // namespace zunaro
