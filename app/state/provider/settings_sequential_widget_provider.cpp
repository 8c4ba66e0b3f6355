/*
 * Loads the configuration's sequential order number into a text field and hands the edited number
 * to a callback. The constructor fills the field through init(); save() then checks the text
 * twice, showing a failed validation under the field and a failed conversion as a toast. The
 * configuration is only read here, so storing the number is left to the callback.
 */
#include "provider/settings_sequential_widget_provider.h"

#include <stdexcept>

#include "feedback/feedback.h"
#include "utils/validations.h"

namespace zunaro {

SettingsSequentialWidgetProvider::SettingsSequentialWidgetProvider(Configuration& configuration,
                                                                   OnSave onSave,
                                                                   Feedback* feedback,
                                                                   QObject* parent)
    : NotifierDefault(feedback, parent), configuration_(configuration), onSave_(std::move(onSave)) {
  init();
}

void SettingsSequentialWidgetProvider::init() {
  number_.setText(QString::number(configuration_.sequentialOrderNumber));
}

void SettingsSequentialWidgetProvider::save() {
  // A pasted number may bring blanks or a line break along.
  const QString text = number_.text().trimmed();
  if (Validations::isValidValue(text) != Validations::valueOk) {
    error_ = QStringLiteral("informe_um_numero_valido");
    focus_.requestFocus();
    notifyListeners();
    return;
  }
  error_.reset();
  notifyListeners();
  bool whole = false;
  // Conversion also fails for a number beyond the range of qint64. The callback is thus reached
  // only with a whole number that fits, whatever the first check let through.
  const qint64 number = text.toLongLong(&whole);
  if (!whole) {
    if (Feedback* out = feedback()) {
      out->toast(QStringLiteral("Número inteiro inválido: ") + text, ToastOverlayTypeEnum::error);
    }
    return;
  }
  if (onSave_) onSave_(number);
}

}  // namespace zunaro
