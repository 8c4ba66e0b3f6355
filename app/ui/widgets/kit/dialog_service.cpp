/*
 * Shows dialogs without blocking and turns their closing into a coroutine's result. show() asks
 * the pre-answer first, then parents the dialog to the top context, opens it and suspends on a
 * DialogWait, which reports both a finished and a destroyed dialog. The list of open dialogs holds
 * guarded pointers, so entries whose dialog is gone can be skipped.
 */
#include "widgets/kit/dialog_service.h"

#include <QDialog>

#include <QCoroSignal>

#include <memory>
#include <stdexcept>

#include "main/app_scope.h"
#include "routes/navigation_service.h"

namespace zunaro {

detail::DialogWait::DialogWait(QDialog* dialog) {
  connect(dialog, &QDialog::finished, this, [this](int code) { end(code); });
  connect(dialog, &QObject::destroyed, this, [this] { end(QDialog::Rejected); });
}

void detail::DialogWait::end(int code) {
  // The first outcome stands: a dialog accepted and later destroyed triggers both connections, and
  // the late rejection must not replace the answer.
  if (result) return;
  result = code;
  Q_EMIT ended();
}
DialogService::~DialogService() {
  for (const QPointer<QDialog>& dialog : open_) {
    if (dialog) dialog->deleteLater();
  }
}

DialogService& DialogService::instance() {
  AppScope* scope = AppScope::current();
  if (!scope) throw std::logic_error("DialogService::instance() without an AppScope");
  return scope->get<DialogService>();
}

QList<QDialog*> DialogService::openDialogs() const {
  QList<QDialog*> dialogs;
  for (const QPointer<QDialog>& dialog : open_) {
    if (dialog && dialog->isVisible()) dialogs.append(dialog);
  }
  return dialogs;
}

QCoro::Task<int> DialogService::show(QDialog* dialog) {
  // Owned from the start, so the early returns below delete the dialog too.
  std::unique_ptr<QDialog> owned(dialog);
  if (preAnswer_) {
    if (const std::optional<int> answer = preAnswer_(*dialog)) {
      co_return *answer;
    }
  }
  // Over the dialog the user looks at, if any: parented to the main window it
  // would open beneath that dialog.
  QWidget* context =
      NavigationService::find() ? NavigationService::find()->getTopContext() : nullptr;
  if (!context) co_return QDialog::Rejected;

  dialog->setParent(context, dialog->windowFlags() | Qt::Dialog);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  QPointer<QDialog> guard(owned.release());
  open_.append(guard);
  detail::DialogWait wait(guard);
  guard->open();
  Q_EMIT dialogOpened(guard);
  QPointer<DialogService> self(this);
  // A dialogOpened() handler may already have closed the dialog; ended() has then been emitted,
  // and awaiting it would never resume.
  if (!wait.result) co_await qCoro(&wait, &detail::DialogWait::ended);
  // The service can be destroyed during the wait; the result lives in this coroutine, so it can
  // still be returned without touching any member.
  if (!self) co_return *wait.result;
  open_.removeAll(guard);
  open_.removeAll(QPointer<QDialog>());
  if (guard) guard->deleteLater();
  co_return *wait.result;
}

QCoro::Task<void> untilClosed(QDialog* dialog) {
  QPointer<QDialog> shown(dialog);
  if (!shown || !shown->isVisible()) co_return;
  auto wait = std::make_unique<detail::DialogWait>(shown.data());
  if (!wait->result) co_await qCoro(wait.get(), &detail::DialogWait::ended);
}

}  // namespace zunaro
