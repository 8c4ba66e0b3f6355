/*
 * Works out the scale of chart axes and the texts beside them. A largest value becomes an axis top
 * with headroom, niceAxisInterval() derives a round step from the top, and both together give the
 * positions of labels and grid lines. The formatters turn values into short texts, many of them
 * through axisRoundedInt(), which makes any double a valid integer. Every function depends on its
 * arguments alone.
 */
#include "utils/charts/axis_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "utils/number_text.h"

namespace zunaro::charts {

namespace {

// Labels and lines an axis may ask for at most; a tiny step on a huge top
// never loops for long.
constexpr int kAxisMaxMarks = 1000;

double axisFinitePositive(double value) {
  return std::isfinite(value) && value > 0 ? value : 0.0;
}

// Halves round away from zero. As a double the limit becomes 2^63, one past the largest qint64, so
// the comparison must include equality or the cast would overflow.
qint64 axisRoundedInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double rounded = std::round(value);
  constexpr auto kMax = static_cast<double>(std::numeric_limits<qint64>::max());
  if (rounded >= kMax) return std::numeric_limits<qint64>::max();
  if (rounded <= -kMax) return -std::numeric_limits<qint64>::max();
  return static_cast<qint64>(rounded);
}

// top = ceil(value × (100 + percent) / 100), exact for whole counts.
double axisTopWithHeadroom(double value, int percent) {
  const double base = axisFinitePositive(value);
  // Below this bound the product fits a qint64: 1e15 × 120 is 1.2e17. Adding 99 before the
  // division rounds up, so 41 with 20 percent gives 5019 / 100 = 50.
  if (base < 1e15 && base == std::floor(base)) {
    const auto whole = static_cast<qint64>(base);
    return static_cast<double>((whole * (100 + percent) + 99) / 100);
  }
  return std::ceil(base * (100 + percent) / 100.0);
}

}  // namespace

// Aims at about four steps, each 1, 2, 5 or 10 times a power of ten. A top of 230 gives raw 57.5,
// power 10 and ratio 5.75, so the step is 50.
double niceAxisInterval(double top) {
  if (!std::isfinite(top) || top <= 0) return 1;
  const double raw = top / 4;
  // Starting at 1 keeps the step whole: any top up to 6 is divided in ones.
  double power = 1;
  while (raw / power >= 10) power *= 10;
  const double ratio = raw / power;
  double step = 10 * power;
  if (ratio <= 1.5) {
    step = power;
  } else if (ratio <= 3) {
    step = 2 * power;
  } else if (ratio <= 7) {
    step = 5 * power;
  }
  return std::max(step, 1.0);
}

QString formatAxisLabel(double value) {
  const qint64 n = axisRoundedInt(value);
  if (n > -1000 && n < 1000) return QString::number(n);
  const double thousands = static_cast<double>(n) / 1000.0;
  // From ten thousand on whole thousands are enough: 12500 shows as "13k", while 1250 keeps one
  // decimal and rounds to 1.3 thousand.
  if (std::abs(thousands) >= 10) {
    return QString::number(axisRoundedInt(thousands)) + QLatin1Char('k');
  }
  // Tenths of a thousand are hundreds: round the hundreds, not t × 10.
  const double tenths = std::round(static_cast<double>(n) / 100.0);
  return NumberText::fixed(tenths / 10.0, 1) + QLatin1Char('k');
}

// Leaves out both zero and the top: 50 in steps of 10 gives 10, 20, 30 and 40.
std::vector<double> axisLabelValues(double top, double step) {
  std::vector<double> values;
  if (!std::isfinite(top) || top <= 0 || !std::isfinite(step) || step <= 0) return values;
  for (int i = 1; i <= kAxisMaxMarks; ++i) {
    const double value = step * i;
    // Within a hair of the top counts as the top.
    if (value >= top - step * 1e-9) break;
    values.push_back(value);
  }
  return values;
}

// Unlike the labels, includes zero and a top that falls on a step: 50 in steps of 10 gives six
// lines.
std::vector<double> axisGridValues(double top, double step) {
  std::vector<double> values;
  if (!std::isfinite(top) || top <= 0 || !std::isfinite(step) || step <= 0) return values;
  for (int i = 0; i <= kAxisMaxMarks; ++i) {
    const double value = step * i;
    // 0.1 × 3 comes out slightly above 0.3; without the tolerance the line at the top would be
    // lost.
    if (value > top + step * 1e-9) break;
    values.push_back(value);
  }
  return values;
}

double stackedAxisTop(double largestSum) {
  // No data gives a top of 0, for which the label and grid lists are empty.
  return axisTopWithHeadroom(largestSum, 15);
}

double countAxisTop(double largestCount) {
  return axisTopWithHeadroom(largestCount, 20);
}

double trendAxisTop(double peak) {
  const double base = axisFinitePositive(peak);
  // Not rounded up, unlike the other tops: a peak of 12.5 gives 15.
  return base + 0.2 * base;
}

QString formatInt(qint64 value) {
  const bool negative = value < 0;
  // Digits of the magnitude; the lowest qint64 has no positive twin.
  const quint64 magnitude =
      negative ? static_cast<quint64>(-(value + 1)) + 1 : static_cast<quint64>(value);
  const QString digits = QString::number(magnitude);
  QString text;
  text.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) text += QLatin1Char('-');
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A point goes wherever a multiple of three digits remains: 1234567 gets one before i = 1 and
    // i = 4, giving "1.234.567".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += QLatin1Char('.');
    text += digits[i];
  }
  return text;
}

QString fmtInt(double value) {
  return formatInt(axisRoundedInt(value));
}

QString fmtPercent(double value) {
  return NumberText::fixedPercent(value, 1);
}

QString fmtPercentAxis(double value) {
  return QString::number(axisRoundedInt(value)) + QLatin1Char('%');
}

QString formatConversion(std::optional<double> conversion) {
  // A missing conversion shows a dash, to stay distinct from a real zero.
  if (!conversion) return QStringLiteral("—");
  return fmtPercent(*conversion);
}

QString formatShareOfTotal(qint64 part, qint64 total) {
  if (total <= 0) return QStringLiteral("0%");
  const double share = static_cast<double>(part) / static_cast<double>(total) * 100.0;
  // Halves go up, also below zero: 1 of 8 is 12.5 and shows "13%", while -12.5 would show "-12%".
  return QString::number(axisRoundedInt(std::floor(share + 0.5))) + QLatin1Char('%');
}

int xLabelInterval(int count) {
  if (count <= 4) return 1;
  // Count / 4 rounded up, which leaves at most four labels: 30 points give 8, so 0, 8, 16 and 24
  // are labelled.
  return (count + 3) / 4;
}

bool xLabelShown(double position, int count) {
  if (!std::isfinite(position)) return false;
  const double rounded = std::round(position);
  // Checked before the cast, so the int conversion stays in range. A position of -0.4 rounds to
  // zero and still counts as the first point.
  if (rounded < 0 || rounded >= count) return false;
  return static_cast<int>(rounded) % xLabelInterval(count) == 0;
}

}  // namespace zunaro::charts
