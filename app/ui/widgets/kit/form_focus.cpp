#include "widgets/kit/form_focus.h"

#include <QApplication>
#include <QWidget>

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

}  // namespace

void moveFocusToNextField(QWidget* form) {
  if (!form) return;
  if (!form->isEnabled() || !form->isVisible()) {
    dropFocus();
    return;
  }
  QWidget* start = QApplication::focusWidget();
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

}  // namespace zunaro
