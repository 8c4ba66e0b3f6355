#pragma once

#include <functional>
#include <optional>

#include "models/client_address.h"
#include "models/configuration.h"
#include "provider/notifier_default.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

// The delivery fee of an order sheet: a money field that reports every
// value typed. This is the small form the order sheet needs; the fee
// calculation by neighbourhood or distance comes with the company settings
// screens, so `reload` knows only the fixed fee.
class DeliveryValueInputProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnChange = std::function<void(double value)>;

  DeliveryValueInputProvider(Configuration configuration, std::optional<ClientAddress> address,
                             OnChange onChange, double startValue, QObject* parent = nullptr);

  const std::optional<ClientAddress>& clientAddress() const { return clientAddress_; }
  void setClientAddress(std::optional<ClientAddress> address) {
    clientAddress_ = std::move(address);
  }
  TextEditingController& text() { return text_; }
  double value() const { return value_; }

  // The company's fixed fee when it uses one; otherwise the typed value
  // stays.
  void reload();
  // How many times the fee was worked out again (tests of the sheet).
  int reloads() const { return reloads_; }

 private:
  void typed(const QString& text);
  void show(double value);

  Configuration configuration_;
  std::optional<ClientAddress> clientAddress_;
  OnChange onChange_;
  TextEditingController text_;
  double value_{0};
  int reloads_{0};
  bool writing_{false};
};

}  // namespace zunaro
