/*
 * Shows a picture in a dialog and waits in a coroutine until the dialog service's task for it
 * ends. An exception on the way is logged and shown as a toast instead of reaching the awaiting
 * caller.
 */
#include "widgets/photos/list_photos_provider.h"

#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

#include "feedback/feedback.h"
#include "main/app_access.h"
#include "utils/logging/log_categories.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/photos/image_view_widget.h"

namespace zunaro {

ListPhotosProvider::ListPhotosProvider(Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent) {}

QCoro::Task<void> ListPhotosProvider::showImage(QWidget* context, QString url) {
  Q_UNUSED(context)
  try {
    auto* dialog = new KitDialog();
    dialog->setObjectName(QStringLiteral("imageViewDialog"));
    dialog->setBarrierDismissible(true);
    auto* column = new QVBoxLayout(dialog->card());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ImageViewWidget(url, dialog->card()));
    QCoro::Task<int> showing = DialogService::instance().show(dialog);
    co_await std::move(showing);
  } catch (const std::exception& error) {
    qCWarning(lcUi) << "image viewer:" << error.what();
    // Uses the application's feedback, not the one handed to the constructor; when there is none,
    // the log line is the only trace.
    Feedback* shown = appFeedback();
    if (shown) shown->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
