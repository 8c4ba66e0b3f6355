/*
 * Turns amounts into money text and back. A typed edit and a plain decimal text are both reduced
 * to a double and end in formatDouble, which settles the symbol and leaves separators and
 * placement to the formatting locale; unformat goes the other way and asks the same sources what
 * to strip. The symbol comes from the newest live CompanyCurrencySymbol, kept in a process-wide
 * list that its constructor and destructor maintain, and otherwise from the locale.
 */
#include "utils/currency_input_mask.h"

#include "utils/pattern_mask_formatter.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace zunaro {
namespace {

constexpr QChar kNoBreakSpace(0x00A0);
constexpr QChar kNarrowNoBreakSpace(0x202F);
// Stands for the symbol while the locale's currency pattern is read.
constexpr QChar kSymbolMark(0xE000);

// The digits, points and minus signs of a text, in their order.
QString numberCharacters(const QString& text) {
  QString kept;
  for (QChar c : text) {
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (digit || c == QLatin1Char('.') || c == QLatin1Char('-')) kept.append(c);
  }
  return kept;
}

// More digits than a double holds exactly would silently change the amount.
constexpr int kMaxTypedDigits = 15;

QString removeSpaces(QString text) {
  text.remove(QLatin1Char(' ')).remove(kNoBreakSpace).remove(kNarrowNoBreakSpace);
  return text;
}

// The amount with two decimals and groups of three, in the locale's
// separators, placed in the locale's currency pattern.
QString moneyText(double value, const QString& symbol) {
  const QLocale locale = CurrencyInputMask::formattingLocale();
  // QString::number writes a point whatever the locale, so the split below can rely on it. For the
  // whole part "1234567" a separator goes in before positions 1 and 4, where 6 and 3 digits
  // remain.
  const QString fixed = QString::number(std::fabs(value), 'f', 2);
  const qsizetype point = fixed.indexOf(QLatin1Char('.'));
  const QString whole = fixed.left(point);
  QString grouped;
  for (qsizetype i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += locale.groupSeparator();
    grouped += whole.at(i);
  }
  const QString number = grouped + locale.decimalPoint() + fixed.mid(point + 1);

  // Formatting 1 with a placeholder symbol shows where the locale puts number and symbol; both are
  // then swapped for the real ones. If either cannot be found in the result, the symbol goes in
  // front.
  QString pattern = locale.toCurrencyString(1.0, QString(kSymbolMark), 2);
  const QString one = locale.toString(1.0, 'f', 2);
  if (!pattern.contains(one) || !pattern.contains(kSymbolMark)) {
    pattern = QString(kSymbolMark) + kNoBreakSpace + one;
  }
  // The number goes in while the symbol is still a placeholder, so nothing inside the real symbol
  // can be mistaken for the sample number.
  pattern.replace(one, number);
  pattern.replace(kSymbolMark, symbol);
  // An amount such as -0.001 rounds to "0.00" and carries no minus sign.
  const bool negative = value < 0 && fixed != QLatin1String("0.00");
  return negative ? locale.negativeSign() + pattern : pattern;
}

// Live readers, oldest first; read on the UI thread only.
std::vector<const CompanyCurrencySymbol*>& liveReaders() {
  static std::vector<const CompanyCurrencySymbol*> readers;
  return readers;
}

}  // namespace

CompanyCurrencySymbol::CompanyCurrencySymbol(Reader read) : read_(std::move(read)) {
  // The list holds bare addresses, so the object has to take itself out when it is destroyed and
  // must not be copied.
  liveReaders().push_back(this);
}

CompanyCurrencySymbol::~CompanyCurrencySymbol() {
  auto& readers = liveReaders();
  // Removal goes by address, so readers may end in any order; when the newest goes, the one before
  // it is in force again.
  readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
}

const CompanyCurrencySymbol* CompanyCurrencySymbol::inForce() {
  const auto& readers = liveReaders();
  return readers.empty() ? nullptr : readers.back();
}

QLocale CurrencyInputMask::formattingLocale() {
  const QLocale current;
  if (current.language() == QLocale::C) return QLocale(QLocale::Portuguese, QLocale::Brazil);
  return current;
}

QString CurrencyInputMask::getCurrencySymbol() {
  if (const CompanyCurrencySymbol* company = CompanyCurrencySymbol::inForce()) {
    // A reader that throws a std::exception or answers blank counts as having no answer, so an
    // amount can still be written.
    try {
      const std::optional<QString> symbol = company->read();
      if (symbol && !symbol->trimmed().isEmpty()) return symbol->trimmed();
    } catch (const std::exception&) {
      // Falls back to the locale's symbol below.
    }
  }
  const QString own = formattingLocale().currencySymbol(QLocale::CurrencySymbol).trimmed();
  if (!own.isEmpty()) return own;
  return QStringLiteral("\u00A4");
}

std::optional<QString> CurrencyInputMask::countryCurrencySymbol(const QString& countryCode) {
  const QString code = countryCode.trimmed();
  if (code.size() != 2) return std::nullopt;
  const QLocale::Territory territory = QLocale::codeToTerritory(code);
  if (territory == QLocale::AnyTerritory) return std::nullopt;
  // The territory's most used language writes its currency the local way.
  // Qt answers the default locale for a territory it has no data for: that
  // would be the interface's currency passed off as the country's.
  const QLocale local(QLocale::AnyLanguage, territory);
  if (local.territory() != territory) return std::nullopt;
  const QString symbol = local.currencySymbol(QLocale::CurrencySymbol).trimmed();
  if (symbol.isEmpty()) return std::nullopt;
  return symbol;
}

QString CurrencyInputMask::formatDouble(double value, bool removeSpace,
                                        const std::optional<QString>& symbolOverride) {
  const QString symbol = symbolOverride && !symbolOverride->trimmed().isEmpty()
                             ? symbolOverride->trimmed()
                             : getCurrencySymbol();
  // Infinity and NaN are written as zero.
  const QString text = moneyText(std::isfinite(value) ? value : 0.0, symbol);
  return removeSpace ? removeSpaces(text) : text;
}

QString CurrencyInputMask::format(const QString& text, bool removeSpace) {
  QString plain = text;
  // With both separators the last one is the decimal one ("1.234,56" and
  // "1,234.56" are both 1234.56).
  const qsizetype lastPoint = plain.lastIndexOf(QLatin1Char('.'));
  const qsizetype lastComma = plain.lastIndexOf(QLatin1Char(','));
  if (lastPoint >= 0 && lastComma >= 0) {
    // A lone kind of separator is read as decimal instead: "1.234" is 1.234 here, not 1234.
    plain.remove(lastComma > lastPoint ? QLatin1Char('.') : QLatin1Char(','));
  }
  plain.replace(QLatin1Char(','), QLatin1Char('.'));
  const QString kept = numberCharacters(plain);
  // Only the leading number counts; text that does not start with one, once reduced to number
  // characters, becomes zero.
  static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?)"));
  const QRegularExpressionMatch m = number.match(kept);
  bool ok = false;
  const double value = m.hasMatch() ? m.captured(0).toDouble(&ok) : 0.0;
  return formatDouble(ok ? value : 0.0, removeSpace);
}

QString CurrencyInputMask::unformat(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("0");
  QString plain = text;
  plain.replace(kNoBreakSpace, QLatin1Char(' ')).replace(kNarrowNoBreakSpace, QLatin1Char(' '));
  // The symbol goes before the separators: it may contain a point itself, which would no longer
  // match once groups are removed, or would end up in the number.
  plain.remove(getCurrencySymbol());
  static const QRegularExpression symbols(QStringLiteral("[\u00A4\u20AC\u00A3\u00A5$R]"));
  plain.remove(symbols);
  const QLocale locale = formattingLocale();
  // Groups must go before the decimal separator is rewritten. In pt_BR "1.234,56" becomes
  // "1234,56" and then "1234.56"; the other way round the new decimal point would be removed as a
  // group separator.
  if (!locale.groupSeparator().isEmpty()) plain.remove(locale.groupSeparator());
  if (!locale.decimalPoint().isEmpty() && locale.decimalPoint() != QLatin1String(".")) {
    plain.replace(locale.decimalPoint(), QStringLiteral("."));
  }
  const QString kept = numberCharacters(plain);
  if (kept.isEmpty() || kept == QLatin1String("-")) return QStringLiteral("0");
  return kept;
}

TextEditValue CurrencyInputMask::formatEditUpdate(const TextEditValue& oldValue,
                                                  const TextEditValue& newValue) {
  if (newValue.cursor == 0) return newValue;
  // The whole text is read again as cents: typing 4 after "R$ 1,23" gives the digits 1234 and so
  // 12.34, and deleting the 3 gives 12 and so 0.12.
  QString digits = PatternMaskFormatter::digitsOf(newValue.text);
  while (digits.size() > 1 && digits.front() == QLatin1Char('0')) digits.remove(0, 1);
  // Leading zeros are already gone, so the padding of "0,01" does not count towards the limit.
  if (digits.size() > kMaxTypedDigits) return oldValue;
  const double value = digits.isEmpty() ? 0.0 : digits.toDouble() / 100.0;
  const QString text = formatDouble(value);
  return {text, static_cast<int>(text.size())};
}

}  // namespace zunaro
