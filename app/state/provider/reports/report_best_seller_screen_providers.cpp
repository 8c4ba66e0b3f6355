/*
 * Holds the table that tells the best-seller reports apart, and the printing of the products
 * report. A provider takes its row of the table through of() and keeps a reference to it. For a
 * print, preparePrint() first loads the pages still missing, then hands back a builder carrying
 * copies of the rows, totals and names; the printout itself is built once that builder is called
 * with a printer.
 */
#include "provider/reports/report_best_seller_screen_providers.h"

#include <QVariantMap>

#include <QCoroSignal>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "utils/reports_to_print.h"

namespace zunaro {

namespace {

using BestSellerKind = ReportBestSellerVariant::Kind;
using BestSellerPeople = ReportBestSellerVariant::PeopleFilter;

// A free coroutine: the printout maker and every argument live in its frame.
QCoro::Task<QByteArray> buildBestSellerPrintout(ReportsToPrint reports, QString companyName,
                                                Printer printer, ReportPrintouts::Rows rows,
                                                QString userName, double totalAmount,
                                                double totalValue) {
  QCoro::Task<QByteArray> built =
      reports.generateBestSellerReport(std::move(companyName), std::move(printer), std::move(rows),
                                       std::move(userName), totalAmount, totalValue);
  co_return co_await std::move(built);
}

}  // namespace

const std::vector<ReportBestSellerVariant>& ReportBestSellerVariant::all() {
  // Filled by position, so a new field has to be added to every row in the struct's order. The
  // four flags at the end are itemDateSwitch, prints, totalsNeedRowList and exportAlwaysShown. The
  // table is static because providers keep references into it.
  static const std::vector<ReportBestSellerVariant> table{
      {BestSellerKind::Products, "/reports/bestSelling", "produtos_mais_vendidos",
       &ReportService::bestSeller, &ReportService::bestSellerDownload, "bestSellerReport_",
       BestSellerPeople::CategoriesAndEmployees, true, true, true, false},
      {BestSellerKind::ByDate, "/reports/bestSellingDate", "produtos_mais_vendidos_por_data",
       &ReportService::bestSellerDate, &ReportService::bestSellerDateDownload,
       "bestSellerDateReport_", BestSellerPeople::Categories, false, false, true, true},
      {BestSellerKind::Additional, "/reports/bestSellingAddtional", "adicionais_mais_vendidos",
       &ReportService::bestSellerAdditional, &ReportService::bestSellerAdditionalDownload,
       "bestSellerAdditionalReport_", BestSellerPeople::Categories, false, false, false, true},
      {BestSellerKind::Option, "/reports/bestSellingOption", "opcionais_mais_vendidos",
       &ReportService::bestSellerOption, &ReportService::bestSellerOptionDownload,
       "bestSellerOptionReport_", BestSellerPeople::Employees, false, false, false, true},
      {BestSellerKind::Flavor, "/reports/bestSellingVariations", "variacoes_mais_vendidas",
       &ReportService::bestSellerFlavor, &ReportService::bestSellerFlavorDownload,
       "bestSellerVariationsReport_", BestSellerPeople::Categories, false, false, false, true},
  };
  return table;
}

const ReportBestSellerVariant& ReportBestSellerVariant::of(Kind kind) {
  for (const ReportBestSellerVariant& variant : all()) {
    if (variant.kind == kind) return variant;
  }
  // A kind without a row in the table gets the first one, the products report, so that row should
  // stay first.
  return all().front();
}

ReportBestSellerScreenProvider::ReportBestSellerScreenProvider(Api& api, Feedback* feedback,
                                                               AuthProvider* auth, QObject* parent)
    : ReportBestSellerVariantProvider(ReportBestSellerVariant::of(BestSellerKind::Products), api,
                                      feedback, parent),
      auth_(auth) {}

ReportPrintouts::Rows ReportBestSellerScreenProvider::printRows() const {
  ReportPrintouts::Rows out;
  out.reserve(rows().size());
  for (const ReportBestSeller& row : rows()) {
    // The printed value is the line's total: an amount of 3 at a value of 4.50 prints 13.50.
    out.append(QVariantMap{{QStringLiteral("name"), row.name},
                           {QStringLiteral("amount"), row.amount},
                           {QStringLiteral("value"), row.amount * row.value}});
  }
  return out;
}

QCoro::Task<std::optional<PrintBuilder>> ReportBestSellerScreenProvider::preparePrint() {
  if (isDisposed()) co_return std::nullopt;
  if (rows().isEmpty()) {
    if (Feedback* out = feedback()) {
      out->toast(Translations::tr(QStringLiteral("nada_a_ser_exibido")),
                 ToastOverlayTypeEnum::warn);
    }
    co_return std::nullopt;
  }
  QPointer<ReportBestSellerScreenProvider> self(this);
  // Taken before the first wait, so that a change of generation during the loading can be noticed
  // at the end.
  const quint64 generation = rowsGeneration();
  // A page already on its way is waited for; then every page left.
  while (isLoadingMore()) {
    // The signal tells of other changes too, so the loop tests the flag again after each one. The
    // provider may be gone by then, hence self is tested before any member is used.
    co_await qCoro(this, &NotifierDefault::changed);
    if (!self || isDisposed()) co_return std::nullopt;
  }
  // With 45 rows a page, a report of 100 rows showing only page 1 loads pages 2 and 3 here.
  while (canLoadMore()) {
    QCoro::Task<bool> loaded = loadMoreAndWait();
    const bool ok = co_await std::move(loaded);
    if (!self || isDisposed() || !ok) co_return std::nullopt;
  }
  // Rows of another search, or a load still running, would not match the report the user asked to
  // print.
  if (generation != rowsGeneration() || isLoading() || rows().isEmpty()) co_return std::nullopt;

  // Read only after the waits, since the session may have ended meanwhile; the names are then left
  // empty.
  AuthProvider* auth = auth_.data();
  const bool signedIn = auth != nullptr && auth->isSignedIn();
  const ReportsToPrint reports(auth, feedback());
  // Everything is captured by value, so a later search changes nothing in the printout. The
  // builder passes copies on and keeps its own, so it can be called more than once.
  PrintBuilder builder = [reports, companyName = signedIn ? auth->user().company.name : QString(),
                          rows = printRows(), userName = signedIn ? auth->user().name : QString(),
                          amount = totals().amount, value = totals().value](Printer printer) {
    return buildBestSellerPrintout(reports, companyName, std::move(printer), rows, userName, amount,
                                   value);
  };
  co_return builder;
}

}  // namespace zunaro
