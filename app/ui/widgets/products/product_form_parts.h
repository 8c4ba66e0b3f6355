#pragma once

#include <QString>

#include <functional>

#include "widgets/kit/input_app.h"

class QWidget;

namespace zunaro {

class Feedback;
class SwitchApp;

// Pieces shared by the product form and the flavour form.
namespace product_form {

// The translation of a key.
QString productText(const char* key);
// A money field's formatter: digits fill from the right as money.
TextInputFormatter moneyFormatter();
// A money field's hint: `placeholder_valor` with the currency symbol.
QString moneyHint();
// Digits only.
TextInputFormatter digitsOnly();
// A switch with its text, reporting each change.
SwitchApp* switchRow(const QString& label, std::function<void(bool)> onChanged, QWidget* parent);
// An information alert with `text`, under `title` when one is given.
void showHelp(Feedback* feedback, const QString& text, const QString& title = {});
// A field's error, applied only when it changed.
void setFieldError(InputApp* field, const QString& error);

}  // namespace product_form
}  // namespace zunaro
