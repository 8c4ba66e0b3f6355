#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "provider/filter_start_end_date_provider.h"
#include "translations/translations.h"
#include "widgets/categories/category_filter_widget.h"
#include "widgets/clients/client_filter_widget.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/users/modal_employee_select.h"

class QHBoxLayout;
class QLabel;
class QPainter;
class QScrollArea;
class QVBoxLayout;

namespace zunaro {

class Api;
class ButtonApp;
class EmployeeFilterWidget;
class ErrorPage;
class Feedback;
class ListPages;
class FilterStartEndDate;
class LoadingMore;
class NotifierDefault;
class PaymentMethodFilterWidget;
class ReportPaintedList;
class ReportProvider;
class SimpleSkeleton;
struct ErrorPageOptions;

// A report screen's text by its key (an ASCII literal).
inline QString reportTr(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

// How a report screen's frame differs from the common one: a wider column,
// no filter card (a report the server dates by itself), actions at the
// right of the top bar.
struct ReportPageOptions {
  int maxWidth{1200};
  bool filterCard{true};
  // Shown at the top bar's right end; the bar takes ownership.
  QList<QWidget*> actions{};
  // Placeholder rows while loading.
  int skeletonRows{10};
  // The empty view; "nada_a_ser_exibido" without a button when none.
  std::optional<ErrorPageOptions> empty{};
  // Extra space above the empty view, under the filter card.
  int emptyGap{0};
};

// The frame of every report screen. A report screen derives from it
// through ReportPageOf<its holder>:
//
//   ReportProfitByItemScreen::ReportProfitByItemScreen(Api& api, Feedback* feedback,
//                                                      ToolbarDeps toolbar)
//       : ReportPageOf(tr("lucro_por_produto"), toolbar, new ...(api, feedback)) {
//     addPeriodFilter(periodOf(provider_), feedback);        // the period, first
//     filterLayout()->addWidget(...);                        // the other fields
//     addSearchButton([this] { provider_->search(); });      // "buscar", 150 × 50
//     contentLayout()->addWidget(...);                       // the report itself
//     bindPagedReport(provider_);   // follows and owns it; one-shot: bindReport
//   }
//   void refreshContent() override { ... rebuild from the holder ... }
//
// Rows go in a ReportPaintedList (report_painted_list.h), which paints only
// the rows in view, so a long report pages without slowing down.
//
// It gives the top bar with its back button, one column centred and at most
// 1200 wide that scrolls as a whole (its scroll bar asks for the next page,
// ScrollLoadMore), the filter card, and the result area by the holder's
// flags: the skeleton of 10 rows while loading, the error view
// ("erro_carregar_dados_tentar_novamente" with "tentar_novamente"), the
// empty view ("nada_a_ser_exibido", also before the first search), or the
// content with the loading-more row under it: the kit's list pages, taking
// the room of the page shown. The search button is busy and takes no taps
// while the holder loads.
//
// The kit's RecordListBody does not fit here: a report scrolls as one column
// with its filter card above the rows, and its rows are painted (thousands
// of them on a long period) where the record list builds a widget a row.
class ReportPage : public QWidget {
  Q_OBJECT

 public:
  enum class Shown { Skeleton, Error, Empty, Content };

  ReportPage(QString title, ToolbarDeps toolbar, QWidget* parent = nullptr);
  // With actions at the right end of the top bar (the bar takes them over).
  ReportPage(QString title, ToolbarDeps toolbar, QList<QWidget*> actions, QWidget* parent);
  ReportPage(QString title, ToolbarDeps toolbar, ReportPageOptions options,
             QWidget* parent = nullptr);
  ~ReportPage() override;

  ToolbarApp* toolbar() const { return toolbar_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The filter card's column; the search button goes last.
  QVBoxLayout* filterLayout() const { return filterLayout_; }
  QWidget* filterCard() const { return filterCard_; }
  // The report's own widgets, shown in the Content state.
  QVBoxLayout* contentLayout() const { return contentLayout_; }
  QWidget* content() const { return content_; }
  ButtonApp* searchButton() const { return search_; }
  ErrorPage* errorView() const { return error_; }
  ErrorPage* emptyView() const { return empty_; }
  // The empty view's look before the first search, when the report has one
  // (setPrompt); else null.
  ErrorPage* promptView() const { return qobject_cast<ErrorPage*>(prompt_); }
  LoadingMore* loadingMore() const { return loadingMore_; }
  Shown shown() const { return shown_; }
  // The period filter, once the report has one (addPeriodFilter).
  FilterStartEndDate* period() const { return period_; }

  // A bold column heading over a report's rows.
  static QLabel* columnHeading(const QString& text, Qt::Alignment align, QWidget* parent);
  // A heading in the row of headings: its share of the row's width, or a
  // fixed `width` when set.
  struct ColumnHeading {
    QString text;
    Qt::Alignment align{Qt::AlignLeft};
    int stretch{0};
    int width{0};
  };

 protected:
  // The period of a holder whose filters() carry startDate and endDate.
  template <class Holder>
  static FilterPeriodCallbacks periodOf(Holder* holder) {
    return {[holder](const QString& start) { holder->filters().startDate = start; },
            [holder](const QString& end) { holder->filters().endDate = end; }};
  }
  // The period filter on the filter card, filled with this month up to
  // today: the start and the end go to `callbacks` at once and after every
  // edit; neither searches. A failing edit shows on `feedback`.
  // makePeriodFilter leaves it to the report to place; addPeriodFilter puts
  // it next in the card.
  FilterStartEndDate* makePeriodFilter(FilterPeriodCallbacks callbacks, Feedback* feedback,
                                       Clock clock = {});
  FilterStartEndDate* addPeriodFilter(FilterPeriodCallbacks callbacks, Feedback* feedback,
                                      Clock clock = {});
  // The category field on the filter card (not placed): `open` shows the
  // picker over the page, the confirmed choice goes to `onPicked`.
  CategoryFilterWidget* makeCategoryFilter(OpenCategoryPicker open,
                                           std::function<void(const QList<Category>&)> onPicked,
                                           Feedback* feedback, QList<Category> chosen = {});
  // The same, bound to a report holder's categories: seeded with its
  // filter's, a confirmed choice replaces them.
  CategoryFilterWidget* makeCategoryFilter(ReportProvider* holder, OpenCategoryPicker open,
                                           Feedback* feedback);
  // The payment-method field bound to a report holder's methods (not
  // placed), seeded with its filter's; `helpText` as the widget shows it.
  PaymentMethodFilterWidget* makePaymentMethodFilter(ReportProvider* holder, Api& api,
                                                     Feedback* feedback, QString helpText = {});
  // Payment methods and categories of `holder` side by side in equal
  // halves, 10 apart, next in the card.
  struct MethodsAndCategories {
    PaymentMethodFilterWidget* methods{};
    CategoryFilterWidget* categories{};
  };
  MethodsAndCategories addMethodsAndCategories(ReportProvider* holder, Api& api, Feedback* feedback,
                                               OpenCategoryPicker open, QString methodsHelpText);
  // The client field bound to a report holder's clients (not placed),
  // seeded with its filter's; `hint` as its text, with the label
  // "clientes" above it when `labelled`.
  ClientFilterWidget* makeClientFilter(ReportProvider* holder, std::function<ClientListDeps()> deps,
                                       const QString& hint, bool labelled = false);
  // The employee field ("funcionarios") bound to a report holder's
  // employees (not placed), seeded with its filter's.
  EmployeeFilterWidget* makeEmployeeFilter(ReportProvider* holder, Feedback* feedback,
                                           EmployeePickerDeps deps);
  // `field` under its field label, 6 apart: a column for a row of fields.
  QVBoxLayout* labelledColumn(const QString& label, QWidget* field);
  // "cliente" and "funcionarios", each under its label, in equal halves
  // `spacing` apart, next in the card.
  struct ClientsAndEmployees {
    QHBoxLayout* row{};
    ClientFilterWidget* clients{};
    EmployeeFilterWidget* employees{};
  };
  ClientsAndEmployees addClientsAndEmployees(ReportProvider* holder, Feedback* feedback,
                                             std::function<ClientListDeps()> clientDeps,
                                             EmployeePickerDeps employeeDeps, int spacing);
  // The page disposes `holder` when it closes and lets it go after.
  void ownHolder(NotifierDefault* holder);
  // Shows `skeleton` while loading in place of the 10 rows (the page takes it).
  void replaceSkeleton(QWidget* skeleton);
  // The headings in one row, 12 and 8 in from its edges, next in the content.
  QWidget* addColumnHeadings(const QList<ColumnHeading>& headings);
  // The report's painted rows under a divider, next in the content;
  // `paintRow` paints the row at an index in its box.
  ReportPaintedList* addRowList(
      int rowHeight, std::function<void(QPainter& painter, const QRect& box, int index)> paintRow);
  // "buscar", centred at the end of the filter card.
  ButtonApp* addSearchButton(std::function<void()> onPressed);
  // A report action beside "buscar": its text and kit icon (none: text
  // only) on the primary colour, 50 high.
  ButtonApp* makeActionButton(const QString& text, const QString& icon, const QString& name,
                              std::function<void()> onPressed = {});
  // Shows or hides a report action and greys it out (no taps) while
  // `disabled`; its options change only when that does.
  static void showAction(ButtonApp* action, bool shown, bool disabled);
  // Moves "buscar" into a row with `actions` after it, 10 apart, last in the
  // filter card: centred, or at the row's end when not `centred`.
  QHBoxLayout* placeSearchWith(const QList<QWidget*>& actions, bool centred = true);
  // Follows the holder: its changed() refreshes the frame and the content.
  // `loadMore` is the scroll trigger of a paged report (none: one-shot).
  void bindHolder(NotifierDefault* holder, std::function<void()> retry,
                  std::function<void()> loadMore = {});
  // bindHolder and ownHolder of a one-shot report: "tentar_novamente" asks
  // the holder's getReport() again.
  template <class Holder>
  void bindReport(Holder* holder) {
    bindHolder(holder, [holder] { holder->getReport(); });
    ownHolder(holder);
  }
  // bindReport for a report with controls of its own: `controls` runs on
  // every change, before the frame, and once now, after it.
  template <class Holder, class Screen>
  void bindReport(Holder* holder, Screen* screen, void (Screen::*controls)()) {
    connect(holder, &NotifierDefault::changed, screen, controls);
    bindReport(holder);
    (screen->*controls)();
  }
  // The same for a paged report: the retry runs `search`, the scroll
  // trigger loadMore(). Such a report has content once it has a row.
  template <class Holder>
  void bindPagedReport(Holder* holder, void (Holder::*search)() = &Holder::search) {
    hasRows_ = [holder] { return !holder->rows().isEmpty(); };
    bindHolder(
        holder, [holder, search] { (holder->*search)(); }, [holder] { holder->loadMore(); });
    ownHolder(holder);
  }
  // Whether the holder has something to show (rows, figures). By default a
  // paged report (bindPagedReport) once it has a row; any other always (its
  // figures, zeros before a search).
  virtual bool hasContent() const { return hasRows_ ? hasRows_() : true; }
  // Rebuilds the content from the holder; called on every change while
  // the content is shown.
  virtual void refreshContent() = 0;
  void refreshFrame();
  // Replaces the empty view (the report's own empty or welcome message).
  void setEmptyView(const ErrorPageOptions& options);
  // A report that waits for its first search: until `searched` answers
  // true, its empty state shows `prompt` in place of "nada_a_ser_exibido".
  void setPrompt(const QString& message, const QIcon& image, std::function<bool()> searched);
  // The same with a page of the report's own (the page takes it).
  void setPromptPage(QWidget* page, std::function<bool()> searched);

 private:
  ToolbarApp* toolbar_{};
  QScrollArea* scroll_{};
  QWidget* filterCard_{};
  QVBoxLayout* filterLayout_{};
  ButtonApp* search_{};
  std::function<void()> onSearch_;
  std::function<void()> retry_;
  ListPages* pages_{};
  QWidget* skeleton_{};
  ErrorPage* error_{};
  ErrorPage* empty_{};
  // The empty page: the empty view, under its gap when it has one.
  QWidget* emptyShown_{};
  QWidget* prompt_{};
  std::function<bool()> searched_;
  std::function<bool()> hasRows_;
  QWidget* content_{};
  QVBoxLayout* contentLayout_{};
  LoadingMore* loadingMore_{};
  QPointer<NotifierDefault> holder_;
  QPointer<NotifierDefault> owned_;
  FilterStartEndDate* period_{};
  Shown shown_{Shown::Empty};
};

// What a view last built from its holder's result: isNew tells whether a
// result of `generation` is new to it (the first one always is) and takes
// it as shown.
class ShownGeneration {
 public:
  bool isNew(quint64 generation) {
    if (shown_ && generation == generation_) return false;
    shown_ = true;
    generation_ = generation;
    return true;
  }

 private:
  quint64 generation_{0};
  bool shown_{false};
};

// A report screen over its holder: the page takes `holder` as it is made;
// the screen binds it (bindReport, bindPagedReport), its tests read it.
template <class Holder>
class ReportPageOf : public ReportPage {
 public:
  Holder& provider() const { return *provider_; }

 protected:
  ReportPageOf(QString title, ToolbarDeps toolbar, Holder* holder, QWidget* parent,
               ReportPageOptions options = {})
      : ReportPage(std::move(title), toolbar, std::move(options), parent), provider_(holder) {}

  Holder* const provider_;
};

}  // namespace zunaro
