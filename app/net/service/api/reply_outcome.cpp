#include "service/api/reply_outcome.h"

namespace zunaro {

bool outcomeUnknown(const ApiError& error) {
  switch (error.kind) {
    case ApiErrorKind::Malformed:
    case ApiErrorKind::TimedOut:
    case ApiErrorKind::Cancelled:
    case ApiErrorKind::Transport:
      return true;
    case ApiErrorKind::Refused:
      return !error.code.has_value();
    default:
      return false;
  }
}

}  // namespace zunaro
