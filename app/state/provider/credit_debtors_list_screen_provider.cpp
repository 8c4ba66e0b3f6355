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
    : RecordListProvider<Client>(
          feedback, [this](int page) { return fetchPage(page); }, {},
          PagedListRules::alertListOnLaterPage(feedback, true), parent),
      api_(api),
      debounce_(
          500, [this] { loader().reload(); }, std::move(timer)) {
  fireAndForget(loadDebtors());
}

void CreditDebtorsListScreenProvider::dispose() {
  debounce_.dispose();
  RecordListProvider<Client>::dispose();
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
  return loader().load();
}

QCoro::Task<bool> CreditDebtorsListScreenProvider::refresh() {
  return loadFirstPage();
}

void CreditDebtorsListScreenProvider::reload() {
  fireAndForget(loadDebtors());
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

}  // namespace zunaro
