#pragma once

#include <QCoroTask>

namespace zunaro {

class Feedback;
class NotifierDefault;

// Runs a holder's `work`: an exception's text becomes an error toast while
// the holder lives, and the holder stops loading after it.
[[nodiscard]] QCoro::Task<void> runToastingFailure(NotifierDefault* holder, Feedback* feedback,
                                                   QCoro::Task<void> work);

}  // namespace zunaro
