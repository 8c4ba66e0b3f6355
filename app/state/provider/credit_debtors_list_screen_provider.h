#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

#include "models/client.h"
#include "provider/client_name_search_list.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// The clients who owe on credit. A tap opens the client's credit profile;
// the list is not read again when it closes.
class CreditDebtorsListScreenProvider : public ClientNameSearchList {
 public:
  // Starts loading page 1. `timer`: the search's wait (tests inject one).
  CreditDebtorsListScreenProvider(Api* api, Feedback* feedback,
                                  std::unique_ptr<DebounceTimer> timer = {},
                                  QObject* parent = nullptr);

  void openCreditProfile(const Client& client);

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Client>>> fetchPage(int page);
};

}  // namespace zunaro
