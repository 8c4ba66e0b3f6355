#pragma once

#include "utils/input_formatter.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

namespace zunaro {

// Where the signed-in company's currency symbol comes from. The session
// holder makes one for its lifetime; while it lives it is the reader that
// money formats use (one per process, the newest live one wins, like the
// translations in force). Without one, or when it answers nothing, money
// carries the formatting locale's own symbol.
class CompanyCurrencySymbol {
 public:
  using Reader = std::function<std::optional<QString>()>;

  explicit CompanyCurrencySymbol(Reader read);
  ~CompanyCurrencySymbol();
  CompanyCurrencySymbol(const CompanyCurrencySymbol&) = delete;
  CompanyCurrencySymbol& operator=(const CompanyCurrencySymbol&) = delete;

  // The reader in force, or null.
  static const CompanyCurrencySymbol* inForce();
  std::optional<QString> read() const { return read_ ? read_() : std::nullopt; }

 private:
  Reader read_;
};

// Money as typed, shown and read back, in the formatting locale with the
// company's currency symbol (pt_BR: "R$ 1.234,56", with a no-break space).
class CurrencyInputMask : public InputFormatter {
 public:
  // Digits fill from the right: typing 1, 2, 3 shows 0,01, 0,12, 1,23. The
  // caret stays at the end. An emptied field (caret at the start) is kept.
  TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                 const TextEditValue& newValue) override;

  // Two decimals, the locale's separators and the symbol in the locale's
  // place. symbolOverride wins when not blank; removeSpace drops spaces,
  // no-break and narrow no-break spaces.
  static QString formatDouble(double value, bool removeSpace = false,
                              const std::optional<QString>& symbolOverride = std::nullopt);
  // A plain decimal text ("12.5", "12,5"; with both separators the last one
  // is the decimal one) written as money.
  static QString format(const QString& text, bool removeSpace = false);
  // A money text back to a plain decimal text with "." ("R$ 1.234,56" gives
  // "1234.56"); "0" when nothing is left.
  static QString unformat(const QString& text);
  // What the company's reader answers when not blank (its own symbol, else
  // its country's currency's), else the formatting locale's own.
  static QString getCurrencySymbol();
  // The symbol of a country's own currency as that country writes it ("BR"
  // gives "R$", "PT" "€"); none for an unknown or blank two-letter code.
  static std::optional<QString> countryCurrencySymbol(const QString& countryCode);
  // The process formatting locale: Qt's default locale, which the
  // translations set; Brazilian Portuguese while it is still "C".
  static QLocale formattingLocale();
};

}  // namespace zunaro
