#include "service/api/cancel_token.h"

namespace zunaro {

CancelToken::CancelToken() : state_(std::make_shared<CancelTokenState>()) {}

void CancelToken::cancel() const {
  if (state_->cancelled) return;
  state_->cancelled = true;
  // Keep the state alive while the receivers run: one of them may drop the
  // last other copy of this token.
  const std::shared_ptr<CancelTokenState> keep = state_;
  Q_EMIT keep->cancelRequested();
}

}  // namespace zunaro
