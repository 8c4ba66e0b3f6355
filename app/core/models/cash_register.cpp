/*
 * Reads the cash register's records from JSON: shifts, the context for opening one, the cash fund,
 * and money put in or taken out. Amounts that a shift may not have yet go through optionalAmount,
 * while the person who opened or closed it is looked up under several spellings of the key.
 * Deposits and withdrawals share one base reader, which fills the common fields before a
 * withdrawal adds its own.
 */
#include "models/cash_register.h"

#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

using record_fields::amountAt;
using record_fields::intAt;
using record_fields::textAt;

namespace cash_register_detail {

// Keeps "not counted yet" apart from "counted as nothing": without counted_amount the result is
// empty, while a counted_amount of 0 gives 0.0.
std::optional<double> optionalAmount(const Json& map, std::string_view key) {
  if (!record_fields::has(map, key)) return std::nullopt;
  return record_fields::amountAt(map, key);
}

}  // namespace cash_register_detail

namespace {

// The first of the keys that is present decides; only a map names a user.
std::optional<CashRegisterUserRef> userRef(const Json& map, std::string_view first,
                                           std::string_view second, std::string_view third) {
  for (const std::string_view key : {first, second, third}) {
    if (!record_fields::has(map, key)) continue;
    const Json& value = Convert::valueAt(map, key);
    if (value.is_object()) return CashRegisterUserRef::fromMap(value);
    // The search ends here even if a later key holds a map: with opened_by set to 7 and a user map
    // under openedBy, the shift has no opener.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

using cash_register_detail::optionalAmount;

CashRegisterUserRef CashRegisterUserRef::fromMap(const Json& map) {
  CashRegisterUserRef ref;
  ref.id = intAt(map, "id");
  ref.name = textAt(map, "name");
  return ref;
}

CashRegister CashRegister::fromMap(const Json& map) {
  CashRegister r;
  r.id = intAt(map, "id");
  r.openedAt = Convert::toDateTimeOrNull(Convert::valueAt(map, "opened_at"));
  r.closedAt = Convert::toDateTimeOrNull(Convert::valueAt(map, "closed_at"));
  r.openingAmount = amountAt(map, "opening_amount");
  r.countedAmount = optionalAmount(map, "counted_amount");
  r.expectedAmount = optionalAmount(map, "expected_amount");
  r.difference = optionalAmount(map, "difference");
  r.openingNotes = Convert::toStringOrNull(Convert::valueAt(map, "opening_notes"));
  r.closingNotes = Convert::toStringOrNull(Convert::valueAt(map, "closing_notes"));
  r.openedBy = userRef(map, "opened_by", "openedBy", "opened_by_user");
  r.closedBy = userRef(map, "closed_by", "closedBy", "closed_by_user");
  return r;
}

CashRegisterOpeningContext CashRegisterOpeningContext::fromMap(const Json& map) {
  CashRegisterOpeningContext c;
  c.suggestedAmount = amountAt(map, "suggested_amount");
  c.lastClosingAmount = optionalAmount(map, "last_closing_amount");
  c.lastClosedAt = Convert::toDateTimeOrNull(Convert::valueAt(map, "last_closed_at"));
  return c;
}

// A fund that was not read from the server carries the moment it was made.
CashFund::CashFund() : updatedAt(QDateTime::currentDateTime()) {}

CashFund CashFund::fromMap(const Json& map) {
  CashFund f;
  f.value = amountAt(map, "value");
  f.updatedAt = Convert::toDateTimeOrNow(Convert::valueAt(map, "updated_at"));
  return f;
}

CashMovement::CashMovement() : createdAt(QDateTime::currentDateTime()) {}

// Fills the object in place instead of returning one, so that each derived fromMap can create its
// own type and still share this reading.
void CashMovement::readMovement(const Json& map) {
  id = intAt(map, "id");
  description = textAt(map, "description");
  value = amountAt(map, "value");
  createdAt = Convert::toDateTimeOrNow(Convert::valueAt(map, "created_at"));
}

CashDeposit CashDeposit::fromMap(const Json& map) {
  CashDeposit d;
  d.readMovement(map);
  return d;
}

CashWithdrawal CashWithdrawal::fromMap(const Json& map) {
  CashWithdrawal w;
  w.readMovement(map);
  // Belongs to withdrawals alone, so it is read here and not in the shared reader.
  w.removeCashier = Convert::toBool(Convert::valueAt(map, "remove_cashier"));
  return w;
}

}  // namespace zunaro
