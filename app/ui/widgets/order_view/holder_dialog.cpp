#include "widgets/order_view/holder_dialog.h"

#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

#include "provider/notifier_default.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

KitDialog* holderDialog(QWidget* context, const QString& name, bool dismissible, int width) {
  auto* dialog = new KitDialog(context->window());
  dialog->setObjectName(name);
  dialog->setBarrierDismissible(dismissible);
  dialog->card()->setFixedWidth(width);
  return dialog;
}

std::function<void()> rejectOf(KitDialog* dialog) {
  QPointer<KitDialog> guard(dialog);
  return [guard] {
    if (guard) guard->reject();
  };
}

QCoro::Task<void> showHolderDialog(KitDialog* dialog, QWidget* content, NotifierDefault* holder) {
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content);
  QObject::connect(dialog, &QDialog::finished, holder, [holder] { holder->dispose(); });
  QCoro::Task<int> shown = DialogService::instance().show(dialog);
  co_await std::move(shown);
}

}  // namespace zunaro
