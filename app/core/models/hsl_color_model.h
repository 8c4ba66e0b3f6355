#pragma once

namespace zunaro {

// A colour in HSL: hue in degrees [0, 360), saturation and lightness in
// percent (0 to 100).
struct HSLColorModel {
  double hue{};
  double saturation{};
  double lightness{};
};

}  // namespace zunaro
