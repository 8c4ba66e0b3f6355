#pragma once

#include <QString>

namespace zunaro {

// Texts on their way to the printer.
class PrintText {
 public:
  // A text that comes from data (names, notes, addresses): CR, TAB and LF
  // become spaces and every other C0 or C1 control is dropped, so only the
  // layout's own line breaks reach the paper.
  static QString sanitize(const QString& text);
  // Sanitised, then `clean` (no emoji or accents, upper case, the euro as
  // U+0080).
  static QString cleaned(const QString& text);
};

}  // namespace zunaro
