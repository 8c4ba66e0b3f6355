#pragma once

#include <QList>

#include <QCoroTask>

#include <optional>

#include "models/client.h"
#include "models/client_prepaid_statement.h"
#include "provider/record_list_provider.h"

namespace zunaro {

class Api;
class Feedback;

// Opens the order behind `movement` read-only; a movement without one opens
// nothing.
void openPrepaidMovementOrder(Feedback* feedback, const ClientPrepaidMovement& movement);

// Every movement of one client's prepaid balance, page by page (45 a
// page), under the balance each page brings; every balance read is written
// into the client it holds. `movements` may come as a page object or as a
// plain list, which is the whole statement (no further page).
class ClientPrepaidStatementScreenProvider : public RecordListProvider<ClientPrepaidMovement> {
 public:
  // Starts loading page 1.
  ClientPrepaidStatementScreenProvider(Api* api, Feedback* feedback, Client client,
                                       QObject* parent = nullptr);

  const Client& client() const { return client_; }
  double balance() const { return balance_; }
  QList<ClientPrepaidMovement> movements() const { return rows(); }

  [[nodiscard]] QCoro::Task<bool> loadStatement();
  // Page 1 again (the retry and pull to refresh).
  [[nodiscard]] QCoro::Task<bool> refresh();
  void openOrder(const ClientPrepaidMovement& movement);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<ClientPrepaidMovement>>> fetchPage(int page);
  void pageApplied(bool replace) override;

  Api* api_{};
  Client client_;
  double balance_{0};
  // The balance of the reply being applied (the loader hands over rows).
  std::optional<double> arrivingBalance_;
};

}  // namespace zunaro
