#include "provider/search_debounce.h"

#include <utility>

namespace zunaro {

SearchDebounce::SearchDebounce(int waitMs, std::function<void()> search,
                               std::unique_ptr<DebounceTimer> timer)
    : waitMs_(waitMs),
      search_(std::move(search)),
      timer_(timer ? std::move(timer) : std::make_unique<QtDebounceTimer>()) {}

void SearchDebounce::textChanged(const QString& text) {
  if (disposed_) return;
  timer_->cancel();
  if (text.isEmpty()) {
    // Clearing the field brings the whole list back without a wait.
    if (search_) search_();
    return;
  }
  // The timer runs `fire` only while it is the pending wait, and the timer
  // goes with this object, so `this` is alive when it runs.
  timer_->start(waitMs_, [this] {
    if (!disposed_ && search_) search_();
  });
}

void SearchDebounce::dispose() {
  disposed_ = true;
  timer_->cancel();
}

}  // namespace zunaro
