/*
 * Small builders for the forms' fields, formatters, buttons and alerts. Functions returning
 * Options give plain values that the caller can still adjust before making the widget, while those
 * returning a widget take the parent it will belong to. A formatter gets the text before and after
 * an edit and returns the text to show.
 */
#include "widgets/products/product_form_parts.h"

#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "feedback/feedback.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/form_parts.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro::product_form {

QString productText(const char* key) {
  return Translations::tr(QString::fromLatin1(key));
}

TextInputFormatter moneyFormatter() {
  // The formatter is a copyable std::function, so the mask sits behind a shared pointer and copies
  // of one formatter use the same mask. Each call here makes a new one, which keeps fields apart.
  auto mask = std::make_shared<CurrencyInputMask>();
  return [mask](const QString& before, const QString& after) {
    // The mask expects a caret with each text, which a formatter is not given, so the caret is put
    // at the end of both. Just the resulting text is used.
    return mask->formatEditUpdate({before, int(before.size())}, {after, int(after.size())}).text;
  };
}

QString moneyHint() {
  // Replaces each '#' in the translation: "# 0" with the symbol "$" becomes "$ 0".
  return productText("placeholder_valor").replace(u'#', CurrencyInputMask::getCurrencySymbol());
}

InputApp::Options moneyField(TextEditingController* controller, FocusNode* focus) {
  InputApp::Options options;
  options.controller = controller;
  options.focusNode = focus;
  options.keyboardType = InputApp::KeyboardType::number;
  options.hint = moneyHint();
  options.inputFormatters = {moneyFormatter()};
  options.textInputAction = InputApp::TextInputAction::next;
  return options;
}

TextInputFormatter digitsOnly() {
  return [](const QString&, const QString& after) {
    // Rebuilds the text from its digits and ignores the earlier one: "12a-3" gives "123", and text
    // without digits gives an empty field.
    QString digits;
    for (const QChar c : after) {
      if (c.isDigit()) digits.append(c);
    }
    return digits;
  };
}

SwitchApp* switchRow(const QString& label, std::function<void(bool)> onChanged, QWidget* parent) {
  SwitchAppOptions options;
  options.label = label;
  options.onChanged = std::move(onChanged);
  return new SwitchApp(options, parent);
}

void showHelp(Feedback* feedback, const QString& message, const QString& title) {
  if (!feedback) return;
  AlertOptions options;
  options.title = title;
  options.ownText = true;
  // The alert's outcome is not waited for, so the caller gets no word of when it is closed.
  fireAndForget(feedback->alert(message, std::move(options)));
}

void setFieldError(InputApp* field, const QString& error) {
  // Leaving early on an equal error spares the field a full setOptions, so this can be called
  // after each validation.
  if (!field || field->options().error == error) return;
  // setOptions takes a whole set, so the current one is copied and just the error replaced;
  // starting from a fresh Options would lose the controller, hint and formatters.
  InputApp::Options options = field->options();
  options.error = error;
  field->setOptions(options);
}

QLineEdit* searchField(const QString& objectName, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(objectName);
  field->setPlaceholderText(Translations::tr("digite_aqui"));
  field->setMinimumHeight(40);
  KitTheme::setStyleSheet(
      field,
      QStringLiteral("QLineEdit{background:white;border:1px solid #D5D9E0;border-radius:10px;"
                     "padding:0 12px;font-size:14px;}QLineEdit:focus{border-color:@primary;}"));
  return field;
}

QPushButton* searchButton(QWidget* parent) {
  QPushButton* button =
      form_parts::button(Translations::tr("buscar"), form_parts::ButtonKind::filled, parent);
  // The pixel ratio is read from `parent`, which therefore must not be null.
  button->setIcon(QIcon(KitPainting::tinted(KitPainting::icon(QStringLiteral("search")), 18,
                                            Qt::white, parent->devicePixelRatioF())));
  return button;
}

InputApp::Options descriptionField(TextEditingController* controller) {
  InputApp::Options description;
  description.controller = controller;
  description.maxLength = 500;
  description.minLines = 2;
  description.maxLines = 5;
  description.keyboardType = InputApp::KeyboardType::multiline;
  // Enter breaks the line here, unlike in the money field, where it moves on to the next one.
  description.textInputAction = InputApp::TextInputAction::newline;
  return description;
}

ListPhotos::Options stillPhoto(const QString& url, int size, double radius) {
  ListPhotos::Options photo;
  photo.url = url;
  photo.size = size;
  photo.radius = radius;
  photo.disablePreview = true;
  // Scales the picture until it covers the square and lets the longer side run over: an 80 by 40
  // photo in a 40 px tile loses 20 px at both the left and the right.
  photo.fit = Qt::KeepAspectRatioByExpanding;
  return photo;
}

}  // namespace zunaro::product_form
