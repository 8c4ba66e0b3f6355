// The rule that tells whether a posting whose reply was lost is among the
// records read back, against a list kept in memory: only a record whose id
// the list did not hold right before the send can be the posting, and it
// must be the same kind, amount (to the cent) and details. Dates play no
// part. A read still owed after a lost reply is done before anything is
// sent again.
#include <gtest/gtest.h>

#include <QCoroTask>

#include "support/test_support.h"
#include "utils/post_once.h"

namespace cash_test {
namespace {

using testing_support::drive;
using zunaro::ApiError;
using zunaro::ApiErrorKind;
using zunaro::ApiReply;
using zunaro::Json;
using zunaro::PostingPage;
using zunaro::PostingState;
using zunaro::PostingTrace;
using zunaro::postingWhat;
using zunaro::PostOnce;
using zunaro::PostOutcome;

const QString kSent = postingWhat(QStringLiteral("deposit"), 20.0, {QStringLiteral("Troco")});

ApiReply<Json> lostReply() {
  ApiError error;
  error.kind = ApiErrorKind::Transport;
  error.message = QStringLiteral("A conexão caiu");
  return ApiReply<Json>::failure(error);
}

// A list on a server: pages of `perPage`, new records at its head or tail.
struct FakeList {
  QList<PostingTrace> rows;
  int perPage{3};
  bool newestFirst{true};
  int failReads{0};  // the next reads that fail
  int reads{0};
  int sends{0};
  // What the server stores when the posting is sent (none: nothing).
  std::optional<PostingTrace> stores;
  std::optional<ApiReply<Json>> answer;  // the send's reply; default: lost

  void add(const PostingTrace& row) {
    if (newestFirst) {
      rows.prepend(row);
    } else {
      rows.append(row);
    }
  }
  ApiReply<PostingPage> page(int number) {
    ++reads;
    if (failReads > 0) {
      --failReads;
      ApiError error;
      error.kind = ApiErrorKind::Refused;
      error.httpStatus = 500;
      error.message = QStringLiteral("fora do ar");
      return ApiReply<PostingPage>::failure(error);
    }
    PostingPage out;
    out.lastPage = std::max<int>(1, int((rows.size() + perPage - 1) / perPage));
    out.traces = rows.mid((number - 1) * perPage, perPage);
    return ApiReply<PostingPage>::success(out);
  }
};

QCoro::Task<ApiReply<PostingPage>> readFake(FakeList* list, int page) {
  co_return list->page(page);
}

QCoro::Task<ApiReply<Json>> sendFake(FakeList* list) {
  ++list->sends;
  if (list->stores) list->add(*list->stores);
  co_return list->answer ? *list->answer : lostReply();
}

PostOnce stepsFor(FakeList* list, const QString& what = kSent) {
  PostOnce steps;
  steps.what = what;
  steps.send = [list] { return sendFake(list); };
  steps.readPage = [list](int page) { return readFake(list, page); };
  return steps;
}

PostingTrace record(int id, const QString& what = kSent) {
  return PostingTrace{QString::number(id), what, 20.0};
}

TEST(PostOnceTest, OnlyARecordNewSinceTheSendIsThePosting) {
  struct Row {
    const char* name;
    QList<PostingTrace> before;          // the list before the press
    std::optional<PostingTrace> stored;  // what the lost send stored
    PostOutcome outcome;
  };
  const QString other = postingWhat(QStringLiteral("deposit"), 20.01, {QStringLiteral("Troco")});
  const Row rows[] = {
      {"the same, stored", {}, record(9), PostOutcome::recorded},
      {"not stored, a twin in the list before", {record(4)}, std::nullopt, PostOutcome::unknown},
      {"stored, a twin in the list before", {record(4)}, record(9), PostOutcome::recorded},
      {"another amount stored, 20.01", {}, record(9, other), PostOutcome::unknown},
      {"an amount that rounds to the same cent",
       {},
       record(9, postingWhat(QStringLiteral("deposit"), 20.004, {QStringLiteral("Troco")})),
       PostOutcome::recorded},
      {"another kind",
       {},
       record(9, postingWhat(QStringLiteral("debit"), 20.0, {QStringLiteral("Troco")})),
       PostOutcome::unknown},
      {"another reason",
       {},
       record(9, postingWhat(QStringLiteral("deposit"), 20.0, {QStringLiteral("Troco!")})),
       PostOutcome::unknown},
      {"a record without an id", {}, PostingTrace{QString(), kSent, 20.0}, PostOutcome::unknown},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeList list;
    list.rows = row.before;
    list.stores = row.stored;
    PostingState state;
    const zunaro::PostResult result = drive(zunaro::postOnce(&state, stepsFor(&list)));
    EXPECT_EQ(result.outcome, row.outcome);
    EXPECT_EQ(list.sends, 1);
    EXPECT_FALSE(state.mustReadBack());
  }
}

// A list that grows at its head pushes its oldest rows onto the next page:
// a twin that moves onto the last page is not new. A list that grows at its
// tail puts the posting on its last page, also on a new one. Pages of 3.
TEST(PostOnceTest, ATwinMovingOntoTheLastPageIsNotNew) {
  const QString filler = postingWhat(QStringLiteral("deposit"), 1.0);
  struct Row {
    const char* name;
    bool newestFirst;
    int rows;
    int twinAt;     // -1: no twin
    QString added;  // what the send stores
    PostOutcome outcome;
  };
  const Row rows[] = {
      {"newest first, another record added, the twin moves onto the last page", true, 8, 5, filler,
       PostOutcome::unknown},
      {"newest first, the posting stored at the head", true, 8, 5, kSent, PostOutcome::recorded},
      {"oldest first, stored on a new last page", false, 9, -1, kSent, PostOutcome::recorded},
      {"oldest first, stored on the last page", false, 8, 2, kSent, PostOutcome::recorded},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeList list;
    list.newestFirst = row.newestFirst;
    for (int i = 0; i < row.rows; ++i) list.rows.append(record(100 + i, filler));
    if (row.twinAt >= 0) list.rows[row.twinAt] = record(7);
    list.stores = record(50, row.added);
    PostingState state;
    const zunaro::PostResult result = drive(zunaro::postOnce(&state, stepsFor(&list)));
    EXPECT_EQ(result.outcome, row.outcome);
  }
}

TEST(PostOnceTest, AReadStillOwedIsDoneBeforeAnythingIsSent) {
  FakeList list;
  list.rows = {record(4)};
  list.stores = record(9);
  PostingState state;
  // The send's reply is lost and the list can't be read back.
  PostOnce steps = stepsFor(&list);
  bool failedOnce = false;
  steps.readPage = [&list, &failedOnce](int page) {
    if (list.sends > 0 && !failedOnce) {
      failedOnce = true;
      list.failReads = 1;
    }
    return readFake(&list, page);
  };
  zunaro::PostResult result = drive(zunaro::postOnce(&state, steps));
  EXPECT_EQ(result.outcome, PostOutcome::unknown);
  EXPECT_TRUE(state.mustReadBack());
  // The next press only reads: the posting is found, nothing sent again.
  PostOnce next;
  next.what = postingWhat(QStringLiteral("deposit"), 35.0);
  next.send = [&list] { return sendFake(&list); };
  result = drive(zunaro::postOnce(&state, next));
  EXPECT_EQ(result.outcome, PostOutcome::recorded);
  EXPECT_EQ(list.sends, 1);
  EXPECT_FALSE(state.mustReadBack());
}

TEST(PostOnceTest, AnswersAndAListThatCannotBeReadFirst) {
  {
    SCOPED_TRACE("answered");
    FakeList list;
    list.answer = ApiReply<Json>::success(Json(zunaro::JsonObject{}));
    PostingState state;
    EXPECT_EQ(drive(zunaro::postOnce(&state, stepsFor(&list))).outcome, PostOutcome::done);
    EXPECT_EQ(list.sends, 1);
  }
  {
    SCOPED_TRACE("refused");
    FakeList list;
    ApiError error;
    error.kind = ApiErrorKind::Refused;
    error.httpStatus = 422;
    error.code = 422;
    error.message = QStringLiteral("Dados inválidos");
    list.answer = ApiReply<Json>::failure(error);
    PostingState state;
    EXPECT_EQ(drive(zunaro::postOnce(&state, stepsFor(&list))).outcome, PostOutcome::refused);
    EXPECT_FALSE(state.mustReadBack());
  }
  {
    SCOPED_TRACE("the list can't be read before sending: nothing is sent");
    FakeList list;
    list.failReads = 1;
    PostingState state;
    const zunaro::PostResult result = drive(zunaro::postOnce(&state, stepsFor(&list)));
    EXPECT_EQ(result.outcome, PostOutcome::refused);
    EXPECT_EQ(list.sends, 0);
    ASSERT_TRUE(result.reply.has_value());
    EXPECT_EQ(result.reply->message(), QStringLiteral("fora do ar"));
  }
}

}  // namespace
}  // namespace cash_test
