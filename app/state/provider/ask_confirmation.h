#pragma once

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"

namespace zunaro {

// Asks `message` with a confirm and a cancel button on behalf of `holder`:
// true only when the user confirmed and the holder is still there and not
// disposed, so that the caller may go on with what it asked about. Without a
// feedback nothing is asked and the answer is false.
[[nodiscard]] inline QCoro::Task<bool> confirmedFor(NotifierDefault& holder, Feedback* feedback,
                                                    QString message, QString okText,
                                                    QString cancelText, QString title = {},
                                                    bool destructive = false) {
  if (feedback == nullptr) co_return false;
  QPointer<NotifierDefault> self(&holder);
  QCoro::Task<AlertAnswer> asked = feedback->confirm(
      std::move(message), std::move(okText), std::move(cancelText), std::move(title), destructive);
  const AlertAnswer answer = co_await std::move(asked);
  co_return self && !self->isDisposed() && answer == AlertAnswer::Confirmed;
}

}  // namespace zunaro
