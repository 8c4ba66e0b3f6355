#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

namespace standin {

class StandinServer;
struct StandinRequest;

// The till of each company: its shifts (60 closed ones seeded for the demo
// company, none open), served on cash-register/… to callers holding
// `manage_cash_flow` (403 otherwise). The open shift's summary is computed
// from the company's payments since the opening: sales per method, cash and
// other sales, cash-in entries, withdrawals and the cash expected in the
// drawer; the figures the client derives itself are left out. Reach it with
// server.findChild<StandinCash*>().
//
//   auto* cash = server.findChild<StandinCash*>();
//   cash->openShift(1, 150.0);                 // the demo's open shift
//   cash->setSummaryOverride(map);             // card tables: this summary as it is
//   cash->setRequireOpenShift(true);           // payments/ and orders/close answer 422
//   cash->addEntry(1, CashKind::Deposit, 20.0, u"Troco do banco"_s);
//
// Cash-in entries (cash-deposit/…) and withdrawals (cash-withdrawal/…) are
// kept per company, newest last; what one adds or takes counts in the open
// shift's summary when it was made during that shift. A withdrawal marked
// `remove_cashier` is taken from the company's cash fund (cash-flow/fund),
// and given back when it is deleted.
class StandinCash : public QObject {
  Q_OBJECT

 public:
  explicit StandinCash(StandinServer& server);

  // Puts the seeded shifts back, with no shift open and no switch on.
  void reset();
  // Opens a shift for the company (replacing an open one) with this fund,
  // opened by `userId` (0: the company's owner); answers the shift.
  QJsonObject openShift(qint64 companyId, double openingAmount, qint64 userId = 0,
                        const QDateTime& openedAt = QDateTime::currentDateTimeUtc());
  // Adds `count` closed shifts older than the company's oldest (paging
  // tests, the benchmark); answers how many the company has afterwards.
  int generate(qint64 companyId, int count);
  // cash-register/summary and cash-register/{id}/summary answer this map as
  // the `summary`; an empty map takes the switch off.
  void setSummaryOverride(const QJsonObject& summary) { summaryOverride_ = summary; }
  // While on, payments/ and orders/close answer 422 "cash_register_required"
  // for a company without an open shift.
  void setRequireOpenShift(bool on) { requireOpenShift_ = on; }
  // Cash-in entries and withdrawals of the open shift (what the summary adds).
  void addMovement(qint64 companyId, double deposit, double withdrawal);

  enum class Kind { Deposit, Withdrawal };
  // Stores an entry or a withdrawal as the save route does; answers it.
  QJsonObject addEntry(qint64 companyId, Kind kind, double value, const QString& description,
                       bool removeCashier = false);
  // Adds `count` older entries of that kind (paging tests, the benchmark).
  void generateEntries(qint64 companyId, Kind kind, int count);
  QJsonArray entries(qint64 companyId, Kind kind) const;
  // The company's cash fund; `updated_at` left out when `withUpdatedAt` is
  // false (a reply without it).
  void setFund(qint64 companyId, double value, bool withUpdatedAt = true);
  QJsonObject fundOf(qint64 companyId) const { return funds_.value(companyId); }

  QJsonObject openShiftOf(qint64 companyId) const { return open_.value(companyId); }
  // The company's closed shifts, newest first.
  QJsonArray closedShifts(qint64 companyId) const;
  // The summary the server computes now for the company's open shift.
  QJsonObject openSummary(qint64 companyId) const;

 private:
  struct Till {
    std::vector<QJsonObject> closed;  // newest first
    double deposits{};
    double withdrawals{};
    QList<QJsonObject> entries[2];  // by Kind, oldest first
  };
  void addRoutes();
  void addEntryRoutes(Kind kind);
  static const char* resourceOf(Kind kind);
  QJsonObject userRef(qint64 userId) const;
  QJsonObject closedShift(qint64 id, const QDateTime& openedAt, int index, qint64 userId) const;
  QJsonObject storedSummary(const QJsonObject& shift) const;
  void guardRoute(const QByteArray& method, const QString& pattern);

  StandinServer& server_;
  QHash<qint64, Till> tills_;
  QHash<qint64, QJsonObject> open_;   // company id -> open shift
  QHash<qint64, QJsonObject> funds_;  // company id -> cash fund
  QJsonObject summaryOverride_;
  bool requireOpenShift_{false};
  qint64 nextId_{1};
  qint64 nextEntryId_{1};
};

// Creates the server's till (after its orders).
void addCashRoutes(StandinServer& server);

}  // namespace standin
