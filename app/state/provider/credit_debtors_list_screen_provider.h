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

// The clients who owe on credit, page by page (45 a page), searched by name
// 500 ms after the last change (at once when emptied). A tap opens the
// client's credit profile; the list is not read again when it closes.
class CreditDebtorsListScreenProvider : public RecordListProvider<Client> {
 public:
  // Starts loading page 1. `timer`: the search's wait (tests inject one).
  CreditDebtorsListScreenProvider(Api* api, Feedback* feedback,
                                  std::unique_ptr<DebounceTimer> timer = {},
                                  QObject* parent = nullptr);

  QList<Client> items() const { return rows(); }
  const QString& searchText() const { return search_; }

  // `page`, `per_page` 45 and, when the trimmed search is not empty, `name`.
  Json listBody(int page) const;

  [[nodiscard]] QCoro::Task<bool> loadDebtors();
  void onSearchChanged(const QString& text);
  // Pull to refresh: page 1 again.
  [[nodiscard]] QCoro::Task<bool> refresh();
  // The error page's retry: the page the paging names.
  void reload() override;
  void openCreditProfile(const Client& client);

  void dispose() override;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Client>>> fetchPage(int page);

  Api* api_{};
  QString search_;
  SearchDebounce debounce_;
};

}  // namespace zunaro
