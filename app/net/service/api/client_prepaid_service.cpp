/*
 * Lists the clients with a prepaid balance, reads a client's statement and posts top-ups and
 * debits. The list has its own decoder because its page sits one level deeper, under clients, with
 * the totals beside it; the other calls hand over the reply's data.
 */
#include "service/api/client_prepaid_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"
#include "utils/convert.h"

namespace zunaro {
namespace {

// Runs as the decoder getPrepaidBalances gives to replyWith. Missing or misshapen parts leave
// their default values in the page instead of turning the reply into an error.
ApiReply<PrepaidBalancesPage> decodeBalances(const ApiResult& result) {
  return decodeReply<PrepaidBalancesPage>(result, [](const Json& body) -> PrepaidBalancesPage {
    PrepaidBalancesPage page;
    const Json& data = detail::dataOf(body);
    // Without a data map there is nothing to look up, so the result is a page with no rows.
    if (!data.is_object()) return page;
    const Json& clients = Convert::valueAt(data, "clients");
    if (clients.is_object()) {
      record::readListInto(page.clients.rows, Convert::valueAt(clients, "data"));
      // The whole clients object is kept as the paging, its rows included.
      page.clients.pagination = clients;
    }
    // Read outside the check above, so the totals survive even when clients is not a map.
    page.totals = Convert::valueAt(data, "totals");
    return page;
  });
}

}  // namespace

QCoro::Task<ApiReply<PrepaidBalancesPage>> ClientPrepaidService::getPrepaidBalances(
    Api& api, Json body, ApiCallOptions options) {
  return replyWith(
      api.post(QStringLiteral("clients/prepaid-balances"), std::move(body), std::move(options)),
      decodeBalances);
}

QCoro::Task<ApiReply<Json>> ClientPrepaidService::getStatement(Api& api, QString uuid, int page,
                                                               int perPage,
                                                               ApiCallOptions options) {
  // These are appended to whatever query the caller's options hold: page 2 with 45 rows adds
  // page=2 and per_page=45. A caller should not put the same keys in options, since adding an item
  // does not replace an earlier one.
  options.query.addQueryItem(QStringLiteral("page"), QString::number(page));
  options.query.addQueryItem(QStringLiteral("per_page"), QString::number(perPage));
  QCoro::Task<ApiResult> sent = api.get(
      QStringLiteral("clients/") + uuid + QStringLiteral("/prepaid/statement"), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> ClientPrepaidService::deposit(Api& api, Json body, QString uuid,
                                                          ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("clients/") + uuid + QStringLiteral("/prepaid/deposit"),
                            std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> ClientPrepaidService::debit(Api& api, Json body, QString uuid,
                                                        ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("clients/") + uuid + QStringLiteral("/prepaid/debit"),
                            std::move(body), std::move(options)));
}

}  // namespace zunaro
