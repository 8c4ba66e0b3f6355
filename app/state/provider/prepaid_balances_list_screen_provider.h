#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

#include "models/client.h"
#include "provider/record_list_provider.h"
#include "provider/search_debounce.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// The clients holding a prepaid balance, page by page (45 a page), with the
// count of such clients and the sum of their balances, searched by name
// 500 ms after the last change (at once when emptied). A tap opens the
// client's prepaid profile; when it closes, page 1 is read again.
class PrepaidBalancesListScreenProvider : public RecordListProvider<Client> {
 public:
  // Starts loading page 1. `timer`: the search's wait (tests inject one).
  PrepaidBalancesListScreenProvider(Api* api, Feedback* feedback,
                                    std::unique_ptr<DebounceTimer> timer = {},
                                    QObject* parent = nullptr);

  QList<Client> items() const { return rows(); }
  const QString& searchText() const { return search_; }
  qint64 totalsCount() const { return totalsCount_; }
  double totalsBalance() const { return totalsBalance_; }

  Json listBody(int page) const;

  [[nodiscard]] QCoro::Task<bool> loadBalances();
  void onSearchChanged(const QString& text);
  [[nodiscard]] QCoro::Task<bool> refresh();
  // The error page's retry: the page the paging names.
  void reload() override;
  [[nodiscard]] QCoro::Task<void> openPrepaidProfile(Client client);

  void dispose() override;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Client>>> fetchPage(int page);
  // `totals` of a successful reply; anything but a map keeps both values.
  void pageApplied(bool replace) override;

  Api* api_{};
  QString search_;
  qint64 totalsCount_{0};
  double totalsBalance_{0};
  // The totals of the reply being applied (the loader hands over only rows).
  Json arrivingTotals_;
  SearchDebounce debounce_;
};

}  // namespace zunaro
