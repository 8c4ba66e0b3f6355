#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "models/product.h"
#include "models/user.h"
#include "utils/json.h"

namespace zunaro {

// Direction of a stock movement; wire texts "entry" and "exit".
enum class StockMovimentationType { entry, exit };

QString toWire(StockMovimentationType type);
// Translation key of the label: "entrada_de_estoque" or "baixa_de_estoque".
QString labelKey(StockMovimentationType type);
// "StockMovimentationType.entry".
QString toString(StockMovimentationType type);

// One change of a product's stock. Read only.
class StockMovimentation {
 public:
  StockMovimentation();

  // The server's id of the movement; 0 when the record has none.
  qint64 id{};
  QString reason;
  QString productName;
  double previousStock{};
  double newStock{};
  StockMovimentationType type{StockMovimentationType::entry};
  double quantity{};
  QDateTime createdAt;
  std::optional<User> user;

  static StockMovimentation fromMap(const Json& map);

 private:
  // fromMap sets the date itself: it skips the public constructor's clock
  // read.
  struct Unset {};
  explicit StockMovimentation(Unset) {}
};

// What the movement history asks the server for.
class StockMovimentationFilter {
 public:
  std::optional<StockMovimentationType> type;
  std::optional<Product> product;
  std::optional<QString> dateIni;
  std::optional<QString> dateEnd;

  // Only the keys that filter something: "type", "product_id", "date_ini",
  // "date_end" (dates as UTC "yyyy-MM-dd HH:mm:ss").
  JsonObject toMap() const;
};

}  // namespace zunaro
