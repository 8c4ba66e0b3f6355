#include "utils/money.h"

#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>

namespace zunaro {

namespace {

// Below this the cents fit a double exactly, so one division gives the
// double nearest to the two-decimal text.
constexpr double kExactLimit = 1e13;

double roundThroughText(double value) {
  // QString::number works from the exact binary value, never from printf.
  return QString::number(value, 'f', 2).toDouble();
}

}  // namespace

double roundMoney(double value) {
  if (!std::isfinite(value)) return value;
  const double magnitude = std::fabs(value);
  if (magnitude < 0.01) return 0.0;
  if (magnitude >= kExactLimit) return roundThroughText(value);
  // magnitude = mantissa / 2^shift exactly, with shift from 9 to 59 in this
  // range, and mantissa × 100 below 2^60: the cents and the rest are exact.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - static_cast<int>(bits >> 52);
  const std::uint64_t hundredfold = mantissa * 100;
  std::uint64_t cents = hundredfold >> shift;
  const std::uint64_t rest = hundredfold & ((std::uint64_t{1} << shift) - 1);
  // A half or more rounds up in magnitude: half away from zero.
  if (rest >= (std::uint64_t{1} << (shift - 1))) ++cents;
  const double rounded = static_cast<double>(cents) / 100.0;
  return value < 0 ? -rounded : rounded;
}

}  // namespace zunaro
