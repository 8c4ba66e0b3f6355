/*
 * Chooses report colours: an injected drawing function wins, and without one the two methods turn
 * to different palettes, shades around a base colour or CategoryPalette's colours by key.
 */
#include "provider/reports/report_chart_palette.h"

#include "utils/app_colors.h"
#include "utils/charts/report_chart_data.h"

namespace zunaro {

QList<QColor> ReportChartPalette::colours(int count, const QColor& fallback) const {
  std::optional<QColor> chosen = base ? base() : std::nullopt;
  // A missing base function, an empty answer and an invalid colour all end at the fallback.
  const QColor around = chosen && chosen->isValid() ? *chosen : fallback;
  return draw ? draw(count, around) : AppColors::generateHarmoniousColors(count, around);
}

QList<QColor> ReportChartPalette::coloursFor(const QStringList& keys, const QString& family,
                                             const QColor& fallback) const {
  if (draw) return colours(static_cast<int>(keys.size()), fallback);
  return CategoryPalette::colours(keys, family);
}

}  // namespace zunaro
