#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

#include "utils/json.h"

namespace zunaro {

// Who opened or closed a shift.
class CashRegisterUserRef {
 public:
  qint64 id{};
  QString name;

  static CashRegisterUserRef fromMap(const Json& map);
};

// One shift of the cash register; open while `closedAt` is null.
class CashRegister {
 public:
  qint64 id{};
  std::optional<QDateTime> openedAt;
  std::optional<QDateTime> closedAt;
  double openingAmount{};
  std::optional<double> countedAmount;
  std::optional<double> expectedAmount;
  std::optional<double> difference;
  std::optional<QString> openingNotes;
  std::optional<QString> closingNotes;
  std::optional<CashRegisterUserRef> openedBy;
  std::optional<CashRegisterUserRef> closedBy;

  static CashRegister fromMap(const Json& map);
};

// What the server suggests when a shift is opened.
class CashRegisterOpeningContext {
 public:
  double suggestedAmount{};
  std::optional<double> lastClosingAmount;
  std::optional<QDateTime> lastClosedAt;

  static CashRegisterOpeningContext fromMap(const Json& map);
};

// The standing cash fund.
class CashFund {
 public:
  CashFund();

  double value{};
  QDateTime updatedAt;

  static CashFund fromMap(const Json& map);
};

// What a cash-in entry and a withdrawal both are; made now unless read.
class CashMovement {
 public:
  CashMovement();

  qint64 id{};
  QString description;
  double value{};
  QDateTime createdAt;

 protected:
  void readMovement(const Json& map);
};

// A cash-in entry.
class CashDeposit : public CashMovement {
 public:
  static CashDeposit fromMap(const Json& map);
};

// A withdrawal; `removeCashier` takes it from the cash fund.
class CashWithdrawal : public CashMovement {
 public:
  bool removeCashier{};

  static CashWithdrawal fromMap(const Json& map);
};

namespace cash_register_detail {
// An amount that is null when its key is absent and toDoubleOrZero otherwise.
std::optional<double> optionalAmount(const Json& map, std::string_view key);
}  // namespace cash_register_detail

}  // namespace zunaro
