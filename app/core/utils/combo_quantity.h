#pragma once

#include <QString>

namespace zunaro {

// The combo items editor's quantity field: what may be typed and what the
// text means.
class ComboQuantity {
 public:
  // The leading part of the text made of digits, at most one separator
  // ("." or ",") and at most three decimals; the rest is dropped.
  static QString filter(const QString& text);
  // The text as a number, "," read as "."; 0 when it is not a number.
  static double read(const QString& text);
};

}  // namespace zunaro
