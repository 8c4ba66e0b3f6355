/*
 * Builds a report page of partial payments with filters, two switches and a painted row list. The
 * provider holds the filter values and the rows: the switches write to it, the search button
 * starts its search, and the list paints straight from its rows. Its changed signal brings the
 * switch values back to the widgets, while refreshContent hands the list a new row count. The
 * filter layout has a wide and a narrow form, and setWide moves between them as the filter card's
 * width changes. The widgets have to exist before the first setWide, which touches both switches,
 * both labels and the search button.
 */
#include "pages/reports/partial_payments/report_partial_payment_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <functional>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/notifier_default.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "pages/reports/report_painted_list.h"
#include "provider/filter_start_end_date_provider.h"
#include "provider/reports/report_partial_payment_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/payments/payment_method_filter_widget.h"
#include "widgets/reports/report_card_list_partial_payments.h"

namespace zunaro {

namespace {

// A switch under its label, in a column of `row`; the texts come with the
// layout (setWide).
SwitchApp* addPartialSwitch(QBoxLayout* row, QLabel** label, bool value,
                            std::function<void(bool)> onChanged, QWidget* parent) {
  // The column has no parent until row->addLayout adopts it below. The label goes back through the
  // out parameter and the switch through the return value, as setWide later rewrites the texts of
  // both.
  auto* column = new QVBoxLayout;
  *label = new QLabel(parent);
  (*label)->setTextFormat(Qt::PlainText);
  (*label)->setFont(KitPainting::font(15, 700));
  column->addWidget(*label);
  auto* toggle = new SwitchApp({.value = value, .onChanged = std::move(onChanged)}, parent);
  column->addWidget(toggle);
  // Both switches are added with stretch 1, so they share the row equally when it runs left to
  // right.
  row->addLayout(column, 1);
  return toggle;
}

}  // namespace

ReportPartialPaymentScreen::ReportPartialPaymentScreen(AppScope& scope, QWidget* parent)
    : ReportPartialPaymentScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                                 parent) {}

ReportPartialPaymentScreen::ReportPartialPaymentScreen(Api& api, Feedback* feedback,
                                                       ToolbarDeps toolbar, QWidget* parent)
    : ReportPageOf(QStringLiteral("Pagamentos Parciais"), toolbar,
                   new ReportPartialPaymentScreenProvider(api, feedback), parent) {
  setObjectName(QStringLiteral("reportPartialPaymentScreen"));
  // The period filter is made here but placed by hand, since it shares topRow_ with the payment
  // methods.
  makePeriodFilter(periodOf(provider_), feedback);
  methods_ = makePaymentMethodFilter(provider_, api, feedback);
  topRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
  // Stretch 5 to 4 divides the wide row: with 1100 pixels and a spacing of 20, the remaining 1080
  // split into 600 and 480, as far as the widgets' size limits allow.
  topRow_->addWidget(period(), 5, Qt::AlignTop);
  topRow_->addWidget(methods_, 4, Qt::AlignTop);
  filterLayout()->addLayout(topRow_);

  switchRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
  // Fills notReportedLabel_ as well as notReported_. The callback passes the new value to the
  // provider and leaves the widget alone; the changed handler below sets what the switch shows.
  notReported_ = addPartialSwitch(
      switchRow_, &notReportedLabel_, provider_->notReported(),
      [this](bool on) { provider_->setNotReported(on); }, filterCard());
  onlyOpened_ = addPartialSwitch(
      switchRow_, &onlyOpenedLabel_, provider_->onlyOpened(),
      [this](bool on) { provider_->setOnlyOpened(on); }, filterCard());
  filterLayout()->addLayout(switchRow_);
  filterLayout()->addSpacing(30);
  addSearchButton([this] { provider_->search(); });

  // The painter reads the provider's row when it paints, with no copy kept here, so the count
  // given to showRows has to match the provider's current rows.
  list_ = addRowList(ReportCardListPartialPayments::rowHeight(),
                     [this](QPainter& painter, const QRect& box, int index) {
                       ReportCardListPartialPayments::paintRow(painter, box,
                                                               provider_->rows().at(index));
                     });
  // A row opens from a click at any point of it as well as from the keyboard, hence both
  // predicates return true without looking at the index.
  list_->clickable = [](int, const QPoint&) { return true; };
  list_->keyOpens = [](int) { return true; };
  // The index is checked against the current rows before at(), because the list counts rows as of
  // its last showRows and the provider may hold fewer by the time of the click.
  list_->onClick = [this](int index, const QPoint&) {
    if (index < provider_->rows().size()) provider_->openOrder(provider_->rows().at(index));
  };

  // The switches show the holder's values; they never flip by themselves.
  connect(provider_, &NotifierDefault::changed, this, [this] {
    notReported_->setValue(provider_->notReported());
    onlyOpened_->setValue(provider_->onlyOpened());
  });
  // Gives the labels, switches and button their first texts before any width is known, so it has
  // to follow their creation.
  setWide(true);
  // The limit itself counts as narrow: a filter card 1000 pixels wide gets the stacked layout,
  // 1001 the wide one.
  followReportWidth(filterCard(), [this](int width) { setWide(width > kWideAbove); });
  // Bound last, since refreshContent uses list_.
  bindPagedReport(provider_);
}

void ReportPartialPaymentScreen::setWide(bool wide) {
  // Width changes that stay on one side of the limit end here, so texts and options are not set
  // again on each resize. arranged_ lets the first call through: wide_ starts as true, and without
  // the flag setWide(true) in the constructor would return with the labels still blank.
  if (arranged_ && wide == wide_) return;
  arranged_ = true;
  wide_ = wide;
  const QBoxLayout::Direction direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  topRow_->setDirection(direction);
  switchRow_->setDirection(direction);
  topRow_->setSpacing(wide ? 20 : 12);
  switchRow_->setSpacing(wide ? 20 : 12);
  // The narrow layout's texts are fixed Portuguese texts.
  notReportedLabel_->setText(wide ? Translations::tr("metodo_nao_informado")
                                  : QStringLiteral("Método não informado"));
  onlyOpenedLabel_->setText(wide ? Translations::tr("somente_pedidos_abertos")
                                 : QStringLiteral("Somente pedidos abertos"));
  // Works on a copy of the current options and replaces just the label, so the switch keeps its
  // value and its onChanged callback. The second switch and the button below are handled the same
  // way.
  SwitchAppOptions notReported = notReported_->options();
  notReported.label = wide ? Translations::tr("buscar_pagamentos_sem_metodo")
                           : QStringLiteral(
                                 "Buscar pagamentos parciais em que a forma de "
                                 "pagamento não foi informada");
  notReported_->setOptions(notReported);
  SwitchAppOptions onlyOpened = onlyOpened_->options();
  onlyOpened.label = wide ? Translations::tr("buscar_pagamentos_pedidos_abertos")
                          : QStringLiteral("Buscar somente pagamentos de pedidos abertos");
  onlyOpened_->setOptions(onlyOpened);
  ButtonApp::Options button = searchButton()->options();
  button.text = wide ? Translations::tr("buscar") : QStringLiteral("Buscar relatório");
  // nullopt is needed to drop the 150 of an earlier wide layout, which the copied options would
  // otherwise carry into the narrow one.
  button.width = wide ? std::optional<int>(150) : std::nullopt;
  // As wide as its caption with room on both sides, not flush to its edges.
  button.padding = wide ? QMargins() : QMargins(16, 0, 16, 0);
  button.height = 50;
  searchButton()->setOptions(button);
}

void ReportPartialPaymentScreen::refreshContent() {
  // The count alone cannot tell a new result from an old one of the same length, so the generation
  // goes with it.
  list_->showRows(int(provider_->rows().size()), provider_->rowsGeneration());
}

}  // namespace zunaro
