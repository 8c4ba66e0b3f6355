#include "utils/cep_entry.h"

#include <QRegularExpression>

#include <algorithm>

#include "utils/pattern_mask_formatter.h"

namespace zunaro {
namespace {

bool isCepDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The mask over the first eight digits of a text.
QString cepMasked(const QString& text) {
  return PatternMaskFormatter::applyPattern(
      QStringLiteral("#####-###"), PatternMaskFormatter::digitsOf(text).left(CepEntry::kDigits));
}

// Where the text's n-th digit (from 0) stands; -1 without one.
qsizetype cepDigitAt(const QString& text, qsizetype n) {
  if (n < 0) return -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (isCepDigit(text.at(i)) && n-- == 0) return i;
  }
  return -1;
}

qsizetype cepDigitCount(QStringView text) {
  return std::count_if(text.begin(), text.end(), isCepDigit);
}

// What a CEP is typed with: digits and "-".
QString cepKeys(QStringView text) {
  QString keys;
  for (const QChar c : text) {
    if (isCepDigit(c) || c == QLatin1Char('-')) keys.append(c);
  }
  return keys;
}

// The text up to its eighth digit: the mask holds no more.
QString cepCapped(const QString& text) {
  const qsizetype last = cepDigitAt(text, CepEntry::kDigits - 1);
  return last < 0 ? text : text.left(last + 1);
}

}  // namespace

QString CepEntry::shown(const QString& cep, const QString& countryCode) {
  static const QRegularExpression whole(QStringLiteral("^(\\d{5})-?(\\d{3})$"));
  if (!countryCode.isEmpty() && countryCode != QLatin1String("BR")) return cep;
  const QRegularExpressionMatch match = whole.match(cep.trimmed());
  if (!match.hasMatch()) return cep;
  return match.captured(1) + QLatin1Char('-') + match.captured(2);
}

void CepEntry::reset(const QString& given, const QString& countryCode) {
  typed_ = given;
  shown_ = shown(given, countryCode);
  edited_ = false;
}

void CepEntry::follow(const QString& text) {
  if (text == shown_) return;
  typed_ = text;
  shown_ = text;
  edited_ = true;
}

QString CepEntry::edit(const QString& before, const QString& after) {
  if (before != cepMasked(typed_)) {
    // The field does not show the mask over what is held (a given value
    // shown as it is): the edit is taken as the whole text.
    typed_ = cepCapped(cepKeys(after));
    shown_ = cepMasked(typed_);
    edited_ = true;
    return shown_;
  }
  // The shown digits are the held ones in order: the k-th digit shown is
  // the k-th digit held. Find the one run the user changed.
  const qsizetype common = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < common && before.at(head) == after.at(head)) ++head;
  qsizetype tail = 0;
  while (tail < common - head &&
         before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail)) {
    ++tail;
  }
  const QStringView removed = QStringView(before).mid(head, before.size() - tail - head);
  const QString inserted = cepKeys(QStringView(after).mid(head, after.size() - tail - head));
  const qsizetype digitsBefore = cepDigitCount(QStringView(before).left(head));
  const qsizetype digitsRemoved = cepDigitCount(removed);
  // What lies held between the digit before the run and the one after it.
  const qsizetype previous = cepDigitAt(typed_, digitsBefore - 1);
  const qsizetype gapStart = previous < 0 ? 0 : previous + 1;
  qsizetype from = 0;
  qsizetype to = 0;
  if (digitsRemoved > 0) {
    from = cepDigitAt(typed_, digitsBefore);
    to = cepDigitAt(typed_, digitsBefore + digitsRemoved - 1) + 1;
    // The last digits gone: what followed them goes too, nothing is left
    // held that the field does not show.
    if (cepDigitAt(typed_, digitsBefore + digitsRemoved) < 0) {
      from = gapStart;
      to = typed_.size();
    }
  } else {
    const qsizetype next = cepDigitAt(typed_, digitsBefore);
    const qsizetype gapEnd = next < 0 ? typed_.size() : next;
    if (inserted.isEmpty()) {
      // The mask's "-" removed: a "-" typed there goes; the mask's own
      // comes back.
      from = gapStart;
      to = gapEnd;
    } else {
      from = to = gapEnd;
    }
  }
  const QString next = cepCapped(typed_.left(from) + inserted + typed_.mid(to));
  if (next != typed_) {
    typed_ = next;
    edited_ = true;
  }
  shown_ = cepMasked(typed_);
  return shown_;
}

}  // namespace zunaro
