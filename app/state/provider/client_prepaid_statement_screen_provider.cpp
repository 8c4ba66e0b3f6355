/*
 * Feeds a paged list of prepaid movements by turning each statement reply into the page of rows
 * the base class's loader takes. The balance in the same reply has no place in that page, so
 * fetchPage leaves it in arrivingBalance_ and pageApplied copies it into the balance and the held
 * client. Opening a movement's order is a free function, because the prepaid profile provider uses
 * it too.
 */
#include "provider/client_prepaid_statement_screen_provider.h"

#include <QPointer>
#include <QVariantMap>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/client_prepaid_service.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
// The base is built before api_ and client_, so the fetch lambda may run only once those are set;
// that is why the first load is started in the body and not earlier.
ClientPrepaidStatementScreenProvider::ClientPrepaidStatementScreenProvider(Api* api,
                                                                           Feedback* feedback,
                                                                           Client client,
                                                                           QObject* parent)
    : RecordListProvider<ClientPrepaidMovement>(
          feedback, [this](int page) { return fetchPage(page); }, {},
          PagedListRules::alertListOnLaterPage(feedback), parent),
      api_(api),
      client_(std::move(client)) {
  balance_ = client_.prepaidBalance;
  fireAndForget(loadStatement());
}

// Until a statement has been read, the balance given at construction stays. Both copies are set
// together, so client() and balance() agree, and page 1 and later pages are treated alike.
void ClientPrepaidStatementScreenProvider::pageApplied(bool) {
  if (!arrivingBalance_) return;
  balance_ = *arrivingBalance_;
  client_.prepaidBalance = *arrivingBalance_;
}

QCoro::Task<ApiReply<ApiPage<ClientPrepaidMovement>>>
ClientPrepaidStatementScreenProvider::fetchPage(int page) {
  // Inside a coroutine this does not leave the call itself: the task keeps the exception and
  // throws it to whoever awaits it.
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  QPointer<ClientPrepaidStatementScreenProvider> self(this);
  QCoro::Task<ApiReply<Json>> sent =
      ClientPrepaidService::getStatement(*api_, client_.uuid, page, 45);
  ApiReply<Json> reply = co_await std::move(sent);
  if (!reply.ok()) co_return ApiReply<ApiPage<ClientPrepaidMovement>>::failure(reply.error());
  ApiPage<ClientPrepaidMovement> rows;
  std::optional<double> balance;
  const Json& data = reply.value();
  if (data.is_object()) {
    ClientPrepaidStatement statement = ClientPrepaidStatement::fromMap(data);
    balance = statement.balance;
    rows.rows.reserve(qsizetype(statement.movements.size()));
    for (ClientPrepaidMovement& movement : statement.movements)
      rows.rows.append(std::move(movement));
    // Only a page object carries paging; a plain list leaves it as it is.
    const Json& movements = Convert::valueAt(data, "movements");
    if (movements.is_object()) rows.pagination = movements;
  } else {
    // A success without a statement changes nothing: the loader keeps the
    // rows and the paging of a success without a row list.
    ApiError kept;
    kept.kind = ApiErrorKind::Malformed;
    kept.message = reply.message();
    // A success with null data thus reaches the loader as a Malformed failure with the body
    // {"code": 200, "data": null}.
    JsonObject envelope;
    envelope["code"] = 200;
    envelope["data"] = data;
    kept.body = Json(std::move(envelope));
    co_return ApiReply<ApiPage<ClientPrepaidMovement>>::failure(std::move(kept));
  }
  // After the wait the code works on locals up to here; this store is the one step that needs the
  // provider alive, so without it the rows are still returned.
  if (self) arrivingBalance_ = balance;
  co_return ApiReply<ApiPage<ClientPrepaidMovement>>::success(std::move(rows), reply.message());
}

QCoro::Task<bool> ClientPrepaidStatementScreenProvider::loadStatement() {
  return loader().load();
}

QCoro::Task<bool> ClientPrepaidStatementScreenProvider::refresh() {
  return loadFirstPage();
}

void ClientPrepaidStatementScreenProvider::openOrder(const ClientPrepaidMovement& movement) {
  openPrepaidMovementOrder(feedback(), movement);
}

void openPrepaidMovementOrder(Feedback* feedback, const ClientPrepaidMovement& movement) {
  // hasOrder() has to be asked first, as orderId is dereferenced right below.
  if (!movement.hasOrder() || feedback == nullptr) return;
  QVariantMap arguments{{QStringLiteral("id"), *movement.orderId},
                        {QStringLiteral("readOnly"), true}};
  // The lambda captures nothing and takes what it needs as parameters: a coroutine keeps its
  // parameters in its own frame, while captures live in the lambda object, which is gone once this
  // statement ends.
  fireAndForget([](Feedback* to, QVariantMap args) -> QCoro::Task<void> {
    QCoro::Task<QVariant> opened = to->openRoute(QStringLiteral("/order"), args);
    co_await std::move(opened);
  }(feedback, std::move(arguments)));
}

}  // namespace zunaro
