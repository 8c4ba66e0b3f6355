#include "standin_report_routes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "standin_reply.h"
#include "standin_request.h"
#include "standin_server.h"
#include "standin_orders.h"
#include "standin_session.h"
#include "standin_store.h"
#include "standin_xlsx.h"

namespace standin {

using namespace Qt::Literals::StringLiterals;

namespace {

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

QString reportSeedFileName(const QString& path) {
  QString name = path.mid(QStringLiteral("reports/").size());
  name.replace(u'/', u'-');
  return name + u".json"_s;
}

// A cell's text: numbers as written, texts as they are.
QString reportCellText(const QJsonValue& value) {
  if (value.isDouble()) return QString::number(value.toDouble(), 'g', 15);
  if (value.isBool()) return value.toBool() ? u"true"_s : u"false"_s;
  if (value.isString()) return value.toString();
  return {};
}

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

StandinReports::StandinReports(StandinServer& server) : QObject(&server), server_(server) {
  setObjectName(u"StandinReports"_s);
  loadSeeds();
  addRoutes();
}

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

void StandinReports::addRoutes() {
  for (const QString& path : paths()) {
    server_.route("POST", path, [this, path](const StandinRequest& request) {
      auto* sessions = server_.findChild<StandinSessions*>();
      const qint64 userId = sessions ? sessions->userFor(request) : 0;
      if (userId == 0) return StandinReply::error(401, u"Unauthenticated."_s);
      if (!reportCallerAllowed(server_.store().row(u"users"_s, userId))) {
        return StandinReply::error(403, u"Sem permissão"_s);
      }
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
      const QJsonObject seed = seeds_.value(path);
      const QJsonArray rows = seed.value("rows"_L1).toArray();
      if (body.value("export"_L1).toBool()) {
        return StandinReply::raw(
            200, reportWorkbook(rows),
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
      }
      QJsonValue data;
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

void addReportRoutes(StandinServer& server) {
  new StandinReports(server);
}

}  // namespace standin
