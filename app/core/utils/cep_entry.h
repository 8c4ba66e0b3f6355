#pragma once

#include <QString>

namespace zunaro {

// A Brazilian postal code (CEP) field: it shows the code through the mask
// "#####-###", while what goes to the server is the text as the user left
// it: typed with or without "-", or, untouched, exactly as it was given.
class CepEntry {
 public:
  static constexpr int kDigits = 8;

  // How a CEP is shown. For Brazil (code "BR", or none) eight digits, with
  // or without a "-" after the fifth and blanks around, show as
  // "01001-000"; anything else shows as it is.
  static QString shown(const QString& cep, const QString& countryCode);

  // Starts over from a given (stored) value, untouched, shown as that
  // country shows it.
  void reset(const QString& given, const QString& countryCode);
  // The user changed the shown text from `before` to `after`; what was
  // typed follows the same change: digits and "-" typed come in, digits
  // removed go with what lies between them; removing the shown "-" takes
  // out a "-" typed there and otherwise changes nothing. Answers the text
  // to show now.
  QString edit(const QString& before, const QString& after);
  // The field's text changed otherwise (another country's code, typed as
  // it is; a text set by the program): held as it stands.
  void follow(const QString& text);

  // The text as typed (as given while untouched).
  const QString& typed() const { return typed_; }
  // What the field shows now.
  const QString& shownText() const { return shown_; }
  bool edited() const { return edited_; }
  // What is sent: the given value itself while untouched, else the typed
  // text trimmed.
  QString sent() const { return edited_ ? typed_.trimmed() : typed_; }

 private:
  QString typed_;
  QString shown_;
  bool edited_{false};
};

}  // namespace zunaro
