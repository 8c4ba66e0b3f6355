#pragma once

#include <QByteArray>

#include <QCoroTask>

#include "utils/clock.h"
#include "utils/print/print_context.h"

namespace zunaro {

class AuthProvider;
class Feedback;

// What a print job takes from the session: the signed-in user, their
// company and its configuration (none signed in: the clock only).
PrintContext printJobContext(const AuthProvider* auth, const Clock& clock);

// A laid-out document's bytes, once its error toasts and then its warning
// toasts went to `feedback` (none: they are dropped).
QByteArray printJobBytes(Feedback* feedback, const PrintDocument& document);

// Bytes already made, as the task a print job answers with.
[[nodiscard]] QCoro::Task<QByteArray> readyPrintJob(QByteArray bytes);

}  // namespace zunaro
