#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/order.h"
#include "provider/paged_list_holder.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;

// What the order sheet hands back: the saved table, or none.
using TableOnSave = std::function<void(const std::optional<Order>& saved)>;

struct TableQrDeps {
  Api* api{};
  Feedback* feedback{};
  // The signed-in company's link of a table reference.
  std::function<QString(const QString& tableRef)> tableLink{};
  // Shows the QR card of `link` naming the table.
  std::function<void(const QString& link, const QString& tableName)> openQrCard{};
  // Opens the order sheet for a new table (none) or for `table`, type fixed
  // to table; the sheet saves and closes itself, then calls `onSave`.
  std::function<void(const std::optional<Order>& table, TableOnSave onSave)> openSheet{};
};

// The table QR screen's state: the company's tables page by page, the
// reference each one gets before its first QR card, and the tables the
// order sheet adds or changes.
class GenerateTableQrScreenProvider : public PagedListHolder<Order> {
  Q_OBJECT
  Q_DISABLE_COPY(GenerateTableQrScreenProvider)

 public:
  // With `startAtOnce` page 1 loads now.
  explicit GenerateTableQrScreenProvider(TableQrDeps deps, bool startAtOnce = true,
                                         QObject* parent = nullptr);
  ~GenerateTableQrScreenProvider() override;

  const QList<Order>& items() const { return items_; }

  // The table's QR card; a table without a reference gets one first.
  [[nodiscard]] QCoro::Task<void> generateQrCode(Order table);
  // The QR card of a table that has a reference.
  void openQrCode(const Order& table);
  // The order sheet for a new table (none) or for `table`.
  void newtable(const std::optional<Order>& table = std::nullopt);
  // What the sheet saved: a new table at the end, an edited one in place
  // (found by its id).
  void onSaved(const std::optional<Order>& saved, std::optional<QString> editedId);

  int indexOf(const QString& id) const;

 private:
  [[nodiscard]] QCoro::Task<ApiReply<ApiPage<Order>>> fetchPage(int page);
  void setBusy(const QString& id, bool busy);

  TableQrDeps deps_;
  QList<Order> items_;
};

}  // namespace zunaro
