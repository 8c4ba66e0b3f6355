#pragma once

#include <QColor>
#include <QList>

#include <functional>
#include <optional>

namespace zunaro {

// Where a chart report takes its colours: the colour the palette is drawn
// around (the screen's theme; none: the report's fixed colour) and the
// drawing itself (none: AppColors::generateHarmoniousColors, random on each
// call). Tests give a fixed drawing.
struct ReportChartPalette {
  std::function<std::optional<QColor>()> base;
  std::function<QList<QColor>(int count, const QColor& base)> draw;

  // `count` colours around the base colour, or around `fallback` without one.
  QList<QColor> colours(int count, const QColor& fallback) const;
};

}  // namespace zunaro
