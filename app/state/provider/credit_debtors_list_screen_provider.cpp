/*
 * Lists the clients that the credit service returns as debtors, with the search and paging left to
 * the base class, and opens a client's credit profile through the feedback's routes.
 */
#include "provider/credit_debtors_list_screen_provider.h"

#include <QVariantMap>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/client_credit_service.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
CreditDebtorsListScreenProvider::CreditDebtorsListScreenProvider(
    Api* api, Feedback* feedback, std::unique_ptr<DebounceTimer> timer, QObject* parent)
    : ClientNameSearchList(
          api, feedback, [this](int page) { return fetchPage(page); },
          PagedListRules::alertListOnLaterPage(feedback, true), std::move(timer), parent) {
  fireAndForget(loadClients());
}

QCoro::Task<ApiReply<ApiPage<Client>>> CreditDebtorsListScreenProvider::fetchPage(int page) {
  // Raised at the call, since this function is not itself a coroutine.
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  return ClientCreditService::getCreditDebtors(*api_, listBody(page));
}

void CreditDebtorsListScreenProvider::openCreditProfile(const Client& client) {
  Feedback* out = feedback();
  if (out == nullptr) return;
  QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(client)}};
  // The lambda captures nothing and takes its values as parameters: those are copied into the
  // coroutine and last while the route is open, whereas captures would go with the temporary
  // lambda.
  fireAndForget([](Feedback* to, QVariantMap args) -> QCoro::Task<void> {
    QCoro::Task<QVariant> opened = to->openRoute(QStringLiteral("/clients/credit-profile"), args);
    co_await std::move(opened);
  }(out, std::move(arguments)));
}

}  // namespace zunaro
