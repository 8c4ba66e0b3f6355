#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/client_address.h"
#include "models/configuration.h"
#include "provider/notifier_default.h"
#include "utils/json.h"
#include "utils/text_editing_controller.h"

namespace zunaro {

class Api;
class Feedback;

// What the fee field reads of the signed-in session, again at every reload.
struct DeliveryFeeSession {
  qint64 companyId{};
  Configuration configuration;
};

// The delivery fee field of the order sheet: it finds the fee for the
// order's address by the company's fee settings (the fixed fee at once, a
// neighbourhood or distance fee from the server), lets the user type
// another, and reports every value the field shows to the sheet. When no fee
// can be found it says so and offers a retry and, to admins, the delivery
// settings.
class DeliveryValueInputProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnChange = std::function<void(double value)>;

  struct Deps {
    Api* api{};
    Feedback* feedback{};
    // The session as it is now; none without a signed-in user.
    std::function<std::optional<DeliveryFeeSession>()> session;
    // The settings shortcut is offered only when this says so.
    std::function<bool()> hasAdminPermission;
  };

  DeliveryValueInputProvider(Deps deps, std::optional<ClientAddress> address, OnChange onChaneValue,
                             double startValue, QObject* parent = nullptr);

  const std::optional<ClientAddress>& clientAddress() const { return clientAddress_; }
  void setClientAddress(std::optional<ClientAddress> address) {
    clientAddress_ = std::move(address);
  }
  TextEditingController& valueController() { return valueController_; }
  // The error under the field (a translated text), none when there is none.
  const std::optional<QString>& error() const { return error_; }
  bool canOpenConfigurations() const;

  // Works the fee out again. A reload started later wins: the reply of an
  // earlier one changes nothing.
  [[nodiscard]] QCoro::Task<void> reload();
  // The settings screen on its delivery page; nothing reloads on return.
  void openConfigurations();

  // The request body for an address (none: every place part null).
  static Json requestBody(qint64 companyId, const std::optional<ClientAddress>& address);
  // The fee in a success reply's `data`: a number or a numeric text, else 0.
  static double feeOf(const Json& data);

  enum class Step { noMode, askServer, fixed };
  // What a reload does for these settings and this address.
  static Step stepFor(const Configuration& configuration,
                      const std::optional<ClientAddress>& address);

 private:
  void init();
  void valueChanged(const QString& text);
  void showError();
  void showFee(double fee);

  Deps deps_;
  OnChange onChaneValue_;
  std::optional<ClientAddress> clientAddress_;
  TextEditingController valueController_;
  std::optional<QString> error_;
  quint64 generation_{0};
};

}  // namespace zunaro
