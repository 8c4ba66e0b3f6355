/*
 * Reads and writes an order's JSON form and derives what the screens show from it: state checks,
 * card colour, grouped lines and money. fromMap and toMap mirror each other, and copies and the
 * cache depend on that. The money methods sum lines or payments here and leave the arithmetic to
 * OrderMoney. Most of them start from totalItems, so a change there reaches service, discount,
 * total and pending total.
 */
#include "models/order.h"

#include <QStringList>

#include <algorithm>

#include "models/order_money.h"
#include "models/record_rules.h"
#include "translations/translations.h"
#include "utils/convert.h"

namespace zunaro {

namespace {

using record::listOf;
using record::writeList;

// Of an optional or a boxed record.
template <class Holder>
Json optionalMap(const Holder& value) {
  // Null stands for "no record"; fromMap accepts only objects for these keys, so it reads back as
  // unset.
  return value ? value->toMap() : Json(nullptr);
}

// "option_id:amount" of each option, sorted as texts, joined with ",".
QString optionSignature(const OrderItem& item) {
  QStringList parts;
  parts.reserve(static_cast<qsizetype>(item.options.size()));
  for (const auto& o : item.options) {
    parts.append((o.optionId ? QString::number(*o.optionId) : QStringLiteral("null")) +
                 QLatin1Char(':') + QString::number(o.amount));
  }
  // Sorting makes the order of choosing irrelevant: options 7 (amount 2) and 12 (amount 1) give
  // "12:1,7:2" either way round. The order is textual, which is enough for an equality test.
  parts.sort();
  return parts.join(QLatin1Char(','));
}

// The colours are written as alpha, red, green, blue; the leading FF makes them opaque.
const QColor kBlue = QColor::fromRgba(0xFF5083C6);
const QColor kRed = QColor::fromRgba(0xFFFF697A);
const QColor kOrange = QColor::fromRgba(0xFFFFAE71);
const QColor kGreen = QColor::fromRgba(0xFF50C6B1);

}  // namespace

Order::Order() : EventDates(stampedNow()) {}

Order Order::fromMap(const Json& map) {
  // Stays in scope until the function returns, so it covers the nested records read below as well
  // as the order's own dates.
  const Convert::SharedNow now;
  MapFields at(map);
  // This constructor stamps no dates; readDates below has to fill them before the order is
  // returned.
  Order o{Unset{}};
  o.id = Convert::toStringOrEmpty(at("id"));
  o.name = Convert::toStringOrEmpty(at("name"));
  o.closeDate = Convert::toDateTimeOrNull(at("close_date"));
  o.servicePercentage = Convert::toDoubleOrZero(at("service_percentage"));
  o.peoplesCouvert = Convert::toIntOrZero(at("peoples_couvert"));
  o.couvertValue = Convert::toDoubleOrZero(at("couvert_value"));
  o.discount = Convert::toDoubleOrZero(at("discount"));
  // The fallback matches the member's own default.
  o.discountType = Convert::toStringOrEmpty(at("discount_type"), QStringLiteral("fixed"));
  o.couponId = Convert::toIntOrNull(at("coupon_id"));
  o.couponCode = Convert::toStringOrEmpty(at("coupon_code"));
  // Only the JSON boolean true archives: 1 and "true" do not.
  const Json& archived = at("archived");
  o.archived = archived.is_bool() && archived.get_bool();
  o.orderType = orderTypeEnumFromString(Convert::toStringOrEmpty(at("order_type")));
  o.address = Convert::toStringOrEmpty(at("address"));
  o.deliveryValue = Convert::toDoubleOrZero(at("delivery_value"));
  o.cashChangeValue = Convert::toDoubleOrZero(at("cash_change_value"));
  o.companyId = Convert::toIntOrZero(at("company_id"));
  o.usersId = Convert::toIntOrZero(at("users_id"));
  o.readDates(at);
  o.paymentMethodId = Convert::toIntOrNull(at("payment_method_id"));
  o.clientId = Convert::toStringOrNull(at("client_id"));
  o.status = Convert::toStringOrNull(at("status"));
  o.cancelObservations = Convert::toStringOrNull(at("cancel_observations"));
  // Lower-cased because isOnlineMenu compares exactly; "ONLINE_MENU" would not match otherwise.
  o.origin = Convert::toStringOrEmpty(at("origin")).toLower();
  o.isOpen = Convert::toBool(at("is_open"));
  o.tableRef = Convert::toStringOrEmpty(at("table_ref"));
  o.attendantId = Convert::toIntOrZero(at("attendant_id"));
  o.isCredit = Convert::toBool(at("is_credit"));
  o.isCreditPaid = Convert::toBool(at("is_credit_paid"));
  o.isOnlinePaid = Convert::toBool(at("is_online_paid"));
  o.needsCleaning = Convert::toBool(at("needs_cleaning"));
  o.waiterCallPending = Convert::toBool(at("waiter_call_pending"));
  o.waiterCallId = Convert::toIntOrNull(at("waiter_call_id"));
  o.waiterCallCreatedAt = Convert::toDateTimeOrNull(at("waiter_call_created_at"));
  o.isPrinted = Convert::toBool(at("is_printed"));
  o.printedAt = Convert::toDateTimeOrNull(at("printed_at"));
  o.isLocked = Convert::toBool(at("is_locked"));
  // Replies list the related records after the order's own fields.
  if (const Json& v = at("attendant"); v.is_object()) o.attendant = User::fromMap(v);
  // A value that is null or no object leaves the member empty instead of producing a blank record.
  if (const Json& v = at("payment_method_delivery"); v.is_object()) {
    o.paymentMethodDelivery = PaymentMethod::fromMap(v);
  }
  if (const Json& v = at("client"); v.is_object()) o.client = Client::fromMap(v);
  o.payments = listOf<Payment>(at("payments"));
  o.items = listOf<OrderItem>(at("items"));
  return o;
}

// A field meant to survive a copy or the cache must be added both here and in fromMap. isBusy and
// isSelected are not written, so a copy made through the map starts with both off.
Json Order::toMap() const {
  JsonObject map;
  // Reserves room up front, since the key set is large and nearly fixed.
  map.reserve(44);
  map["id"] = record_fields::textJson(id);
  map["name"] = record_fields::textJson(name);
  map["close_date"] = record_fields::dateJson(closeDate);
  map["service_percentage"] = servicePercentage;
  map["peoples_couvert"] = peoplesCouvert;
  map["couvert_value"] = couvertValue;
  map["discount"] = discount;
  map["discount_type"] = record_fields::textJson(discountType);
  // Kept so that a copy or the offline cache still knows the coupon and the
  // online payment, which the money and the receipt depend on.
  map["coupon_id"] = record_fields::intJson(couponId);
  map["coupon_code"] = record_fields::textJson(couponCode);
  map["archived"] = archived;
  map["order_type"] = record_fields::textJson(toWire(orderType));
  map["address"] = record_fields::textJson(address);
  map["delivery_value"] = deliveryValue;
  map["cash_change_value"] = cashChangeValue;
  map["company_id"] = companyId;
  map["payment_method_id"] = record_fields::intJson(paymentMethodId);
  map["client_id"] = record_fields::textJson(clientId);
  map["status"] = record_fields::textJson(status);
  map["cancel_observations"] = record_fields::textJson(cancelObservations);
  map["origin"] = record_fields::textJson(origin);
  map["items"] = writeList(items);
  map["users_id"] = usersId;
  writeDates(map);
  map["is_open"] = isOpen;
  map["table_ref"] = record_fields::textJson(tableRef);
  map["is_credit"] = isCredit;
  map["is_credit_paid"] = isCreditPaid;
  map["is_online_paid"] = isOnlinePaid;
  map["needs_cleaning"] = needsCleaning;
  map["attendant_id"] = attendantId;
  map["attendant"] = optionalMap(attendant);
  map["payments"] = writeList(payments);
  map["payment_method_delivery"] = optionalMap(paymentMethodDelivery);
  map["client"] = optionalMap(client);
  map["waiter_call_pending"] = waiterCallPending;
  map["waiter_call_id"] = record_fields::intJson(waiterCallId);
  map["waiter_call_created_at"] = record_fields::dateJson(waiterCallCreatedAt);
  map["is_printed"] = isPrinted;
  map["printed_at"] = record_fields::dateJson(printedAt);
  map["is_locked"] = isLocked;
  return map;
}

bool Order::isCanceled() const {
  // An unset status compares unequal to the text, so an order without one counts as not canceled.
  return status == QStringLiteral("canceled");
}

bool Order::isOnlineMenu() const {
  return origin == QLatin1String("online_menu");
}

bool Order::isOnlineMenuPending() const {
  return isOnlineMenu() && status == QStringLiteral("pending");
}

bool Order::canPayOrClose() const {
  return !closeDate && !deletedAt && !isCanceled();
}

bool Order::canChange() const {
  return canPayOrClose() && !isLocked;
}

QString Order::resolveDescriptionType() const {
  return Translations::tr(labelKey(orderType));
}

QColor Order::resolveColor(bool notifyUndeliveredOrders) const {
  // Tested first, so a table that is not open is blue whatever its lines or the notify setting.
  if (orderType == OrderTypeEnum::table && !isOpen) return kBlue;
  // Closed and pending orders skip the delivery check and fall through to the plain red or green
  // below.
  if (notifyUndeliveredOrders && !closeDate && status != QStringLiteral("pending")) {
    if (items.empty()) return kRed;
    const bool undelivered = std::any_of(items.begin(), items.end(), [](const OrderItem& item) {
      // A line without a delivery date counts as undelivered when its product is unknown, or when
      // the product is flagged for it. One such line is enough to turn the whole card orange.
      return !item.deliveryDate && (!item.product || item.product->considersUndelivered);
    });
    return undelivered ? kOrange : kGreen;
  }
  return items.empty() ? kRed : kGreen;
}

std::vector<OrderItem> Order::groupedItems(bool onlySelected) const {
  try {
    std::vector<OrderItem> result;
    // Runs parallel to result: signatures[i] belongs to result[i], so both must grow together.
    std::vector<QString> signatures;
    for (const OrderItem& item : items) {
      if (onlySelected && !item.isSelected) continue;
      const QString signature = optionSignature(item);
      bool merged = false;
      // A line with additionals skips the search and keeps a row of its own; the check on
      // line.additionals below stops later plain lines from joining it.
      if (item.additionals.empty()) {
        for (std::size_t i = 0; i < result.size(); ++i) {
          OrderItem& line = result[i];
          if (line.productId == item.productId && line.value == item.value &&
              signatures[i] == signature && line.additionals.empty()) {
            // Only the amount changes: 2 and then 3 of the same product become one line of 5, at
            // the place of the first.
            line.amount += item.amount;
            merged = true;
            break;
          }
        }
      }
      if (!merged) {
        // The new line is rebuilt through its map, so adding to its amount does not touch the
        // order's own item. Whatever OrderItem's map form leaves out is not carried over.
        result.push_back(OrderItem::fromMap(item.toMap()));
        signatures.push_back(signature);
      }
    }
    return result;
  } catch (const std::exception&) {
    // If copying or merging throws, the caller still gets the chosen lines, ungrouped and in their
    // original order.
    std::vector<OrderItem> fallback;
    for (const OrderItem& item : items) {
      if (!onlySelected || item.isSelected) fallback.push_back(item);
    }
    return fallback;
  }
}

// Adds up the raw line totals and passes the sum to the money rule once, after the loop. Any
// exception gives 0.0, which a caller cannot tell from an order without lines; the other money
// methods do the same.
double Order::totalItems(bool onlySelected) const {
  try {
    double sum = 0;
    for (const OrderItem& item : items) {
      if (onlySelected && !item.isSelected) continue;
      sum += item.totalItem();
    }
    return OrderMoney::totalItems(sum);
  } catch (...) {
    return 0.0;
  }
}

double Order::totalService(bool onlySelected) const {
  try {
    // The percentage is applied to the items total as totalItems returns it, already through the
    // money rule.
    return OrderMoney::totalService(totalItems(onlySelected), servicePercentage);
  } catch (...) {
    return 0.0;
  }
}

double Order::resolveDiscountValue(bool onlySelected) const {
  try {
    return OrderMoney::resolveDiscountValue(totalItems(onlySelected), discount, discountType);
  } catch (...) {
    return 0.0;
  }
}

double Order::total(bool onlySelected) const {
  try {
    // Neither the discount nor the payments enter here; pendingTotal is the one that takes them
    // into account.
    return OrderMoney::total(totalItems(onlySelected), servicePercentage, peoplesCouvert,
                             couvertValue, deliveryValue);
  } catch (...) {
    return 0.0;
  }
}

double Order::pendingTotal(bool onlySelected) const {
  try {
    // Computed once and used for both the discount and the pending sum, so the two rest on the
    // same lines. The local name hides the member list. onlySelected narrows the lines only:
    // couvert, delivery value and payments still count for the whole order.
    const double items = totalItems(onlySelected);
    return OrderMoney::pendingTotal(
        items, servicePercentage, peoplesCouvert, couvertValue, totalPayd(),
        OrderMoney::resolveDiscountValue(items, discount, discountType), deliveryValue);
  } catch (...) {
    return 0.0;
  }
}

double Order::totalPayd() const {
  try {
    double sum = 0;
    // Sums the payment values alone; surcharges are totalled separately in taxPayd.
    for (const Payment& p : payments) sum += p.value;
    return OrderMoney::totalPayd(sum);
  } catch (...) {
    return 0.0;
  }
}

double Order::taxPayd() const {
  try {
    double sum = 0;
    for (const Payment& p : payments) {
      // countedSurcharge decides what each payment contributes, from its tax, its accounting flag
      // and whether it was made online.
      sum += OrderMoney::countedSurcharge(p.taxValue, p.taxForAccounting, p.isOnline);
    }
    return OrderMoney::taxPayd(sum);
  } catch (...) {
    return 0.0;
  }
}

}  // namespace zunaro
