/*
 * Maps stock movements from JSON and builds the filter that requests them. toWire gives the type
 * text used in requests, and fromMap recognizes the same "exit" text when reading, so the two must
 * stay in step. The filter writes an empty text for what was not chosen and relies on
 * dropNullAndEmpty to remove it.
 */
#include "models/stock_movimentation.h"

#include "models/record_rules.h"
#include "utils/convert.h"
#include "utils/date_utils_app.h"

namespace zunaro {

QString toWire(StockMovimentationType type) {
  return type == StockMovimentationType::exit ? QStringLiteral("exit") : QStringLiteral("entry");
}

QString labelKey(StockMovimentationType type) {
  return type == StockMovimentationType::exit ? QStringLiteral("baixa_de_estoque")
                                              : QStringLiteral("entrada_de_estoque");
}

QString toString(StockMovimentationType type) {
  return QStringLiteral("StockMovimentationType.") + toWire(type);
}

StockMovimentation::StockMovimentation() : createdAt(QDateTime::currentDateTime()) {}

StockMovimentation StockMovimentation::fromMap(const Json& map) {
  const Convert::SharedNow now;
  MapFields at(map);
  // Avoids the default constructor, which would read the clock for a createdAt that is assigned
  // below.
  StockMovimentation m{Unset{}};
  m.id = Convert::toIntOrZero(at("id"));
  m.productName = Convert::toStringOrEmpty(at("product_name"));
  const QString type = Convert::toStringOrEmpty(at("type"));
  // Any text but "exit", including an absent type, reads as an entry.
  m.type =
      type == QLatin1String("exit") ? StockMovimentationType::exit : StockMovimentationType::entry;
  m.quantity = Convert::toDoubleOrZero(at("quantity"));
  m.previousStock = Convert::toDoubleOrZero(at("previous_stock"));
  m.newStock = Convert::toDoubleOrZero(at("new_stock"));
  m.reason = Convert::toStringOrEmpty(at("reason"));
  m.createdAt = Convert::toDateTimeOrNow(at("created_at"));
  // A user that is no map is passed over, leaving the member as constructed.
  if (const Json& user = at("user"); user.is_object()) m.user = User::fromMap(user);
  return m;
}

namespace {

Json utcDateText(const std::optional<QString>& date) {
  // Returns early so that a missing date is not passed to the conversion; the empty text is
  // dropped later.
  if (!date || date->isEmpty()) return jsonString(QString());
  return jsonString(DateUtilsApp::convertToUtc(*date));
}

}  // namespace

JsonObject StockMovimentationFilter::toMap() const {
  JsonObject map;
  map["type"] = type ? jsonString(toWire(*type)) : jsonString(QString());
  // The id is sent as a number, so even 0 would survive the final drop.
  map["product_id"] = product ? Json(product->id) : jsonString(QString());
  map["date_ini"] = utcDateText(dateIni);
  map["date_end"] = utcDateText(dateEnd);
  record::dropNullAndEmpty(map);
  return map;
}

}  // namespace zunaro
