#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

#include <QCoroTask>

#include <optional>

#include "models/category.h"
#include "models/user.h"
#include "pages/reports/report_page.h"
#include "provider/printer_selection_modal_provider.h"
#include "provider/reports/report_best_seller_screen_providers.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/reports/report_card_list_best_seller.h"
#include "widgets/users/modal_employee_select.h"

class QPainter;

namespace zunaro {

class Api;
class AppScope;
class AuthProvider;
class BottomSheetDialog;
class ButtonApp;
class EmployeeFilterWidget;
class Feedback;
class ReportPaintedList;
class SwitchApp;

// What a best-seller screen reads and opens.
struct ReportBestSellerDeps {
  Api* api{};
  Feedback* feedback{};
  // The products printout's session (company and user names).
  AuthProvider* auth{};
  ToolbarDeps toolbar{};
  OpenCategoryPicker openCategories{};
  EmployeePickerDeps employees{};
  PrinterPickerDeps printers{};

  static ReportBestSellerDeps fromScope(AppScope& scope);
};

// The one screen of the five best-seller reports, laid out by its variant
// (ReportBestSellerVariant): the period; the categories and the employees
// (products), else the open-orders switch beside the categories or the
// employees; the item-date switch (products); "buscar", "imprimir"
// (products, with rows) and "exportar"; then the table of four columns with
// its totals row. The rows are painted (ReportPaintedList).
class ReportBestSellerReportScreen : public ReportPage {
  Q_OBJECT

 public:
  const ReportBestSellerVariant& variant() const { return variant_; }
  CategoryFilterWidget* categories() const { return categories_; }
  EmployeeFilterWidget* employees() const { return employees_; }
  SwitchApp* openedOrdersSwitch() const { return opened_; }
  SwitchApp* itemDateSwitch() const { return itemDate_; }
  ButtonApp* printButton() const { return print_; }
  ButtonApp* exportButton() const { return export_; }
  QWidget* tableHeader() const { return header_; }
  ReportPaintedList* rowList() const { return list_; }
  QWidget* totalsRow() const { return totals_; }
  // The sheet of the printer picker opened last (null once it closed).
  BottomSheetDialog* printSheet() const { return printSheet_; }

  virtual int rowCount() const = 0;
  virtual QStringList rowTexts(int index) const = 0;
  virtual QStringList totalsTexts() const = 0;

  // "imprimir": the remaining pages, then the printer picker.
  void showPrintDialog();

 protected:
  ReportBestSellerReportScreen(const ReportBestSellerVariant& variant,
                               const ReportBestSellerDeps& deps, QWidget* parent);

  // Lays the screen out; the most derived screen calls it from its
  // constructor, once its holder exists and its overrides are in place.
  void build(NotifierDefault* holder);

  virtual void search() = 0;
  virtual void loadMore() = 0;
  virtual void alertDownloadReport() = 0;
  virtual bool showsExport() const = 0;
  virtual bool openedOrders() const = 0;
  virtual bool considersItemDate() const = 0;
  virtual void setOpenedOrderFilter(bool value) = 0;
  virtual void setConsiderItemDate(bool value) = 0;
  virtual void setCategories(const QList<Category>& categories) = 0;
  virtual void setEmployees(const QList<User>& employees) = 0;
  virtual void setPeriod(const QString* start, const QString* end) = 0;
  virtual quint64 rowsGeneration() const = 0;
  virtual bool hasRows() const = 0;
  virtual void paintListRow(QPainter& painter, const QRect& box, int index) const = 0;
  virtual QWidget* makeTotalsRow(QWidget* parent) const = 0;
  virtual void refreshTotalsRow() = 0;
  [[nodiscard]] virtual QCoro::Task<std::optional<PrintBuilder>> preparePrint();

  bool hasContent() const override { return hasRows(); }
  void refreshContent() override;

 private:
  QCoro::Task<void> printFlow();
  void refreshControls();

  const ReportBestSellerVariant& variant_;
  ReportBestSellerDeps deps_;
  CategoryFilterWidget* categories_{};
  EmployeeFilterWidget* employees_{};
  SwitchApp* opened_{};
  SwitchApp* itemDate_{};
  ButtonApp* print_{};
  ButtonApp* export_{};
  QWidget* header_{};
  ReportPaintedList* list_{};
  QWidget* totals_{};
  QPointer<BottomSheetDialog> printSheet_;
  QPointer<NotifierDefault> holder_;
  bool printing_{false};
};

// The screen over one holder type.
template <typename Provider>
class ReportBestSellerScreenOf : public ReportBestSellerReportScreen {
 public:
  Provider& provider() const { return *provider_; }

  int rowCount() const override { return int(provider_->rows().size()); }

 protected:
  ReportBestSellerScreenOf(Provider* provider, const ReportBestSellerDeps& deps, QWidget* parent)
      : ReportBestSellerReportScreen(provider->variant(), deps, parent), provider_(provider) {}

  void search() override { provider_->search(); }
  void loadMore() override { provider_->loadMore(); }
  void alertDownloadReport() override { provider_->alertDownloadReport(); }
  bool showsExport() const override { return provider_->showsExport(); }
  bool openedOrders() const override { return provider_->filters().onlyOpenedOrders; }
  bool considersItemDate() const override { return provider_->filters().considersItemDate; }
  void setOpenedOrderFilter(bool value) override { provider_->setOpenedOrderFilter(value); }
  void setConsiderItemDate(bool value) override { provider_->setConsiderItemDate(value); }
  void setCategories(const QList<Category>& categories) override {
    provider_->setCategories(categories);
  }
  void setEmployees(const QList<User>& employees) override { provider_->setEmployees(employees); }
  void setPeriod(const QString* start, const QString* end) override {
    if (start) provider_->filters().startDate = *start;
    if (end) provider_->filters().endDate = *end;
  }
  quint64 rowsGeneration() const override { return provider_->rowsGeneration(); }
  bool hasRows() const override { return !provider_->rows().isEmpty(); }

  Provider* provider_;
};

// The object name of the screen of a variant.
QString reportBestSellerScreenName(ReportBestSellerVariant::Kind kind);

// The rows of ReportBestSeller (products, by date, add-ons, variations).
template <typename Provider>
class ReportBestSellerRowsScreen : public ReportBestSellerScreenOf<Provider> {
 public:
  // Over the holders that need no more than the service and the feedback.
  explicit ReportBestSellerRowsScreen(AppScope& scope, QWidget* parent = nullptr)
      : ReportBestSellerRowsScreen(ReportBestSellerDeps::fromScope(scope), parent) {}
  explicit ReportBestSellerRowsScreen(const ReportBestSellerDeps& deps, QWidget* parent = nullptr)
      : ReportBestSellerRowsScreen(new Provider(*deps.api, deps.feedback), deps,
                                   reportBestSellerScreenName(Provider::kKind), parent) {}

  QStringList rowTexts(int index) const override {
    return ReportCardListBestSeller::textsFor(this->provider_->rows().at(index), true);
  }
  QStringList totalsTexts() const override {
    return ReportCardListBestSeller::textsFor(this->provider_->totals(), false);
  }

 protected:
  // Named `name` and laid out at once: nothing build() calls is overridden
  // further down.
  ReportBestSellerRowsScreen(Provider* provider, const ReportBestSellerDeps& deps,
                             const QString& name, QWidget* parent)
      : ReportBestSellerScreenOf<Provider>(provider, deps, parent) {
    this->setObjectName(name);
    this->build(provider);
  }

  void paintListRow(QPainter& painter, const QRect& box, int index) const override {
    ReportCardListBestSeller::paintRow(painter, box, rowTexts(index), true);
  }
  QWidget* makeTotalsRow(QWidget* parent) const override {
    return new ReportCardListBestSeller(this->provider_->totals(), false, parent);
  }
  void refreshTotalsRow() override {
    static_cast<ReportCardListBestSeller*>(this->totalsRow())->setRow(this->provider_->totals());
  }
};

class ReportBestSellerScreen : public ReportBestSellerRowsScreen<ReportBestSellerScreenProvider> {
 public:
  explicit ReportBestSellerScreen(AppScope& scope, QWidget* parent = nullptr);
  explicit ReportBestSellerScreen(const ReportBestSellerDeps& deps, QWidget* parent = nullptr);

 protected:
  QCoro::Task<std::optional<PrintBuilder>> preparePrint() override;
};

using ReportBestSellerDateScreen = ReportBestSellerRowsScreen<ReportBestSellerDateScreenProvider>;
using ReportBestSellerAdditionalScreen =
    ReportBestSellerRowsScreen<ReportBestSellerAdditionalScreenProvider>;
using ReportBestSellerFlavorScreen =
    ReportBestSellerRowsScreen<ReportBestSellerFlavorScreenProvider>;

class ReportBestSellerOptionScreen
    : public ReportBestSellerScreenOf<ReportBestSellerOptionScreenProvider> {
 public:
  explicit ReportBestSellerOptionScreen(AppScope& scope, QWidget* parent = nullptr);
  explicit ReportBestSellerOptionScreen(const ReportBestSellerDeps& deps,
                                        QWidget* parent = nullptr);

  QStringList rowTexts(int index) const override;
  QStringList totalsTexts() const override;

 protected:
  void paintListRow(QPainter& painter, const QRect& box, int index) const override;
  QWidget* makeTotalsRow(QWidget* parent) const override;
  void refreshTotalsRow() override;
};

}  // namespace zunaro
