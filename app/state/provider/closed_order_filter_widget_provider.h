#pragma once

#include <QObject>

#include <functional>

#include "models/order_filter.h"

namespace zunaro {

class Feedback;
class TextEditingController;

// The state of the closed and archived lists' filter bar: the description
// typed so far and the screen's filter, shared with the screen's holder and
// edited in place (the period fields write its dates as they change).
class ClosedOrderFilterWidgetProvider : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(ClosedOrderFilterWidgetProvider)

 public:
  using OnFilter = std::function<void(const OrderFilter& filter)>;

  ClosedOrderFilterWidgetProvider(OrderFilter& filter, OnFilter onFilter,
                                  Feedback* feedback = nullptr, QObject* parent = nullptr);

  TextEditingController& descriptionController() const { return *description_; }
  OrderFilter& filter() const { return filter_; }

  // The period component's reports.
  void setStart(const QString& start) { filter_.dateIni = start; }
  void setEnd(const QString& end) { filter_.dateEnd = end; }

  // "buscar": the trimmed description becomes the filter's name (none when
  // blank) and the screen searches with the filter.
  void onFilterClick();

  Feedback* feedback() const { return feedback_; }

 private:
  OrderFilter& filter_;
  OnFilter onFilter_;
  Feedback* feedback_{};
  TextEditingController* description_{};
};

}  // namespace zunaro
