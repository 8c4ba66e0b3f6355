#pragma once

#include <QColor>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace zunaro {

// Where a chart report takes its colours: by default the categorical
// palette (CategoryPalette), a category keeping its colour across searches
// and reports. A test may give a fixed drawing by position instead, with
// the colour it is drawn around (the screen's theme; none: the report's
// fixed colour).
struct ReportChartPalette {
  std::function<std::optional<QColor>()> base;
  std::function<QList<QColor>(int count, const QColor& base)> draw;

  // `count` colours around the base colour, or around `fallback` without one.
  QList<QColor> colours(int count, const QColor& fallback) const;
  // One colour per category key of `family`, in the keys' order: the fixed
  // drawing's colours by position when there is one, else CategoryPalette's.
  QList<QColor> coloursFor(const QStringList& keys, const QString& family,
                           const QColor& fallback) const;
};

}  // namespace zunaro
