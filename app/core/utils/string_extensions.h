#pragma once

#include <QString>

namespace zunaro {

// Text helpers shared by screens and print layouts. A null QString plays the
// part of a missing text.
class StringExtensions {
 public:
  // Printable for receipt printers: emoji and pictographs removed, accents
  // removed, upper case, "€" as the single character U+0080 (CP1252's euro).
  static QString clean(const QString& text);
  // First character upper case, the rest lower case.
  static QString captalize(const QString& text);
  // Title case with Portuguese small words (de, da, com, …) in lower case.
  static QString captalizeAll(const QString& text);
  // The piece before the first space, captalized and trimmed.
  static QString firstName(const QString& text);
  // True for a null text and for one of white space only.
  static bool isNullOrEmpty(const QString& text);
  // Accented and cedilla letters as their base letters ("ação" → "acao").
  static QString removeDiacritics(const QString& text);
  // Order as people read names: case and accents folded, runs of digits by
  // their value ("Mesa 2" before "Mesa 10", "mesa 3" before "Mésa 4").
  // Negative, zero or positive like QString::compare.
  static int naturalCompare(const QString& a, const QString& b);
};

}  // namespace zunaro
