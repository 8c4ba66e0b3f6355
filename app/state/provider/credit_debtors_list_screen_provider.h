#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>

#include "models/client.h"
#include "provider/notifier_default.h"
#include "provider/paged_list_loader.h"
#include "provider/search_debounce.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// The clients who owe on credit, page by page (45 a page), searched by name
// 500 ms after the last change (at once when emptied). A tap opens the
// client's credit profile; the list is not read again when it closes.
class CreditDebtorsListScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Starts loading page 1. `timer`: the search's wait (tests inject one).
  CreditDebtorsListScreenProvider(Api* api, Feedback* feedback,
                                  std::unique_ptr<DebounceTimer> timer = {},
                                  QObject* parent = nullptr);

  const QList<Client>& items() const { return items_; }
  const QString& searchText() const { return search_; }

  // `page`, `per_page` 45 and, when the trimmed search is not empty, `name`.
  Json listBody(int page) const;

  [[nodiscard]] QCoro::Task<bool> loadDebtors();
  void onSearchChanged(const QString& text);
  // Pull to refresh: page 1 again.
  [[nodiscard]] QCoro::Task<bool> refresh();
  void loadMore() { loader_.loadMore(); }
  void openCreditProfile(const Client& client);
  void addItems(QList<Client> clients);

  void dispose() override;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Client>>> fetchPage(int page);

  Api* api_{};
  QString search_;
  QList<Client> items_;
  PagedListLoader<Client> loader_;
  SearchDebounce debounce_;
};

}  // namespace zunaro
