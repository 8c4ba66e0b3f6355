/*
 * Reads the company's gateway account and shortens its wallet id for display.
 */
#include "models/payment_gateway.h"

#include "utils/convert.h"

namespace zunaro {

PaymentGateway PaymentGateway::fromMap(const Json& map) {
  MapFields at(map);
  PaymentGateway g;
  g.configured = Convert::toBool(at("configured"));
  g.isActive = Convert::toBool(at("is_active"));
  g.provider = Convert::toStringOrEmpty(at("provider"));
  g.walletId = Convert::toStringOrEmpty(at("wallet_id"));
  g.verifiedAt = Convert::toDateTimeOrNull(at("verified_at"));
  return g;
}

QString PaymentGateway::walletIdMasked() const {
  // The limit keeps at least four characters hidden whenever the id is masked.
  if (walletId.size() <= 7) return walletId;
  // The four dots are fixed and do not tell the id's length: "12345678" becomes "•••• 5678".
  return QStringLiteral("\u2022\u2022\u2022\u2022 ") + walletId.right(4);
}

}  // namespace zunaro
