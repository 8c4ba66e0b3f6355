#pragma once

#include <QString>

#include <optional>

namespace zunaro {

// Checks that forms apply to typed values before sending them. They keep no
// state and never throw; the calling form picks the message to show.
class Validations {
 public:
  // Answers of isValidValue; anything but valueOk is a rejection.
  static constexpr int valueOk = 0;
  static constexpr int valueNotANumber = 1;
  static constexpr int valueAboveMax = 2;
  static constexpr int valueBelowMin = 3;

  // At least 6 characters with a lower-case letter, an upper-case letter and
  // a digit.
  static bool isValidPassword(const QString& text);
  // Local part, "@", a domain label (letters, digits, inner hyphens), a
  // point and letters, from the start of the text.
  static bool isValidMail(const QString& text);
  // Longer than 9 characters and, trimmed, holds a space.
  static bool isValidName(const QString& text);
  // Characters as the user sees them: an emoji or a letter with its accent
  // counts once.
  static int visibleLength(const QString& text);
  // Eight characters once hyphens are removed, and a number.
  static bool isValidCEP(const QString& text);
  // Masked or bare; needs exactly 11 digits and both check digits.
  static bool isValidCPF(const QString& text);
  // Masked or bare; 14 digits, both check digits, not all equal.
  static bool isValidCNPJ(const QString& text);
  // "dd/MM/yyyy HH:mm:ss" with a real date from year 1000 to 9999; the time
  // needs only its shape.
  static bool isValidDateTime(const QString& text);
  // valueOk, or why not: not a number, above maxValue, below minValue (the
  // minimum is tested first). The bounds themselves are accepted.
  static int isValidValue(const QString& text, std::optional<double> maxValue = std::nullopt,
                          std::optional<double> minValue = std::nullopt);
};

}  // namespace zunaro
