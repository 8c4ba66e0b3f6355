#pragma once

#include <QList>
#include <QPointer>

#include <QCoroTask>

#include <optional>
#include <vector>

#include "models/category.h"
#include "models/report_best_seller.h"
#include "models/user.h"
#include "provider/printer_selection_modal_provider.h"
#include "provider/reports/paged_report_provider.h"
#include "provider/reports/report_export.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/print/report_printouts.h"

namespace zunaro {

class AuthProvider;

// What tells the five best-seller reports apart. Everything else (period,
// paging, body, export, failures) is the one implementation below.
struct ReportBestSellerVariant {
  enum class Kind { Products, ByDate, Additional, Option, Flavor };
  enum class PeopleFilter { Categories, Employees, CategoriesAndEmployees };

  Kind kind;
  const char* route;
  const char* titleKey;
  ReportCall page;
  ReportCall download;
  const char* exportPrefix;
  PeopleFilter filter;
  // The item-date switch and the printout: the products report only.
  bool itemDateSwitch;
  bool prints;
  // The products and by-date reports take `extras` only beside a row list;
  // the others whenever it is a map.
  bool totalsNeedRowList;
  // "exportar" shows before any search (the four variants), or only with
  // rows (the products report).
  bool exportAlwaysShown;

  static const std::vector<ReportBestSellerVariant>& all();
  static const ReportBestSellerVariant& of(Kind kind);
};

// One best-seller report: the rows of `Row` page by page and the totals
// row from `data`.`extras`, which every search puts back to zeros named
// tr("total"). The switches and the filter fields only write the filters;
// the next pages reuse the search's body. The export asks for page 1.
template <typename Row>
class ReportBestSellerVariantProvider : public PagedReportProvider<Row> {
 public:
  ReportBestSellerVariantProvider(const ReportBestSellerVariant& variant, Api& api,
                                  Feedback* feedback, QObject* parent = nullptr)
      : PagedReportProvider<Row>(api, feedback, policyOf(), variant.page, parent),
        variant_(variant),
        export_(*this, api, feedback, QString::fromLatin1(variant.exportPrefix), variant.download) {
  }

  static ReportPolicy policyOf() {
    ReportPolicy policy;
    policy.perPage = 45;
    policy.periodMessage = ReportPolicy::PeriodMessage::Literal;
    policy.totals = ReportPolicy::TotalsSource::DataExtras;
    policy.laterPage = ReportPolicy::LaterPageFailure::Alert;
    return policy;
  }

  const ReportBestSellerVariant& variant() const { return variant_; }
  ReportExport& reportExport() { return export_; }

  void setOpenedOrderFilter(bool value) {
    this->setAndNotify(this->filters().onlyOpenedOrders, value);
  }
  void setConsiderItemDate(bool value) {
    this->setAndNotify(this->filters().considersItemDate, value);
  }

  // "exportar": the period check, then the confirmation and the download
  // of page 1 with the filters as they stand.
  void alertDownloadReport() {
    if (this->isDisposed() || !this->validatePeriod()) return;
    fireAndForget(export_.alertDownloadReport(Json(this->searchBody())));
  }
  // The export without its confirmation (tests and the benchmark).
  [[nodiscard]] QCoro::Task<void> downloadReport() {
    if (this->isDisposed() || !this->validatePeriod()) co_return;
    QCoro::Task<void> done = export_.downloadReport(Json(this->searchBody()));
    co_await std::move(done);
  }
  bool showsExport() const { return variant_.exportAlwaysShown || !this->rows().isEmpty(); }

 protected:
  Row freshTotals() const override { return totalsNamedTotal(); }
  bool totalsNeedRowList() const override { return variant_.totalsNeedRowList; }

 private:
  static Row totalsNamedTotal() {
    Row row;
    row.name = Translations::tr(QStringLiteral("total"));
    return row;
  }

  const ReportBestSellerVariant& variant_;
  ReportExport export_;
};

class ReportBestSellerScreenProvider : public ReportBestSellerVariantProvider<ReportBestSeller> {
 public:
  // `auth`: the session the printout names (none: empty names).
  ReportBestSellerScreenProvider(Api& api, Feedback* feedback, AuthProvider* auth = nullptr,
                                 QObject* parent = nullptr);

  // The rows as printed: each with its amount × unit value as `value`.
  ReportPrintouts::Rows printRows() const;
  // "imprimir": without rows the warning tr("nada_a_ser_exibido") and
  // nothing; otherwise the pages not loaded yet are loaded first, so the
  // printout's lines add up to its totals. A page that fails (its alert
  // shown), or a new search meanwhile, prints nothing.
  [[nodiscard]] QCoro::Task<std::optional<PrintBuilder>> preparePrint();

 private:
  QPointer<AuthProvider> auth_;
};

// The holder of a variant that needs no more than the service and the
// feedback.
template <typename Row, ReportBestSellerVariant::Kind Kind>
class ReportBestSellerKindProvider : public ReportBestSellerVariantProvider<Row> {
 public:
  static constexpr ReportBestSellerVariant::Kind kKind = Kind;

  ReportBestSellerKindProvider(Api& api, Feedback* feedback, QObject* parent = nullptr)
      : ReportBestSellerVariantProvider<Row>(ReportBestSellerVariant::of(Kind), api, feedback,
                                             parent) {}
};

using ReportBestSellerDateScreenProvider =
    ReportBestSellerKindProvider<ReportBestSeller, ReportBestSellerVariant::Kind::ByDate>;
using ReportBestSellerAdditionalScreenProvider =
    ReportBestSellerKindProvider<ReportBestSeller, ReportBestSellerVariant::Kind::Additional>;
using ReportBestSellerOptionScreenProvider =
    ReportBestSellerKindProvider<ReportBestSellerOption, ReportBestSellerVariant::Kind::Option>;
using ReportBestSellerFlavorScreenProvider =
    ReportBestSellerKindProvider<ReportBestSeller, ReportBestSellerVariant::Kind::Flavor>;

}  // namespace zunaro
