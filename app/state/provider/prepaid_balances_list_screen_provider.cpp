#include "provider/prepaid_balances_list_screen_provider.h"

#include <QPointer>
#include <QVariantMap>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/client_prepaid_service.h"
#include "utils/convert.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
PrepaidBalancesListScreenProvider::PrepaidBalancesListScreenProvider(
    Api* api, Feedback* feedback, std::unique_ptr<DebounceTimer> timer, QObject* parent)
    : RecordListProvider<Client>(
          feedback, [this](int page) { return fetchPage(page); }, {},
          PagedListRules::alertListOnLaterPage(feedback), parent),
      api_(api),
      debounce_(
          500, [this] { loader().reload(); }, std::move(timer)) {
  fireAndForget(loadBalances());
}

void PrepaidBalancesListScreenProvider::dispose() {
  debounce_.dispose();
  RecordListProvider<Client>::dispose();
}

Json PrepaidBalancesListScreenProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  if (const QString name = search_.trimmed(); !name.isEmpty()) body["name"] = jsonString(name);
  return Json(std::move(body));
}

QCoro::Task<ApiReply<ApiPage<Client>>> PrepaidBalancesListScreenProvider::fetchPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  QPointer<PrepaidBalancesListScreenProvider> self(this);
  QCoro::Task<ApiReply<PrepaidBalancesPage>> sent =
      ClientPrepaidService::getPrepaidBalances(*api_, listBody(page));
  ApiReply<PrepaidBalancesPage> reply = co_await std::move(sent);
  if (!reply.ok()) co_return ApiReply<ApiPage<Client>>::failure(reply.error());
  // The loader applies this reply's rows right after this returns, unless a
  // later load superseded it: the totals go with them.
  if (self) arrivingTotals_ = reply.value().totals;
  co_return ApiReply<ApiPage<Client>>::success(std::move(reply.value().clients), reply.message());
}

void PrepaidBalancesListScreenProvider::pageApplied(bool) {
  const Json& totals = arrivingTotals_;
  if (!totals.is_object()) return;
  totalsCount_ = Convert::toIntOrNull(Convert::valueAt(totals, "count")).value_or(0);
  totalsBalance_ = Convert::toDoubleOrZero(Convert::valueAt(totals, "balance"));
}

QCoro::Task<bool> PrepaidBalancesListScreenProvider::loadBalances() {
  return loader().load();
}

QCoro::Task<bool> PrepaidBalancesListScreenProvider::refresh() {
  return loadFirstPage();
}

void PrepaidBalancesListScreenProvider::reload() {
  fireAndForget(loadBalances());
}

void PrepaidBalancesListScreenProvider::onSearchChanged(const QString& text) {
  search_ = text;
  debounce_.textChanged(text);
}

QCoro::Task<void> PrepaidBalancesListScreenProvider::openPrepaidProfile(Client client) {
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<PrepaidBalancesListScreenProvider> self(this);
  QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(client)}};
  QCoro::Task<QVariant> opened =
      out->openRoute(QStringLiteral("/clients/prepaid-profile"), std::move(arguments));
  co_await std::move(opened);
  if (!self || isDisposed()) co_return;
  co_await refresh();
}
}  // namespace zunaro
