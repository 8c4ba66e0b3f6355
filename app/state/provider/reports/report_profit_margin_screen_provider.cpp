/*
 * Loads the profit margin figures in one reply and keeps them as a plain struct that reads as
 * zeros when there is nothing to show. A search zeroes the figures, raises the loading flag,
 * checks the period and only then sends the filter through the shared one-shot cycle. That cycle
 * calls back into apply(), which replaces the figures and tells the listeners. A failed call never
 * reaches apply(), so the zeros from the start of the search stay.
 */
#include "provider/reports/report_profit_margin_screen_provider.h"

#include "feedback/feedback.h"
#include "models/record_fields.h"
#include "provider/auth_provider.h"
#include "provider/reports/report_reply_reader.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// A `totals` that is not a map, such as the null replyDataMember() returns for a missing key,
// gives the default figures: six zeros and a false flag.
ProfitMarginFigures ProfitMarginFigures::fromMap(const Json& totals) {
  ProfitMarginFigures figures;
  if (!totals.is_object()) return figures;
  auto money = [&totals](std::string_view key) { return record_fields::amountAt(totals, key); };
  figures.grossValue = money("gross_value");
  figures.profit = money("profit");
  figures.costs = money("costs");
  figures.taxes = money("taxes");
  figures.service = money("service");
  figures.discount = money("discount");
  figures.hasPendingOnlineFees =
      Convert::toBool(Convert::valueAt(totals, "has_pending_online_fees"));
  return figures;
}

ReportProfitMarginScreenProvider::ReportProfitMarginScreenProvider(Api& api, Feedback* feedback,
                                                                   AuthProvider* auth,
                                                                   QObject* parent)
    : OneShotReportProvider(api, feedback, policyOf(), &ReportService::profitMargin, parent),
      auth_(auth) {
  // This is only the starting filter; setStatusEnum() can replace it before a search.
  filters().status = OrderStatusEnum::closed;
}

ReportPolicy ReportProfitMarginScreenProvider::policyOf() {
  return {.perPage = ReportPolicy::kNoPaging,
          .periodMessage = ReportPolicy::PeriodMessage::Translated};
}

QString ReportProfitMarginScreenProvider::serviceTitle() const {
  AuthProvider* auth = auth_.data();
  // The session is held through a QPointer, so it reads as null here once the AuthProvider is
  // destroyed.
  if (auth == nullptr || !auth->isSignedIn()) return {};
  return auth->user().company.configuration.servicePercentageDescription.value_or(QString());
}

QCoro::Task<bool> ReportProfitMarginScreenProvider::getReportAndWait() {
  if (isDisposed()) co_return false;
  // Zeroed before the period check: a refused search shows no old figures.
  figures_ = ProfitMarginFigures{};
  if (!validatePeriodWhileLoading()) co_return false;
  QCoro::Task<bool> sent = runReport(Json(searchBody()));
  co_return co_await std::move(sent);
}

// Runs only for a success envelope, but that envelope may still lack totals, in which case the
// figures become zeros again.
void ReportProfitMarginScreenProvider::apply(const Json& reply) {
  figures_ = ProfitMarginFigures::fromMap(replyDataMember(reply, "totals"));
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
