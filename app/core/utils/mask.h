#pragma once

#include "utils/pattern_mask_formatter.h"

#include <QString>

#include <memory>

namespace zunaro {

// A field formatted by a fixed "#" pattern. Forms use "##/##/####" (dates),
// "##:##" (times), "#####-###" (postal code) and "(##) #####-####" (phone).
class Mask {
 public:
  explicit Mask(QString pattern);

  QString pattern() const { return pattern_; }
  const std::shared_ptr<PatternMaskFormatter>& formatter() const { return formatter_; }

 private:
  QString pattern_;
  std::shared_ptr<PatternMaskFormatter> formatter_;
};

}  // namespace zunaro
