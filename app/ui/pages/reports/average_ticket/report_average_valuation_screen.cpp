/*
 * Shows three figures for a report period, the total value, the order count and the average, as
 * large labels on tinted boxes. The constructor lays out the filters, the boxes and the footnote
 * and keeps pointers to the three value labels. The search button only asks the provider for the
 * report; the labels get their text in refreshContent(), which copies the provider's current
 * result into them.
 */
#include "pages/reports/average_ticket/report_average_valuation_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/reports/charts/report_chart_parts.h"
#include "provider/reports/report_average_valuation_screen_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/top_card.h"

namespace zunaro {

namespace {

// A value shown large with its label below, on a tinted box.
class AverageValueBox : public QWidget {
 public:
  // Hands the value label back through `value`, which must not be null, because the screen fills
  // the text in later. The label stays a child of this box, so Qt deletes it with the box and the
  // caller must not.
  AverageValueBox(const QString& label, KitText** value, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(4);
    *value = new KitText(QString(),
                         {.style = {.size = 30, .weight = 800},
                          .align = Qt::AlignCenter,
                          .wrap = false,
                          .themeColor = KitThemeColor::primary()},
                         this);
    column->addWidget(*value);
    column->addWidget(new KitText(
        label,
        {.style = {.color = KitTheme::current().onSurface, .size = 15}, .align = Qt::AlignCenter},
        this));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor tint = KitTheme::current().primary;
    // 18 of 255 is about 7 % opacity, so what lies behind the box still shows through the primary
    // colour.
    tint.setAlpha(18);
    fillReportRoundedRect(painter, QRectF(rect()), tint, 12);
  }
};

}  // namespace

ReportAverageValuationScreen::ReportAverageValuationScreen(AppScope& scope, QWidget* parent)
    : ReportAverageValuationScreen(scope.get<Api>(), scope.find<Feedback>(), toolbarDepsFrom(scope),
                                   parent) {}

ReportAverageValuationScreen::ReportAverageValuationScreen(Api& api, Feedback* feedback,
                                                           ToolbarDeps toolbar, QWidget* parent)
    : ReportPageOf(Translations::tr("ticket_medio"), toolbar,
                   new ReportAverageValuationScreenProvider(api, feedback), parent) {
  setObjectName(QStringLiteral("reportAverageValuationScreen"));
  addPeriodFilter(periodOf(provider_), feedback);
  addSearchButton([this] { provider_->getReport(); });

  auto* result = new QWidget(content());
  result->setObjectName(QStringLiteral("averageResult"));
  result->setMaximumWidth(1100);
  auto* column = new QVBoxLayout(result);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(
      new TopCard(QStringLiteral("query_stats"), Translations::tr("valor_medio"), result));
  auto* face = new QWidget;
  auto* values = new QVBoxLayout(face);
  values->setContentsMargins(16, 16, 16, 16);
  values->setSpacing(12);
  values->addWidget(new AverageValueBox(Translations::tr("valor_total"), &total_, face));
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  // Stretch 1 against 2: in a row 912 wide, the 12 of spacing leaves 900, shared as about 300 for
  // the count and 600 for the average, as long as the labels fit.
  row->addWidget(new AverageValueBox(Translations::tr("pedidos"), &orders_, face), 1);
  row->addWidget(new AverageValueBox(Translations::tr("ticket_medio"), &average_, face), 2);
  values->addLayout(row);
  values->addWidget(new KitText(
      Translations::tr("apenas_pedidos_fechados_considerados"),
      {.style = {.color = KitTheme::current().hint, .size = 14}, .align = Qt::AlignCenter}, face));
  column->addWidget(new CardApp(face, result));
  // The three pointers are null until the AverageValueBox constructors above have set them, so the
  // names can't be given any earlier.
  total_->setObjectName(QStringLiteral("averageTotal"));
  orders_->setObjectName(QStringLiteral("averageOrders"));
  average_->setObjectName(QStringLiteral("averageTicket"));
  contentLayout()->addWidget(result);

  errorView()->messageLabel()->setText(Translations::tr("erro_carregar_dados_tentar_novamente"));
  bindReport(provider_);
  // The labels start out empty; this first call gives them the provider's starting result. It has
  // to come after all three boxes are made.
  refreshContent();
}

// Uses the three labels unchecked. The two amounts go through the currency mask, the count is
// written as a plain number.
void ReportAverageValuationScreen::refreshContent() {
  const ReportAverageTicket& result = provider_->result();
  total_->setFullText(CurrencyInputMask::formatDouble(result.totalValue));
  orders_->setFullText(QString::number(result.ordersCount));
  average_->setFullText(CurrencyInputMask::formatDouble(result.averageTicket));
}

}  // namespace zunaro
