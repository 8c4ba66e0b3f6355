#pragma once

#include "utils/enum/payment_method_type_enum.h"
#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace zunaro {

// One of the company's payment methods with its type and surcharge.
class PaymentMethod {
 public:
  PaymentMethod() = default;

  qint64 id{};
  QString name;
  double increase{};  // surcharge in percent
  qint64 usersId{};
  qint64 companyId{};
  bool isCash{};
  PaymentMethodTypeEnum type{PaymentMethodTypeEnum::other};
  QDateTime createdAt{QDateTime::currentDateTime()};
  QDateTime updatedAt{QDateTime::currentDateTime()};
  std::optional<QDateTime> deletedAt;
  // A new method is offered on the online menu; a read one only when the
  // server says so.
  bool showOnMenu{true};
  bool taxForAccounting{};
  bool requiresOnlinePayment{};
  // The multiple-choice picker's tick: the client's own, false on every
  // record read and never written.
  bool isSelected{};

  static PaymentMethod fromMap(const Json& map);
  Json toMap() const;

 private:
  // fromMap sets every date itself: it skips the clock reads of the public
  // constructor.
  struct Unset {};
  explicit PaymentMethod(Unset) : createdAt(), updatedAt() {}
};

}  // namespace zunaro
