#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <vector>

#include "models/audit_log.h"
#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"

namespace zunaro {

class Api;

// The audit log tab of one order: its entries, 50 to a page, in server
// order. Created with the order view (only for users who may see the log)
// and disposed with it; creating it loads nothing. One load at a time:
// while one runs, refreshOnEnter and loadMore do nothing.
class AuditLogsTabProvider : public NotifierDefault {
  Q_OBJECT

 public:
  AuditLogsTabProvider(Api& api, QString orderId, Feedback* feedback = nullptr,
                       QObject* parent = nullptr);

  const QString& orderId() const { return orderId_; }
  const std::vector<AuditLog>& items() const { return items_; }
  bool isForbidden() const { return forbidden_; }
  bool hasLoadedOnce() const { return loadedOnce_; }
  bool isInFlight() const { return loader_.loadingPage() != 0; }
  // Bumped whenever the list of entries changes.
  quint64 itemsRevision() const { return itemsRevision_; }

  // Page 1 again, keeping the list on screen until the reply (each entry
  // into the tab and the retry button).
  QCoro::Task<void> refreshOnEnter();
  // The next page, when there is one (the list's scroll trigger).
  QCoro::Task<void> loadMore();

  // Neighbouring entries of one actor within one second, in list order.
  QList<QList<const AuditLog*>> groupedItems() const;

  // The order view closed: a page still on its way changes nothing.
  void dispose() override;

 private:
  // The entries of `data`.`data` with the paging read from `data` itself.
  QCoro::Task<ApiReply<ApiPage<AuditLog>>> fetchPage(int page);
  void applyPage(QList<AuditLog> rows, bool replace);
  // A failed page (none: an exception).
  void failed(const ApiError* failure, bool firstPage);
  PagedListRules loadRules();

  Api& api_;
  QString orderId_;
  std::vector<AuditLog> items_;
  bool forbidden_{false};
  bool loadedOnce_{false};
  quint64 itemsRevision_{0};
  PagedListLoader<AuditLog> loader_;
};

// Runs of neighbouring entries with the same groupKey (only neighbours are
// merged).
QList<QList<const AuditLog*>> groupAuditLogs(const std::vector<AuditLog>& entries);

}  // namespace zunaro
