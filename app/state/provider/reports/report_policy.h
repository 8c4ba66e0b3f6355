#pragma once

#include <QString>

namespace zunaro {

// What sets one report's request cycle apart from another's.
struct ReportPolicy {
  // Rows asked for per page (`per_page`): 45, 1000, or kNoPaging for a
  // report whose body carries no `page`/`per_page`.
  static constexpr int kNoPaging = 0;
  int perPage{45};

  // The toast of a refused period: tr("periodo_de_datas_obrigatorio") or
  // the fixed text "É obrigatório informar o período de datas".
  enum class PeriodMessage { Translated, Literal };
  PeriodMessage periodMessage{PeriodMessage::Literal};

  // A limit on the period's length after the period check:
  // tr("periodo_maximo_seis_meses") or tr("periodo_maximo_dois_meses").
  enum class RangeRule { None, SixMonths, Days63 };
  RangeRule rangeRule{RangeRule::None};

  // Where a page's totals row is read: `data`.`extras`, the top-level
  // `extras`, or `data`.`totals`.
  enum class TotalsSource { None, DataExtras, TopLevelExtras, DataTotals };
  TotalsSource totals{TotalsSource::None};

  // What a failed later page shows: the reply's error-list alert, or a
  // warning toast with its message (the rows stay either way), or the
  // error view in place of the rows, as a failed page 1 does.
  enum class LaterPageFailure { Alert, Toast, ErrorView };
  LaterPageFailure laterPage{LaterPageFailure::Alert};
  // Whether a refused page shows the reply's error list (false: the error
  // view says it all).
  bool alertRefusals{true};

  QString periodText() const;
  // The toast of two real dates with the end before the start; the same in
  // every report, whatever its period message.
  static QString endBeforeStartText();
  // Empty for RangeRule::None.
  QString rangeText() const;
};

}  // namespace zunaro
