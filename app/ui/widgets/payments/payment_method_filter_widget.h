#pragma once

#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>

#include "models/payment_method.h"

namespace zunaro {

class InputApp;
class TextEditingController;

// The payment-method filter's state: the methods marked and the owner's
// select callback. Choosing methods comes with the payment screens; until
// then nothing is marked and the callback is never run.
class PaymentMethodFilterWidgetProvider : public QObject {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<PaymentMethod>&)>;

  explicit PaymentMethodFilterWidgetProvider(OnSelect onSelect, QList<PaymentMethod> initial = {},
                                             QObject* parent = nullptr);

  const QList<PaymentMethod>& selected() const { return selected_; }

 private:
  OnSelect onSelect_;
  QList<PaymentMethod> selected_;
};

// The filter's field: the label over a read-only box naming the marked
// methods. It is shown but inert: its choice filters nothing yet.
class PaymentMethodFilterWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit PaymentMethodFilterWidget(PaymentMethodFilterWidgetProvider* provider,
                                     QWidget* parent = nullptr);

  InputApp* field() const { return field_; }

 private:
  PaymentMethodFilterWidgetProvider* provider_{};
  TextEditingController* text_{};
  InputApp* field_{};
};

}  // namespace zunaro
