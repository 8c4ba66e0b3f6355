/*
 * Checks each edit as a whole and hands back the old value when it does not fit.
 */
#include "utils/decimal_text_input_formatter.h"

#include <QRegularExpression>

namespace zunaro {

TextEditValue DecimalTextInputFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                          const TextEditValue& newValue) {
  if (newValue.text.isEmpty()) return newValue;
  static const QRegularExpression shape(QStringLiteral(R"(^\d*([.,]?\d{0,2})\z)"));
  if (!shape.match(newValue.text).hasMatch()) return oldValue;
  QString text = newValue.text;
  // One character replaces one, so the caret position of the edit still fits.
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  return {text, newValue.cursor};
}

}  // namespace zunaro
