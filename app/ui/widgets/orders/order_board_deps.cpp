/*
 * Finds the dialog around a widget and turns an exception thrown by a user's action into a toast;
 * neither helper keeps state.
 */
#include "widgets/orders/order_board_deps.h"

#include <QDialog>
#include <QWidget>

#include <exception>

#include "feedback/feedback.h"

namespace zunaro {

QDialog* enclosingDialog(QWidget* content) {
  for (QWidget* up = content->parentWidget(); up; up = up->parentWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(up)) return dialog;
  }
  return nullptr;
}

void toastWhatFails(Feedback* feedback, const std::function<void()>& action,
                    std::optional<ToastOverlayTypeEnum> type) {
  try {
    action();
  } catch (const std::exception& error) {
    // Without a feedback the failure is dropped; whatever is not a std::exception still
    // propagates.
    if (!feedback) return;
    ToastOptions options;
    options.type = type;
    feedback->toast(QString::fromUtf8(error.what()), std::move(options));
  }
}

}  // namespace zunaro
