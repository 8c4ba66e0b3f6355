/*
 * Provides the common frame of the report screens and switches its result area by the state of a
 * bound holder. The constructor builds the top bar, the scrolling column, the filter card and the
 * result pages; the derived screen then adds its filters and content and binds its holder. Filter
 * widgets write their choices into the holder, and its changed() signal leads to refreshFrame,
 * which updates the search button, picks the page and calls refreshContent when the content is
 * shown. Content widgets must exist before binding, because bindHolder refreshes at once.
 */
#include "pages/reports/report_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/report_painted_list.h"
#include "provider/employee_filter_widget_provider.h"
#include "provider/notifier_default.h"
#include "provider/reports/report_provider.h"
#include "translations/translations.h"
#include "widgets/kit/app_divider.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/list_pages.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/scroll_load_more.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/payments/payment_method_filter_widget.h"
#include "widgets/users/employee_filter_widget.h"

namespace zunaro {

namespace {

// Used when the options carry a width of zero or less.
constexpr int kReportColumnWidth = 1200;
// The result area takes the height of its shown page only, so the error, empty and prompt views
// need a minimum to keep it from shrinking to their text.
constexpr int kReportStateHeight = 360;

// The empty case leaves the switch and reaches the last return, so the function also has a result
// for a value outside the listed ones.
ReportPage::Shown reportShownOf(ListPage page) {
  switch (page) {
    case ListPage::loading:
      return ReportPage::Shown::Skeleton;
    case ListPage::error:
      return ReportPage::Shown::Error;
    case ListPage::content:
      return ReportPage::Shown::Content;
    case ListPage::empty:
      break;
  }
  return ReportPage::Shown::Empty;
}

}  // namespace

ReportPage::ReportPage(QString title, ToolbarDeps toolbar, QWidget* parent)
    : ReportPage(std::move(title), toolbar, ReportPageOptions{}, parent) {}

ReportPage::ReportPage(QString title, ToolbarDeps toolbar, QList<QWidget*> actions, QWidget* parent)
    : ReportPage(std::move(title), toolbar, ReportPageOptions{.actions = std::move(actions)},
                 parent) {}

ReportPage::ReportPage(QString title, ToolbarDeps toolbar, ReportPageOptions options,
                       QWidget* parent)
    : QWidget(parent) {
  ToolbarAppOptions bar;
  bar.title = std::move(title);
  bar.deps = toolbar;
  bar.actions = options.actions;
  QVBoxLayout* column = toolbarColumn(this, std::move(bar));
  // The cast is unchecked: it relies on toolbarColumn placing the ToolbarApp as the first item of
  // the column.
  toolbar_ = static_cast<ToolbarApp*>(column->itemAt(0)->widget());

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("reportScroll"));
  // The page follows the viewport's width, which lets the body below be centred within it.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  auto* centre = new QHBoxLayout(page);
  centre->setContentsMargins(16, 12, 16, 16);
  auto* body = new QWidget(page);
  // With the default 1200, a viewport 1600 wide has 1568 left inside the 16 px margins. The body
  // takes 1200 of it and 184 stays free on either side.
  body->setMaximumWidth(options.maxWidth > 0 ? options.maxWidth : kReportColumnWidth);
  centre->addWidget(body, 0, Qt::AlignTop);
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(14);

  auto* filters = new QWidget;
  filterLayout_ = new QVBoxLayout(filters);
  filterLayout_->setContentsMargins(16, 14, 16, 14);
  filterLayout_->setSpacing(12);
  filterCard_ = new CardApp(filters, body);
  filterCard_->setObjectName(QStringLiteral("reportFilterCard"));
  bodyLayout->addWidget(filterCard_);
  // A hidden card still has its layout, so a derived screen can call filterLayout() without
  // checking the option.
  filterCard_->setVisible(options.filterCard);

  // The result area: one of its pages at a time, taking the room of that
  // page only.
  pages_ = new ListPages(body);
  pages_->setSizedByShownPage(true);
  pages_->setObjectName(QStringLiteral("reportPages"));
  skeleton_ = new SimpleSkeleton(SimpleSkeletonOptions{options.skeletonRows, true, true}, pages_);

  ErrorPageOptions errorOptions;
  errorOptions.message = Translations::tr("erro_carregar_dados_tentar_novamente");
  errorOptions.buttonText = Translations::tr("tentar_novamente");
  // retry_ is read at the time of the press, since bindHolder sets it only later. Before that the
  // button does nothing.
  errorOptions.onPressed = [this] {
    if (retry_) retry_();
  };
  error_ = new ErrorPage(errorOptions, pages_);
  error_->setObjectName(QStringLiteral("reportError"));
  error_->setMinimumHeight(kReportStateHeight);

  ErrorPageOptions emptyOptions;
  emptyOptions.message = Translations::tr("nada_a_ser_exibido");
  empty_ = new ErrorPage(options.empty.value_or(emptyOptions), pages_);
  empty_->setObjectName(QStringLiteral("reportEmpty"));
  empty_->setMinimumHeight(kReportStateHeight);
  // emptyShown_ is the page registered in pages_, while empty_ is the view itself. They are the
  // same widget unless there is a gap, and setEmptyView relies on that difference.
  emptyShown_ = empty_;
  if (options.emptyGap > 0) {
    // Extra space above the empty view, as far from the card as its rows.
    emptyShown_ = new QWidget(pages_);
    auto* gapped = new QVBoxLayout(emptyShown_);
    gapped->setContentsMargins(0, 0, 0, 0);
    // The spacing adds to the gap: with emptyGap 10 the view starts 10 + 14 = 24 px below the top
    // of its page.
    gapped->setSpacing(bodyLayout->spacing());
    auto* gap = new QWidget(emptyShown_);
    gap->setFixedHeight(options.emptyGap);
    gapped->addWidget(gap);
    gapped->addWidget(empty_);
  }

  content_ = new QWidget(pages_);
  content_->setObjectName(QStringLiteral("reportContent"));
  contentLayout_ = new QVBoxLayout(content_);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  contentLayout_->setSpacing(0);
  // The pages are passed by role: loading, error, empty, content. Whoever replaces one must call
  // setPages again with the new pointer.
  pages_->setPages(skeleton_, error_, emptyShown_, content_);
  bodyLayout->addWidget(pages_);

  loadingMore_ = new LoadingMore(false, body);
  bodyLayout->addWidget(loadingMore_);
  bodyLayout->addStretch(1);

  scroll_->setWidget(page);
  column->addWidget(scroll_, 1);
  // No holder is bound yet, so the three state flags are false and hasContent() is not called.
  // refreshContent() must not be reached from here, as it is pure virtual and the derived part
  // does not exist yet.
  refreshFrame();
}

// The QPointer is null if the holder was already destroyed. deleteLater puts the deletion off to
// the event loop, so the raw holder pointers in the filter widgets' callbacks still point to a
// live object while QWidget deletes those children.
ReportPage::~ReportPage() {
  if (owned_) {
    owned_->dispose();
    owned_->deleteLater();
  }
}

// Keeps one holder: a second call replaces the first without disposing it. bindHolder alone does
// not take ownership.
void ReportPage::ownHolder(NotifierDefault* holder) {
  owned_ = holder;
}

QLabel* ReportPage::columnHeading(const QString& text, Qt::Alignment align, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain text keeps QLabel from reading markup into a heading.
  label->setTextFormat(Qt::PlainText);
  label->setFont(KitPainting::font(13, 700));
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

QWidget* ReportPage::addColumnHeadings(const QList<ColumnHeading>& headings) {
  auto* header = new QWidget(content_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(12, 8, 12, 8);
  for (const ColumnHeading& heading : headings) {
    QLabel* label = columnHeading(heading.text, heading.align, header);
    // A width above zero fixes the label's size; otherwise the stretch decides its share of the
    // row.
    if (heading.width > 0) label->setFixedWidth(heading.width);
    row->addWidget(label, heading.stretch);
  }
  contentLayout_->addWidget(header);
  return header;
}

ReportPaintedList* ReportPage::addRowList(
    int rowHeight, std::function<void(QPainter& painter, const QRect& box, int index)> paintRow) {
  contentLayout_->addWidget(new AppDivider(content_));
  auto* list = new ReportPaintedList(rowHeight, std::move(paintRow), content_);
  contentLayout_->addWidget(list);
  return list;
}

FilterStartEndDate* ReportPage::makePeriodFilter(FilterPeriodCallbacks callbacks,
                                                 Feedback* feedback, Clock clock) {
  // The state object is a child of the page, and period_ is set here, so period() also works for a
  // filter the report places itself.
  auto* state =
      new FilterStartEndDateProvider(std::move(callbacks), false, std::move(clock), feedback, this);
  period_ = new FilterStartEndDate(state, filterCard_);
  return period_;
}

FilterStartEndDate* ReportPage::addPeriodFilter(FilterPeriodCallbacks callbacks, Feedback* feedback,
                                                Clock clock) {
  filterLayout_->addWidget(makePeriodFilter(std::move(callbacks), feedback, std::move(clock)));
  return period_;
}

CategoryFilterWidget* ReportPage::makeCategoryFilter(
    OpenCategoryPicker open, std::function<void(const QList<Category>&)> onPicked,
    Feedback* feedback, QList<Category> chosen) {
  // The picker callback is kept by the state object and may run when the page is gone. The
  // QPointer turns such a call into no action, and so does an empty `open`.
  QPointer<ReportPage> self(this);
  auto* state = new CategoryFilterWidgetProvider(
      std::move(onPicked), std::move(chosen),
      [self, open = std::move(open)](const QList<Category>& current,
                                     std::function<void(const QList<Category>&)> onConfirm) {
        if (self && open) open(self, current, std::move(onConfirm));
      },
      feedback);
  return new CategoryFilterWidget(state, filterCard_);
}

CategoryFilterWidget* ReportPage::makeCategoryFilter(ReportProvider* holder,
                                                     OpenCategoryPicker open, Feedback* feedback) {
  // The holder's vector is copied into a QList to seed the field. Later choices go back through
  // setCategories, so the holder must live as long as the widget can call it.
  const std::vector<Category>& chosen = holder->filters().categories;
  return makeCategoryFilter(
      std::move(open), [holder](const QList<Category>& picked) { holder->setCategories(picked); },
      feedback, QList<Category>(chosen.begin(), chosen.end()));
}

PaymentMethodFilterWidget* ReportPage::makePaymentMethodFilter(ReportProvider* holder, Api& api,
                                                               Feedback* feedback,
                                                               QString helpText) {
  const std::vector<PaymentMethod>& chosen = holder->filters().paymentMethods;
  auto* state = new PaymentMethodFilterWidgetProvider(
      [holder](const QList<PaymentMethod>& picked) { holder->setPaymentMethods(picked); },
      QList<PaymentMethod>(chosen.begin(), chosen.end()), api, feedback);
  return new PaymentMethodFilterWidget(state, std::move(helpText), filterCard_);
}

ReportPage::MethodsAndCategories ReportPage::addMethodsAndCategories(ReportProvider* holder,
                                                                     Api& api, Feedback* feedback,
                                                                     OpenCategoryPicker open,
                                                                     QString methodsHelpText) {
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  MethodsAndCategories made;
  made.methods = makePaymentMethodFilter(holder, api, feedback, std::move(methodsHelpText));
  row->addWidget(made.methods, 1);
  made.categories = makeCategoryFilter(holder, std::move(open), feedback);
  row->addWidget(made.categories, 1);
  filterLayout_->addLayout(row);
  return made;
}

ClientFilterWidget* ReportPage::makeClientFilter(ReportProvider* holder,
                                                 std::function<ClientListDeps()> deps,
                                                 const QString& hint, bool labelled) {
  ClientFilterWidget::Options options;
  options.hint = hint;
  options.showLabel = labelled;
  options.onSelect = [holder](std::vector<Client> chosen) {
    holder->setClients(std::move(chosen));
  };
  // Without a client choice in the filter, options.initial keeps its default.
  if (const auto& chosen = holder->filters().clients()) options.initial = *chosen;
  options.deps = std::move(deps);
  return new ClientFilterWidget(std::move(options), filterCard_);
}

EmployeeFilterWidget* ReportPage::makeEmployeeFilter(ReportProvider* holder, Feedback* feedback,
                                                     EmployeePickerDeps deps) {
  QList<User> chosen;
  // A filter without an employee choice seeds the field with an empty list.
  if (const auto& employees = holder->filters().employees()) {
    chosen = QList<User>(employees->begin(), employees->end());
  }
  auto* state = new EmployeeFilterWidgetProvider(
      Translations::tr("funcionarios"),
      [holder](const QList<User>& picked) { holder->setEmployees(picked); }, chosen, feedback);
  return new EmployeeFilterWidget(state, std::move(deps), filterCard_);
}

// The returned layout has no parent yet; the caller must add it to another layout, which then owns
// it.
QVBoxLayout* ReportPage::labelledColumn(const QString& label, QWidget* field) {
  auto* column = new QVBoxLayout;
  column->setSpacing(6);
  column->addWidget(reportFieldLabel(label, filterCard_));
  column->addWidget(field);
  return column;
}

ReportPage::ClientsAndEmployees ReportPage::addClientsAndEmployees(
    ReportProvider* holder, Feedback* feedback, std::function<ClientListDeps()> clientDeps,
    EmployeePickerDeps employeeDeps, int spacing) {
  // The row is returned along with both fields, so a report can add more to it after it is placed
  // in the card.
  ClientsAndEmployees made;
  made.row = new QHBoxLayout;
  made.row->setSpacing(spacing);
  made.clients = makeClientFilter(holder, std::move(clientDeps), Translations::tr("cliente"));
  made.row->addLayout(labelledColumn(Translations::tr("cliente"), made.clients), 1);
  made.employees = makeEmployeeFilter(holder, feedback, std::move(employeeDeps));
  made.row->addLayout(labelledColumn(Translations::tr("funcionarios"), made.employees), 1);
  filterLayout_->addLayout(made.row);
  return made;
}

ButtonApp* ReportPage::addSearchButton(std::function<void()> onPressed) {
  // The action is kept apart from the button's options because refreshFrame empties onPressed
  // during loading and needs something to restore afterwards.
  onSearch_ = std::move(onPressed);
  ButtonApp::Options options;
  options.text = Translations::tr("buscar");
  options.width = 150;
  options.height = 50;
  options.onPressed = [this] {
    if (onSearch_) onSearch_();
  };
  search_ = new ButtonApp(options, filterCard_);
  search_->setObjectName(QStringLiteral("reportSearch"));
  filterLayout_->addWidget(search_, 0, Qt::AlignHCenter);
  return search_;
}

ButtonApp* ReportPage::makeActionButton(const QString& text, const QString& icon,
                                        const QString& name, std::function<void()> onPressed) {
  ButtonApp::Options options;
  options.text = text;
  if (!icon.isEmpty()) {
    options.icon = KitPainting::icon(icon);
    options.iconSize = 22;
  }
  options.themeFill = ButtonApp::Options::ThemeFill::primary;
  options.height = 50;
  options.padding = QMargins(16, 0, 16, 0);
  options.onPressed = std::move(onPressed);
  auto* button = new ButtonApp(options, filterCard_);
  button->setObjectName(name);
  return button;
}

// Visibility is set on each call, but setOptions runs only when the disabled flag differs, so
// repeated refreshes leave the button's options alone.
void ReportPage::showAction(ButtonApp* action, bool shown, bool disabled) {
  action->setVisible(shown);
  ButtonApp::Options options = action->options();
  if (options.isDisabled == disabled) return;
  options.isDisabled = disabled;
  action->setOptions(options);
}

QHBoxLayout* ReportPage::placeSearchWith(const QList<QWidget*>& actions, bool centred) {
  // Needs addSearchButton to have run. removeWidget takes the button out of the layout without
  // deleting it, so the same button can go into the new row.
  filterLayout_->removeWidget(search_);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addStretch(1);
  row->addWidget(search_);
  for (QWidget* action : actions) row->addWidget(action);
  // The stretch before the buttons is always there. A second one behind them centres the group;
  // without it they sit at the right end.
  if (centred) row->addStretch(1);
  filterLayout_->addLayout(row);
  return row;
}

void ReportPage::replaceSkeleton(QWidget* skeleton) {
  // The new skeleton takes the old one's index before the old one is deleted. setPages then
  // registers it, and refreshFrame selects the right page again in case the deleted one was
  // showing.
  pages_->insertWidget(pages_->indexOf(skeleton_), skeleton);
  delete skeleton_;
  skeleton_ = skeleton;
  pages_->setPages(skeleton_, error_, emptyShown_, content_);
  refreshFrame();
}

// Stores the retry, connects the signal and refreshes at once, so a holder that is already loading
// or has failed shows properly without waiting for its next change. Earlier connections are not
// removed, so it is meant to be called once per page.
void ReportPage::bindHolder(NotifierDefault* holder, std::function<void()> retry,
                            std::function<void()> loadMore) {
  holder_ = holder;
  retry_ = std::move(retry);
  // A one-shot report passes no loadMore and gets no scroll trigger.
  if (loadMore) {
    new ScrollLoadMore(scroll_->verticalScrollBar(), holder, std::move(loadMore), this);
  }
  connect(holder, &NotifierDefault::changed, this, &ReportPage::refreshFrame);
  refreshFrame();
}

void ReportPage::setEmptyView(const ErrorPageOptions& options) {
  auto* replacement = new ErrorPage(options, empty_->parentWidget());
  replacement->setObjectName(empty_->objectName());
  replacement->setMinimumHeight(kReportStateHeight);
  // Without a gap the view is itself a page of pages_ and is swapped there; with one, it is
  // swapped inside the wrapper, which stays the registered page.
  if (emptyShown_ == empty_) {
    // Noted before the swap, so the replacement becomes current only if the old view was on show.
    // Selecting it before the delete keeps the area from falling to another page.
    const bool shown = pages_->currentWidget() == empty_;
    pages_->insertWidget(pages_->indexOf(empty_), replacement);
    if (shown) pages_->setCurrentWidget(replacement);
    emptyShown_ = replacement;
  } else {
    emptyShown_->layout()->replaceWidget(empty_, replacement);
  }
  delete empty_;
  empty_ = replacement;
  pages_->setPages(skeleton_, error_, emptyShown_, content_);
}

void ReportPage::setPrompt(const QString& message, const QIcon& image,
                           std::function<bool()> searched) {
  ErrorPageOptions options;
  options.message = message;
  options.image = image;
  auto* prompt = new ErrorPage(options);
  prompt->setObjectName(QStringLiteral("reportPrompt"));
  prompt->setMinimumHeight(kReportStateHeight);
  setPromptPage(prompt, std::move(searched));
}

// The previous prompt is deleted first, so `page` must be a different widget. The prompt is added
// to pages_ but not passed to setPages, which is why refreshFrame selects it directly.
void ReportPage::setPromptPage(QWidget* page, std::function<bool()> searched) {
  delete prompt_;
  prompt_ = page;
  pages_->addWidget(prompt_);
  searched_ = std::move(searched);
  refreshFrame();
}

// Brings the whole frame in line with the holder and may run at any time, also without a holder or
// search button. The search button comes first, then the page, then the loading-more row, and last
// the content, which is rebuilt only when shown.
void ReportPage::refreshFrame() {
  const bool loading = holder_ && holder_->isLoading();
  if (search_) {
    ButtonApp::Options options = search_->options();
    // The button is touched only when loading starts or ends. While loading its onPressed is
    // empty, so a second search cannot be started from it; afterwards the stored action is
    // connected again.
    if (options.isLoading != loading) {
      options.isLoading = loading;
      options.onPressed = loading ? std::function<void()>() : [this] {
        if (onSearch_) onSearch_();
      };
      search_->setOptions(options);
    }
  }
  const ListPage page =
      listPageFor(loading, holder_ && holder_->hasError(), holder_ && hasContent());
  const Shown next = reportShownOf(page);
  shown_ = next;
  // The prompt takes over the empty state alone: loading, an error or content still win. shown()
  // reports Empty while the prompt is visible.
  const bool prompting = prompt_ && searched_ && !searched_();
  if (page == ListPage::empty && prompting)
    pages_->setCurrentWidget(prompt_);
  else
    pages_->showPage(page);
  // The row belongs under existing rows, so it stays off in the other states even if the holder
  // reports loading more.
  loadingMore_->setLoading(next == Shown::Content && holder_ && holder_->isLoadingMore());
  // Content that is not on show is left stale; it is rebuilt when the frame next refreshes into
  // the Content state.
  if (next == Shown::Content) refreshContent();
}

}  // namespace zunaro
