#include "provider/reports/report_chart_palette.h"

#include "utils/app_colors.h"

namespace zunaro {

QList<QColor> ReportChartPalette::colours(int count, const QColor& fallback) const {
  std::optional<QColor> chosen = base ? base() : std::nullopt;
  const QColor around = chosen && chosen->isValid() ? *chosen : fallback;
  return draw ? draw(count, around) : AppColors::generateHarmoniousColors(count, around);
}

}  // namespace zunaro
