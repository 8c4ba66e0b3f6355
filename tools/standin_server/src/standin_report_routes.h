#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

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
// A path without a seed file answers an empty page, except reports/orders
// and reports/partial-payments, which answer from the order store
// (StandinOrders::reportOrders, partialPayments) until a seed is set. With `export` true the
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

 private:
  void loadSeeds();
  void addRoutes();

  StandinServer& server_;
  QHash<QString, QJsonObject> seeds_;
};

void addReportRoutes(StandinServer& server);

}  // namespace standin
