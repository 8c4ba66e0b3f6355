/*
 * Stores a field's text and passes focus requests on to bound callbacks, which run only while the
 * bound field is alive.
 */
#include "utils/text_editing_controller.h"

namespace zunaro {

TextEditingController::TextEditingController(const QString& text, QObject* parent)
    : QObject(parent), text_(text) {}

void TextEditingController::setText(const QString& text) {
  // Ends the echo when a textChanged listener writes the same text back, and lets clear() on empty
  // text emit nothing.
  if (text == text_) return;
  text_ = text;
  Q_EMIT textChanged(text_);
}

void FocusNode::bind(QObject* field, Actions actions) {
  field_ = field;
  actions_ = std::move(actions);
}

bool FocusNode::hasFocus() const {
  return field_ && actions_.hasFocus && actions_.hasFocus();
}

void FocusNode::requestFocus() {
  if (field_ && actions_.requestFocus) actions_.requestFocus();
}

void FocusNode::unfocus() {
  if (field_ && actions_.unfocus) actions_.unfocus();
}

void FocusNode::nextFocus() {
  if (field_ && actions_.nextFocus) actions_.nextFocus();
}

}  // namespace zunaro
