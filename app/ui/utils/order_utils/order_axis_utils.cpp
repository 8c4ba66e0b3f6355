#include "utils/order_utils/order_axis_utils.h"

#include <algorithm>
#include <cmath>

namespace zunaro {

int OrderAxisUtils::axisCount(double maxWidth) {
  // An unbounded or broken width gives the widest grid, not a wrapped cast.
  if (std::isnan(maxWidth)) return 1;
  const double columns = std::floor(maxWidth / 150.0);
  return static_cast<int>(std::clamp(columns, 1.0, 18.0));
}

}  // namespace zunaro
