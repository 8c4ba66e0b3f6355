/*
 * Reads a coupon, works out its state at a given time and builds the body for saving it. The state
 * is not stored but derived from the switch, the dates and the usage count at each call. The body
 * leaves out the id and the usage count.
 */
#include "models/coupon.h"

#include "models/record_fields.h"
#include "utils/convert.h"

namespace zunaro {
namespace {

// The null for a missing date is dropped later by toPayload.
Json formatDate(const std::optional<QDateTime>& value) {
  if (!value) return nullptr;
  return jsonString(Coupon::formatDateForApi(*value));
}

}  // namespace

Coupon Coupon::fromMap(const Json& map) {
  MapFields at(map);
  Coupon c;
  c.id = Convert::toIntOrZero(at("id"));
  c.code = Convert::toStringOrEmpty(at("code"));
  c.benefitType = couponBenefitTypeEnumFromValue(at("benefit_type"));
  c.benefitValue = Convert::toDoubleOrNull(at("benefit_value"));
  c.maxDiscountValue = Convert::toDoubleOrNull(at("max_discount_value"));
  c.minOrderValue = Convert::toDoubleOrNull(at("min_order_value"));
  c.firstPurchaseOnly = Convert::toBool(at("first_purchase_only"));
  c.startsAt = Convert::toDateTimeOrNull(at("starts_at"));
  c.endsAt = Convert::toDateTimeOrNull(at("ends_at"));
  c.usageLimit = Convert::toIntOrNull(at("usage_limit"));
  c.usageLimitPerClient = Convert::toIntOrNull(at("usage_limit_per_client"));
  // Unlike first_purchase_only, a missing is_active counts as on.
  c.isActive = Convert::toBool(at("is_active"), true);
  c.usagesCount = Convert::toIntOrZero(at("usages_count"));
  return c;
}

CouponStatusEnum Coupon::status(const Clock& clock) const {
  if (!isActive) return CouponStatusEnum::inactive;
  // One clock reading serves both date checks. The comparisons are strict, so the coupon is still
  // active at the exact instants of startsAt and endsAt.
  const QDateTime now = nowFrom(clock).toUTC();
  if (startsAt && *startsAt > now) return CouponStatusEnum::scheduled;
  if (endsAt && *endsAt < now) return CouponStatusEnum::expired;
  // A limit of 0 or less means no limit. With a limit of 10, 9 uses leave the coupon active and 10
  // exhaust it.
  if (usageLimit && *usageLimit > 0 && usagesCount >= *usageLimit) {
    return CouponStatusEnum::exhausted;
  }
  return CouponStatusEnum::active;
}

Json Coupon::toPayload() const {
  using namespace record_fields;
  JsonObject m;
  m["code"] = textJson(code);
  m["benefit_type"] = jsonString(toWire(benefitType));
  m["first_purchase_only"] = firstPurchaseOnly;
  m["is_active"] = isActive;
  m["min_order_value"] = doubleJson(minOrderValue);
  m["starts_at"] = formatDate(startsAt);
  m["ends_at"] = formatDate(endsAt);
  m["usage_limit"] = intJson(usageLimit);
  m["usage_limit_per_client"] = intJson(usageLimitPerClient);
  if (benefitType != CouponBenefitTypeEnum::freeShipping) {
    m["benefit_value"] = doubleJson(benefitValue);
  }
  if (benefitType == CouponBenefitTypeEnum::percent) {
    m["max_discount_value"] = doubleJson(maxDiscountValue);
  }
  // Rebuilt rather than erased in place, which would reorder the keys.
  JsonObject payload;
  for (const auto& entry : m) {
    if (!entry.value().is_null()) payload.emplace(entry.key(), entry.value());
  }
  return payload;
}

// The text carries no zone, so the conversion must come first: 21:00 at -03:00 becomes 00:00:00 of
// the next day. Milliseconds are cut.
QString Coupon::formatDateForApi(const QDateTime& value) {
  return value.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace zunaro
