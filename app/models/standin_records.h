#pragma once

// STAND-IN, to be removed: minimal forms of the payment and client records
// that another branch owns, just enough for the order records and their
// tests to build. Each keeps the map it was
// read from and writes it back unchanged; the real records replace this
// header when they land.

#include <QString>

#include <optional>

#include "utils/convert.h"
#include "utils/json.h"

namespace zunaro {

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
  static PaymentItem fromMap(const Json& map) {
    PaymentItem i;
    i.raw = map;
    return i;
  }
  Json toMap() const { return raw; }
};

}  // namespace zunaro
