#pragma once

#include "utils/pattern_mask_formatter.h"

#include <QString>

#include <memory>

namespace zunaro {

// A taxpayer-number field that shows a CPF while it holds fewer than 12
// digits and switches to the CNPJ form from the twelfth digit on (and back
// when digits are deleted).
class CpfCnpjMask {
 public:
  // The CPF form keeps room for a twelfth digit so that typing it switches.
  static inline const QString cpfPattern = QStringLiteral("###.###.###-###");
  static inline const QString cnpjPattern = QStringLiteral("##.###.###/####-##");

  CpfCnpjMask();

  // What a field runs at every edit: the switching between both forms.
  const std::shared_ptr<InputFormatter>& fieldFormatter() const { return switching_; }

  // The pattern mask formatter that holds the field's digits.
  const std::shared_ptr<PatternMaskFormatter>& formatter() const { return formatter_; }

 private:
  std::shared_ptr<PatternMaskFormatter> formatter_;
  std::shared_ptr<InputFormatter> switching_;
};

}  // namespace zunaro
