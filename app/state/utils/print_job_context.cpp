/*
 * Supplies the steps around a print layout: the session data it reads, the toasts it leaves behind
 * and the task its bytes travel in.
 */
#include "utils/print_job_context.h"

#include "feedback/feedback.h"
#include "provider/auth_provider.h"

namespace zunaro {

PrintContext printJobContext(const AuthProvider* auth, const Clock& clock) {
  PrintContext context;
  context.clock = clock;
  // Without a session the user, company and configuration keep their defaults.
  if (!auth) return context;
  const User& user = auth->user();
  context.user = user;
  context.company = user.company;
  context.configuration = user.company.configuration;
  return context;
}

QByteArray printJobBytes(Feedback* feedback, const PrintDocument& document) {
  if (feedback) {
    for (const QString& toast : document.errorToasts) {
      feedback->toast(toast, ToastOverlayTypeEnum::error);
    }
    for (const QString& toast : document.warningToasts) {
      feedback->toast(toast, ToastOverlayTypeEnum::warn);
    }
  }
  // Returned whether or not there were toasts; a failed document's bytes may be empty.
  return document.bytes;
}

QCoro::Task<QByteArray> readyPrintJob(QByteArray bytes) {
  // Awaits nothing, so the task is already finished when the caller gets it.
  co_return bytes;
}

}  // namespace zunaro
