#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zunaro::charts {

// The value axes of the online-menu charts (insights and evolution) and the
// number texts beside them. Pure: no locale, no clock.

// The step between grid lines and value labels for an axis from 0 to `top`:
// a quarter of the top brought to 1, 2, 5 or 10 times a power of ten (at
// least 1). A top that is not above 0, or not finite, gives 1.
double niceAxisInterval(double top);

// A value label: the value rounded (halves away from zero); below 1000 in
// magnitude its plain digits, else thousands with "k": one decimal with a
// comma below 10k ("1,5k", "10,0k"), none from 10k on ("12k").
QString formatAxisLabel(double value);

// The value-axis rule: the multiples of `step` strictly between 0 and `top`
// (neither end carries a label, also when the top is a multiple).
std::vector<double> axisLabelValues(double top, double step);
// The horizontal grid lines: the multiples of `step` from 0 up to `top`.
std::vector<double> axisGridValues(double top, double step);

// Axis tops: the stacked charts' (largest sum plus 15 %, rounded up), the
// insights chart's (largest count plus 20 %, rounded up) and the trend
// cards' (peak plus 20 %, not rounded). Negative or non-finite input is 0.
double stackedAxisTop(double largestSum);
double countAxisTop(double largestCount);
double trendAxisTop(double peak);

// An integer with a dot before every group of three digits from the right,
// whatever the locale (1234567 gives "1.234.567").
QString formatInt(qint64 value);
// The value rounded (halves away from zero), then formatInt.
QString fmtInt(double value);
// One decimal with a comma, then "%" (33.333… gives "33,3%").
QString fmtPercent(double value);
// Rounded to an integer, then "%", without grouping.
QString fmtPercentAxis(double value);
// fmtPercent of the conversion, or "—" when there is none.
QString formatConversion(std::optional<double> conversion);
// A share of a total as whole percent, halves up ("25%"); "0%" when the
// total is not above 0.
QString formatShareOfTotal(qint64 part, qint64 total);

// The trend cards' month labels stand at every k-th position: k = n ÷ 4
// rounded up when there are more than 4 labels, else 1.
int xLabelInterval(int count);
// Whether position `position` (rounded) of `count` carries its label.
bool xLabelShown(double position, int count);

}  // namespace zunaro::charts
