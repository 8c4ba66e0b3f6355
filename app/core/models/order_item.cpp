/*
 * Converts an order line between JSON and memory, answers questions about its kitchen state and
 * computes its unrounded money. Reading hands the nested records to their own fromMap, and writing
 * collects their maps again. The kitchen checks compare one optional status text, and the two edit
 * checks also look at whether the line has a ticket. The money getters pass the line's figures to
 * OrderMoney, which holds the formulas. Options are written twice: as a flat list that is read
 * back, and grouped for saving.
 */
#include "models/order_item.h"

#include "models/order_money.h"
#include "models/record_rules.h"
#include "utils/convert.h"

namespace zunaro {

namespace {

using record::listOf;
using record::writeList;

// Combo parts taken from the product when the reply has none of its own.
std::vector<OrderItemCombo> comboItemsFromProduct(const Json& productMap, qint64 itemId) {
  // Rebuilds each product part as a map with the keys OrderItemCombo::fromMap reads, so that both
  // sources of parts go through the same conversions. Without a "combo_items" array the result is
  // empty.
  std::vector<OrderItemCombo> result;
  const JsonArray* parts = record::arrayAt(productMap, "combo_items");
  if (!parts) return result;
  for (const Json& element : *parts) {
    if (!element.is_object()) continue;
    JsonObject part;
    part["id"] = Convert::valueAt(element, "id");
    // The line's id is put in here, so fromMap must have read item.id before it calls this.
    part["order_item_id"] = itemId;
    part["product_id"] = Convert::valueAt(element, "product_id");
    part["quantity"] = Convert::valueAt(element, "quantity");
    part["created_at"] = Convert::valueAt(element, "created_at");
    part["updated_at"] = Convert::valueAt(element, "updated_at");
    QString name;
    // The name sits in the part's nested product; without one it stays empty.
    if (const Json* partProduct = record_fields::mapAt(element, "product")) {
      name = Convert::toStringOrEmpty(Convert::valueAt(*partProduct, "name"));
    }
    part["name"] = jsonString(name);
    result.push_back(OrderItemCombo::fromMap(Json(std::move(part))));
  }
  return result;
}

}  // namespace

OrderItem::OrderItem() : EventDates(stampedNow()) {}

OrderItem OrderItem::fromMap(const Json& map) {
  // Has to be a named local: it lives until the function returns and so spans the reading of the
  // nested records too.
  const Convert::SharedNow now;
  MapFields at(map);
  OrderItem item{Unset{}};
  item.id = Convert::toIntOrZero(at("id"));
  item.name = Convert::toStringOrEmpty(at("name"));
  item.value = Convert::toDoubleOrZero(at("value"));
  item.amount = Convert::toDoubleOrZero(at("amount"));
  item.amountPaid = Convert::toDoubleOrZero(at("amount_paid"));
  item.observations = Convert::toStringOrNull(at("observations"));
  item.cost = Convert::toDoubleOrZero(at("cost"));
  item.deliveryDate = Convert::toDateTimeOrNull(at("delivery_date"));
  item.orderId = Convert::toStringOrEmpty(at("order_id"));
  item.productId = Convert::toIntOrZero(at("product_id"));
  item.usersId = Convert::toIntOrZero(at("users_id"));
  item.readDates(at);
  item.additionals = listOf<OrderItemAdditional>(at("additionals"));
  item.flavors = listOf<OrderItemProductFlavor>(at("flavors"));
  const Json& comboItems = at("combo_items");
  item.options = listOf<OrderItemOption>(at("options"));
  item.paymentItems = listOf<PaymentItem>(at("payment_items"));
  if (const Json& user = at("user"); user.is_object()) item.user = User::fromMap(user);
  // The raw map is kept at hand next to the Product built from it, because the combo fallback
  // below reads its "combo_items".
  const Json& product = at("product");
  if (product.is_object()) item.product = Product::fromMap(product);
  // An array on the line itself wins, even an empty one: [] means no parts and does not fall back
  // to the product. With null or no key, the parts come from the product, and only when that is a
  // combo. This needs the product and the id read first.
  if (comboItems.is_array()) {
    item.comboItems = listOf<OrderItemCombo>(comboItems);
  } else if (item.product && item.product->isCombo) {
    item.comboItems = comboItemsFromProduct(product, item.id);
  }
  item.ticketId = Convert::toIntOrNull(at("ticket_id"));
  item.kdsStatus = Convert::toStringOrNull(at("kds_status"));
  item.kdsPrintLocale = Convert::toStringOrNull(at("kds_print_locale"));
  item.kdsStartedAt = Convert::toDateTimeOrNull(at("kds_started_at"));
  item.kdsReadyAt = Convert::toDateTimeOrNull(at("kds_ready_at"));
  return item;
}

Json OrderItem::toMap() const {
  JsonObject map;
  // Room for the 24 keys set here and those of writeDates. It is only a capacity, so a wrong count
  // costs time, not correctness.
  map.reserve(28);
  map["id"] = id;
  map["name"] = record_fields::textJson(name);
  map["value"] = value;
  map["amount"] = amount;
  map["observations"] = record_fields::textJson(observations);
  map["cost"] = cost;
  map["delivery_date"] = record_fields::dateJson(deliveryDate);
  map["order_id"] = record_fields::textJson(orderId);
  map["product_id"] = productId;
  map["users_id"] = usersId;
  writeDates(map);
  map["additionals"] = writeList(additionals);
  // A missing user or product is written as null, which fromMap skips because it is not an object,
  // so it reads back as missing.
  map["user"] = user ? user->toMap() : Json(nullptr);
  map["product"] = product ? product->toMap() : Json(nullptr);
  // Flavours do not go through writeList, because their saved form turns ids below 1 into null.
  JsonArray flavorList;
  flavorList.reserve(flavors.size());
  for (const auto& flavor : flavors) flavorList.push_back(flavor.toMapSave());
  map["flavors"] = std::move(flavorList);
  map["combo_items"] = writeList(comboItems);
  map["options"] = writeList(options);
  map["option_groups"] = optionGroupsPayload();
  map["amount_paid"] = amountPaid;
  map["payment_items"] = writeList(paymentItems);
  map["ticket_id"] = record_fields::intJson(ticketId);
  map["kds_status"] = record_fields::textJson(kdsStatus);
  map["kds_print_locale"] = record_fields::textJson(kdsPrintLocale);
  map["kds_started_at"] = record_fields::dateJson(kdsStartedAt);
  map["kds_ready_at"] = record_fields::dateJson(kdsReadyAt);
  return map;
}

// A line without a status matches no text at all, so the four state checks are all false for it.
// The comparison is exact, upper and lower case included.
bool OrderItem::kdsStatusIs(const char* status) const {
  return kdsStatus && *kdsStatus == QLatin1String(status);
}

bool OrderItem::isPendingInKitchen() const {
  return kdsStatusIs("pending");
}

bool OrderItem::isPreparing() const {
  return kdsStatusIs("preparing");
}

bool OrderItem::isReady() const {
  return kdsStatusIs("ready");
}

bool OrderItem::isCanceled() const {
  return kdsStatusIs("canceled");
}

// Without a ticket the line can be changed whatever its status says; with one, only while pending.
// A ticket with status "ready", or with no status, gives false. The test is for presence, so a
// ticket id of 0 counts as a ticket.
bool OrderItem::canEditOrDelete() const {
  return !ticketId || kdsStatusIs("pending");
}

// The exact opposite of canEditOrDelete; a change to one rule has to be made in the other.
bool OrderItem::isBlockedByKds() const {
  return ticketId && !kdsStatusIs("pending");
}

// Covers the whole line: an additional of 2.00 taken twice on a line of 3 adds 2.00 × 2 × 3 =
// 12.00.
double OrderItem::totalAdditional() const {
  double sum = 0;
  for (const auto& a : additionals) sum += OrderMoney::partTotal(a.value, a.amount, amount);
  return sum;
}

double OrderItem::totalOptions() const {
  double sum = 0;
  for (const auto& o : options) sum += OrderMoney::partTotal(o.extraValue, o.amount, amount);
  return sum;
}

// The options' extra for a single unit: unlike totalOptions it leaves out the line's own amount.
double OrderItem::optionsExtraUnit() const {
  double sum = 0;
  for (const auto& o : options) sum += o.extraValue * static_cast<double>(o.amount);
  return sum;
}

// Only the unit price is still multiplied by the amount, as both part totals already are. With
// amount 2, price 10.00 and one additional of 1.50 the line is 20.00 + 3.00 = 23.00.
double OrderItem::totalItem() const {
  try {
    return OrderMoney::lineTotal(amount, value, totalAdditional(), totalOptions());
  } catch (...) {
    return 0.0;
  }
}

// Options with group and option ids 5/1, 9/4 and 5/2 give group 5 with options 1 and 2, then group
// 9 with option 4.
JsonArray OrderItem::optionGroupsPayload() const {
  JsonArray groups;
  for (const auto& o : options) {
    if (!o.groupId || !o.optionId) continue;
    JsonObject option;
    option["option_id"] = *o.optionId;
    option["amount"] = o.amount;
    JsonObject* group = nullptr;
    for (Json& existing : groups) {
      if (existing.get_object().at("group_id").as_int64() == *o.groupId) {
        group = &existing.get_object();
        break;
      }
    }
    if (!group) {
      JsonObject fresh;
      fresh["group_id"] = *o.groupId;
      fresh["options"] = JsonArray{};
      groups.push_back(std::move(fresh));
      // Taken after the push, which may move the array's elements; the pointer is used only within
      // this pass of the loop.
      group = &groups.back().get_object();
    }
    group->at("options").get_array().push_back(std::move(option));
  }
  return groups;
}

}  // namespace zunaro
