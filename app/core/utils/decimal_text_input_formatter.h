#pragma once

#include "utils/input_formatter.h"

namespace zunaro {

// Decimal numbers with at most one separator and two decimals; a comma is
// turned into a point.
class DecimalTextInputFormatter : public InputFormatter {
 public:
  TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                 const TextEditValue& newValue) override;
};

}  // namespace zunaro
