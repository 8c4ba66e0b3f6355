#include "widgets/orders/order_board_deps.h"

#include <exception>

#include "feedback/feedback.h"

namespace zunaro {

void toastWhatFails(Feedback* feedback, const std::function<void()>& action,
                    std::optional<ToastOverlayTypeEnum> type) {
  try {
    action();
  } catch (const std::exception& error) {
    if (!feedback) return;
    ToastOptions options;
    options.type = type;
    feedback->toast(QString::fromUtf8(error.what()), std::move(options));
  }
}

}  // namespace zunaro
