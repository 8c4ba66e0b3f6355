/*
 * Decides what the cash register cards show: which sections appear, which rows they hold with
 * their amounts, icons and tones, and how the closing difference is worded. Presence mostly rests
 * on isPresent, which treats anything under half a cent as nothing. sections and the row builders
 * test the same amounts separately, so a changed condition must be changed in both, or a section
 * could appear without rows. The remaining functions work out payment shares, rounding and date
 * texts; no state is kept between calls.
 */
#include "models/cash_register_cards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/utils.h"

namespace zunaro::cash_cards {

namespace {

constexpr double kHalfCent = 0.005;

Row row(const char* key, double amount, Icon icon, Tone iconTone, Tone amountTone = Tone::Dark) {
  Row out;
  out.labelKey = QLatin1String(key);
  out.amount = amount;
  out.icon = icon;
  out.iconTone = iconTone;
  out.amountTone = amountTone;
  return out;
}

Tone toneAbove0(double amount, Tone tone) {
  // Compares with zero and not with half a cent, so 0.004 already takes the tone; zero and
  // negative amounts stay dark.
  return amount > 0 ? tone : Tone::Dark;
}

bool onlineFeesPresent(const CashRegisterSummary& summary) {
  return isPresent(summary.onlineFees.total);
}

}  // namespace

QColor toneColor(Tone tone) {
  // In the order the tones are declared.
  static constexpr std::array<QRgb, 7> kTones{0xFF212121, 0xFF3399CB, 0xFF33AF03, 0xFF3F51B5,
                                              0xFFF57C00, 0xFFC42033, 0xFF757575};
  const auto index = static_cast<std::size_t>(tone);
  // A tone beyond the table gets the first colour. A negative value becomes a huge index in the
  // unsigned cast and ends there too.
  return QColor::fromRgba(index < kTones.size() ? kTones[index] : kTones[0]);
}

bool isPresent(double amount) {
  // Negative amounts and NaN fail this test, so a value that may rightly be below zero needs its
  // size tested instead, as movementRows does for the prepaid net.
  return amount >= kHalfCent;
}

bool hasPrepaidActivity(const CashRegisterSummaryPrepaid& prepaid) {
  // A deposit count is enough by itself, even when all three amounts are under half a cent.
  return isPresent(prepaid.deposits) || isPresent(prepaid.debits) || isPresent(prepaid.consumed) ||
         prepaid.depositsCount != 0;
}

double salesTotal(const CashRegisterSummary& summary) {
  return summary.cashSales + summary.otherSales;
}

Sections sections(const CashRegisterSummary& summary) {
  Sections out;
  out.cardTaxes = isPresent(summary.clientTaxCharged) || isPresent(summary.companyAbsorbedTax) ||
                  onlineFeesPresent(summary);
  // Only the product cost decides: without one the section stays away, whatever the real net
  // revenue is.
  out.shiftResult = isPresent(summary.productCost);
  const CashRegisterSummaryFees& fees = summary.fees;
  out.fees = isPresent(fees.serviceFee) || isPresent(fees.deliveryFee) || isPresent(fees.couvert) ||
             isPresent(fees.discount);
  return out;
}

// The fund, sales, received, open, entry and withdrawal rows are added even at zero; credit,
// prepaid and adjustment rows depend on the summary. The order of the calls is the order of the
// rows.
std::vector<Row> movementRows(const CashRegisterSummary& summary) {
  std::vector<Row> rows;
  rows.push_back(row("fundo_de_caixa", summary.openingAmount, Icon::Bank, Tone::Blue));
  rows.push_back(row("vendas_em_dinheiro", summary.cashSales, Icon::Money, Tone::Green));
  rows.push_back(row("outras_vendas", summary.otherSales, Icon::Card, Tone::Indigo));
  Row received = row("total_recebido", summary.totalReceived, Icon::Wallet, Tone::Green);
  received.highlighted = true;
  rows.push_back(received);
  rows.push_back(row("valor_em_aberto", summary.openAmount, Icon::Receipt, Tone::Orange,
                     toneAbove0(summary.openAmount, Tone::Orange)));
  // Shown by the credit total or count, showing what is still pending.
  const CashRegisterSummaryCredit& credit = summary.credit;
  // With a total of 80.00 and nothing pending, the row still appears, with 0.00 in the dark tone.
  if (isPresent(credit.total) || credit.count != 0) {
    rows.push_back(row("vendido_em_fiado", credit.pending, Icon::Credit, Tone::Orange,
                       toneAbove0(credit.pending, Tone::Orange)));
  }
  const CashRegisterSummaryPrepaid& prepaid = summary.prepaid;
  if (hasPrepaidActivity(prepaid)) {
    // Tested by size so that a negative net is kept: -12.00 gets a row here, while isPresent would
    // drop it.
    if (std::fabs(prepaid.depositsNet) >= kHalfCent) {
      rows.push_back(row("cargas_de_pre_pago", prepaid.depositsNet, Icon::Prepaid, Tone::Blue));
    }
    if (isPresent(prepaid.debits)) {
      rows.push_back(
          row("devolucoes_de_pre_pago", prepaid.debits, Icon::PrepaidReturn, Tone::Orange));
    }
    if (isPresent(prepaid.consumed)) {
      rows.push_back(row("pago_com_saldo_pre_pago", prepaid.consumed, Icon::Prepaid, Tone::Indigo));
    }
  }
  Row entries = row("entradas", summary.deposits, Icon::ArrowIn, Tone::Green,
                    toneAbove0(summary.deposits, Tone::Green));
  entries.dividerAbove = true;
  rows.push_back(entries);
  rows.push_back(row("saidas", summary.withdrawals, Icon::ArrowOut, Tone::Red,
                     toneAbove0(summary.withdrawals, Tone::Red)));
  if (summary.closingAdjustment) {
    const bool surplus = summary.closingAdjustment->isSurplus();
    const Tone tone = surplus ? Tone::Green : Tone::Red;
    rows.push_back(row("ajuste_de_fechamento", summary.closingAdjustment->amount,
                       surplus ? Icon::TrendUp : Icon::TrendDown, tone, tone));
  }
  // Set once the optional adjustment row is in, so the flag lands on the real bottom row. The
  // fixed rows guarantee that back() has an element.
  rows.back().last = true;
  return rows;
}

std::vector<Row> cardTaxRows(const CashRegisterSummary& summary) {
  std::vector<Row> rows;
  if (isPresent(summary.clientTaxCharged)) {
    rows.push_back(row("cobrada_do_cliente", summary.clientTaxCharged, Icon::TrendUp, Tone::Green,
                       Tone::Green));
  }
  if (isPresent(summary.companyAbsorbedTax)) {
    rows.push_back(row("custo_da_maquininha", summary.companyAbsorbedTax, Icon::TrendDown,
                       Tone::Red, Tone::Red));
  }
  if (onlineFeesPresent(summary)) {
    rows.push_back(
        row("custo_pagamento_online", summary.onlineFees.total, Icon::Globe, Tone::Red, Tone::Red));
  }
  // Leaves before the net row is added, so net revenue never stands alone, and keeps back() below
  // off an empty vector.
  if (rows.empty()) return rows;
  // Two rows end up marked as last: the final tax row here and the highlighted net row after it.
  rows.back().last = true;
  Row net = row("receita_liquida", summary.netRevenue, Icon::Wallet, Tone::Blue);
  net.highlighted = true;
  net.last = true;
  rows.push_back(net);
  return rows;
}

std::vector<Row> shiftResultRows(const CashRegisterSummary& summary) {
  std::vector<Row> rows;
  rows.push_back(row("receita_liquida", summary.netRevenue, Icon::Wallet, Tone::Blue));
  // The summary holds the cost as a positive amount; it is negated to read as a deduction, so
  // 40.00 is shown as -40.00.
  Row cost = row("custo_dos_produtos", -summary.productCost, Icon::Box, Tone::Red, Tone::Red);
  cost.last = true;
  rows.push_back(cost);
  const Tone realTone = summary.realNetRevenue >= 0 ? Tone::Green : Tone::Red;
  Row real = row("liquido_real", summary.realNetRevenue, Icon::Payments, realTone, realTone);
  real.highlighted = true;
  // With an open amount of half a cent or more this row is not marked as last, because the open
  // note is then due as well.
  real.last = !shiftResultHasOpenNote(summary);
  rows.push_back(real);
  return rows;
}

bool shiftResultHasOpenNote(const CashRegisterSummary& summary) {
  return isPresent(summary.openAmount);
}

std::vector<Row> feeRows(const CashRegisterSummaryFees& fees) {
  std::vector<Row> rows;
  if (isPresent(fees.serviceFee)) {
    rows.push_back(row("taxa_de_servico", fees.serviceFee, Icon::Receipt, Tone::Blue));
  }
  if (isPresent(fees.deliveryFee)) {
    rows.push_back(row("valor_delivery", fees.deliveryFee, Icon::Receipt, Tone::Orange));
  }
  if (isPresent(fees.couvert)) {
    rows.push_back(row("couvert_artistico", fees.couvert, Icon::Receipt, Tone::Indigo));
  }
  if (isPresent(fees.discount)) {
    rows.push_back(row("desconto", fees.discount, Icon::Receipt, Tone::Red, Tone::Red));
  }
  // All four fees may be absent, and back() on an empty vector is undefined.
  if (!rows.empty()) rows.back().last = true;
  return rows;
}

Share paymentShare(double methodTotal, double sales) {
  Share share;
  // The negated comparison also refuses NaN sales, which "sales <= 0" would let through. The share
  // is then returned as constructed, without dividing.
  if (!(sales > 0) || !std::isfinite(methodTotal)) return share;
  // A method with 30.00 out of 120.00 gives 0.25 and 25 percent. The clamp holds 130.00 out of
  // 120.00 at 1.0 and a negative total at 0.0.
  share.fraction = std::clamp(methodTotal / sales, 0.0, 1.0);
  // Each method is rounded alone, so the percentages need not add up to 100: three equal methods
  // give 33 each.
  share.percent = int(std::lround(share.fraction * 100.0));
  return share;
}

bool isCashMethod(const CashRegisterSummaryPaymentMethod& method) {
  return method.type == QLatin1String("cash");
}

double roundedDifference(std::optional<double> difference) {
  const double value = difference.value_or(0.0);
  if (!std::isfinite(value)) return 0.0;
  // std::round rounds half away from zero; huge values have no cents left.
  if (std::fabs(value) >= 1e15) return value;
  // Rounds to whole cents: -2.346 becomes -234.6, then -235, then -2.35.
  return std::round(value * 100.0) / 100.0;
}

Verdict verdict(std::optional<double> difference) {
  Verdict out;
  out.difference = roundedDifference(difference);
  // The difference is in whole cents by now, so a gap of 0.01 is already a surplus or shortage,
  // while 0.004 was rounded to zero before.
  if (std::fabs(out.difference) < kHalfCent) {
    // Also clears the negative zero that rounding -0.004 leaves behind.
    out.difference = 0.0;
    out.result = Result::Matched;
    out.text = Translations::tr(QStringLiteral("caixa_bateu"));
    out.icon = Icon::CheckCircle;
    out.tone = Tone::Green;
  } else if (out.difference > 0) {
    out.result = Result::Surplus;
    out.text = Translations::tr(QStringLiteral("sobra_de"),
                                CurrencyInputMask::formatDouble(out.difference));
    out.icon = Icon::TrendUp;
    out.tone = Tone::Blue;
  } else {
    out.result = Result::Shortage;
    // The wording carries the direction, so the sign is removed: -3.50 is formatted as 3.50.
    out.text = Translations::tr(QStringLiteral("falta_de"),
                                CurrencyInputMask::formatDouble(-out.difference));
    out.icon = Icon::TrendDown;
    out.tone = Tone::Red;
  }
  return out;
}

QString dateRange(const QDateTime& start, const QDateTime& end) {
  // Compares the dates as given, so both moments must be in the same time zone; periodText
  // converts them to local time first. A shift from 22:00 on 4 March to 02:00 on 5 March takes the
  // longer form, "04/03 22:00 → 05/03 02:00", which has no year.
  if (start.date() == end.date()) {
    return Utils::dateToString(start, QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" · ") +
           Utils::dateToString(start, QStringLiteral("HH:mm")) + QChar(0x2013) +
           Utils::dateToString(end, QStringLiteral("HH:mm"));
  }
  return Utils::dateToString(start, QStringLiteral("dd/MM HH:mm")) + QStringLiteral(" → ") +
         Utils::dateToString(end, QStringLiteral("dd/MM HH:mm"));
}

QString localMoment(const std::optional<QDateTime>& moment) {
  if (!moment || !moment->isValid()) return {};
  return Utils::dateToString(moment->toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString periodText(const std::optional<QDateTime>& openedAt,
                   const std::optional<QDateTime>& closedAt) {
  if (!openedAt || !openedAt->isValid()) return {};
  // A shift without a valid end shows just its start, with the full date.
  if (!closedAt || !closedAt->isValid()) return localMoment(openedAt);
  return dateRange(openedAt->toLocalTime(), closedAt->toLocalTime());
}

QString userName(const std::optional<CashRegisterUserRef>& user) {
  return user ? user->name : QString();
}

}  // namespace zunaro::cash_cards
