#pragma once

#include <QPointer>
#include <QValidator>

#include <functional>
#include <memory>
#include <vector>

#include "utils/input_formatter.h"

class QLineEdit;

namespace zunaro {

class CpfCnpjMask;
class Mask;

// Runs formatters on every change of a QLineEdit. Qt asks a validator about
// every change (typing, paste, setText) before it is shown or signalled, and
// lets it rewrite the text and caret, so consumers of textChanged and
// textEdited only ever see formatted text.
class InputFormatterValidator : public QValidator {
  Q_OBJECT

 public:
  InputFormatterValidator(QLineEdit* field,
                          std::vector<std::shared_ptr<InputFormatter>> formatters);

  State validate(QString& input, int& pos) const override;

 private:
  QPointer<QLineEdit> field_;
  std::vector<std::shared_ptr<InputFormatter>> formatters_;
  // The value the field held before the edit being validated. Its caret
  // follows the field's caret moves, so it is right when the edit starts.
  mutable TextEditValue last_;
  // Where the caret goes back to after a refused edit; -1 when none is.
  mutable int refusedCaret_{-1};
};

// Installs the formatters on the field, replacing any validator it had. The
// validator is a child of the field.
InputFormatterValidator* installInputFormatters(
    QLineEdit* field, std::vector<std::shared_ptr<InputFormatter>> formatters);

// Gives the field the mask's formatter.
void attachMask(QLineEdit* field, const Mask& mask);
void attachMask(QLineEdit* field, const CpfCnpjMask& mask);

// An InputApp field's formatter (its TextInputFormatter) running `formatter`
// on each edit, with the caret at the end of the text before and after it.
// The copies of the returned function share the formatter.
std::function<QString(const QString&, const QString&)> textInputFormatter(
    std::shared_ptr<InputFormatter> formatter);

// Only the digits typed, shown as money in the current currency (the digits
// are cents); each call has its own mask.
std::function<QString(const QString&, const QString&)> moneyInputFormatter();

// A phone number laid out as its country writes it while it is typed (a
// Brazilian one "(11) 98765-4321"); `country` answers the number's country
// (ISO code) at each edit. Letters are dropped and at most 15 digits kept.
std::function<QString(const QString&, const QString&)> phoneInputFormatter(
    std::function<QString()> country);

}  // namespace zunaro
