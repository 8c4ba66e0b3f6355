#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace standin {

class StandinServer;

// Sales on credit and prepaid balances of the company's clients.
//
// Credit: clients/{uuid}/credit-profile (from the client's orders closed on
// credit), clients/credit-debtors (clients with unpaid credit orders) and
// clients/{uuid}/credit/pay, which books a payment on each named order and
// marks it paid; orders already paid, another client's or unknown ones are
// refused and nothing is booked. All three need allow_credit_sales.
//
// Prepaid: clients/prepaid-balances (clients with a balance above zero and
// the totals), clients/{uuid}/prepaid/statement (newest first, a page
// object, or the whole list as a plain array after setPlainStatement) and
// clients/{uuid}/prepaid/deposit|debit, which need manage_registrations;
// a debit above the balance + 0.005 is refused. Each seeded balance starts
// with one top-up movement. Reach it with server.findChild<StandinCredit*>().
class StandinCredit : public QObject {
  Q_OBJECT

 public:
  explicit StandinCredit(StandinServer& server);

  // Closed credit orders for the demo clients Carla (three orders) and
  // Elisa (one); answers their ids.
  QStringList addCreditDebts(qint64 companyId);
  // Closes an order of `lines` (name, value, amount) on credit for the
  // client; answers its id.
  QString addCreditOrder(qint64 companyId, const QString& clientUuid, const QString& name,
                         const QJsonArray& lines);
  // The statement answers `movements` as a plain array of every movement.
  void setPlainStatement(bool on) { plainStatement_ = on; }
  // A client's movements, newest first.
  QJsonArray movements(const QString& clientUuid) const;
  // Adds `count` top-ups of 1.00 to the client (paging tests, benchmarks).
  void addMovements(const QString& clientUuid, int count);

 private:
  void addRoutes();
  QJsonObject clientRow(qint64 companyId, const QString& uuid) const;
  QJsonArray creditOrders(qint64 companyId, const QString& uuid) const;
  QJsonObject profile(qint64 companyId, const QJsonObject& client) const;
  QJsonObject recordMovement(QJsonObject client, const QString& type, double value, bool isCredit,
                             const QJsonObject& method, const QString& observations, qint64 userId);

  StandinServer& server_;
  bool plainStatement_{false};
  qint64 nextPaymentId_{70001};
};

void addCreditRoutes(StandinServer& server);

}  // namespace standin
