/*
 * Keeps a text that reports its changes, and a handle for moving the focus of a bound widget.
 * Setting an equal text is silent, so two sides can update each other without looping. The focus
 * calls do nothing while no widget is bound.
 */
#include "widgets/kit/text_editing_controller.h"

#include <QWidget>

namespace zunaro {

TextEditingController::TextEditingController(const QString& text, QObject* parent)
    : QObject(parent), text_(text) {}

void TextEditingController::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  Q_EMIT textChanged(text_);
}

void FocusNode::bind(QWidget* widget) {
  widget_ = widget;
}

bool FocusNode::hasFocus() const {
  return widget_ && widget_->hasFocus();
}

void FocusNode::requestFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void FocusNode::unfocus() {
  if (widget_) widget_->clearFocus();
}

void FocusNode::nextFocus() {
  if (!widget_) return;
  QWidget* next = widget_->nextInFocusChain();
  // The focus chain is a ring, so coming back to widget_ means no other visible, enabled Tab stop
  // exists; the focus is then cleared.
  while (next != nullptr && next != widget_ &&
         !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() && next->isVisible())) {
    next = next->nextInFocusChain();
  }
  if (next != nullptr && next != widget_) {
    next->setFocus(Qt::TabFocusReason);
  } else {
    widget_->clearFocus();
  }
}

}  // namespace zunaro
