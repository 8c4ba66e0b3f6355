#include "utils/money.h"

#include <QString>

#include <cmath>

namespace zunaro {

double roundMoney(double value) {
  if (!std::isfinite(value)) return value;
  if (std::fabs(value) < 0.01) return 0.0;
  // QString::number works from the exact binary value, never from printf.
  return QString::number(value, 'f', 2).toDouble();
}

}  // namespace zunaro
