#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "models/cash_register.h"
#include "models/cash_register_summary.h"

namespace zunaro {

// What the shift cards show, worked out from a shift and its summary. The
// cards only draw these; every decision (which section, which row, which is
// last, which colour) is here.
namespace cash_cards {

// The cards' palette, by meaning.
enum class Tone { Dark, Blue, Green, Indigo, Orange, Red, Grey };

// The colour of a tone (result colours as the shift history shows them).
QColor toneColor(Tone tone);

enum class Icon {
  Wallet,
  Money,
  Bank,
  Payments,
  TrendUp,
  TrendDown,
  ArrowIn,
  ArrowOut,
  Credit,
  Prepaid,
  PrepaidReturn,
  Globe,
  Card,
  Receipt,
  Box,
  CheckCircle,
};

// An amount counts when it is at least half a cent; below that, and when
// negative, a conditional block or row is left out.
bool isPresent(double amount);
// A deposit, debit or consumption that counts, or any deposit at all.
bool hasPrepaidActivity(const CashRegisterSummaryPrepaid& prepaid);
// Cash sales plus the other sales.
double salesTotal(const CashRegisterSummary& summary);

// One line of a section.
struct Row {
  QString labelKey;  // translation key
  double amount{};
  Icon icon{Icon::Wallet};
  Tone iconTone{Tone::Dark};
  Tone amountTone{Tone::Dark};
  bool highlighted{};   // divider and space above, bold label
  bool dividerAbove{};  // a thin divider before the row
  bool last{};          // no space below

  bool operator==(const Row&) const = default;
};

// Which of the optional sections the summary card shows.
struct Sections {
  bool cardTaxes{};
  bool shiftResult{};
  bool fees{};
};
Sections sections(const CashRegisterSummary& summary);

// "movimentacoes_do_turno": always-shown rows, credit and prepaid rows when
// they apply, entries, withdrawals and the closing adjustment.
std::vector<Row> movementRows(const CashRegisterSummary& summary);
// "taxas_de_cartao": the cost rows that count and "receita_liquida"; empty
// when no cost counts.
std::vector<Row> cardTaxRows(const CashRegisterSummary& summary);
// "resultado_do_turno": net revenue, the negated product cost, the real net.
std::vector<Row> shiftResultRows(const CashRegisterSummary& summary);
// The note on open orders under the shift result.
bool shiftResultHasOpenNote(const CashRegisterSummary& summary);
// "taxas_e_descontos": the fees that count; empty when none does.
std::vector<Row> feeRows(const CashRegisterSummaryFees& fees);

// A payment method's part of the sales: clamped to 0..1 (0 without sales)
// and as a whole percentage.
struct Share {
  double fraction{};
  int percent{};
};
Share paymentShare(double methodTotal, double salesTotal);
bool isCashMethod(const CashRegisterSummaryPaymentMethod& method);

// The result of a closed shift from its difference (0 when missing),
// rounded to cents half away from zero: below half a cent either way it is
// matched.
enum class Result { Matched, Surplus, Shortage };
struct Verdict {
  Result result{Result::Matched};
  double difference{};  // the rounded difference
  QString text;         // "caixa_bateu", "sobra_de …", "falta_de …"
  Icon icon{Icon::CheckCircle};
  Tone tone{Tone::Green};
};
double roundedDifference(std::optional<double> difference);
Verdict verdict(std::optional<double> difference);

// A shift's period from its local opening and closing instants: the day once
// and both times when on the same day ("03/02/2025 · 08:00–17:30"), else
// both ends with day and month ("03/02 22:00 → 04/02 02:10").
QString dateRange(const QDateTime& start, const QDateTime& end);
// The period a history card shows: the range, only the opening when there is
// no closing, nothing without an opening (or with an unreadable one).
QString periodText(const std::optional<QDateTime>& openedAt,
                   const std::optional<QDateTime>& closedAt);
// "dd/MM/yyyy HH:mm" in local time; empty when missing or unreadable.
QString localMoment(const std::optional<QDateTime>& moment);
// The user's name when there is a user with a name that is not empty.
QString userName(const std::optional<CashRegisterUserRef>& user);

}  // namespace cash_cards
}  // namespace zunaro
