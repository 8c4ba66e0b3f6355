/*
 * Loads the payments of each method, keeps them with their total and ring sections, and prepares
 * the printout. apply computes everything in locals, then replaces the members and notifies;
 * clearResult resets the same members and the touched section. printBuilder copies the figures on
 * screen into a callable, so a later search does not alter a document already being prepared.
 */
#include "provider/reports/report_payment_per_method_screen_provider.h"

#include <QVariantMap>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "provider/reports/report_reply_reader.h"
#include "translations/translations.h"
#include "utils/reports_to_print.h"

namespace zunaro {

namespace {

// A free coroutine: the printout maker and every argument live in its frame.
QCoro::Task<QByteArray> buildPaymentsPrintout(ReportsToPrint reports, QString companyName,
                                              ReportPrintouts::Rows rows, Printer printer,
                                              qint64 count, QString userName, double total) {
  QCoro::Task<QByteArray> built =
      reports.generatePaymentPerMethodReport(std::move(companyName), std::move(rows),
                                             std::move(printer), count, std::move(userName), total);
  co_return co_await std::move(built);
}

}  // namespace

ReportPaymentPerMethodScreenProvider::ReportPaymentPerMethodScreenProvider(
    Api& api, Feedback* feedback, AuthProvider* auth, ReportChartPalette palette, QObject* parent)
    : OneShotReportProvider(api, feedback, policyOf(), &ReportService::paymentsPerMethod, parent),
      auth_(auth),
      palette_(std::move(palette)) {
  // The methods' colours are drawn around this report's own colour.
  palette_.base = nullptr;
}

ReportPolicy ReportPaymentPerMethodScreenProvider::policyOf() {
  // Only the page size differs from the default policy: a large page, as the methods are fetched
  // in one request.
  return {.perPage = 1000};
}

void ReportPaymentPerMethodScreenProvider::setTouchedIndex(int index) {
  // Pointer moves within one section repeat the same index; returning early spares listeners a
  // notification for each.
  if (index == touchedIndex_) return;
  touchedIndex_ = index;
  notifyListeners();
}

JsonObject ReportPaymentPerMethodScreenProvider::searchBody() const {
  // The date switch becomes a word: on sends "order", off sends "payments".
  return searchBodyWith(
      {{"only_closed", onlyClosed_}, {"date_param", considerOrderDate_ ? "order" : "payments"}});
}

void ReportPaymentPerMethodScreenProvider::clearResult() {
  items_.clear();
  sections_.clear();
  total_ = 0;
  // The index points into the sections just cleared, so it goes back to -1, meaning none.
  touchedIndex_ = -1;
  ++itemsGeneration_;
}

void ReportPaymentPerMethodScreenProvider::apply(const Json& reply) {
  // The methods are under data.data; anything else is an answer without
  // methods.
  const Json* data = replyDataMap(reply);
  // `list` stays null when the reply has no data map or that map has no inner "data". The default
  // answer is then applied, replacing the methods of the previous search.
  const Json* list = data ? data->as_object().if_contains("data") : nullptr;
  ReportChartData::PaymentsAnswer answer;
  if (list && list->is_array()) {
    answer = ReportChartData::paymentsAnswer(
        *list, palette_.coloursFor(ReportChartData::categoriesOf<ReportPaymentsPerMethod>(*list),
                                   ReportChartData::kPaymentMethods, baseColour()));
  }
  // Built while answer.items is still filled; after the move below there would be nothing to draw.
  std::vector<ReportChartData::PieSection> sections =
      ReportChartData::pieData(answer.items, answer.total);
  items_ = std::move(answer.items);
  total_ = answer.total;
  sections_ = std::move(sections);
  ++itemsGeneration_;
  markSearched();
  notifyListeners();
}

// Copies the methods into plain maps in list order, which detaches the printout from items_.
ReportPrintouts::Rows ReportPaymentPerMethodScreenProvider::printRows() const {
  ReportPrintouts::Rows rows;
  rows.reserve(static_cast<qsizetype>(items_.size()));
  for (const ReportPaymentsPerMethod& item : items_) {
    rows << QVariantMap{{QStringLiteral("name"), item.name},
                        {QStringLiteral("value"), item.totalValue},
                        {QStringLiteral("count"), item.totalPayments},
                        {QStringLiteral("percentage"), item.percentage}};
  }
  return rows;
}

// Adds up payments, not methods: two methods with 3 and 5 payments give 8.
qint64 ReportPaymentPerMethodScreenProvider::paymentCount() const {
  qint64 count = 0;
  for (const ReportPaymentsPerMethod& item : items_) count += item.totalPayments;
  return count;
}

std::optional<PrintBuilder> ReportPaymentPerMethodScreenProvider::printBuilder() {
  // The session is held weakly, so this is null when none was given or when it has since been
  // destroyed.
  AuthProvider* auth = auth_.data();
  if (auth == nullptr || !auth->isSignedIn()) {
    // Without a feedback object the refusal is silent, but the result is still nothing.
    if (Feedback* out = feedback()) {
      out->toast(Translations::tr(QStringLiteral("erro_nao_foi_possivel_carregar")),
                 ToastOverlayTypeEnum::error);
    }
    return std::nullopt;
  }
  // A total of 0 or less, or no methods, also gives nothing, and this branch shows no toast.
  if (!canPrint()) return std::nullopt;
  const ReportsToPrint reports(auth, feedback());
  // The captures are values taken now: the builder touches neither this provider nor its lists
  // when a printer is picked later.
  PrintBuilder builder = [reports, companyName = auth->user().company.name, rows = printRows(),
                          count = paymentCount(), userName = auth->user().name,
                          total = total_](Printer printer) {
    // The lambda is no coroutine itself. A coroutine lambda reads its captures from the closure,
    // which may be destroyed while the task is suspended; by-value parameters are copied into the
    // called coroutine's frame instead.
    return buildPaymentsPrintout(reports, companyName, rows, std::move(printer), count, userName,
                                 total);
  };
  return builder;
}

}  // namespace zunaro
