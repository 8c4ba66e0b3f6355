#pragma once

#include <QString>

#include <functional>

#include "widgets/kit/input_app.h"
#include "widgets/kit/list_photos.h"

class QLineEdit;
class QPushButton;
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
// A money field on `controller`: the money formatter and hint, the number
// keyboard, "next" on Enter.
InputApp::Options moneyField(TextEditingController* controller, FocusNode* focus);
// Digits only.
TextInputFormatter digitsOnly();
// A switch with its text, reporting each change.
SwitchApp* switchRow(const QString& label, std::function<void(bool)> onChanged, QWidget* parent);
// An information alert with `text`, under `title` when one is given.
void showHelp(Feedback* feedback, const QString& text, const QString& title = {});
// A field's error, applied only when it changed.
void setFieldError(InputApp* field, const QString& error);
// The white field of the product searches ("digite_aqui", 40 high).
QLineEdit* searchField(const QString& objectName, QWidget* parent);
// The filled "buscar" button with the search symbol.
QPushButton* searchButton(QWidget* parent);
// The long description's field: up to 500 characters on 2 to 5 lines.
InputApp::Options descriptionField(TextEditingController* controller);
// A picture's still tile (a tap opens no preview): `size` square with
// `radius` corners, the picture covering it.
ListPhotos::Options stillPhoto(const QString& url, int size, double radius);

}  // namespace product_form
}  // namespace zunaro
