#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <utility>

#include "models/client.h"
#include "provider/record_list_provider.h"
#include "provider/search_debounce.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class DebounceTimer;
class Feedback;

// Clients page by page (45 a page), searched by name 500 ms after the last
// change (at once when emptied): the debtors on credit and the prepaid
// balances. The holder that derives starts the first load once it is built.
class ClientNameSearchList : public RecordListProvider<Client> {
 public:
  QList<Client> items() const { return rows(); }
  const QString& searchText() const { return search_; }

  // `page`, `per_page` 45 and, when the trimmed search is not empty, `name`.
  Json listBody(int page) const {
    JsonObject body;
    body["page"] = page;
    body["per_page"] = 45;
    if (const QString name = search_.trimmed(); !name.isEmpty()) body["name"] = jsonString(name);
    return Json(std::move(body));
  }

  // The page the paging names.
  [[nodiscard]] QCoro::Task<bool> loadClients() { return loader().load(); }
  void onSearchChanged(const QString& text) {
    search_ = text;
    debounce_.textChanged(text);
  }
  // Pull to refresh: page 1 again.
  [[nodiscard]] QCoro::Task<bool> refresh() { return loadFirstPage(); }
  // The error page's retry: the page the paging names.
  void reload() override { fireAndForget(loadClients()); }

  void dispose() override {
    debounce_.dispose();
    RecordListProvider<Client>::dispose();
  }

 protected:
  // `timer`: the search's wait (tests inject one).
  ClientNameSearchList(Api* api, Feedback* feedback, Fetch fetch, PagedListRules rules,
                       std::unique_ptr<DebounceTimer> timer, QObject* parent)
      : RecordListProvider<Client>(feedback, std::move(fetch), {}, std::move(rules), parent),
        api_(api),
        debounce_(
            500, [this] { loader().reload(); }, std::move(timer)) {}

  Api* api_{};

 private:
  QString search_;
  SearchDebounce debounce_;
};

}  // namespace zunaro
