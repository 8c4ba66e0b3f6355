#include "pages/cash_register/cash_register_summary_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "models/cash_register_cards.h"
#include "pages/cash_register/cash_card_parts.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

using cash_card_parts::SectionCard;
using cash_cards::Icon;
using cash_cards::Row;
using cash_cards::Tone;
using cash_cards::toneColor;

QString summaryTr(const char* key) {
  return Translations::tr(QLatin1String(key));
}

// `_MetricCell`: the value large, the label small below it.
QWidget* metricCell(const QString& value, const QString& label) {
  auto* cell = new QWidget;
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  QLabel* shown = cash_card_parts::text(value, 18, 700, Qt::white);
  shown->setObjectName(QStringLiteral("metricValue"));
  shown->setAlignment(Qt::AlignCenter);
  QLabel* caption = cash_card_parts::text(label, 12, 400, QColor(255, 255, 255, 210));
  caption->setAlignment(Qt::AlignCenter);
  column->addWidget(shown);
  column->addWidget(caption);
  return cell;
}

// `_HeroTotals`: the sales total and two metrics.
QWidget* heroTotals(const CashRegisterSummary& summary) {
  auto* hero = new QFrame;
  hero->setObjectName(QStringLiteral("_HeroTotals"));
  hero->setStyleSheet(QStringLiteral("#_HeroTotals { background: #1E487B; border-radius: 16px; }"));
  auto* column = new QVBoxLayout(hero);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(8);
  column->addWidget(cash_card_parts::text(summaryTr("total_vendido").toUpper(), 12, 600,
                                          QColor(255, 255, 255, 210)));
  QLabel* total = cash_card_parts::text(cash_card_parts::money(cash_cards::salesTotal(summary)), 30,
                                        800, Qt::white);
  total->setObjectName(QStringLiteral("salesTotal"));
  total->setWordWrap(true);
  column->addWidget(total);
  auto* line = new QFrame;
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,60);"));
  column->addWidget(line);
  auto* metrics = new QHBoxLayout;
  QWidget* orders =
      metricCell(QString::number(summary.totalOrders()), summaryTr("total_de_pedidos"));
  orders->setObjectName(QStringLiteral("totalOrders"));
  metrics->addWidget(orders, 1);
  auto* between = new QFrame;
  between->setFixedWidth(1);
  between->setStyleSheet(QStringLiteral("background: rgba(255,255,255,60);"));
  metrics->addWidget(between);
  QWidget* ticket =
      metricCell(cash_card_parts::money(summary.averageTicket()), summaryTr("ticket_medio"));
  ticket->setObjectName(QStringLiteral("averageTicket"));
  metrics->addWidget(ticket, 1);
  column->addLayout(metrics);
  return hero;
}

SectionCard* rowsSection(const char* objectName, Icon icon, const char* title,
                         const std::vector<Row>& rows) {
  auto* section = new SectionCard(icon, summaryTr(title));
  section->setProperty("part", QLatin1String(objectName));
  for (const Row& row : rows) section->content()->addWidget(cash_card_parts::movementRow(row));
  return section;
}

// `_PaymentMethodRow`: one method's line with its share of the sales.
QWidget* paymentMethodRow(const CashRegisterSummaryPaymentMethod& method, double sales, bool last) {
  const bool cash = cash_cards::isCashMethod(method);
  const QColor color = toneColor(cash ? Tone::Green : Tone::Indigo);
  const cash_cards::Share share = cash_cards::paymentShare(method.total, sales);
  auto* widget = new QWidget;
  widget->setObjectName(QStringLiteral("_PaymentMethodRow"));
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, last ? 0 : 12);
  column->setSpacing(6);
  auto* top = new QHBoxLayout;
  top->addWidget(cash_card_parts::iconBadge(cash ? Icon::Money : Icon::Card, color, 30));
  QLabel* name = cash_card_parts::text(method.name, 13, 600);
  name->setObjectName(QStringLiteral("methodName"));
  name->setMinimumWidth(40);
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  name->setText(name->fontMetrics().elidedText(method.name, Qt::ElideRight, 220));
  top->addWidget(name, 1);
  QLabel* total = cash_card_parts::text(cash_card_parts::money(method.total), 14, 700);
  total->setObjectName(QStringLiteral("methodTotal"));
  top->addWidget(total);
  column->addLayout(top);
  auto* second = new QHBoxLayout;
  auto* bar = new QProgressBar;
  bar->setObjectName(QStringLiteral("shareBar"));
  bar->setRange(0, 1000);
  bar->setValue(int(share.fraction * 1000.0));
  bar->setTextVisible(false);
  bar->setFixedHeight(6);
  bar->setStyleSheet(QStringLiteral("QProgressBar { background: #EEEEEE; border: none; "
                                    "border-radius: 3px; } QProgressBar::chunk { background: %1;"
                                    " border-radius: 3px; }")
                         .arg(color.name()));
  second->addWidget(bar, 1);
  QLabel* count = cash_card_parts::text(
      Translations::tr(QStringLiteral("qtd_pedidos"), QString::number(method.count)), 12, 400,
      toneColor(Tone::Grey));
  count->setObjectName(QStringLiteral("methodCount"));
  second->addWidget(count);
  QLabel* percent =
      cash_card_parts::text(QString::number(share.percent) + QLatin1Char('%'), 11, 700, color);
  percent->setObjectName(QStringLiteral("sharePercent"));
  QColor tint = color;
  tint.setAlphaF(0.14);
  percent->setStyleSheet(percent->styleSheet().replace(
      QStringLiteral("QLabel {"),
      QStringLiteral("QLabel { background: %1; border-radius: 5px; padding: 1px 6px;")
          .arg(tint.name(QColor::HexArgb))));
  second->addWidget(percent);
  column->addLayout(second);
  return widget;
}

// `_PaymentMethodsCard`, with `_EmptyPaymentMethods` when nothing was sold.
QWidget* paymentMethodsCard(const CashRegisterSummary& summary) {
  auto* section = new SectionCard(Icon::Payments, summaryTr("vendas_por_forma_pagamento"));
  section->setProperty("part", QStringLiteral("_PaymentMethodsCard"));
  if (summary.paymentMethods.empty()) {
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("_EmptyPaymentMethods"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(0, 12, 0, 12);
    QLabel* icon = cash_card_parts::text(QStringLiteral("⌧"), 30, 400, toneColor(Tone::Grey));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* message = cash_card_parts::text(summaryTr("nenhuma_venda_registrada"), 13, 400,
                                            toneColor(Tone::Grey));
    message->setObjectName(QStringLiteral("emptyMessage"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    section->content()->addWidget(empty);
    return section;
  }
  const double sales = cash_cards::salesTotal(summary);
  const size_t count = summary.paymentMethods.size();
  for (size_t at = 0; at < count; ++at) {
    section->content()->addWidget(
        paymentMethodRow(summary.paymentMethods[at], sales, at + 1 == count));
  }
  return section;
}

}  // namespace

CashRegisterSummaryCard::CashRegisterSummaryCard(const CashRegisterSummary& summary,
                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("CashRegisterSummaryCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(20);
  column->addWidget(heroTotals(summary));
  column->addWidget(rowsSection("_MovementsCard", Icon::PrepaidReturn, "movimentacoes_do_turno",
                                cash_cards::movementRows(summary)));
  const cash_cards::Sections shown = cash_cards::sections(summary);
  if (shown.cardTaxes) {
    column->addWidget(rowsSection("_CardTaxesCard", Icon::Card, "taxas_de_cartao",
                                  cash_cards::cardTaxRows(summary)));
  }
  if (shown.shiftResult) {
    SectionCard* result = rowsSection("_ShiftResultCard", Icon::Payments, "resultado_do_turno",
                                      cash_cards::shiftResultRows(summary));
    if (cash_cards::shiftResultHasOpenNote(summary)) {
      QLabel* note = cash_card_parts::text(summaryTr("liquido_real_comandas_abertas"), 12, 400,
                                           toneColor(Tone::Grey));
      note->setObjectName(QStringLiteral("openOrdersNote"));
      note->setWordWrap(true);
      result->content()->addSpacing(8);
      result->content()->addWidget(note);
    }
    column->addWidget(result);
  }
  if (shown.fees) {
    column->addWidget(rowsSection("_FeesCard", Icon::Receipt, "taxas_e_descontos",
                                  cash_cards::feeRows(summary.fees)));
  }
  column->addWidget(paymentMethodsCard(summary));
}

}  // namespace zunaro
