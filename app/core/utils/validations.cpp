/*
 * Checks typed form values by their text alone, without keeping state or changing the input. CPF
 * and CNPJ follow the same path: strip to digits, refuse a wrong length or equal digits, then
 * recompute both check digits with checkDigit and compare. The helpers trust their callers, so the
 * length and digit checks must come before digitAt.
 */
#include "utils/validations.h"

#include "utils/convert.h"
#include "utils/pattern_mask_formatter.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace zunaro {
namespace {

// Typed numbers follow the readers' floating-point grammar: a decimal point,
// white space around allowed, a decimal comma is no number.
std::optional<double> readNumber(const QString& text) {
  return Convert::parseDouble(text);
}

// Check digit of the modulo-11 rule shared by CPF and CNPJ.
int checkDigit(int sum) {
  // Remainders 0 and 1 both give 0, since 11 - r would be 11 or 10, which is no single digit.
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

int digitAt(const QString& digits, int index) {
  return digits.at(index).unicode() - '0';
}

bool allAsciiDigits(const QString& text) {
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

bool allEqual(const QString& text) {
  for (QChar c : text) {
    // An empty text never enters the loop, so front() is not called on it and the result is true.
    if (c != text.front()) return false;
  }
  return true;
}

int daysInMonth(int year, int month) {
  switch (month) {
    case 2: {
      // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    // Any other number lands here too, so the caller must have checked the month first.
    default:
      return 31;
  }
}

}  // namespace

// The three lookaheads consume nothing, so the lower-case letter, upper-case letter and digit may
// come in any order; "abcD12" passes.
bool Validations::isValidPassword(const QString& text) {
  // \z rather than $: a trailing line break must not count as the end.
  static const QRegularExpression rule(
      QStringLiteral(R"(^(?=.*[a-z])(?=.*[A-Z])(?=.*[0-9]).{6,}\z)"));
  return rule.match(text).hasMatch();
}

bool Validations::isValidMail(const QString& text) {
  // Domain labels may hold hyphens, though not at either end.
  static const QRegularExpression rule(QStringLiteral(
      R"(^[a-zA-Z0-9.a-zA-Z0-9!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]*[a-zA-Z0-9])?\.[a-zA-Z]+)"));
  return rule.match(text).hasMatch();
}

bool Validations::isValidName(const QString& text) {
  return text.size() > 9 && text.trimmed().contains(QLatin1Char(' '));
}

bool Validations::isValidCEP(const QString& text) {
  QString bare = text;
  bare.remove(QLatin1Char('-'));
  return bare.size() == 8 && readNumber(bare).has_value();
}

bool Validations::isValidCPF(const QString& text) {
  const bool hasPoint = text.contains(QLatin1Char('.'));
  // Measured on the text as typed: at least 13 characters with points, at least 11 without.
  if (hasPoint && text.size() <= 12) return false;
  if (!hasPoint && text.size() <= 10) return false;

  QString digits = text;
  digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
  digits = digits.trimmed();
  // Exactly eleven digits: other lengths would be weighed with wrong weights.
  if (digits.size() != 11 || !allAsciiDigits(digits)) return false;
  if (allEqual(digits)) return false;

  int first = 0;
  int second = 0;
  for (int i = 1; i <= 9; ++i) {
    const int d = digitAt(digits, i - 1);
    // Weights run from 10 down to 2 for the first check digit and from 11 down to 3 for the
    // second, which adds the first with weight 2. For 123456789 the sums are 210 and 255: 210 % 11
    // = 1 gives 0, then 255 % 11 = 2 gives 9, so 123.456.789-09 passes.
    first += (11 - i) * d;
    second += (12 - i) * d;
  }
  const int check1 = checkDigit(first);
  const int check2 = checkDigit(second + 2 * check1);
  return digitAt(digits, 9) == check1 && digitAt(digits, 10) == check2;
}

bool Validations::isValidCNPJ(const QString& text) {
  if (text.isEmpty()) return false;
  const QString digits = PatternMaskFormatter::digitsOf(text);
  if (digits.size() != 14) return false;
  // Fourteen equal digits fit their own check digits but are no CNPJ.
  if (allEqual(digits)) return false;

  static constexpr int weights1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  // One weight more than the first list, for the first check digit, which has already been matched
  // when this sum is made.
  static constexpr int weights2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int sum1 = 0;
  for (int i = 0; i < 12; ++i) sum1 += weights1[i] * digitAt(digits, i);
  if (checkDigit(sum1) != digitAt(digits, 12)) return false;
  int sum2 = 0;
  for (int i = 0; i < 13; ++i) sum2 += weights2[i] * digitAt(digits, i);
  return checkDigit(sum2) == digitAt(digits, 13);
}

bool Validations::isValidDateTime(const QString& text) {
  // The time is checked for shape only, so "99:99:99" passes here; just the date part goes on to
  // range checks.
  static const QRegularExpression shape(
      QStringLiteral(R"(^(\d{2})/(\d{2})/(\d{4}) \d{2}:\d{2}:\d{2}\z)"));
  const QRegularExpressionMatch m = shape.match(text);
  if (!m.hasMatch()) return false;
  const int day = m.captured(1).toInt();
  const int month = m.captured(2).toInt();
  const int year = m.captured(3).toInt();
  if (year < 1000 || year > 9999) return false;
  if (month < 1 || month > 12) return false;
  return day >= 1 && day <= daysInMonth(year, month);
}

int Validations::isValidValue(const QString& text, std::optional<double> maxValue,
                              std::optional<double> minValue) {
  const std::optional<double> number = readNumber(text);
  if (!number) return valueNotANumber;
  // Both bounds are inclusive and an absent one is not tested. The minimum is reported first.
  if (minValue && *number < *minValue) return valueBelowMin;
  if (maxValue && *number > *maxValue) return valueAboveMax;
  return valueOk;
}

int Validations::visibleLength(const QString& text) {
  // Counts what a reader sees as one character: "e" followed by a combining accent counts 1,
  // though size() gives 2.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count;
}

}  // namespace zunaro
