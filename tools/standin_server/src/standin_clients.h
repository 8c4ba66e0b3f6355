#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace standin {

class StandinServer;

// The company's clients (seed "clients"): clients/list (search, paging and
// the spreadsheet export), clients/save, clients/update/{uuid},
// DELETE clients/{uuid} and clients/{uuid}/profile. Listing is open to every
// signed-in user (the order screens pick clients); changes need
// manage_registrations (403 without). Reach it with
// server.findChild<StandinClients*>().
class StandinClients : public QObject {
  Q_OBJECT

 public:
  explicit StandinClients(StandinServer& server);

  // Adds `count` clients "Cliente 00001" … to company 1, with phones
  // 11 9xxxx-xxxx (benchmarks and paging tests).
  void generateClients(int count);
  // Makes every client named by one of the company's orders (its `client`
  // map with a uuid) a client row, so the demo's orders open their
  // client's profile. Answers how many were added.
  int addClientsOfOrders(qint64 companyId);
  // While set, an export answers 422 with this `message` instead of the
  // workbook.
  void setExportRefusal(std::optional<QString> message) { exportRefusal_ = std::move(message); }

  // The company's clients a list body asks for: `name` contained without
  // case or diacritics, `phone` contained by its digits.
  QJsonArray filtered(qint64 companyId, const QJsonObject& body) const;
  // The workbook of these clients (one sheet, a header row and one row per
  // client); empty when it could not be written.
  static QByteArray workbook(const QJsonArray& clients);

 private:
  void addRoutes();

  StandinServer& server_;
  std::optional<QString> exportRefusal_;
};

void addClientRoutes(StandinServer& server);

}  // namespace standin
