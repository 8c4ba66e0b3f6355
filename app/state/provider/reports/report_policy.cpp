/*
 * Turns a report's policy into the toast texts for a refused period: missing dates, an end before
 * the start, or too long a range.
 */
#include "provider/reports/report_policy.h"

#include "translations/translations.h"

namespace zunaro {

QString ReportPolicy::periodText() const {
  if (periodMessage == PeriodMessage::Translated) {
    return Translations::tr(QStringLiteral("periodo_de_datas_obrigatorio"));
  }
  // The literal variant bypasses the translations, so it reads the same in every language.
  return QStringLiteral("É obrigatório informar o período de datas");
}

QString ReportPolicy::endBeforeStartText() {
  return Translations::tr(QStringLiteral("periodo_fim_antes_do_inicio"));
}

QString ReportPolicy::rangeText() const {
  switch (rangeRule) {
    case RangeRule::SixMonths:
      return Translations::tr(QStringLiteral("periodo_maximo_seis_meses"));
    case RangeRule::Days63:
      // The limit is counted as 63 days, but the message speaks of two months.
      return Translations::tr(QStringLiteral("periodo_maximo_dois_meses"));
    case RangeRule::None:
      break;
  }
  // Reached for None; an empty text means there is no limit to report.
  return {};
}

}  // namespace zunaro
