#include "provider/audit_logs_tab_provider.h"

#include <QPointer>

#include <exception>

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

}  // namespace

AuditLogsTabProvider::AuditLogsTabProvider(Api& api, QString orderId, Feedback* feedback,
                                           QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), orderId_(std::move(orderId)) {}

QCoro::Task<void> AuditLogsTabProvider::refreshOnEnter() {
  if (inFlight_) co_return;
  QCoro::Task<void> loading = load(1);
  co_await std::move(loading);
}

QCoro::Task<void> AuditLogsTabProvider::loadMore() {
  if (inFlight_) co_return;
  if (pagination().currentPage >= pagination().lastPage) co_return;
  QCoro::Task<void> loading = load(pagination().currentPage + 1);
  co_await std::move(loading);
}

QCoro::Task<void> AuditLogsTabProvider::load(int page) {
  QPointer<AuditLogsTabProvider> self(this);
  inFlight_ = true;
  if (page > 1) {
    setIsLoadingMore(true);
    notifyListeners();
  } else if (!loadedOnce_) {
    setIsLoading(true);
  }
  try {
    QCoro::Task<ApiReply<Json>> sent = AuditLogService::listByOrder(api_, orderId_, page);
    ApiReply<Json> reply = co_await std::move(sent);
    // A holder disposed meanwhile (the order view closed) hears nothing.
    if (!self || isDisposed()) co_return;
    const ApiError& error = reply.error();
    if (!reply.ok() && error.kind == ApiErrorKind::Refused &&
        (error.code ? *error.code == kForbiddenCode : error.httpStatus == kForbiddenCode)) {
      forbidden_ = true;
      items_.clear();
      ++itemsRevision_;
      setHasError(false);
      loadedOnce_ = true;
      notifyListeners();
    } else if (reply.ok()) {
      forbidden_ = false;
      setHasError(false);
      std::vector<AuditLog> rows;
      const Json& data = reply.value();
      const JsonObject* map = data.if_object();
      if (map) {
        if (const Json* list = map->if_contains("data"); list && list->is_array()) {
          rows.reserve(list->as_array().size());
          for (const Json& row : list->as_array()) {
            if (row.is_object()) rows.push_back(AuditLog::fromMap(row));
          }
        }
      }
      if (page == 1) {
        items_ = std::move(rows);
      } else {
        for (AuditLog& row : rows) items_.push_back(std::move(row));
      }
      ++itemsRevision_;
      const JsonObject empty;
      const JsonObject& paging = map ? *map : empty;
      const int current = pagingNumber(paging, "current_page", 1);
      const int last = pagingNumber(paging, "last_page", 1);
      Json pagination{{"current_page", current},
                      {"last_page", last},
                      {"total", pagingNumber(paging, "total", 0)}};
      updatePaginationFrom(pagination);
      loadedOnce_ = true;
      notifyListeners();
    } else {
      if (page == 1 && items_.empty()) setHasError(true);
      loadedOnce_ = true;
    }
  } catch (const std::exception&) {
    if (!self || isDisposed()) co_return;
    if (items_.empty()) setHasError(true);
    loadedOnce_ = true;
  }
  if (!self) co_return;
  setIsLoading(false);
  setIsLoadingMore(false);
  inFlight_ = false;
  notifyListeners();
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
