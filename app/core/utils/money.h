#pragma once

namespace zunaro {

// The one rounding rule for money: under 0.01 in magnitude is 0; otherwise
// the value's exact fixed-point text with two decimals (a half rounds away
// from zero) read back, so 0.125 gives 0.13 and 1.005 gives 1.0 (the double
// nearest 1.005 lies below it). Not-a-number stays not-a-number.
double roundMoney(double value);

}  // namespace zunaro
