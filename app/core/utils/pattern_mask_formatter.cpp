#include "utils/pattern_mask_formatter.h"

namespace zunaro {
namespace {

bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int countDigits(const QString& text, int end) {
  int count = 0;
  for (int i = 0; i < end && i < text.size(); ++i) {
    if (isDigit(text.at(i))) ++count;
  }
  return count;
}

// Caret right after the n-th digit of a formatted text (0: the start).
int positionAfterDigits(const QString& text, int n) {
  if (n <= 0) return 0;
  int seen = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (isDigit(text.at(i)) && ++seen == n) return i + 1;
  }
  return static_cast<int>(text.size());
}

// When newText is oldText with one run of separators taken out at the caret,
// answers where that run began; otherwise -1.
int removedSeparatorRun(const QString& oldText, const TextEditValue& now) {
  const qsizetype removed = oldText.size() - now.text.size();
  if (removed <= 0 || now.cursor < 0 || now.cursor > now.text.size()) return -1;
  const int at = now.cursor;
  if (oldText.left(at) != now.text.left(at)) return -1;
  if (oldText.mid(at + removed) != now.text.mid(at)) return -1;
  for (QChar c : oldText.mid(at, removed)) {
    if (isDigit(c)) return -1;
  }
  return at;
}

}  // namespace

PatternMaskFormatter::PatternMaskFormatter(QString pattern) {
  updateMask(pattern);
}

void PatternMaskFormatter::updateMask(const QString& pattern) {
  pattern_ = pattern;
  capacity_ = static_cast<int>(pattern.count(QLatin1Char('#')));
  if (digits_.size() > capacity_) digits_.truncate(capacity_);
}

QString PatternMaskFormatter::digitsOf(const QString& text) {
  QString digits;
  for (QChar c : text) {
    if (isDigit(c)) digits.append(c);
  }
  return digits;
}

QString PatternMaskFormatter::applyPattern(const QString& pattern, const QString& digits) {
  QString out;
  int next = 0;
  for (QChar c : pattern) {
    if (next >= digits.size()) break;
    if (c == QLatin1Char('#')) {
      out.append(digits.at(next++));
    } else {
      out.append(c);
    }
  }
  return out;
}

QString PatternMaskFormatter::maskText(const QString& text) const {
  return applyPattern(pattern_, digitsOf(text).left(capacity_));
}

TextEditValue PatternMaskFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                     const TextEditValue& newValue) {
  QString digits = digitsOf(newValue.text);
  int caretDigits = countDigits(newValue.text, newValue.cursor);

  // Backspace or Delete on a separator alone would change nothing, as the
  // separator comes back at once: take out the digit before it (Backspace)
  // or after it (Delete, the caret did not move).
  const int run = removedSeparatorRun(oldValue.text, newValue);
  if (run >= 0 && digits == digitsOf(oldValue.text)) {
    const bool forward = oldValue.cursor == run;
    if (forward && caretDigits < digits.size()) {
      digits.remove(caretDigits, 1);
    } else if (!forward && caretDigits > 0) {
      digits.remove(caretDigits - 1, 1);
      --caretDigits;
    }
  }

  if (digits.size() > capacity_) return oldValue;
  digits_ = digits;
  const QString text = applyPattern(pattern_, digits);
  return {text, positionAfterDigits(text, caretDigits)};
}

}  // namespace zunaro
