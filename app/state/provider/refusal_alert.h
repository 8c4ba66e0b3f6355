#pragma once

#include <QString>

#include "feedback/feedback.h"
#include "utils/fire_and_forget.h"
#include "utils/json.h"

namespace zunaro {

// A refused reply told to the user: the server's error list when its body
// is a map, else its message. Nothing without a feedback.
inline void alertRefusal(Feedback* feedback, const Json& body, const QString& message) {
  if (feedback == nullptr) return;
  if (body.is_object()) {
    fireAndForget(feedback->alertErrors(body));
  } else {
    fireAndForget(feedback->alert(message));
  }
}

}  // namespace zunaro
