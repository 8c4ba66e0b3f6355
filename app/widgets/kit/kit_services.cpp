/*
 * Fills the kit's hooks with defaults that work without an application shell: push completes at
 * once, goBack acts on the window around the caller, alerts use QMessageBox and toasts go to the
 * log. Callers reach the hooks through instance().
 */
#include "widgets/kit/kit_services.h"

#include "main/app_scope.h"

#include <QDebug>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

namespace zunaro {

namespace {

// Finishes without suspending, so a caller awaiting it goes straight on with an invalid QVariant.
QCoro::Task<QVariant> noNavigator(QString /*route*/, QVariant /*arguments*/) {
  co_return QVariant();
}

void closeEnclosingRoute(QWidget* from) {
  if (from == nullptr) return;
  QWidget* top = from->window();
  if (auto* dialog = qobject_cast<QDialog*>(top)) {
    // Ends the dialog with the Rejected result, so code waiting for its outcome is told.
    dialog->reject();
  } else if (top != nullptr && top->isWindow() && top->parentWidget() != nullptr) {
    // A secondary window; the main window is never closed from here.
    top->close();
  }
}

void openAlert(QWidget* from, const QString& title, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                              from != nullptr ? from->window() : nullptr);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  box->open();
}

}  // namespace

KitServices::KitServices()
    : push(&noNavigator),
      goBack(&closeEnclosingRoute),
      showAlert(&openAlert),
      showToast([](const QString& text, const QString& type) {
        qWarning().noquote() << "toast" << type << text;
      }) {}

KitServices& KitServices::instance() {
  if (AppScope* scope = AppScope::current()) return scope->get<KitServices>();
  // Shared by callers that have no scope; a hook replaced on it stays replaced for the rest of the
  // process.
  static KitServices fallback;
  return fallback;
}

}  // namespace zunaro
