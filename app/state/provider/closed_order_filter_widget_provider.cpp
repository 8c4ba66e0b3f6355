/*
 * Writes the name typed in its text field into the filter it holds and hands that filter to the
 * callback on a click. A standard exception from the callback ends in a toast instead of reaching
 * the caller.
 */
#include "provider/closed_order_filter_widget_provider.h"

#include <exception>

#include "feedback/feedback.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

ClosedOrderFilterWidgetProvider::ClosedOrderFilterWidgetProvider(OrderFilter& filter,
                                                                 OnFilter onFilter,
                                                                 Feedback* feedback,
                                                                 QObject* parent)
    : QObject(parent),
      filter_(filter),
      onFilter_(std::move(onFilter)),
      feedback_(feedback),
      description_(new TextEditingController(QString(), this)) {}

void ClosedOrderFilterWidgetProvider::onFilterClick() {
  try {
    const QString name = description_->text().trimmed();
    // Blanks count as no name: "  " trims to empty and resets the filter's name, so one from an
    // earlier click does not linger.
    filter_.name = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    if (onFilter_) onFilter_(filter_);
  } catch (const std::exception& error) {
    if (feedback_) feedback_->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
