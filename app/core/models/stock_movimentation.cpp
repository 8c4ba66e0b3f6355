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
  StockMovimentation m;
  m.reason = Convert::toStringOrEmpty(Convert::valueAt(map, "reason"));
  m.productName = Convert::toStringOrEmpty(Convert::valueAt(map, "product_name"));
  m.previousStock = Convert::toDoubleOrZero(Convert::valueAt(map, "previous_stock"));
  m.newStock = Convert::toDoubleOrZero(Convert::valueAt(map, "new_stock"));
  const QString type = Convert::toStringOrEmpty(Convert::valueAt(map, "type"));
  m.type =
      type == QLatin1String("exit") ? StockMovimentationType::exit : StockMovimentationType::entry;
  m.quantity = Convert::toDoubleOrZero(Convert::valueAt(map, "quantity"));
  m.createdAt = Convert::toDateTimeOrNow(Convert::valueAt(map, "created_at"));
  record::readRecordAt(m.user, map, "user");
  return m;
}

namespace {

Json utcDateText(const std::optional<QString>& date) {
  if (!date || date->isEmpty()) return jsonString(QString());
  return jsonString(DateUtilsApp::convertToUtc(*date));
}

}  // namespace

JsonObject StockMovimentationFilter::toMap() const {
  JsonObject map;
  map["type"] = type ? jsonString(toWire(*type)) : jsonString(QString());
  map["product_id"] = product ? Json(product->id) : jsonString(QString());
  map["date_ini"] = utcDateText(dateIni);
  map["date_end"] = utcDateText(dateEnd);
  record::dropNullAndEmpty(map);
  return map;
}

}  // namespace zunaro
