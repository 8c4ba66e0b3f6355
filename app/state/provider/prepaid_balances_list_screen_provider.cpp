/*
 * Loads pages of clients with their prepaid balances and keeps two totals beside the rows.
 * fetchPage hands the rows to the base list and parks the totals in arrivingTotals_; pageApplied
 * then copies them into the values the getters return, so these change with the rows and not when
 * a reply comes in.
 */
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
    : ClientNameSearchList(
          api, feedback, [this](int page) { return fetchPage(page); },
          PagedListRules::alertListOnLaterPage(feedback), std::move(timer), parent) {
  fireAndForget(loadClients());
}

QCoro::Task<ApiReply<ApiPage<Client>>> PrepaidBalancesListScreenProvider::fetchPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  QPointer<PrepaidBalancesListScreenProvider> self(this);
  QCoro::Task<ApiReply<PrepaidBalancesPage>> sent =
      ClientPrepaidService::getPrepaidBalances(*api_, listBody(page));
  ApiReply<PrepaidBalancesPage> reply = co_await std::move(sent);
  // A refused reply returns before the totals are touched, so its error travels on and the last
  // parked totals stay.
  if (!reply.ok()) co_return ApiReply<ApiPage<Client>>::failure(reply.error());
  // The loader applies this reply's rows right after this returns, unless a
  // later load superseded it: the totals go with them.
  if (self) arrivingTotals_ = reply.value().totals;
  co_return ApiReply<ApiPage<Client>>::success(std::move(reply.value().clients), reply.message());
}

void PrepaidBalancesListScreenProvider::pageApplied(bool) {
  const Json& totals = arrivingTotals_;
  if (!totals.is_object()) return;
  // A map without a usable count gives 0, so a partial map overwrites the earlier value instead of
  // keeping it.
  totalsCount_ = Convert::toIntOrNull(Convert::valueAt(totals, "count")).value_or(0);
  totalsBalance_ = Convert::toDoubleOrZero(Convert::valueAt(totals, "balance"));
}

QCoro::Task<void> PrepaidBalancesListScreenProvider::openPrepaidProfile(Client client) {
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<PrepaidBalancesListScreenProvider> self(this);
  QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(client)}};
  QCoro::Task<QVariant> opened =
      out->openRoute(QStringLiteral("/clients/prepaid-profile"), std::move(arguments));
  co_await std::move(opened);
  // The profile may stay open for long, and this list may be gone or disposed by the time it
  // closes.
  if (!self || isDisposed()) co_return;
  co_await refresh();
}
}  // namespace zunaro
