/*
 * Awaits a holder's task, toasts a std::exception it throws and then clears the loading flag,
 * touching the holder and the feedback only if the holder still exists once the task ends.
 */
#include "provider/guarded_run.h"

#include <QPointer>

#include <exception>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"

namespace zunaro {

QCoro::Task<void> runToastingFailure(NotifierDefault* holder, Feedback* feedback,
                                     QCoro::Task<void> work) {
  QPointer<NotifierDefault> self(holder);
  try {
    co_await std::move(work);
  } catch (const std::exception& error) {
    if (self && feedback != nullptr) {
      feedback->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
  if (self) self->setIsLoading(false);
}

}  // namespace zunaro
