#pragma once

#include <QString>

#include <functional>

#include "widgets/kit/input_app.h"

class QBoxLayout;
class QVBoxLayout;
class QWidget;

namespace zunaro {

class BottomSheetDialog;
class ButtonApp;
class KitDialog;
class KitText;
class NotifierDefault;

// Pieces shared by the order's money dialogs and sheets.
namespace order_money {

// A label or a paragraph of the dialogs.
KitText* text(const QString& value, double size, int weight, QWidget* parent);
// The column a money sheet is: no margins, 8 between its rows, starting
// with its title (15, semibold) over its instructions (14).
QVBoxLayout* sheetColumn(QWidget* sheet, const QString& title, const QString& instructions);
// The column a money dialog's content is: its title (18, bold) over its
// instructions (14) and the label (15, semibold) of what follows.
QVBoxLayout* dialogColumn(QWidget* dialog, const QString& title, const QString& instructions,
                          const QString& label);
// The sheet's "salvar" (named "save") at the column's foot, 8 below the
// rest; it runs the holder's save while the holder is there.
ButtonApp* addSaveButton(QVBoxLayout* column, std::function<void()> save, QWidget* parent);
// A whole-number field's options: the number keyboard, at most
// `maxLength` characters, and "next" (or Enter) moves on to the next field.
InputApp::Options numberField(TextEditingController* controller, FocusNode* focus, int maxLength);
// A money field's options: a number field whose digits fill from the right
// as cents, with the currency symbol in the hint.
InputApp::Options moneyField(TextEditingController* controller, FocusNode* focus, int maxLength);
// Shows a new error under a field; the same one leaves it alone.
void showError(InputApp* field, const QString& error);
// The full-width or right-hand button bound to a holder's loading flag.
ButtonApp* actionButton(const QString& caption, std::function<void()> onPressed, QWidget* parent);
void showLoading(ButtonApp* button, bool loading);
// A row at the foot of `layout` with the "confirmar" button (named
// "confirm") on its right.
ButtonApp* addConfirmRow(QBoxLayout* layout, std::function<void()> onPressed, QWidget* parent);
// A custom alert dialog over `context`'s window: a card of `width` holding
// a title bar with a close button over `content`. Deleted once closed.
KitDialog* customDialog(QWidget* context, const char* name, const QString& title, int width,
                        QWidget* content, bool dismissible);
// A bottom sheet over `context`'s window holding `content`, with its title
// and icon; only its own buttons close it.
BottomSheetDialog* sheet(QWidget* context, const char* name, const QString& title, const char* icon,
                         QWidget* content);

}  // namespace order_money
}  // namespace zunaro
