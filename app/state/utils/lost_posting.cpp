/*
 * Tells whether a money posting whose reply was lost reached the server. A press stores its text
 * and time through sending; readBack later compares the server's records with both, and with the
 * keys of records already seen. Those keys are kept across presses, so an old twin cannot match.
 */
#include "utils/lost_posting.h"

#include <QtMath>

namespace zunaro {

QString postingWhat(const QString& kind, double amount, const QStringList& details) {
  // Rounds because 0.29 * 100 is 28.999... in a double; cutting would give 28 cents, not 29.
  QStringList parts{kind, QString::number(qRound64(amount * 100))};
  parts += details;
  // A unit separator: no reason typed holds one.
  return parts.join(QChar(0x1F));
}

void LostPosting::sending(QString what) {
  what_ = std::move(what);
  pressedAt_ = nowFrom(clock_);
  mustReadBack_ = false;
}

void LostPosting::know(const PostingTrace& record) {
  known_.insert(keyOf(record));
}

bool LostPosting::isThePosting(const PostingTrace& record) const {
  if (what_.isEmpty() || record.what != what_ || known_.contains(keyOf(record))) return false;
  if (!record.madeAt || !record.madeAt->isValid()) return false;
  // A press at 12:00:00 accepts records made from 11:58:00 on.
  return *record.madeAt >= pressedAt_.addSecs(-kClockAllowanceSeconds);
}

bool LostPosting::readBack(const QList<PostingTrace>& records) {
  bool found = false;
  for (const PostingTrace& record : records) found = found || isThePosting(record);
  // Must follow the search: a known record no longer matches.
  for (const PostingTrace& record : records) know(record);
  mustReadBack_ = false;
  // Found once: the same posting is never found again for this press.
  if (found) what_.clear();
  return found;
}

QString LostPosting::keyOf(const PostingTrace& record) {
  if (!record.identity.isEmpty()) return QStringLiteral("id:") + record.identity;
  const QString at =
      record.madeAt ? QString::number(record.madeAt->toMSecsSinceEpoch()) : QString();
  return record.what + QChar(0x1F) + at;
}

}  // namespace zunaro
