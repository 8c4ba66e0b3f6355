#include "provider/audit_logs_tab_provider.h"

#include "service/api/audit_log_service.h"
#include "utils/convert.h"

namespace zunaro {
namespace {

constexpr qint64 kForbiddenCode = 403;

// A paging number of the paginator map; the default when absent or unreadable.
int pagingNumber(const JsonObject& data, std::string_view key, int fallback) {
  const Json* value = data.if_contains(key);
  if (!value) return fallback;
  if (value->is_double()) return int(value->as_double());
  const std::optional<qint64> number = Convert::toIntOrNull(*value);
  return number ? int(*number) : fallback;
}

bool forbids(const ApiError& error) {
  if (error.kind != ApiErrorKind::Refused) return false;
  return error.code ? *error.code == kForbiddenCode : error.httpStatus == kForbiddenCode;
}

}  // namespace

AuditLogsTabProvider::AuditLogsTabProvider(Api& api, QString orderId, Feedback* feedback,
                                           QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      orderId_(std::move(orderId)),
      loader_(
          *this, feedback, [this](int page) { return fetchPage(page); },
          [this](QList<AuditLog> rows, bool replace) { applyPage(std::move(rows), replace); },
          loadRules()) {}

// A 403 on any page is the no-permission page. Otherwise a failed page, or
// an exception, is the error page only while no entry is listed: a failed
// refresh and a failed later page change nothing on screen and report
// nothing, and the paging stays, so the same page is asked for again.
PagedListRules AuditLogsTabProvider::loadRules() {
  PagedListRules rules;
  rules.firstPage = PagedListRules::FirstPage::Hook;
  rules.firstPageHook = [this](const ApiError* failure) { failed(failure, true); };
  rules.laterPage = PagedListRules::LaterPage::Hook;
  rules.laterPageHook = [this](const ApiError* failure) { failed(failure, false); };
  rules.exceptionToast = false;
  // A refresh keeps the list on screen: the skeleton only before anything
  // has loaded.
  rules.firstPageFlag = [this](bool on) { setIsLoading(on && !loadedOnce_); };
  return rules;
}

void AuditLogsTabProvider::dispose() {
  loader_.dispose();
  NotifierDefault::dispose();
}

QCoro::Task<void> AuditLogsTabProvider::refreshOnEnter() {
  QCoro::Task<bool> loading = loader_.refresh();
  co_await std::move(loading);
}

QCoro::Task<void> AuditLogsTabProvider::loadMore() {
  if (!loader_.canLoadMore()) co_return;
  QCoro::Task<bool> loading = loader_.load();
  co_await std::move(loading);
}

QCoro::Task<ApiReply<ApiPage<AuditLog>>> AuditLogsTabProvider::fetchPage(int page) {
  QCoro::Task<ApiReply<Json>> sent = AuditLogService::listByOrder(api_, orderId_, page);
  ApiReply<Json> reply = co_await std::move(sent);
  if (!reply.ok()) co_return ApiReply<ApiPage<AuditLog>>::failure(reply.error());
  ApiPage<AuditLog> read;
  const JsonObject* map = reply.value().if_object();
  if (map) {
    if (const Json* list = map->if_contains("data"); list && list->is_array()) {
      read.rows.reserve(qsizetype(list->as_array().size()));
      for (const Json& row : list->as_array()) {
        if (row.is_object()) read.rows.append(AuditLog::fromMap(row));
      }
    }
  }
  const JsonObject empty;
  const JsonObject& paging = map ? *map : empty;
  read.pagination = Json{{"current_page", pagingNumber(paging, "current_page", 1)},
                         {"last_page", pagingNumber(paging, "last_page", 1)},
                         {"total", pagingNumber(paging, "total", 0)}};
  co_return ApiReply<ApiPage<AuditLog>>::success(std::move(read), reply.message());
}

void AuditLogsTabProvider::applyPage(QList<AuditLog> rows, bool replace) {
  forbidden_ = false;
  if (replace) items_.clear();
  items_.reserve(items_.size() + size_t(rows.size()));
  for (AuditLog& row : rows) items_.push_back(std::move(row));
  ++itemsRevision_;
  loadedOnce_ = true;
}

void AuditLogsTabProvider::failed(const ApiError* failure, bool firstPage) {
  loadedOnce_ = true;
  if (failure && forbids(*failure)) {
    forbidden_ = true;
    items_.clear();
    ++itemsRevision_;
    setHasError(false);
    return;
  }
  // A failed later page reports nothing; an exception on any page counts.
  if ((firstPage || !failure) && items_.empty()) setHasError(true);
}

QList<QList<const AuditLog*>> AuditLogsTabProvider::groupedItems() const {
  return groupAuditLogs(items_);
}

QList<QList<const AuditLog*>> groupAuditLogs(const std::vector<AuditLog>& entries) {
  QList<QList<const AuditLog*>> groups;
  QString previous;
  for (const AuditLog& entry : entries) {
    QString key = entry.groupKey();
    if (groups.isEmpty() || key != previous) groups.append(QList<const AuditLog*>{});
    groups.last().append(&entry);
    previous = std::move(key);
  }
  return groups;
}

}  // namespace zunaro
