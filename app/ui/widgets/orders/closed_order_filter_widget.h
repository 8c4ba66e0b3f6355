#pragma once

#include <QWidget>
#include "widgets/kit/holder_view.h"

namespace zunaro {

class Api;
class ButtonApp;
class Feedback;
class ClosedOrderFilterWidgetProvider;
class FilterStartEndDate;
class FilterStartEndDateProvider;
class InputApp;
class PaymentMethodFilterWidget;

// The filter bar of the closed and archived order lists: the description
// (with the payment-method filter beside it unless hidden) over today's
// period and the "buscar" button.
class ClosedOrderFilterWidget : public HolderView<QWidget, ClosedOrderFilterWidgetProvider> {
  Q_OBJECT

 public:
  // The widget takes the provider over; the payment-method picker reads
  // through `api` and reports through `feedback`.
  ClosedOrderFilterWidget(ClosedOrderFilterWidgetProvider* provider, Api& api, Feedback* feedback,
                          bool hidePaymentMethodFilter = false, QWidget* parent = nullptr);

  InputApp* descriptionField() const { return description_; }
  PaymentMethodFilterWidget* paymentMethodFilter() const { return paymentFilter_; }
  FilterStartEndDate* period() const { return period_; }
  ButtonApp* searchButton() const { return search_; }

 private:
  FilterStartEndDateProvider* periodProvider_{};
  InputApp* description_{};
  PaymentMethodFilterWidget* paymentFilter_{};
  FilterStartEndDate* period_{};
  ButtonApp* search_{};
};

}  // namespace zunaro
