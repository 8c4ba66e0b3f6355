#pragma once

namespace zunaro {

// How many order cards stand side by side in a grid.
class OrderAxisUtils {
 public:
  // The grid area's width over 150, rounded down, held to 1..18.
  static int axisCount(double maxWidth);
};

}  // namespace zunaro
