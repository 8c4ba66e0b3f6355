/*
 * Reads one client's prepaid statement and, separately, walks the company's payment methods; the
 * constructor starts both as independent coroutines on the same object. Each of them holds a
 * QPointer to the provider and tests it after a wait, since the provider may be gone by then. The
 * deposit, debit and statement openers hand the held client to a route, wait for that route to
 * finish and load the statement again, so the balance follows what happened there. Loads are
 * numbered, and a reply whose number is no longer the current one is dropped.
 */
#include "provider/client_prepaid_profile_screen_provider.h"

#include <QPointer>
#include <QVariantMap>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/refusal_alert.h"
#include "provider/client_prepaid_statement_screen_provider.h"
#include "service/api/client_prepaid_service.h"
#include "service/api/payment_method_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

// The methods are read 100 a page until a prepaid one shows or the last
// page is read; a company with more pages than this is not believed.
constexpr int kMethodPageLimit = 50;

}  // namespace

ClientPrepaidProfileScreenProvider::ClientPrepaidProfileScreenProvider(Api* api, Feedback* feedback,
                                                                       Client client,
                                                                       QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), client_(std::move(client)) {
  // The balance the given client carries is shown until the first statement answers, and stays if
  // that load fails.
  balance_ = client_.prepaidBalance;
  fireAndForget(loadPrepaid());
  fireAndForget(checkPrepaidPaymentMethod());
}

QCoro::Task<void> ClientPrepaidProfileScreenProvider::loadPrepaid() {
  QPointer<ClientPrepaidProfileScreenProvider> self(this);
  // Loads can overlap: if load 2 starts while load 1 waits, reply 1 finds 1 != 2 and returns
  // without touching the balance, the movements or the loading flag, which load 2 will clear.
  const quint64 generation = ++loadGeneration_;
  {
    // Signals are blocked while both flags change, so listeners hear of them together through the
    // one notifyListeners below.
    const QSignalBlocker quiet(this);
    setIsLoading(true);
    setHasError(false);
  }
  notifyListeners();
  try {
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent =
        ClientPrepaidService::getStatement(*api_, client_.uuid, 1, 12);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed() || generation != loadGeneration_) co_return;
    // This blocker ends with the try block, so the setIsLoading(false) at the end is the first
    // call on this object whose signals get out.
    const QSignalBlocker quiet(this);
    if (reply.ok() && reply.value().is_object()) {
      ClientPrepaidStatement statement = ClientPrepaidStatement::fromMap(reply.value());
      balance_ = statement.balance;
      client_.prepaidBalance = statement.balance;
      movements_ = std::move(statement.movements);
    } else if (reply.ok()) {
      // A success whose body is not an object, such as null or a list, counts as an error without
      // an alert; the balance and movements read earlier stay.
      setHasError(true);
    } else {
      setHasError(true);
      if (!reply.error().handled && !reply.cancelled()) {
        alertRefusal(feedback(), reply.error().body, reply.message());
      }
    }
  } catch (const std::exception& error) {
    if (!self || generation != loadGeneration_) co_return;
    const QSignalBlocker quiet(this);
    setHasError(true);
    toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
  if (!self) co_return;
  setIsLoading(false);
}

QCoro::Task<void> ClientPrepaidProfileScreenProvider::checkPrepaidPaymentMethod() {
  QPointer<ClientPrepaidProfileScreenProvider> self(this);
  try {
    if (api_ == nullptr) co_return;
    // The walk ends at the first prepaid method: with one on page 2 of 5, two requests are made. A
    // failed reply returns with both result fields unchanged, so methodsChecked_ does not turn
    // true on half an answer.
    for (int page = 1; page <= kMethodPageLimit; ++page) {
      QCoro::Task<ApiReply<ApiPage<PaymentMethod>>> sent =
          PaymentMethodService::listPage(*api_, page, 100);
      const ApiReply<ApiPage<PaymentMethod>> reply = co_await std::move(sent);
      if (!self || isDisposed() || !reply.ok()) co_return;
      for (const PaymentMethod& method : reply.value().rows) {
        if (method.type == PaymentMethodTypeEnum::prepaidCredit) {
          hasPrepaidMethod_ = true;
          methodsChecked_ = true;
          notifyListeners();
          co_return;
        }
      }
      // A reply without pagination is taken as the last page; otherwise page 3 of 3 gives 3 >= 3
      // and ends the walk.
      const Pagination paging = Pagination::fromMap(reply.value().pagination);
      if (reply.value().pagination.is_null() || paging.currentPage >= paging.lastPage) break;
    }
    // Both fields are set before the notification, so a listener that sees the check answered also
    // sees its result.
    hasPrepaidMethod_ = false;
    methodsChecked_ = true;
    notifyListeners();
  } catch (const std::exception&) {
    // A failed check shows no warning.
  }
}

QCoro::Task<void> ClientPrepaidProfileScreenProvider::openThenReload(QString route,
                                                                     QVariantMap arguments) {
  Feedback* out = feedback();
  if (out == nullptr) co_return;
  QPointer<ClientPrepaidProfileScreenProvider> self(this);
  QCoro::Task<QVariant> opened = out->openRoute(std::move(route), std::move(arguments));
  co_await std::move(opened);
  // The wait lasts until the route's task completes, long enough for this provider to be deleted
  // or disposed meanwhile. The route's result is not looked at: the statement is read again
  // whatever came back.
  if (!self || isDisposed()) co_return;
  co_await loadPrepaid();
}

QCoro::Task<void> ClientPrepaidProfileScreenProvider::openDeposit() {
  QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(client_)}};
  co_await openThenReload(QStringLiteral("/clients/prepaid-deposit"), std::move(arguments));
}

QCoro::Task<void> ClientPrepaidProfileScreenProvider::openDebit() {
  QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(client_)},
                        {QStringLiteral("balance"), balance_}};
  co_await openThenReload(QStringLiteral("/clients/prepaid-debit"), std::move(arguments));
}

QCoro::Task<void> ClientPrepaidProfileScreenProvider::openStatement() {
  QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(client_)}};
  co_await openThenReload(QStringLiteral("/clients/prepaid-statement"), std::move(arguments));
}

// No reload follows, unlike the other openers: the shared function starts the order's route
// without handing back a task to wait for.
void ClientPrepaidProfileScreenProvider::openOrder(const ClientPrepaidMovement& movement) {
  openPrepaidMovementOrder(feedback(), movement);
}

}  // namespace zunaro
