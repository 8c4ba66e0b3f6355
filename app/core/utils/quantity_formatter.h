#pragma once

#include <QString>

namespace zunaro {

// Quantities as people read them: whole numbers without decimals, others
// with up to three decimals and a decimal comma (1.5 → "1,5").
class QuantityFormatter {
 public:
  static QString format(double quantity);
};

// Whole numbers without decimals, others with exactly two and a point
// (4.0 → "4", 4.5 → "4.50").
class DoubleExtension {
 public:
  static QString roundOrFix(double value);
};

}  // namespace zunaro
