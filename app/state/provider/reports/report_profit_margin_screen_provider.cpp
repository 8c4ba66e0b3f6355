#include "provider/reports/report_profit_margin_screen_provider.h"

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

namespace {

Json profitMarginField(const JsonObject& totals, const char* key) {
  if (const Json* value = totals.if_contains(key)) return *value;
  return nullptr;
}

}  // namespace

ProfitMarginFigures ProfitMarginFigures::fromMap(const Json& totals) {
  ProfitMarginFigures figures;
  const JsonObject* map = totals.if_object();
  if (map == nullptr) return figures;
  auto money = [map](const char* key) {
    return Convert::toDoubleOrZero(profitMarginField(*map, key));
  };
  figures.grossValue = money("gross_value");
  figures.profit = money("profit");
  figures.costs = money("costs");
  figures.taxes = money("taxes");
  figures.service = money("service");
  figures.discount = money("discount");
  figures.hasPendingOnlineFees =
      Convert::toBool(profitMarginField(*map, "has_pending_online_fees"));
  return figures;
}

ReportProfitMarginScreenProvider::ReportProfitMarginScreenProvider(Api& api, Feedback* feedback,
                                                                   AuthProvider* auth,
                                                                   QObject* parent)
    : ReportProvider(api, feedback, policyOf(), parent), auth_(auth) {
  filters().status = OrderStatusEnum::closed;
}

ReportPolicy ReportProfitMarginScreenProvider::policyOf() {
  ReportPolicy policy;
  policy.perPage = ReportPolicy::kNoPaging;
  policy.periodMessage = ReportPolicy::PeriodMessage::Translated;
  return policy;
}

QString ReportProfitMarginScreenProvider::serviceTitle() const {
  AuthProvider* auth = auth_.data();
  if (auth == nullptr || !auth->isSignedIn()) return {};
  return auth->user().company.configuration.servicePercentageDescription.value_or(QString());
}

void ReportProfitMarginScreenProvider::setStatusEnum(std::optional<OrderStatusEnum> status) {
  filters().status = status;
  notifyListeners();
}

void ReportProfitMarginScreenProvider::setPaymentMethods(std::vector<PaymentMethod> methods) {
  filters().paymentMethods = std::move(methods);
}

void ReportProfitMarginScreenProvider::setCategories(std::vector<Category> categories) {
  filters().categories = std::move(categories);
}

void ReportProfitMarginScreenProvider::getReport() {
  fireAndForget(getReportAndWait());
}

QCoro::Task<bool> ReportProfitMarginScreenProvider::getReportAndWait() {
  if (isDisposed()) co_return false;
  // Zeroed before the period check: a refused search shows no old figures.
  figures_ = ProfitMarginFigures{};
  setIsLoading(true);
  if (!validatePeriod()) {
    setIsLoading(false);
    co_return false;
  }
  QCoro::Task<bool> sent = runOnce(&ReportService::profitMargin, Json(searchBody()),
                                   [this](const Json& reply) { apply(reply); });
  const bool applied = co_await std::move(sent);
  co_return applied;
}

void ReportProfitMarginScreenProvider::apply(const Json& reply) {
  Json totals;
  if (const JsonObject* envelope = reply.if_object()) {
    if (const Json* data = envelope->if_contains("data"); data && data->is_object()) {
      if (const Json* map = data->as_object().if_contains("totals")) totals = *map;
    }
  }
  figures_ = ProfitMarginFigures::fromMap(totals);
  notifyListeners();
}

void ReportProfitMarginScreenProvider::alertHelp() {
  Feedback* out = feedback();
  if (out == nullptr || isDisposed()) return;
  try {
    AlertOptions options;
    options.title = Translations::tr(QStringLiteral("formula_de_calculo"));
    options.textAlign = Qt::AlignLeft;
    options.ownText = true;
    fireAndForget(out->alert(Translations::tr(QStringLiteral("explicacao_formula_lucro")),
                             std::move(options)));
  } catch (const std::exception& error) {
    errorToast(QString::fromUtf8(error.what()));
  }
}

}  // namespace zunaro
