#pragma once

#include "utils/input_formatter.h"

#include <QString>

namespace zunaro {

// Input mask formatter: in the pattern every "#" stands for one digit and
// every other character is a separator, put in when a digit follows it.
// Characters that are not digits are dropped; digits beyond the pattern are
// refused. The caret keeps its place among the digits.
class PatternMaskFormatter : public InputFormatter {
 public:
  explicit PatternMaskFormatter(QString pattern);

  TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                 const TextEditValue& newValue) override;

  // The pattern applied to the digits of a text (at most as many as fit).
  QString maskText(const QString& text) const;
  // The digits of the text last formatted.
  QString getUnmaskedText() const { return digits_; }
  QString pattern() const { return pattern_; }
  // Changes the pattern; the next edit is formatted by it.
  void updateMask(const QString& pattern);
  // How many digits the pattern holds.
  int capacity() const { return capacity_; }

  static QString digitsOf(const QString& text);
  // Applies a pattern to bare digits, stopping at the last digit.
  static QString applyPattern(const QString& pattern, const QString& digits);

 private:
  QString pattern_;
  int capacity_{0};
  QString digits_;
};

}  // namespace zunaro
