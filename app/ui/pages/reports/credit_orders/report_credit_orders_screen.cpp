/*
 * Shows the credit orders report: filters on top, then a debt card, a bar with the received share
 * and five figures. The choice rows write to the provider and refreshControls copies its state
 * back to them and to the export button, while refreshContent writes the totals into texts that
 * start out empty. Two width callbacks rearrange the filters and the figure cards. The constructor
 * builds all the widgets before it binds the provider, since both refresh methods use them
 * unchecked.
 */
#include "pages/reports/credit_orders/report_credit_orders_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "provider/filter_start_end_date_provider.h"
#include "provider/reports/report_credit_orders_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/filter_start_end_date.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/reports/report_choice_row.h"
#include "widgets/reports/report_stat_card.h"

namespace zunaro {

namespace {

// Six placeholder rows while loading; nothing found shows the inbox.
ReportPageOptions creditOrdersLook() {
  ReportPageOptions look;
  look.skeletonRows = 6;
  ErrorPageOptions empty;
  empty.message = Translations::tr("nada_a_ser_exibido");
  empty.image = KitPainting::icon(QStringLiteral("inbox"));
  look.empty = empty;
  return look;
}

// The theme's tertiary colour, or its secondary one when it has none.
QColor creditTertiary() {
  const KitTheme& theme = KitTheme::current();
  return theme.tertiary.isValid() ? theme.tertiary : theme.secondary;
}

// The debt card: a light gradient of the error colour.
class CreditDebtCard : public QWidget {
 public:
  explicit CreditDebtCard(QWidget* parent) : QWidget(parent) {}

 protected:
  // Fades from the top left corner to the bottom right one, with alpha going from 30 to 8 out of
  // 255, under a slightly stronger border.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor error = KitTheme::current().error;
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    QColor from = error;
    from.setAlpha(30);
    QColor to = error;
    to.setAlpha(8);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.setBrush(gradient);
    QColor border = error;
    border.setAlpha(60);
    painter.setPen(QPen(border, 1));
    // A one pixel pen is centred on the path, so the half pixel inset keeps the whole border
    // inside the widget. At 300 pixels wide the path runs from 0.5 to 299.5 and the stroke covers
    // 0 to 300.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  }
};

ButtonApp* creditButton(const QString& text, QWidget* parent) {
  ButtonApp::Options options;
  options.text = text;
  options.width = 180;
  options.height = 50;
  return new ButtonApp(options, parent);
}

}  // namespace

CreditReceivedBar::CreditReceivedBar(QWidget* parent) : QWidget(parent) {
  // The radius of 6 used when painting is half of this height, which makes the ends round; change
  // them together.
  setFixedHeight(12);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CreditReceivedBar::setShare(double share) {
  // Keeps the bar within its track: a share of 1.2 is stored as 1 and one of -0.1 as 0, and
  // share() returns the limited value.
  share_ = std::clamp(share, 0.0, 1.0);
  update();
}

// Paints the faint track over the full width and the received part on top of it. At 200 pixels
// wide, a share of 0.25 fills the first 50.
void CreditReceivedBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor track = KitTheme::current().error;
  track.setAlphaF(0.15f);
  fillReportRoundedRect(painter, QRectF(rect()), track, 6);
  if (share_ > 0) {
    fillReportRoundedRect(painter, QRectF(0, 0, width() * share_, height()), creditTertiary(), 6);
  }
}

ReportCreditOrdersScreen::ReportCreditOrdersScreen(AppScope& scope, QWidget* parent)
    : ReportCreditOrdersScreen(
          scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
          [&scope] { return clientListDepsFrom(scope); }, {}, parent) {}

ReportCreditOrdersScreen::ReportCreditOrdersScreen(Api& api, Feedback* feedback,
                                                   ToolbarDeps toolbar,
                                                   std::function<ClientListDeps()> clientDeps,
                                                   Clock clock, QWidget* parent)
    : ReportPageOf(Translations::tr("relatorio_de_fiados"), toolbar,
                   new ReportCreditOrdersScreenProvider(api, feedback, std::move(clock)), parent,
                   creditOrdersLook()) {
  setObjectName(QStringLiteral("reportCreditOrdersScreen"));
  const KitTheme& theme = KitTheme::current();

  // Period and clients: side by side (5 : 4) above 1,000 pixels.
  periodRow_ = new QBoxLayout(QBoxLayout::TopToBottom);
  // The period filter has to be made before period() can be added to the row below.
  makePeriodFilter(periodOf(provider_), feedback);
  periodRow_->addWidget(period(), 5);
  clients_ = makeClientFilter(provider_, std::move(clientDeps), Translations::tr("cliente"), true);
  periodRow_->addWidget(clients_, 4);
  filterLayout()->addLayout(periodRow_);
  // The callback also runs at once, so periodRow_ must exist by now, and the direction and spacing
  // are set without waiting for a resize. The width is that of the filter card, not of the window;
  // exactly 1000 still stacks and 1001 goes side by side.
  followReportWidth(filterCard(), [this](int width) {
    const bool beside = width > kFiltersBesideAbove;
    periodRow_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    periodRow_->setSpacing(beside ? 20 : 10);
  });

  // Which date, which orders.
  auto* choices = new QHBoxLayout;
  choices->setSpacing(20);
  auto* dateColumn = new QVBoxLayout;
  dateColumn->setSpacing(6);
  dateColumn->addWidget(reportFieldLabel(Translations::tr("filtrar_por_data"), filterCard()));
  // Index 1 stands for the payment date and every other index for the closing date.
  // refreshControls maps the values back the same way, so the order of the labels must match both.
  dateRow_ = new ReportChoiceRow(
      {Translations::tr("data_de_fechamento"), Translations::tr("data_de_pagamento")},
      [this](int index) {
        provider_->setDateParamFilter(index == 1 ? CreditOrdersDateParam::paid
                                                 : CreditOrdersDateParam::closed);
      },
      filterCard());
  dateRow_->setObjectName(QStringLiteral("dateParamRow"));
  dateColumn->addWidget(dateRow_);
  choices->addLayout(dateColumn, 1);
  auto* statusColumn = new QVBoxLayout;
  statusColumn->setSpacing(6);
  statusColumn->addWidget(reportFieldLabel(Translations::tr("status_do_fiado"), filterCard()));
  statusRow_ = new ReportChoiceRow(
      {Translations::tr("todos"), Translations::tr("em_aberto"), Translations::tr("fiado_pago")},
      [this](int index) {
        // The order must match the labels above and the switch in refreshControls.
        static const CreditOrdersStatusFilter values[] = {CreditOrdersStatusFilter::all,
                                                          CreditOrdersStatusFilter::open,
                                                          CreditOrdersStatusFilter::paid};
        // The clamp keeps the lookup inside the table: -1 would give all and 5 would give paid.
        provider_->setStatusFilterValue(values[std::clamp(index, 0, 2)]);
      },
      filterCard());
  statusRow_->setObjectName(QStringLiteral("creditStatusRow"));
  statusColumn->addWidget(statusRow_);
  choices->addLayout(statusColumn, 1);
  filterLayout()->addLayout(choices);

  // "buscar" and, once there is something to export, "exportar".
  ButtonApp* search = addSearchButton([this] { provider_->getReport(); });
  // Changes a copy of the button's options and sets it back, so the text and the handler survive
  // while the width becomes that of the export button.
  ButtonApp::Options searchOptions = search->options();
  searchOptions.width = 180;
  search->setOptions(searchOptions);
  export_ = creditButton(Translations::tr("exportar"), filterCard());
  export_->setObjectName(QStringLiteral("reportExport"));
  ButtonApp::Options exportOptions = export_->options();
  exportOptions.themeColor = KitThemeColor::primary();
  exportOptions.icon = KitPainting::icon(QStringLiteral("download"));
  exportOptions.iconSize = 22;
  // refreshControls takes this handler away during loading and puts an identical one back, so a
  // change here has to be made there too.
  exportOptions.onPressed = [this] { provider_->alertDownloadReport(); };
  export_->setOptions(exportOptions);
  placeSearchWith({export_})->setContentsMargins(0, 8, 0, 0);

  // Before the first search: the prompt.
  prompt_ = new QWidget;
  prompt_->setObjectName(QStringLiteral("reportPrompt"));
  auto* promptColumn = new QVBoxLayout(prompt_);
  promptColumn->setContentsMargins(0, 60, 0, 60);
  promptColumn->setSpacing(12);
  auto* chart = new QLabel(prompt_);
  // The icon is coloured and scaled once, with the theme and pixel ratio at construction.
  chart->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("graph")), 60, theme.hint,
                                       devicePixelRatioF()));
  chart->setAlignment(Qt::AlignCenter);
  promptColumn->addWidget(chart);
  promptColumn->addWidget(new KitText(
      Translations::tr("ajuste_filtros_e_busque"),
      {.style = {.color = theme.onSurface, .size = 16}, .align = Qt::AlignCenter}, prompt_));
  setPromptPage(prompt_, [this] { return provider_->hasSearched(); });

  results_ = new QWidget(content());
  auto* column = new QVBoxLayout(results_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(15);

  // The debt card.
  debt_ = new CreditDebtCard(results_);
  debt_->setObjectName(QStringLiteral("debtCard"));
  auto* debtRow = new QHBoxLayout(debt_);
  debtRow->setContentsMargins(22, 20, 22, 20);
  debtRow->setSpacing(18);
  auto* wallet = new QLabel(debt_);
  wallet->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("wallet")), 36,
                                        theme.error, devicePixelRatioF()));
  // The 36 pixel icon is centred in a 60 pixel box, which leaves 12 pixels of tinted background on
  // each side.
  wallet->setFixedSize(60, 60);
  wallet->setAlignment(Qt::AlignCenter);
  // Style sheets take the colour as separate numbers, so the error colour is split up; an alpha of
  // 38 out of 255 is about 15 percent.
  wallet->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,38); border-radius: 12px;")
                            .arg(theme.error.red())
                            .arg(theme.error.green())
                            .arg(theme.error.blue()));
  debtRow->addWidget(wallet, 0, Qt::AlignTop);
  auto* debtText = new QVBoxLayout;
  debtText->setSpacing(4);
  debtText->addWidget(new KitText(Translations::tr("total_devedor_fiado"),
                                  {.style = {.color = theme.onSurface, .size = 16, .weight = 600}},
                                  debt_));
  // Without wrapping, the large amount stays on one line. Its text comes from refreshContent.
  debtValue_ = new KitText(
      QString(), {.style = {.color = theme.error, .size = 44, .weight = 800}, .wrap = false},
      debt_);
  debtValue_->setObjectName(QStringLiteral("debtValue"));
  debtText->addWidget(debtValue_);
  debtLine_ = new KitText(QString(), {.style = {.color = theme.hint, .size = 15}}, debt_);
  debtLine_->setObjectName(QStringLiteral("debtLine"));
  debtText->addWidget(debtLine_);
  debtRow->addLayout(debtText, 1);
  column->addWidget(debt_);

  // The received share.
  auto* progressFace = new QWidget;
  auto* progress = new QVBoxLayout(progressFace);
  progress->setContentsMargins(20, 16, 20, 16);
  progress->setSpacing(10);
  auto* progressHead = new QHBoxLayout;
  progressHead->addWidget(
      new KitText(Translations::tr("percentual_recebido"),
                  {.style = {.color = theme.onSurface, .size = 16, .weight = 600}}, progressFace),
      1);
  // Only the title beside it has a stretch, so that takes the spare width and pushes the
  // percentage to the right edge.
  percent_ = new KitText(QString(),
                         {.style = {.color = creditTertiary(), .size = 20, .weight = 800},
                          .align = Qt::AlignRight | Qt::AlignVCenter},
                         progressFace);
  percent_->setObjectName(QStringLiteral("receivedPercent"));
  progressHead->addWidget(percent_);
  progress->addLayout(progressHead);
  bar_ = new CreditReceivedBar(progressFace);
  progress->addWidget(bar_);
  auto* progressFoot = new QHBoxLayout;
  paidLine_ = new KitText(QString(), {.style = {.color = theme.hint, .size = 14}}, progressFace);
  totalLine_ = new KitText(
      QString(),
      {.style = {.color = theme.hint, .size = 14}, .align = Qt::AlignRight | Qt::AlignVCenter},
      progressFace);
  // Equal stretches give each text half of the width, with the second aligned to the right edge.
  progressFoot->addWidget(paidLine_, 1);
  progressFoot->addWidget(totalLine_, 1);
  progress->addLayout(progressFoot);
  auto* progressCard = new CardApp(progressFace, results_);
  progressCard->setObjectName(QStringLiteral("progressCard"));
  column->addWidget(progressCard);

  // The five figures.
  grid_ = new QWidget(results_);
  gridLayout_ = new QVBoxLayout(grid_);
  gridLayout_->setContentsMargins(0, 0, 0, 0);
  gridLayout_->setSpacing(10);
  // Makes one figure card and appends it to figureCards_. The label serves both as translation key
  // and as object name, so changing a key also changes the name the card is found by.
  auto figure = [this](const char* label, const char* icon, const ReportStatCard::Tint& color) {
    auto* card = new ReportStatCard(
        {Translations::tr(label), QString::fromLatin1(icon), color, false}, grid_);
    card->setObjectName(QString::fromLatin1(label));
    figureCards_ << card;
  };
  // The order of these calls is fixed: refreshContent fills the cards by index, 0 to 4, and
  // arrangeFigures puts the first three in the top row when there are two.
  figure("total_pedidos_fiado", "receipt", KitThemeColor::primary());
  figure("fiado_pago", "check_circle", creditTertiary());
  figure("em_aberto", "pending", theme.error);
  figure("total_pago_fiado", "trending_up", creditTertiary());
  figure("total_devedor_fiado", "arrow_down", theme.error);
  column->addWidget(grid_);
  contentLayout()->addWidget(results_);
  arrangeFigures(false);
  // Runs once immediately with the current width and may replace the stacked arrangement made just
  // above. A content width of 1099 gives two rows and 1100 gives one.
  followReportWidth(content(), [this](int width) { arrangeFigures(width >= kOneRowFrom); });

  // Comes last, because refreshControls reaches for the choice rows and the export button without
  // checking them.
  bindReport(provider_, this, &ReportCreditOrdersScreen::refreshControls);
}

// Rebuilds the rows from scratch when the arrangement changes. The cards are detached from the
// grid first and only then are the old row layouts deleted; deleting a layout does not delete the
// widgets in it, so the same cards, with their values, go into the new rows.
void ReportCreditOrdersScreen::arrangeFigures(bool oneRow) {
  // The flag arranged_ lets the first call through: oneRow_ starts as false, so without it a first
  // call with false would leave the grid empty. Later it saves a rebuild on each resize that does
  // not cross the limit.
  if (arranged_ && oneRow == oneRow_) return;
  arranged_ = true;
  oneRow_ = oneRow;
  // Rows of equal shares: five in one, or three then two.
  for (ReportStatCard* card : figureCards_) card->setParent(nullptr);
  while (QLayoutItem* item = gridLayout_->takeAt(0)) delete item;
  // With 3, the cards at index 0 to 2 go to the top row and 3 and 4 to the bottom one; with 5, all
  // go to the top.
  const int firstRow = oneRow ? 5 : 3;
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(10);
  for (int i = 0; i < figureCards_.size(); ++i) {
    ReportStatCard* card = figureCards_.at(i);
    card->setParent(grid_);
    (i < firstRow ? top : bottom)->addWidget(card, 1);
    // Changing the parent hides a widget, so each card has to be shown again.
    card->show();
  }
  gridLayout_->addLayout(top);
  // A row added to the grid layout belongs to it from then on. In the single row case the bottom
  // row is empty and never gets an owner, so it is deleted here.
  if (!oneRow)
    gridLayout_->addLayout(bottom);
  else
    delete bottom;
}

bool ReportCreditOrdersScreen::hasContent() const {
  // Tests that there are totals before reading them; totals that count no orders are also treated
  // as no content.
  return provider_->totals() && provider_->totals()->count != 0;
}

void ReportCreditOrdersScreen::refreshContent() {
  // There may be no totals yet, and the lines below dereference them.
  if (!provider_->totals()) return;
  const CreditOrdersTotals& totals = *provider_->totals();
  auto money = [](double value) { return CurrencyInputMask::formatDouble(value); };
  debtValue_->setFullText(money(totals.totalPending));
  // Only exactly 1 takes the singular, so 0 gets the plural like 2 does.
  const QString orders = Translations::tr(totals.openCount == 1 ? "pedido" : "pedidos").toLower();
  // The number fills the first place, then both words are put in by a single call, so a percent
  // sign in one word cannot be taken for the place of the other.
  debtLine_->setFullText(QStringLiteral("%1 %2 %3")
                             .arg(totals.openCount)
                             .arg(orders, Translations::tr("em_aberto").toLower()));
  percent_->setFullText(QString::number(ReportCreditOrdersScreenProvider::receivedPercent(totals)) +
                        QStringLiteral("%"));
  bar_->setShare(ReportCreditOrdersScreenProvider::receivedShare(totals));
  paidLine_->setFullText(Translations::tr("valor_pago") + QStringLiteral(": ") +
                         money(totals.totalPaid));
  totalLine_->setFullText(Translations::tr("valor_total") + QStringLiteral(": ") +
                          money(totals.total));
  // The indexes follow the order in which the constructor made the cards: all orders, paid, open,
  // amount paid, amount owed.
  figureCards_.at(0)->setValue(QString::number(totals.count));
  figureCards_.at(1)->setValue(QString::number(totals.paidCount));
  figureCards_.at(2)->setValue(QString::number(totals.openCount));
  figureCards_.at(3)->setValue(money(totals.totalPaid));
  figureCards_.at(4)->setValue(money(totals.totalPending));
}

// Copies the provider's state to the filter controls, so the choice rows show what the provider
// holds even when the value was not changed by a click on them.
void ReportCreditOrdersScreen::refreshControls() {
  // A disposed provider is not read any further.
  if (provider_->isDisposed()) return;
  dateRow_->setChosen(provider_->dateParamFilter() == CreditOrdersDateParam::paid ? 1 : 0);
  switch (provider_->statusFilterValue()) {
    case CreditOrdersStatusFilter::all:
      statusRow_->setChosen(0);
      break;
    case CreditOrdersStatusFilter::open:
      statusRow_->setChosen(1);
      break;
    case CreditOrdersStatusFilter::paid:
      statusRow_->setChosen(2);
      break;
  }
  export_->setVisible(provider_->canExport());
  const bool loading = provider_->isLoading();
  // The options are set again only when the loading state has changed, not at every notification.
  if (export_->options().isLoading != loading) {
    ButtonApp::Options options = export_->options();
    options.isLoading = loading;
    // During loading the handler is an empty function. Its type is spelled out so that both
    // branches of the conditional convert to the same one.
    options.onPressed =
        loading ? std::function<void()>() : [this] { provider_->alertDownloadReport(); };
    export_->setOptions(options);
  }
}

}  // namespace zunaro
