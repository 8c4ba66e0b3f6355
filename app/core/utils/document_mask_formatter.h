#pragma once

#include "utils/input_formatter.h"

#include <QString>

namespace zunaro {

// CPF (up to 11 digits) or CNPJ (12 to 14 digits) while typing; the caret
// goes to the end. A fifteenth digit is refused.
class DocumentMaskFormatter : public InputFormatter {
 public:
  TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                 const TextEditValue& newValue) override;

  // The digits of the text as CPF (up to 11) or CNPJ (more), as far as they
  // go; the empty text when there are none.
  static QString mask(const QString& text);
  // Only the digits 0-9.
  static QString unmask(const QString& text);
};

}  // namespace zunaro
