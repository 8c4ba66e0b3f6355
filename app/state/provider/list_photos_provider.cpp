/*
 * Runs the viewer it was given and waits for it, turning a standard exception thrown on the way
 * into a log line and an error toast.
 */
#include "provider/list_photos_provider.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "utils/logging/log_categories.h"

namespace zunaro {

ListPhotosProvider::ListPhotosProvider(ImageViewer viewer, Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent), viewer_(std::move(viewer)) {}

QCoro::Task<void> ListPhotosProvider::showImage(QString url) {
  // The provider may be destroyed while the viewer is open, so the catch block checks this pointer
  // before touching members.
  QPointer<ListPhotosProvider> self(this);
  Feedback* shown = feedback();
  try {
    if (!viewer_) co_return;
    QCoro::Task<void> showing = viewer_(std::move(url));
    co_await std::move(showing);
  } catch (const std::exception& error) {
    qCWarning(lcUi) << "image viewer:" << error.what();
    if (self) shown = feedback();
    if (shown) shown->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
