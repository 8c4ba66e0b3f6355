#pragma once

#include <QChar>
#include <QString>

namespace zunaro {

// Decimals and percentages as the interface language writes them: a decimal
// comma in Portuguese and Spanish, a decimal point in English, no digit
// grouping. Values the server reads keep their own format; this is for what
// people read. A field the user edits is read back with a point, so its
// text asks for `Separator::point`. Not-a-number and infinities read as 0.
class NumberText {
 public:
  enum class Separator {
    language,  // read-only text: the interface language's separator
    point,     // an editable field's text, read back as typed
  };

  // The separator of the current interface language (',' without one, as
  // money texts do).
  static QChar decimalSeparator();
  // The shortest text that reads back as the same number, a whole number
  // with one decimal: 5.0 → "5,0", 12.5 → "12,5", 0.125 → "0,125".
  static QString plain(double value, Separator separator = Separator::language);
  // Rounded to at most `maxDecimals` decimals, trailing zeros dropped:
  // 125.0 → "125", 2.5 → "2,5", 1.2346 with 3 → "1,235".
  static QString decimal(double value, int maxDecimals = 3);
  // Exactly `decimals` decimals: 36.2 with 2 → "36,20".
  static QString fixed(double value, int decimals, Separator separator = Separator::language);
  // decimal() followed by "%": 10.5 → "10,5%".
  static QString percent(double value, int maxDecimals = 2);
  // A whole number without decimals, any other with exactly `decimals`:
  // 4.0 → "4", 4.5 → "4,50".
  static QString wholeOrFixed(double value, int decimals = 2,
                              Separator separator = Separator::language);
  // fixed() followed by "%": 36.2 with 2 → "36,20%".
  static QString fixedPercent(double value, int decimals);
};

}  // namespace zunaro
