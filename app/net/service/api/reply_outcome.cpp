/*
 * Sorts a failed request by whether it may still have taken effect, and picks the text shown for
 * it.
 */
#include "service/api/reply_outcome.h"

#include "translations/translations.h"

namespace zunaro {

bool outcomeUnknown(const ApiError& error) {
  switch (error.kind) {
    case ApiErrorKind::Malformed:
    case ApiErrorKind::TimedOut:
    case ApiErrorKind::Cancelled:
    case ApiErrorKind::Transport:
      return true;
    case ApiErrorKind::Refused:
      // A refusal with a code is a definite answer; without one the outcome stays open.
      return !error.code.has_value();
    default:
      return false;
  }
}

QString refusalText(const ApiError& error, const char* fallbackKey) {
  return error.kind != ApiErrorKind::Refused || error.serverMessage
             ? error.message
             : Translations::tr(QLatin1String(fallbackKey));
}

}  // namespace zunaro
