#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

#include "models/client.h"
#include "provider/client_name_search_list.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// The clients holding a prepaid balance, with the count of such clients and
// the sum of their balances. A tap opens the client's prepaid profile; when
// it closes, page 1 is read again.
class PrepaidBalancesListScreenProvider : public ClientNameSearchList {
 public:
  // Starts loading page 1. `timer`: the search's wait (tests inject one).
  PrepaidBalancesListScreenProvider(Api* api, Feedback* feedback,
                                    std::unique_ptr<DebounceTimer> timer = {},
                                    QObject* parent = nullptr);

  qint64 totalsCount() const { return totalsCount_; }
  double totalsBalance() const { return totalsBalance_; }

  [[nodiscard]] QCoro::Task<void> openPrepaidProfile(Client client);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Client>>> fetchPage(int page);
  // `totals` of a successful reply; anything but a map keeps both values.
  void pageApplied(bool replace) override;

  qint64 totalsCount_{0};
  double totalsBalance_{0};
  // The totals of the reply being applied (the loader hands over only rows).
  Json arrivingTotals_;
};

}  // namespace zunaro
