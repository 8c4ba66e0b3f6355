#include "standin_report_routes.h"

#include <QDir>

#include <algorithm>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "standin_catalog.h"
#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_orders.h"
#include "standin_session.h"
#include "standin_store.h"
#include "standin_orders.h"
#include "standin_xlsx.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

// Owner, admin and admin_app pass on their type alone; another user needs an entry in
// `permissions` whose permission_alias is access_reports. An empty user row has neither and is
// refused.
bool reportCallerAllowed(const QJsonObject& user) {
  const QString type = user.value("type"_L1).toString();
  if (type == u"owner" || type == u"admin" || type == u"admin_app") return true;
  for (const QJsonValue& permission : user.value("permissions"_L1).toArray()) {
    if (permission.toObject().value("permission_alias"_L1).toString() == u"access_reports") {
      return true;
    }
  }
  return false;
}

// Cuts "reports/" off by length without testing for it, so the path must start with it. Further
// slashes become dashes, which keeps the seeds in one folder: reports/flavor/best-seller gives
// flavor-best-seller.json.
QString reportSeedFileName(const QString& path) {
  QString name = path.mid(QStringLiteral("reports/").size());
  name.replace(u'/', u'-');
  return name + u".json"_s;
}

// A cell's text: numbers as written, texts as they are.
QString reportCellText(const QJsonValue& value) {
  // Fifteen significant digits hide binary rounding noise: the sum 0.1 + 0.2 is written 0.3, and
  // 12 has no decimals.
  if (value.isDouble()) return QString::number(value.toDouble(), 'g', 15);
  if (value.isBool()) return value.toBool() ? u"true"_s : u"false"_s;
  if (value.isString()) return value.toString();
  // Null, a missing key, an array or an object leaves the cell empty.
  return {};
}

// The columns are the first row's keys, which QJsonObject returns sorted, so they come out
// alphabetically whatever order the row was built in. A key that only later rows have gets no
// column, and one that a later row lacks gives an empty cell. Without rows the header is empty
// too.
QByteArray reportWorkbook(const QJsonArray& rows) {
  QStringList header;
  if (!rows.isEmpty()) header = rows.first().toObject().keys();
  QList<QStringList> cells;
  for (const QJsonValue& row : rows) {
    QStringList line;
    for (const QString& key : header) line << reportCellText(row.toObject().value(key));
    cells << line;
  }
  return buildXlsx(header, cells);
}

}  // namespace

// The server becomes the parent, so it deletes this object and findChild can reach it. The route
// handlers capture `this`, so the object has to live as long as they can be called.
StandinReports::StandinReports(StandinServer& server) : QObject(&server), server_(server) {
  setObjectName(u"StandinReports"_s);
  loadSeeds();
  addRoutes();
}

// Drives both loadSeeds and addRoutes: a path added here gets its seed lookup and its endpoint
// together.
const QStringList& StandinReports::paths() {
  static const QStringList all{
      u"reports/sales-summary"_s,
      u"reports/sales"_s,
      u"reports/sales-by-hour"_s,
      u"reports/sales-by-day-of-week"_s,
      u"reports/payment-method"_s,
      u"reports/profit-margin"_s,
      u"reports/payment-method-products"_s,
      u"reports/profit-by-item"_s,
      u"reports/partial-payments"_s,
      u"reports/credit-orders"_s,
      u"reports/best-seller"_s,
      u"reports/best-seller-date"_s,
      u"reports/best-seller-additional"_s,
      u"reports/best-seller-option-ranking"_s,
      u"reports/flavor/best-seller"_s,
      u"reports/low-stock"_s,
      u"reports/current-stock"_s,
      u"reports/orders"_s,
      u"reports/client-ranking"_s,
      u"reports/online-menu-insights"_s,
      u"reports/online-menu-evolution"_s,
  };
  return all;
}

// A seed file is optional, so one that cannot be opened is passed over in silence. Content that is
// not a JSON object gives a warning; either way the path gets no entry in seeds_, which the
// handler tests with contains().
void StandinReports::loadSeeds() {
  const QDir folder(QStringLiteral(ZUNARO_STANDIN_SEED_DIR) + u"/reports"_s);
  for (const QString& path : paths()) {
    QFile file(folder.filePath(reportSeedFileName(path)));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (document.isObject()) {
      seeds_.insert(path, document.object());
    } else {
      qWarning("standin: seed %s is no JSON object", qPrintable(file.fileName()));
    }
  }
}

// The figures depend on the index alone, so each run gives the same rows. Row 1 has amount 2,
// value 2 × 11 = 22, cost 8.8 and profit 13.2. An earlier seed of the path is replaced.
void StandinReports::generateProfitRows(int count) {
  QJsonArray rows;
  for (int i = 1; i <= count; ++i) {
    const double amount = double(i % 9 + 1);
    const double value = amount * (10.0 + i % 17);
    const double cost = value * 0.4;
    rows.append(QJsonObject{{u"product_id"_s, i},
                            {u"name"_s, u"Produto %1"_s.arg(i, 4, 10, QChar(u'0'))},
                            {u"total_amount"_s, amount},
                            {u"total_value"_s, value},
                            {u"total_cost"_s, cost},
                            {u"total_profit"_s, value - cost}});
  }
  seeds_.insert(u"reports/profit-by-item"_s, QJsonObject{{u"rows"_s, rows}});
}

void StandinReports::generateBestSellerRows(int count) {
  QJsonArray rows;
  double amountSum = 0;
  double valueSum = 0;
  for (int i = 1; i <= count; ++i) {
    const double amount = double(i % 7 + 1);
    const double value = 5.0 + (i % 23) * 1.25;
    amountSum += amount;
    // `value` is the price of one unit here, so the total needs the product: row 1 has amount 2
    // and value 6.25 and adds 12.5.
    valueSum += amount * value;
    rows.append(QJsonObject{{u"product_id"_s, i},
                            {u"name"_s, u"Produto %1"_s.arg(i, 4, 10, QChar(u'0'))},
                            {u"value"_s, value},
                            {u"amount"_s, amount}});
  }
  // The sums go in `extras`, apart from the rows, so they cover the whole list whichever page the
  // handler cuts out.
  seeds_.insert(u"reports/best-seller"_s,
                QJsonObject{{u"rows"_s, rows},
                            {u"extras"_s, QJsonObject{{u"product_id"_s, 0},
                                                      {u"name"_s, u"Total"_s},
                                                      {u"amount"_s, amountSum},
                                                      {u"value"_s, valueSum}}}});
}

namespace {

// Form D splits an accented letter into its base letter and combining marks; dropping the marks
// and lowering the rest turns "Açúcar" into "acucar". Both sides of a comparison must be folded.
QString reportFolded(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
  }
  return out;
}

// A value that is not an array gives an empty list, which the callers take as no category filter.
// An entry that is not a whole number, the text "3" included, becomes 0.
QList<qint64> reportIdList(const QJsonValue& value) {
  QList<qint64> ids;
  for (const QJsonValue& id : value.toArray()) ids << id.toInteger();
  return ids;
}

// The fallback serves only a missing value, null, an array or an object. A text other than "true"
// or "1" is false whatever the fallback, so "TRUE" is false; a fraction such as 0.5 is false as
// well, because toInt gives 0 for it.
bool reportFlag(const QJsonValue& value, bool fallback) {
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) return value.toInt() != 0;
  if (value.isString()) return value.toString() == u"true" || value.toString() == u"1";
  return fallback;
}

}  // namespace

QJsonArray StandinReports::lowStockRows(const QJsonArray& products, const QJsonArray& categories,
                                        const QJsonObject& body) {
  // A missing `min_stock`, or one sent as text, counts as 5. The limit itself is included: stock 5
  // stays and 5.5 goes.
  const double minimum = body.value("min_stock"_L1).toDouble(5);
  const bool zero = reportFlag(body.value("considers_stock_zero"_L1), true);
  const bool notConsidered = reportFlag(body.value("products_not_considered"_L1), false);
  const QList<qint64> chosen = reportIdList(body.value("category_ids"_L1));
  QList<QJsonObject> kept;
  for (const QJsonValue& value : products) {
    QJsonObject product = value.toObject();
    const bool controls = product.value("considers_stock"_L1).toBool();
    if (!controls && !notConsidered) continue;
    const double stock = product.value("stock"_L1).toDouble();
    if (stock > minimum) continue;
    if (!zero && stock <= 0) continue;
    const qint64 category = product.value("category_id"_L1).toInteger();
    if (!chosen.isEmpty() && !chosen.contains(category)) continue;
    // A product whose category is not in the list is still kept, just without a `category` object.
    for (const QJsonValue& c : categories) {
      if (c.toObject().value("id"_L1).toInteger() == category) {
        product.insert(u"category"_s, c.toObject());
      }
    }
    kept << product;
  }
  // Stable, so products of equal stock keep the catalogue's order and do not move between pages
  // from one request to the next.
  std::stable_sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
    return a.value("stock"_L1).toDouble() < b.value("stock"_L1).toDouble();
  });
  QJsonArray out;
  for (const QJsonObject& product : kept) out.append(product);
  return out;
}

// Filters, sums and cuts the window in one pass. `first` and `count` number the matches, not the
// products: first 45 with count 45 writes the 46th to the 90th match.
StandinReports::CurrentStockAnswer StandinReports::currentStockRows(const QJsonArray& products,
                                                                    const QJsonObject& body,
                                                                    qsizetype first,
                                                                    qsizetype count) {
  const bool all = reportFlag(body.value("include_not_considered"_L1), false);
  const QList<qint64> chosen = reportIdList(body.value("categories"_L1));
  // Folded once, outside the loop. Trimming makes a search of blanks alone match every name.
  const QString search = reportFolded(body.value("search"_L1).toString().trimmed());
  CurrentStockAnswer out;
  for (const QJsonValue& value : products) {
    const QJsonObject product = value.toObject();
    if (!all && !product.value("considers_stock"_L1).toBool()) continue;
    if (!chosen.isEmpty() && !chosen.contains(product.value("category_id"_L1).toInteger())) {
      continue;
    }
    const QString name = product.value("name"_L1).toString();
    if (!search.isEmpty() && !reportFolded(name).contains(search)) continue;
    const double amount = product.value("stock"_L1).toDouble();
    const double sale = product.value("value"_L1).toDouble();
    const double cost = product.value("cost"_L1).toDouble();
    out.amount += amount;
    out.totalSale += amount * sale;
    out.totalCost += amount * cost;
    // `at` is the match's position from 0. The count and the sums must be taken before the window
    // test, or the totals would cover one page only.
    const qsizetype at = out.total++;
    // Only the rows of the window are written out: a page of a large
    // catalogue costs its own rows.
    if (at < first || (count >= 0 && at >= first + count)) continue;
    out.rows.append(QJsonObject{{u"id"_s, product.value("id"_L1)},
                                {u"name"_s, name},
                                {u"amount"_s, amount},
                                {u"sale_value"_s, sale},
                                {u"cost_value"_s, cost},
                                {u"total_sale_value"_s, amount * sale},
                                {u"total_cost_value"_s, amount * cost}});
  }
  return out;
}

// No value means the path is neither of the two stock reports, and the handler goes on to its
// other sources.
std::optional<StandinReply> StandinReports::catalogReply(const QString& path,
                                                         const QJsonObject& body) const {
  const bool low = path == u"reports/low-stock";
  if (!low && path != u"reports/current-stock") return std::nullopt;
  // Looked up on each request, so the catalogue need not exist yet when this object is built.
  auto* catalog = server_.findChild<StandinCatalog*>();
  if (!catalog) return StandinReply::error(500, u"Catálogo indisponível"_s);
  const PageRequest paging = PageRequest::fromBody(body);
  QJsonObject page;
  if (low) {
    page = pagedData(lowStockRows(catalog->products(), catalog->categories(), body), paging);
  } else if (body.value("export"_L1).toBool()) {
    // Passes no window, so the workbook holds every match whatever page the body asks for.
    return StandinReply::raw(200, reportWorkbook(currentStockRows(catalog->products(), body).rows),
                             "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  } else {
    // Pages count from 1: page 3 at 45 a page starts at match 90. Widening before the
    // multiplication keeps a large page number from overflowing int where qsizetype has 64 bits.
    const qsizetype first = qsizetype(paging.page - 1) * paging.perPage;
    const CurrentStockAnswer answer =
        currentStockRows(catalog->products(), body, first, paging.perPage);
    // Rounds up: 91 matches at 45 a page give (91 + 44) / 45 = 3. No matches still give one page,
    // and perPage must be at least 1.
    const qsizetype lastPage =
        std::max<qsizetype>(1, (answer.total + paging.perPage - 1) / paging.perPage);
    page = QJsonObject{{u"data"_s, answer.rows},
                       {u"pagination"_s, QJsonObject{{u"current_page"_s, paging.page},
                                                     {u"last_page"_s, qint64(lastPage)},
                                                     {u"per_page"_s, paging.perPage},
                                                     {u"total"_s, qint64(answer.total)}}},
                       {u"extras"_s, QJsonObject{{u"id"_s, 0},
                                                 {u"name"_s, u"Total"_s},
                                                 {u"amount"_s, answer.amount},
                                                 {u"total_sale_value"_s, answer.totalSale},
                                                 {u"total_cost_value"_s, answer.totalCost}}}};
  }
  return StandinReply::json(
      QJsonObject{{u"code"_s, 200}, {u"message"_s, u"OK"_s}, {u"data"_s, page}});
}

void StandinReports::addRoutes() {
  for (const QString& path : paths()) {
    server_.route("POST", path, [this, path](const StandinRequest& request) {
      auto* sessions = server_.findChild<StandinSessions*>();
      const qint64 userId = sessions ? sessions->userFor(request) : 0;
      // Id 0 stands for no known caller, also when there is no StandinSessions object. This comes
      // before the rights check, so a missing login gives 401 and a missing right 403.
      if (userId == 0) return StandinReply::error(401, u"Unauthenticated."_s);
      if (!reportCallerAllowed(server_.store().row(u"users"_s, userId))) {
        return StandinReply::error(403, u"Sem permissão"_s);
      }
      // A body that is not a JSON object becomes an empty one, so the filters fall back to their
      // defaults.
      const QJsonObject body = request.json().toObject();
      // The orders and partial payments come from the order store unless a
      // test gives them a seed.
      if (!seeds_.contains(path) && !body.value("export"_L1).toBool() &&
          (path == u"reports/orders" || path == u"reports/partial-payments")) {
        const qint64 companyId =
            server_.store().row(u"users"_s, userId).value("company_id"_L1).toInteger();
        return StandinReply::envelope(path == u"reports/orders"
                                          ? server_.orders().reportOrders(companyId, body)
                                          : server_.orders().partialPayments(companyId, body));
      }
      // Stands before the seed lookup, so setSeed on low-stock or current-stock does not change
      // their answer.
      if (std::optional<StandinReply> computed = catalogReply(path, body)) return *computed;
      // contains() asks whether a seed was set, not whether it holds anything: an empty object is
      // enough to turn off the order store.
      if (path == u"reports/sales" && !seeds_.contains(path)) {
        const qint64 companyId =
            server_.store().row(u"users"_s, userId).value("company_id"_L1).toInteger(1);
        return StandinReply::json(QJsonObject{
            {u"code"_s, 200}, {u"message"_s, u"OK"_s}, {u"data"_s, salesPage(companyId, body)}});
      }
      // Without a seed this is an empty object, and the steps below give an empty page, or a
      // workbook without rows.
      const QJsonObject seed = seeds_.value(path);
      const QJsonArray rows = seed.value("rows"_L1).toArray();
      if (body.value("export"_L1).toBool()) {
        return StandinReply::raw(
            200, reportWorkbook(rows),
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
      }
      QJsonValue data;
      // `series` wins over `data`, and both over `rows`. With either of the first two the body's
      // paging and the seed's `extras` and `totals` are not used.
      if (seed.contains("series"_L1)) {
        data = seed.value("series"_L1);
      } else if (seed.contains("data"_L1)) {
        data = seed.value("data"_L1);
      } else {
        QJsonObject page = pagedData(rows, PageRequest::fromBody(body));
        if (seed.contains("extras"_L1)) page.insert(u"extras"_s, seed.value("extras"_L1));
        if (seed.contains("totals"_L1)) page.insert(u"totals"_s, seed.value("totals"_L1));
        data = page;
      }
      QJsonObject envelope{{u"code"_s, 200}, {u"message"_s, u"OK"_s}, {u"data"_s, data}};
      if (seed.contains("top_extras"_L1)) envelope.insert(u"extras"_s, seed.value("top_extras"_L1));
      return StandinReply::json(envelope);
    });
  }
}

// A filter the body lacks reads as undefined, and QJsonObject keeps no key for an undefined value,
// so list() does not receive it; a null that was sent is passed on. The sort is fixed, whatever
// the body asks.
QJsonObject StandinReports::salesPage(qint64 companyId, const QJsonObject& body) const {
  // The order list's filter, by the report's names: the period runs on the
  // close date for closed orders, on the creation date for the others.
  QJsonObject list{{u"date_ini"_s, body.value("start_date"_L1)},
                   {u"date_end"_s, body.value("end_date"_L1)},
                   {u"status"_s, body.value("status"_L1)},
                   {u"client_ids"_s, body.value("client_ids"_L1)},
                   {u"sort_by"_s, u"closeDateDesc"_s}};
  // Passed on only when sent, which leaves the default paging to list().
  if (body.contains("page"_L1)) list.insert(u"page"_s, body.value("page"_L1));
  if (body.contains("per_page"_L1)) list.insert(u"per_page"_s, body.value("per_page"_L1));
  return server_.orders().list(companyId, list);
}

// The pointer is not kept, as the server owns the object through its parent. Call it once per
// server: a second call would move the routes to a new object while findChild could still return
// the first.
void addReportRoutes(StandinServer& server) {
  new StandinReports(server);
}

}  // namespace standin
