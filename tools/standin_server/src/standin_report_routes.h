#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

#include "standin_reply.h"

namespace standin {

class StandinServer;

// The report endpoints (POST reports/...). Each answers from its seed file
// seed/reports/<path below reports/, "/" as "-">.json (profit-by-item.json,
// flavor-best-seller.json), an object with any of:
//   "rows":       the rows, paged by the body's `page`/`per_page`
//                 (data = {data, pagination});
//   "extras":     a totals row inside `data`;
//   "top_extras": a totals row beside `code` (the client ranking's `extras`);
//   "totals":     a figures map inside `data` (summaries);
//   "series":     `data` is this list itself (charts);
//   "data":       `data` as written (a report map).
// A path without a seed file answers an empty page, but these answer from
// the order store until a seed is set: reports/sales (the orders of the
// body's status and period, on the close date for "closed", paged as sent),
// reports/orders and reports/partial-payments (StandinOrders::reportOrders,
// partialPayments). With `export` true the
// answer is a real workbook of the rows (buildXlsx). Every report needs
// `access_reports` (403 without); owners and admins hold every right.
// Tests replace a path's answer with setSeed and play refusals, HTML pages
// and empty bodies with the server's faults ("POST reports/best-seller").
// Reach it with server.findChild<StandinReports*>().
class StandinReports : public QObject {
  Q_OBJECT

 public:
  explicit StandinReports(StandinServer& server);

  // The report paths answered, below api/v1/.
  static const QStringList& paths();
  // The seed of a path ("reports/profit-by-item"); empty when none.
  QJsonObject seed(const QString& path) const { return seeds_.value(path); }
  void setSeed(const QString& path, QJsonObject seed) { seeds_.insert(path, std::move(seed)); }
  // `count` generated profit-by-item rows "Produto 0001" … (benchmarks).
  void generateProfitRows(int count);
  // reports/sales without a seed: the company's orders of the body's
  // `status`, `start_date`/`end_date` and `client_ids`, paged by `page`/
  // `per_page` (data = {data, pagination}).
  QJsonObject salesPage(qint64 companyId, const QJsonObject& body) const;
  // `count` generated best sellers "Produto 0001" … under reports/best-seller,
  // with `extras` adding up amount × value (benchmarks, print tests).
  void generateBestSellerRows(int count);

  // reports/low-stock and reports/current-stock are worked out from the
  // catalogue (StandinCatalog), not from seeds:
  // - low stock: products at or below `min_stock` that control stock, plus
  //   those that do not with `products_not_considered`; without
  //   `considers_stock_zero` stocks at or below 0 are left out;
  //   `category_ids` narrows; lowest stock first; rows as products/list's.
  // - current stock: products that control stock (all with
  //   `include_not_considered`), `categories` and a `search` on the name
  //   without case or accents; rows with amount, sale and cost values and
  //   their totals, the sums in `extras`; `export` gives the workbook.
  static QJsonArray lowStockRows(const QJsonArray& products, const QJsonArray& categories,
                                 const QJsonObject& body);
  // The matching rows from `first` on, at most `count` (-1: all); the
  // number of matches and their sums whatever the window.
  struct CurrentStockAnswer {
    QJsonArray rows;
    qsizetype total{0};
    double amount{0};
    double totalSale{0};
    double totalCost{0};
  };
  static CurrentStockAnswer currentStockRows(const QJsonArray& products, const QJsonObject& body,
                                             qsizetype first = 0, qsizetype count = -1);

 private:
  void loadSeeds();
  void addRoutes();
  // The computed answers above; none for the other paths.
  std::optional<StandinReply> catalogReply(const QString& path, const QJsonObject& body) const;

  StandinServer& server_;
  QHash<QString, QJsonObject> seeds_;
};

void addReportRoutes(StandinServer& server);

}  // namespace standin
