#pragma once

// STAND-IN, to be removed: minimal forms of records that other branches own
// (catalogue, payments, clients, users, parts of an order line), just enough
// for the order records and their tests to build. Each keeps the map it was
// read from and writes it back unchanged; the real records replace this
// header when they land.

#include <QString>

#include <optional>

#include "utils/convert.h"
#include "utils/json.h"

namespace zunaro {

namespace standin {
inline qint64 amountAtLeastOne(const Json& map) {
  const qint64 amount = Convert::toIntOrZero(Convert::valueAt(map, "amount"));
  return amount == 0 ? 1 : amount;
}
}  // namespace standin

class User {
 public:
  qint64 id{};
  Json raw = JsonObject{};
  static User fromMap(const Json& map) {
    User u;
    u.id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
    u.raw = map;
    return u;
  }
  Json toMap() const { return raw; }
};

class Category {
 public:
  qint64 id{};
  static Category fromMap(const Json& map) {
    Category c;
    c.id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
    return c;
  }
};

class Product {
 public:
  qint64 id{};
  bool isCombo{};
  bool considersUndelivered{true};
  Json raw = JsonObject{};
  static Product fromMap(const Json& map) {
    Product p;
    p.id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
    p.isCombo = Convert::toBool(Convert::valueAt(map, "is_combo"));
    p.considersUndelivered = Convert::toBool(Convert::valueAt(map, "considers_undelivered"), true);
    p.raw = map;
    return p;
  }
  Json toMap() const { return raw; }
};

class Client {
 public:
  QString uuid;
  Json raw = JsonObject{};
  static Client fromMap(const Json& map) {
    Client c;
    c.uuid = Convert::toStringOrEmpty(Convert::valueAt(map, "uuid"));
    c.raw = map;
    return c;
  }
  Json toMap() const { return raw; }
};

class PaymentMethod {
 public:
  qint64 id{};
  Json raw = JsonObject{};
  static PaymentMethod fromMap(const Json& map) {
    PaymentMethod m;
    m.id = Convert::toIntOrZero(Convert::valueAt(map, "id"));
    m.raw = map;
    return m;
  }
  Json toMap() const { return raw; }
};

class Payment {
 public:
  double value{};
  double taxValue{};
  bool taxForAccounting{};
  bool isOnline{};
  Json raw = JsonObject{};
  static Payment fromMap(const Json& map) {
    Payment p;
    p.value = Convert::toDoubleOrZero(Convert::valueAt(map, "value"));
    p.taxValue = Convert::toDoubleOrZero(Convert::valueAt(map, "tax_value"));
    p.taxForAccounting = Convert::toBool(Convert::valueAt(map, "tax_for_accounting"));
    p.isOnline = Convert::toBool(Convert::valueAt(map, "is_online"));
    p.raw = map;
    return p;
  }
  Json toMap() const { return raw; }
};

class PaymentItem {
 public:
  Json raw = JsonObject{};
  static PaymentItem fromMap(const Json& map) { return PaymentItem{map}; }
  Json toMap() const { return raw; }
};

class OrderItemAdditional {
 public:
  double value{};
  qint64 amount{1};
  Json raw = JsonObject{};
  static OrderItemAdditional fromMap(const Json& map) {
    OrderItemAdditional a;
    a.value = Convert::toDoubleOrZero(Convert::valueAt(map, "value"));
    a.amount = standin::amountAtLeastOne(map);
    a.raw = map;
    return a;
  }
  Json toMap() const { return raw; }
};

class OrderItemOption {
 public:
  std::optional<qint64> groupId;
  std::optional<qint64> optionId;
  double extraValue{};
  qint64 amount{1};
  Json raw = JsonObject{};
  static OrderItemOption fromMap(const Json& map) {
    OrderItemOption o;
    o.groupId = Convert::toIntOrNull(Convert::valueAt(map, "group_id"));
    o.optionId = Convert::toIntOrNull(Convert::valueAt(map, "option_id"));
    o.extraValue = Convert::toDoubleOrZero(Convert::valueAt(map, "extra_value"));
    o.amount = standin::amountAtLeastOne(map);
    o.raw = map;
    return o;
  }
  Json toMap() const { return raw; }
};

class OrderItemProductFlavor {
 public:
  Json raw = JsonObject{};
  static OrderItemProductFlavor fromMap(const Json& map) { return OrderItemProductFlavor{map}; }
  Json toMapSave() const { return raw; }
};

class OrderItemCombo {
 public:
  Json raw = JsonObject{};
  static OrderItemCombo fromMap(const Json& map) { return OrderItemCombo{map}; }
  Json toMap() const { return raw; }
};

}  // namespace zunaro
