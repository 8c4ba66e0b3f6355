/*
 * Picks rows, paging and totals out of a report reply, checking the type of each level before
 * stepping into it. A missing or mistyped part leaves its field at the default instead of failing
 * the whole read.
 */
#include "provider/reports/report_reply_reader.h"

#include "service/api/api_envelope.h"

namespace zunaro {

namespace {

// The pointer points into `holder` and is valid only as long as that value lives unchanged.
const Json* reportMapAt(const Json& holder, const char* key) {
  if (!holder.is_object()) return nullptr;
  const Json* value = holder.as_object().if_contains(key);
  return value && value->is_object() ? value : nullptr;
}

}  // namespace

ReportReplyRead readReportReply(const ApiResult& reply, ReportPolicy::TotalsSource source) {
  ReportReplyRead read;
  if (!reply.replied() || !reply.body || !isSuccessEnvelope(*reply.body)) return read;
  read.ok = true;
  const Json& body = *reply.body;
  const Json* data = reportMapAt(body, "data");
  if (data) {
    // An empty list still sets `hasRowList`, which tells it apart from a reply with no list. A
    // list of two maps and a number gives two rows.
    if (const Json* rows = data->as_object().if_contains("data"); rows && rows->is_array()) {
      read.hasRowList = true;
      read.rows.reserve(rows->as_array().size());
      for (const Json& row : rows->as_array()) {
        if (row.is_object()) read.rows.push_back(row);
      }
    }
    if (const Json* paging = reportMapAt(*data, "pagination")) read.pagination = *paging;
  }
  const Json* totals = nullptr;
  switch (source) {
    case ReportPolicy::TotalsSource::DataExtras:
      totals = data ? reportMapAt(*data, "extras") : nullptr;
      break;
    case ReportPolicy::TotalsSource::TopLevelExtras:
      totals = reportMapAt(body, "extras");
      break;
    case ReportPolicy::TotalsSource::DataTotals:
      totals = data ? reportMapAt(*data, "totals") : nullptr;
      break;
    case ReportPolicy::TotalsSource::None:
      break;
  }
  if (totals) read.totals = *totals;
  return read;
}

const Json* replyDataMap(const Json& reply) {
  return reportMapAt(reply, "data");
}

// Returns a copy, so the result may outlive the reply, unlike the pointer from replyDataMap().
Json replyDataMember(const Json& reply, const char* key) {
  const Json* data = replyDataMap(reply);
  const Json* member = data ? data->as_object().if_contains(key) : nullptr;
  return member ? *member : Json(nullptr);
}

}  // namespace zunaro
