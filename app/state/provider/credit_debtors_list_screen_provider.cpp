#include "provider/credit_debtors_list_screen_provider.h"

#include <QVariantMap>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/client_credit_service.h"
#include "utils/debounce_timer.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

PagedListRules debtorRules(Feedback* feedback) {
  // Page 1 failing shows the error page, a later page lists the reply's
  // errors and keeps the rows; the paging follows every reply; an
  // exception shows the error page on any page.
  PagedListRules rules;
  rules.laterPage = PagedListRules::LaterPage::AlertList;
  rules.pagingFromFailure = true;
  rules.exceptionErrorPage = PagedListRules::ExceptionPage::Any;
  rules.showErrorList = [feedback](const Json& body) {
    if (feedback != nullptr) fireAndForget(feedback->alertErrors(body));
  };
  return rules;
}

}  // namespace

CreditDebtorsListScreenProvider::CreditDebtorsListScreenProvider(
    Api* api, Feedback* feedback, std::unique_ptr<DebounceTimer> timer, QObject* parent)
    : NotifierDefault(feedback, parent),
      api_(api),
      loader_(
          *this, feedback, [this](int page) { return fetchPage(page); },
          [this](QList<Client> rows, bool replace) {
            if (replace) items_.clear();
            items_.append(std::move(rows));
          },
          debtorRules(feedback)),
      debounce_(
          500, [this] { loader_.reload(); }, std::move(timer)) {
  fireAndForget(loadDebtors());
}

void CreditDebtorsListScreenProvider::dispose() {
  debounce_.dispose();
  loader_.dispose();
  NotifierDefault::dispose();
}

Json CreditDebtorsListScreenProvider::listBody(int page) const {
  JsonObject body;
  body["page"] = page;
  body["per_page"] = 45;
  if (const QString name = search_.trimmed(); !name.isEmpty()) body["name"] = jsonString(name);
  return Json(std::move(body));
}

QCoro::Task<ApiReply<ApiPage<Client>>> CreditDebtorsListScreenProvider::fetchPage(int page) {
  if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
  return ClientCreditService::getCreditDebtors(*api_, listBody(page));
}

QCoro::Task<bool> CreditDebtorsListScreenProvider::loadDebtors() {
  QCoro::Task<bool> loading = loader_.load();
  const bool applied = co_await std::move(loading);
  co_return applied;
}

QCoro::Task<bool> CreditDebtorsListScreenProvider::refresh() {
  loader_.reset();
  QCoro::Task<bool> loading = loader_.load();
  const bool applied = co_await std::move(loading);
  co_return applied;
}

void CreditDebtorsListScreenProvider::onSearchChanged(const QString& text) {
  search_ = text;
  debounce_.textChanged(text);
}

void CreditDebtorsListScreenProvider::openCreditProfile(const Client& client) {
  Feedback* out = feedback();
  if (out == nullptr) return;
  QVariantMap arguments{{QStringLiteral("client"), QVariant::fromValue(client)}};
  fireAndForget([](Feedback* to, QVariantMap args) -> QCoro::Task<void> {
    QCoro::Task<QVariant> opened = to->openRoute(QStringLiteral("/clients/credit-profile"), args);
    co_await std::move(opened);
  }(out, std::move(arguments)));
}

void CreditDebtorsListScreenProvider::addItems(QList<Client> clients) {
  items_.append(std::move(clients));
  notifyListeners();
}

}  // namespace zunaro
