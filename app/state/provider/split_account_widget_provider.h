#pragma once

#include <QString>

#include <optional>

#include "models/order.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Feedback;

// The bill split calculator: what is still due divided by a number of
// people. It changes nothing and sends nothing.
class SplitAccountWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  explicit SplitAccountWidgetProvider(Order order, Feedback* feedback = nullptr,
                                      QObject* parent = nullptr);

  const Order& order() const { return order_; }
  TextEditingController& people() { return people_; }
  const QString& error() const { return error_; }
  // The share per person; none before the first division.
  const std::optional<double>& result() const { return result_; }
  void setResult(double value) { setAndNotify(result_, value); }

  // Divides by the typed count; a count below 1, or a text that is not a
  // whole number, gives the error and a share of 0.
  void splitAccount();

 private:
  Order order_;
  TextEditingController people_;
  QString error_;
  std::optional<double> result_;
};

}  // namespace zunaro
