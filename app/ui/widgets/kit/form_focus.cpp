/*
 * Moves the keyboard focus along Qt's focus chain, a ring through the window's widgets, to one
 * that takes Tab and is enabled and visible. One walk stays inside a form; the other covers the
 * whole window and is reached through the actions bound to a FocusNode. Both give the focus up
 * when they find no such widget.
 */
#include "widgets/kit/form_focus.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "utils/text_editing_controller.h"

namespace zunaro {
namespace {

bool isInside(const QWidget* widget, const QWidget* form) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w == form) return true;
  }
  return false;
}

void dropFocus() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void focusNextInWindow(QWidget* widget) {
  // The chain is a ring, so coming back to `widget` means that nothing else can take the focus.
  QWidget* next = widget->nextInFocusChain();
  while (next != nullptr && next != widget &&
         !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() && next->isVisible())) {
    next = next->nextInFocusChain();
  }
  if (next != nullptr && next != widget) {
    next->setFocus(Qt::TabFocusReason);
  } else {
    widget->clearFocus();
  }
}

}  // namespace

void moveFocusToNextField(QWidget* form) {
  if (!form) return;
  if (!form->isEnabled() || !form->isVisible()) {
    dropFocus();
    return;
  }
  QWidget* start = QApplication::focusWidget();
  // With the focus outside the form, the walk starts at the form itself and takes the first
  // fitting field met from there.
  if (!start || !isInside(start, form)) start = form;
  for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
    if (isInside(w, form) && w != form && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
        w->isVisible()) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  dropFocus();
}

void bindFocus(FocusNode& node, QWidget* widget) {
  // The node keeps the actions only while the widget lives.
  FocusNode::Actions actions;
  actions.hasFocus = [widget] { return widget->hasFocus(); };
  actions.requestFocus = [widget] { widget->setFocus(Qt::OtherFocusReason); };
  actions.unfocus = [widget] { widget->clearFocus(); };
  actions.nextFocus = [widget] { focusNextInWindow(widget); };
  node.bind(widget, std::move(actions));
}

}  // namespace zunaro
