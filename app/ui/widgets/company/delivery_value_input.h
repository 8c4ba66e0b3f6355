#pragma once

#include <QWidget>

#include "provider/delivery_value_input_provider.h"

namespace zunaro {

class InputApp;

// The delivery fee field of an order sheet, over its holder.
class DeliveryValueInput : public QWidget {
  Q_OBJECT

 public:
  // The widget does not own the provider (the order sheet keeps it).
  explicit DeliveryValueInput(DeliveryValueInputProvider* provider, QWidget* parent = nullptr);

  InputApp* field() const { return field_; }

 private:
  InputApp* field_{};
};

}  // namespace zunaro
