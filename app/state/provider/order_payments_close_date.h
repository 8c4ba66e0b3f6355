#pragma once

#include <QDateTime>
#include <QString>

#include "utils/clock.h"
#include "utils/json.h"

namespace zunaro {

class OrderPaymentsOnScreen;

// The launch date a payment or close of the payment dialog is recorded at,
// when staff record it after the fact: none, or a date inside the window of
// the last seven days (`isInsideRetroactiveWindow`). Made and owned by the
// dialog's holder.
class OrderPaymentsCloseDate {
 public:
  // `clock` is "now" for the window; `dialog` tells the user a date outside
  // it and must outlive this.
  OrderPaymentsCloseDate(Clock clock, OrderPaymentsOnScreen& dialog);

  const QDateTime& date() const { return date_; }
  void setDate(const QDateTime& date) { date_ = date; }

  // The date into the body (`event_date`); nothing without one. False,
  // after telling the user, when it falls outside the window.
  bool put(JsonObject& body) const;

  // The date as sent ("yyyy-MM-dd HH:mm:ss", UTC).
  static QString eventDateText(const QDateTime& date);

 private:
  Clock clock_;
  OrderPaymentsOnScreen& dialog_;
  QDateTime date_;
};

}  // namespace zunaro
