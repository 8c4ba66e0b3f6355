#pragma once

#include <QWidget>

#include "provider/delivery_value_input_provider.h"

namespace zunaro {

class ButtonApp;
class InputApp;
class KitText;

// The delivery fee field of the order sheet, over its holder: the money
// field, and while no fee could be found a retry and (for admins) a
// shortcut to the delivery settings, with the reason under them.
class DeliveryValueInput : public QWidget {
  Q_OBJECT

 public:
  // The widget does not own the provider (the order sheet keeps it).
  explicit DeliveryValueInput(DeliveryValueInputProvider* provider, QWidget* parent = nullptr);

  InputApp* field() const { return field_; }
  ButtonApp* refreshButton() const { return refresh_; }
  ButtonApp* settingsButton() const { return settings_; }
  KitText* errorText() const { return error_; }

 private:
  void refresh();

  DeliveryValueInputProvider* provider_{};
  InputApp* field_{};
  QWidget* refreshColumn_{};
  QWidget* settingsColumn_{};
  ButtonApp* refresh_{};
  ButtonApp* settings_{};
  KitText* error_{};
};

}  // namespace zunaro
