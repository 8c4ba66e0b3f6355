#include "widgets/kit/input_formatter_validator.h"

#include <QLineEdit>

#include "utils/cpf_cnpj_mask.h"
#include "utils/currency_input_mask.h"
#include "utils/mask.h"
#include "utils/phone/phone_text.h"

namespace zunaro {

InputFormatterValidator::InputFormatterValidator(
    QLineEdit* field, std::vector<std::shared_ptr<InputFormatter>> formatters)
    : QValidator(field), field_(field), formatters_(std::move(formatters)) {
  if (field) {
    last_ = {field->text(), field->cursorPosition()};
    connect(field, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
      // After a refused edit Qt puts the caret at the end of the text it
      // sets back; the caret belongs where it was before the edit.
      const int wanted = refusedCaret_;
      refusedCaret_ = -1;
      if (wanted >= 0 && now != wanted && field_ && field_->text() == last_.text) {
        field_->setCursorPosition(wanted);
        return;
      }
      last_.cursor = now;
    });
  }
}

QValidator::State InputFormatterValidator::validate(QString& input, int& pos) const {
  const TextEditValue before = last_;
  TextEditValue value{input, pos};
  if (input != before.text) refusedCaret_ = -1;
  for (const auto& formatter : formatters_) {
    const TextEditValue proposed = value;
    value = formatter->formatEditUpdate(before, proposed);
    // A refusal puts back what the field held, caret included, rather than
    // answering Invalid: Qt would keep a refused setText on screen.
    if (value == before && proposed.text != before.text) {
      // Qt moves the caret to the end of the text set back; only then is
      // there something to put right.
      if (before.cursor != before.text.size()) refusedCaret_ = before.cursor;
      break;
    }
  }
  input = value.text;
  pos = qBound(0, value.cursor, static_cast<int>(value.text.size()));
  last_ = {input, pos};
  return Acceptable;
}

InputFormatterValidator* installInputFormatters(
    QLineEdit* field, std::vector<std::shared_ptr<InputFormatter>> formatters) {
  auto* validator = new InputFormatterValidator(field, std::move(formatters));
  field->setValidator(validator);
  // The field may hold text that was never formatted; Qt validates only
  // changes, so format it once here.
  QString text = field->text();
  int pos = static_cast<int>(text.size());
  validator->validate(text, pos);
  if (text != field->text()) field->setText(text);
  return validator;
}

void attachMask(QLineEdit* field, const Mask& mask) {
  installInputFormatters(field, {mask.formatter()});
}

void attachMask(QLineEdit* field, const CpfCnpjMask& mask) {
  installInputFormatters(field, {mask.fieldFormatter()});
}

std::function<QString(const QString&, const QString&)> textInputFormatter(
    std::shared_ptr<InputFormatter> formatter) {
  return [formatter = std::move(formatter)](const QString& before, const QString& after) {
    return formatter->formatEditUpdate({before, int(before.size())}, {after, int(after.size())})
        .text;
  };
}

std::function<QString(const QString&, const QString&)> moneyInputFormatter() {
  return textInputFormatter(std::make_shared<CurrencyInputMask>());
}

std::function<QString(const QString&, const QString&)> phoneInputFormatter(
    std::function<QString()> country) {
  return [country = std::move(country)](const QString& oldText, const QString& newText) {
    return PhoneText::edited(country ? country() : QStringLiteral("BR"), oldText, newText);
  };
}

}  // namespace zunaro
