/*
 * Hands the selected sort type to the stored callback and turns an exception thrown there into an
 * error toast; without a callback, or without a feedback, that step is silently skipped.
 */
#include "provider/order_filter_sort_modal_provider.h"

#include <exception>

#include "feedback/feedback.h"

namespace zunaro {

OrderFilterSortModalProvider::OrderFilterSortModalProvider(Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent) {}

void OrderFilterSortModalProvider::selectSort() {
  try {
    if (onSelect_) onSelect_(selected_);
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      ToastOptions options;
      options.type = ToastOverlayTypeEnum::error;
      out->toast(QString::fromUtf8(error.what()), options);
    }
  }
}

}  // namespace zunaro
