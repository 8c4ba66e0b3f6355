// The rule that tells whether a posting whose reply was lost is among the
// records read back: the same kind, amount and details, made since the
// press (the server's clock may be up to two minutes behind), and not a
// record that an earlier read had already shown.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <optional>

#include "utils/lost_posting.h"

namespace cash_test {
namespace {

using zunaro::LostPosting;
using zunaro::PostingTrace;
using zunaro::postingWhat;

const QDateTime kLostPress(QDate(2026, 12, 16), QTime(21, 30, 0), QTimeZone::utc());

PostingTrace lostTrace(const QString& what, std::optional<QDateTime> at, const QString& id = {}) {
  return {what, at, id};
}

TEST(LostPostingTest, FindsOnlyThePostingMadeSinceThePress) {
  const QString sent = postingWhat(QStringLiteral("deposit"), 20.0, {QStringLiteral("Troco")});
  struct Row {
    const char* name;
    PostingTrace record;
    bool found;
  };
  const Row rows[] = {
      {"the same, a second after the press",
       lostTrace(sent, kLostPress.addSecs(1), QStringLiteral("7")), true},
      {"the same, the server's clock 119 s behind", lostTrace(sent, kLostPress.addSecs(-119)),
       true},
      {"the same, three minutes before the press", lostTrace(sent, kLostPress.addSecs(-180)),
       false},
      {"another amount, 20.01",
       lostTrace(postingWhat(QStringLiteral("deposit"), 20.01, {QStringLiteral("Troco")}),
                 kLostPress.addSecs(1)),
       false},
      {"an amount that rounds to the same cent",
       lostTrace(postingWhat(QStringLiteral("deposit"), 20.004, {QStringLiteral("Troco")}),
                 kLostPress.addSecs(1)),
       true},
      {"another kind",
       lostTrace(postingWhat(QStringLiteral("debit"), 20.0, {QStringLiteral("Troco")}),
                 kLostPress.addSecs(1)),
       false},
      {"another reason",
       lostTrace(postingWhat(QStringLiteral("deposit"), 20.0, {QStringLiteral("Troco!")}),
                 kLostPress.addSecs(1)),
       false},
      {"a record without a time", lostTrace(sent, std::nullopt), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LostPosting lost([] { return kLostPress; });
    lost.sending(sent);
    lost.lost();
    EXPECT_TRUE(lost.mustReadBack());
    EXPECT_EQ(lost.readBack({row.record}), row.found);
    EXPECT_FALSE(lost.mustReadBack());
  }
}

TEST(LostPostingTest, ARecordReadBeforeIsNeverALaterPressPosting) {
  QDateTime now = kLostPress;
  LostPosting lost([&] { return now; });
  const QString sent = postingWhat(QStringLiteral("withdrawal"), 50.0, {QStringLiteral("Cofre")});
  const PostingTrace first = lostTrace(sent, kLostPress.addSecs(2), QStringLiteral("31"));
  lost.sending(sent);
  lost.lost();
  EXPECT_TRUE(lost.readBack({first}));
  // Found once: a second read of the same press finds nothing more.
  EXPECT_FALSE(lost.readBack({first}));
  // The same movement pressed a minute later and lost without reaching the
  // server: the first record is not taken for it.
  now = kLostPress.addSecs(60);
  lost.sending(sent);
  lost.lost();
  EXPECT_FALSE(lost.readBack({first}));
  // Had it reached the server, its own record is found.
  lost.sending(sent);
  lost.lost();
  EXPECT_TRUE(
      lost.readBack({first, lostTrace(sent, kLostPress.addSecs(61), QStringLiteral("32"))}));
  // A saved record handed back is known as well.
  lost.know(lostTrace(sent, kLostPress.addSecs(90), QStringLiteral("33")));
  lost.sending(sent);
  lost.lost();
  EXPECT_FALSE(lost.readBack({lostTrace(sent, kLostPress.addSecs(90), QStringLiteral("33"))}));
}

}  // namespace
}  // namespace cash_test
