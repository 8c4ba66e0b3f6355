/*
 * Runs a confirmation dialog as a coroutine: it builds the dialog, lets `make` supply the content
 * of its card, shows it and waits for it to close. The order travels through a slot that the
 * holder's callback writes and the coroutine reads after closing, so it must be handed over before
 * then.
 */
#include "widgets/order_view/holder_dialog.h"

#include <QFrame>
#include <QVBoxLayout>

#include <memory>

#include "provider/notifier_default.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"

namespace zunaro {

QCoro::Task<std::optional<Order>> openHolderDialog(QPointer<QWidget> context, QString name,
                                                   bool dismissible, int width,
                                                   MakeHolderDialogParts make) {
  if (!context) co_return std::nullopt;
  auto* dialog = new KitDialog(context->window());
  dialog->setObjectName(name);
  dialog->setBarrierDismissible(dismissible);
  dialog->card()->setFixedWidth(width);
  // Shared because the callback may be kept longer than this coroutine's frame exists.
  auto result = std::make_shared<std::optional<Order>>();
  const HolderDialogParts parts =
      make(dialog, [result](Order changed) { *result = std::move(changed); });
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(parts.content);
  NotifierDefault* holder = parts.holder;
  // With the holder as receiver the connection drops if the holder is deleted first, so `dispose`
  // isn't called on a dead object.
  QObject::connect(dialog, &QDialog::finished, holder, [holder] { holder->dispose(); });
  QCoro::Task<int> shown = DialogService::instance().show(dialog);
  co_await std::move(shown);
  co_return *result;
}

std::function<void()> rejectOf(KitDialog* dialog) {
  QPointer<KitDialog> guard(dialog);
  return [guard] {
    if (guard) guard->reject();
  };
}

}  // namespace zunaro
