// The shift cards' rules as tables: which sections and rows a summary shows,
// which row is last, the methods' shares, the closing verdict on cents and
// the history card's period text.
#include <gtest/gtest.h>

#include <QTimeZone>

#include <algorithm>
#include <string>

#include "models/cash_register_cards.h"
#include "translations/localization_scope.h"
#include "cash_test_json.h"
#include "utils/json.h"

namespace cash_test {
namespace {

using namespace zunaro::cash_cards;
using zunaro::CashRegisterSummary;
using zunaro::Json;

// Checks the card rules without building any widget: a JSON literal is parsed by the models' own
// fromMap(), as in this helper, and the rows, shares, verdicts and texts derived from it are
// compared with tables. The row builders return plain lists, which labels() flattens into one
// string to compare content and order at once, while find() picks out a single row to look at its
// amount, tone or icon. Amounts count from half a cent throughout, so many cases come in pairs
// around 0.005.
CashRegisterSummary summaryOf(const char* json) {
  return CashRegisterSummary::fromMap(parsed(json));
}

// Joins the keys with commas and puts a star after each row flagged as last, as in
// "entradas,saidas*". No rows give an empty string. The star can also stand in the middle, where a
// block ends before another row follows.
std::string labels(const std::vector<Row>& rows) {
  std::string out;
  for (const Row& row : rows) {
    if (!out.empty()) out += ',';
    out += row.labelKey.toStdString();
    if (row.last) out += '*';
  }
  return out;
}

// Returns null when no row has the key. The pointer leads into the given vector, so keep the
// vector in a variable if the row is used beyond one statement; a temporary lasts just to the end
// of the full expression.
const Row* find(const std::vector<Row>& rows, const char* key) {
  const auto it = std::find_if(rows.begin(), rows.end(), [key](const Row& row) {
    return row.labelKey == QLatin1String(key);
  });
  return it == rows.end() ? nullptr : &*it;
}

// The seven movement rows that stay even when every amount is zero, with the withdrawals marked
// last.
constexpr const char* kAlwaysMovements =
    "fundo_de_caixa,vendas_em_dinheiro,outras_vendas,total_recebido,valor_em_aberto,entradas,"
    "saidas*";

TEST(CashCardsRulesTest, AZeroSummaryShowsOnlyTheAlwaysShownParts) {
  // The second text gives each field a value of the wrong type, such as a number where an object
  // belongs. It must read like the empty summary instead of failing.
  for (const char* json : {"{}", R"({"payment_methods": "nada", "cash_sales": "abc",
                                     "fees": null, "prepaid": [1], "credit": 7})"}) {
    SCOPED_TRACE(json);
    const CashRegisterSummary summary = summaryOf(json);
    const Sections shown = sections(summary);
    EXPECT_FALSE(shown.cardTaxes);
    EXPECT_FALSE(shown.shiftResult);
    EXPECT_FALSE(shown.fees);
    EXPECT_EQ(labels(movementRows(summary)), kAlwaysMovements);
    EXPECT_TRUE(cardTaxRows(summary).empty());
    EXPECT_TRUE(feeRows(summary.fees).empty());
    EXPECT_TRUE(summary.paymentMethods.empty());
    EXPECT_EQ(summary.totalOrders(), 0);
    // With no orders the average is 0, not the result of a division by zero.
    EXPECT_DOUBLE_EQ(summary.averageTicket(), 0);
  }
}

TEST(CashCardsRulesTest, EachThresholdCountsFromHalfACent) {
  struct Case {
    const char* json;
    // An empty string means no rows, and the loop below also takes it to mean that the whole
    // section is hidden.
    const char* cardTaxes;  // rows of "taxas_de_cartao"
    bool shiftResult;
    const char* fees;  // rows of "taxas_e_descontos"
    const char* movements;
  };
  // Each figure is judged alone: an absorbed tax of 0.004 stays hidden beside an online fee of
  // 0.005, although the two add up to more. A negative discount does not show. In the card taxes
  // both the final cost and the net revenue are marked last, since the revenue stands apart from
  // the costs. For prepaid, a net deposit of 5 with a count of 0 shows nothing, while a count of 1
  // shows the row even with a net of -10.
  const Case cases[] = {
      {R"({"client_tax_charged": 0.004})", "", false, "", kAlwaysMovements},
      {R"({"client_tax_charged": 0.005})", "cobrada_do_cliente*,receita_liquida*", false, "",
       kAlwaysMovements},
      {R"({"company_absorbed_tax": 0.004, "online_fees": {"total": 0.005}})",
       "custo_pagamento_online*,receita_liquida*", false, "", kAlwaysMovements},
      {R"({"client_tax_charged": 1, "company_absorbed_tax": 2})",
       "cobrada_do_cliente,custo_da_maquininha*,receita_liquida*", false, "", kAlwaysMovements},
      {R"({"product_cost": 0.004})", "", false, "", kAlwaysMovements},
      {R"({"product_cost": 0.005})", "", true, "", kAlwaysMovements},
      {R"({"fees": {"service_fee": 0.004, "discount": -3}})", "", false, "", kAlwaysMovements},
      {R"({"fees": {"service_fee": 0.005, "delivery_fee": 2, "couvert": 0.004}})", "", false,
       "taxa_de_servico,valor_delivery*", kAlwaysMovements},
      {R"({"fees": {"service_fee": 1, "delivery_fee": 2, "couvert": 3, "discount": 4}})", "", false,
       "taxa_de_servico,valor_delivery,couvert_artistico,desconto*", kAlwaysMovements},
      // Credit shows by its total or count, with what is pending.
      {R"({"credit": {"total": 0.004, "pending": 9}})", "", false, "", kAlwaysMovements},
      {R"({"credit": {"total": 0, "count": 1, "pending": 0}})", "", false, "",
       "fundo_de_caixa,vendas_em_dinheiro,outras_vendas,total_recebido,valor_em_aberto,"
       "vendido_em_fiado,entradas,saidas*"},
      // Prepaid: activity by any figure or a deposit count.
      {R"({"prepaid": {"deposits_count": 0, "deposits_net": 5}})", "", false, "", kAlwaysMovements},
      {R"({"prepaid": {"deposits_count": 1, "deposits_net": -10}})", "", false, "",
       "fundo_de_caixa,vendas_em_dinheiro,outras_vendas,total_recebido,valor_em_aberto,"
       "cargas_de_pre_pago,entradas,saidas*"},
      {R"({"prepaid": {"debits": 0.005, "consumed": 0.004}})", "", false, "",
       "fundo_de_caixa,vendas_em_dinheiro,outras_vendas,total_recebido,valor_em_aberto,"
       "devolucoes_de_pre_pago,entradas,saidas*"},
      {R"({"prepaid": {"deposits": 20, "deposits_net": 15, "debits": 5, "consumed": 7}})", "",
       false, "",
       "fundo_de_caixa,vendas_em_dinheiro,outras_vendas,total_recebido,valor_em_aberto,"
       "cargas_de_pre_pago,devolucoes_de_pre_pago,pago_com_saldo_pre_pago,entradas,saidas*"},
      // A closing adjustment takes the last place from the withdrawals.
      {R"({"closing_adjustment": {"type": "surplus", "amount": 2}})", "", false, "",
       "fundo_de_caixa,vendas_em_dinheiro,outras_vendas,total_recebido,valor_em_aberto,entradas,"
       "saidas,ajuste_de_fechamento*"},
  };
  for (const Case& c : cases) {
    // Prints the JSON with a failure, which is the only way to tell the cases of this loop apart.
    SCOPED_TRACE(c.json);
    const CashRegisterSummary summary = summaryOf(c.json);
    EXPECT_EQ(labels(cardTaxRows(summary)), c.cardTaxes);
    // The section flag must agree with the rows: it is expected exactly when the string of labels
    // has a first character.
    EXPECT_EQ(sections(summary).cardTaxes, *c.cardTaxes != '\0');
    EXPECT_EQ(sections(summary).shiftResult, c.shiftResult);
    EXPECT_EQ(labels(feeRows(summary.fees)), c.fees);
    EXPECT_EQ(sections(summary).fees, *c.fees != '\0');
    EXPECT_EQ(labels(movementRows(summary)), c.movements);
  }
}

TEST(CashCardsRulesTest, AmountsAndColoursOfTheRows) {
  const CashRegisterSummary summary = summaryOf(R"({
      "open_amount": 12, "withdrawals": 0, "deposits": 3,
      "credit": {"total": 50, "pending": 20},
      "prepaid": {"deposits_count": 1, "deposits_net": -10},
      "product_cost": 30, "net_revenue": 100, "real_net_revenue": 70,
      "closing_adjustment": {"type": "shortage", "amount": 4}})");
  // Kept in a variable because the pointers from find() lead into it.
  const std::vector<Row> movements = movementRows(summary);
  EXPECT_EQ(find(movements, "valor_em_aberto")->amountTone, Tone::Orange);
  // The credit row shows the 20 still pending, not the total of 50.
  EXPECT_DOUBLE_EQ(find(movements, "vendido_em_fiado")->amount, 20);
  EXPECT_DOUBLE_EQ(find(movements, "cargas_de_pre_pago")->amount, -10);
  EXPECT_EQ(find(movements, "entradas")->amountTone, Tone::Green);
  EXPECT_TRUE(find(movements, "entradas")->dividerAbove);
  // Withdrawals are 0 here, so the row stays dark, while the deposits of 3 turn theirs green.
  EXPECT_EQ(find(movements, "saidas")->amountTone, Tone::Dark);
  EXPECT_TRUE(find(movements, "total_recebido")->highlighted);
  const Row* adjustment = find(movements, "ajuste_de_fechamento");
  EXPECT_EQ(adjustment->icon, Icon::TrendDown);
  EXPECT_EQ(adjustment->amountTone, Tone::Red);

  // Anything but "surplus" is a shortage, an empty type too.
  EXPECT_EQ(find(movementRows(summaryOf(R"({"closing_adjustment": {"amount": 4}})")),
                 "ajuste_de_fechamento")
                ->iconTone,
            Tone::Red);
  // There is no amount here: the type alone is enough to bring up the row and choose its icon.
  EXPECT_EQ(find(movementRows(summaryOf(R"({"closing_adjustment": {"type": "surplus"}})")),
                 "ajuste_de_fechamento")
                ->icon,
            Icon::TrendUp);

  // The shift result: 100, -30 and 70 in green, the note with open orders.
  const std::vector<Row> result = shiftResultRows(summary);
  // The final row has no star because the note on open orders follows it; the loss below has no
  // open amount, no note, and its final row is marked last.
  EXPECT_EQ(labels(result), "receita_liquida,custo_dos_produtos*,liquido_real");
  // The cost arrives as 30 and is turned negative for display, so that the column reads as 100 -
  // 30 = 70.
  EXPECT_DOUBLE_EQ(result[1].amount, -30);
  EXPECT_EQ(result[2].amountTone, Tone::Green);
  EXPECT_TRUE(shiftResultHasOpenNote(summary));
  const CashRegisterSummary loss =
      summaryOf(R"({"product_cost": 30, "net_revenue": 25, "real_net_revenue": -5})");
  EXPECT_EQ(shiftResultRows(loss)[2].amountTone, Tone::Red);
  EXPECT_TRUE(shiftResultRows(loss)[2].last);
  EXPECT_FALSE(shiftResultHasOpenNote(loss));
}

TEST(CashCardsRulesTest, SharesAreClampedAndRoundedToWholePercents) {
  struct Case {
    double total;
    double sales;
    double fraction;
    int percent;
  };
  // Shares are held between 0 and 1, so 150 of 100 gives 100 percent and -5 gives 0. Sales of zero
  // or less give 0 instead of a division. Percents round to the nearest whole, halves up: 2 of 3
  // is 66.7 and gives 67, and 0.5 of 100 gives 1. In the last case the quotient overflows to
  // infinity and must still end as 100.
  const Case cases[] = {
      {60, 100, 0.6, 60},   {40, 100, 0.4, 40},      {150, 100, 1, 100},  {-5, 100, 0, 0},
      {10, 0, 0, 0},        {10, -3, 0, 0},          {1, 3, 1.0 / 3, 33}, {2, 3, 2.0 / 3, 67},
      {0.5, 100, 0.005, 1}, {1e300, 1e-300, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " of " << c.sales);
    const Share share = paymentShare(c.total, c.sales);
    // The fraction is not rounded, so thirds are compared within a tolerance.
    EXPECT_NEAR(share.fraction, c.fraction, 1e-12);
    EXPECT_EQ(share.percent, c.percent);
  }
  const CashRegisterSummary summary = summaryOf(R"({"cash_sales": 60, "other_sales": 40,
      "payment_methods": [{"name": "Dinheiro", "type": "cash", "count": 2, "total": 60},
                          {"name": "Cartão", "type": "credit_card", "count": 3, "total": 40}]})");
  // Orders are counted by adding up the methods' counts, 2 + 3 = 5; the average is then 100 / 5 =
  // 20.
  EXPECT_EQ(summary.totalOrders(), 5);
  EXPECT_DOUBLE_EQ(summary.averageTicket(), 20);
  EXPECT_TRUE(isCashMethod(summary.paymentMethods[0]));
  EXPECT_FALSE(isCashMethod(summary.paymentMethods[1]));
}

TEST(CashCardsRulesTest, TheVerdictIsTakenOnCents) {
  struct Case {
    const char* name;
    // No value stands for a missing difference, which is judged like zero.
    std::optional<double> difference;
    Result result;
    double rounded;
    Tone tone;
    Icon icon;
  };
  // The difference is rounded to cents before it is judged: 0.0049 is 0.49 cents and becomes 0,
  // while 0.005 becomes one cent and a surplus. Negative values mirror this, so -0.005 is a
  // shortage of one cent. 1e300 has to come back unchanged, which rules out holding the cents in
  // an integer.
  const Case cases[] = {
      {"zero", 0.0, Result::Matched, 0, Tone::Green, Icon::CheckCircle},
      {"missing", std::nullopt, Result::Matched, 0, Tone::Green, Icon::CheckCircle},
      {"a tenth of a cent", 0.001, Result::Matched, 0, Tone::Green, Icon::CheckCircle},
      {"just under half a cent", 0.0049, Result::Matched, 0, Tone::Green, Icon::CheckCircle},
      {"half a cent", 0.005, Result::Surplus, 0.01, Tone::Blue, Icon::TrendUp},
      {"minus just under half a cent", -0.0049, Result::Matched, 0, Tone::Green, Icon::CheckCircle},
      {"minus half a cent", -0.005, Result::Shortage, -0.01, Tone::Red, Icon::TrendDown},
      {"surplus", 12.5, Result::Surplus, 12.5, Tone::Blue, Icon::TrendUp},
      {"shortage", -3.0, Result::Shortage, -3, Tone::Red, Icon::TrendDown},
      {"huge", 1e300, Result::Surplus, 1e300, Tone::Blue, Icon::TrendUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Verdict v = verdict(c.difference);
    EXPECT_EQ(v.result, c.result);
    EXPECT_DOUBLE_EQ(v.difference, c.rounded);
    EXPECT_EQ(v.tone, c.tone);
    EXPECT_EQ(v.icon, c.icon);
    EXPECT_FALSE(v.text.isEmpty());
  }
  // The texts carry the magnitude as money.
  const Portuguese l10n;
  // The sign is left to the word, so -3.0 reads "3,00". Between "R$" and the number stands a
  // no-break space, U+00A0; an ordinary space here would fail the comparison.
  EXPECT_EQ(verdict(-3.0).text, QStringLiteral("Falta de R$\u00a03,00"));
  EXPECT_EQ(verdict(12.5).text, QStringLiteral("Sobra de R$\u00a012,50"));
  EXPECT_EQ(verdict(0.001).text, QStringLiteral("Caixa bateu"));
}

TEST(CashCardsRulesTest, ThePeriodOfAShift) {
  // The times are built in the machine's own zone, so the expected hours hold wherever the test
  // runs.
  const QTimeZone local = QTimeZone::systemTimeZone();
  const QDateTime start(QDate(2025, 2, 3), QTime(8, 0), local);
  // A shift within one day names the date once, with its year. One that passes midnight, as in the
  // next case, gives both dates without the year and joins them with an arrow.
  EXPECT_EQ(dateRange(start, QDateTime(QDate(2025, 2, 3), QTime(17, 30), local)),
            QStringLiteral("03/02/2025 · 08:00–17:30"));
  EXPECT_EQ(dateRange(QDateTime(QDate(2025, 2, 3), QTime(22, 0), local),
                      QDateTime(QDate(2025, 2, 4), QTime(2, 10), local)),
            QStringLiteral("03/02 22:00 → 04/02 02:10"));
  // A shift with no end shows only its start.
  EXPECT_EQ(periodText(start, std::nullopt), QStringLiteral("03/02/2025 08:00"));
  // Without a start there is no period, even when the end is known. A QDateTime that is present
  // but invalid counts as no start, as the next check shows.
  EXPECT_EQ(periodText(std::nullopt, start), QString());
  EXPECT_EQ(periodText(QDateTime(), start), QString());

  // From the wire: an opener with an empty name or a bare id has no name.
  const zunaro::CashRegister bare = zunaro::CashRegister::fromMap(
      parsed(R"({"id": 1, "opened_by": 4, "opened_at": "não é data"})"));
  EXPECT_TRUE(userName(bare.openedBy).isEmpty());
  // The opening text cannot be read as a date, so the period is empty rather than showing a wrong
  // day.
  EXPECT_TRUE(periodText(bare.openedAt, bare.closedAt).isEmpty());
  const zunaro::CashRegister nameless =
      zunaro::CashRegister::fromMap(parsed(R"({"opened_by": {"id": 2, "name": ""}})"));
  EXPECT_TRUE(userName(nameless.openedBy).isEmpty());
}

}  // namespace
}  // namespace cash_test
