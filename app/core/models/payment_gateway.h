#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// The company's online payment gateway account. Read only.
class PaymentGateway {
 public:
  bool configured{};
  bool isActive{};
  QString provider;
  QString walletId;
  std::optional<QDateTime> verifiedAt;

  static PaymentGateway fromMap(const Json& map);

  // A wallet id longer than 7 characters shows only its last 4, after
  // "•••• "; a shorter one is shown as it is.
  QString walletIdMasked() const;
};

}  // namespace zunaro
