#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "utils/clock.h"

namespace zunaro {

// One posting as a record read back from the server shows it.
struct PostingTrace {
  // What must be equal for it to be the posting sent: `postingWhat` of its
  // kind, amount and the texts the record keeps.
  QString what;
  // When the server made it; none when the record does not say.
  std::optional<QDateTime> madeAt;
  // The record's own id, empty when it has none.
  QString identity;
};

// The kind, the amount to the cent and the details (a reason, a method)
// joined into one comparable text.
QString postingWhat(const QString& kind, double amount, const QStringList& details = {});

// A posting of money (a cash-in entry, a withdrawal, a prepaid top-up or
// debit) is a plain POST without a key of ours. When its reply is lost the
// server may hold it: nothing is sent again until the record has been read
// back, and a posting found there is shown done and its form cleared, so a
// second press cannot store it twice.
//
// "Found" means the same kind, amount and details, made since the press and
// not seen in an earlier read. The server's clock is taken to be at most
// two minutes behind ours; records read back earlier are never a later
// press's posting, whatever their time.
class LostPosting {
 public:
  static constexpr qint64 kClockAllowanceSeconds = 120;

  explicit LostPosting(Clock clock = {}) : clock_(std::move(clock)) {}

  // A press sends the posting described by `what` now.
  void sending(QString what);
  // The reply to that press was lost.
  void lost() { mustReadBack_ = true; }
  // The server answered it (a success or a refusal): nothing is unknown.
  void answered() { mustReadBack_ = false; }
  // A lost reply has not been settled by a read yet: read, do not send.
  bool mustReadBack() const { return mustReadBack_; }
  // A record known before a later press (a saved record handed back).
  void know(const PostingTrace& record);
  // The record was read back: answers whether the posting sent is among
  // `records`. Either way the outcome is known afterwards, and the records
  // read are known to every later press.
  bool readBack(const QList<PostingTrace>& records);

 private:
  bool isThePosting(const PostingTrace& record) const;
  static QString keyOf(const PostingTrace& record);

  Clock clock_;
  QString what_;
  QDateTime pressedAt_;
  bool mustReadBack_{false};
  QSet<QString> known_;
};

}  // namespace zunaro
