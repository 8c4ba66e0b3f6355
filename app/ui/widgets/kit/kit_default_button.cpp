/*
 * Marks buttons with a dynamic property and, on a plain Enter, clicks the first marked one that is
 * usable in the given window. A false result leaves the key to the caller.
 */
#include "widgets/kit/kit_default_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zunaro {

namespace {
constexpr const char* kDefaultButtonProperty = "kitDefaultButton";

bool defaultButtonUsable(const QAbstractButton* button, const QWidget* window) {
  // `findChildren` also descends into child dialogs, whose buttons belong to another window and
  // must not answer here.
  return button->window() == window && button->isVisible() && button->isEnabled();
}
}  // namespace

void markDefaultButton(QAbstractButton* button) {
  if (button) button->setProperty(kDefaultButtonProperty, true);
}

bool pressDefaultButton(QWidget* window, QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (!enter || modifiers != Qt::NoModifier || window == nullptr) return false;
  QWidget* focus = QApplication::focusWidget();
  if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
  const auto buttons = window->findChildren<QAbstractButton*>();
  for (QAbstractButton* button : buttons) {
    // A hidden or disabled marked button is passed over, so a later one can take the key.
    if (button->property(kDefaultButtonProperty).toBool() && defaultButtonUsable(button, window)) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace zunaro
