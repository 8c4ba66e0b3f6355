// The shared record list against a scripted server: what a delete does on
// each outcome, and saved records merged by row.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <stdexcept>

#include "provider/record_list_provider.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"

namespace {

using testing_support::drive;
using zunaro::ApiError;
using zunaro::ApiErrorKind;
using zunaro::ApiPage;
using zunaro::ApiReply;
using zunaro::Json;

// Runs a paged record list over a loader that returns the same four rows and a delete whose result
// the test picks. NamedList loads itself while being built, so a test starts with rows a to d and
// one pending reset edit. The tests then act on the list and compare two things: the rows it holds
// and the edits it hands out for a view to replay. Taking the edits also empties them, so the
// reset has to be drained before later edits can be compared.
struct Named {
  QString name;
};

enum class RemoveOutcome { ok, refused, thrown };

QCoro::Task<ApiReply<ApiPage<Named>>> namedPage(QList<Named> rows) {
  ApiPage<Named> page;
  page.rows = std::move(rows);
  co_return ApiReply<ApiPage<Named>>::success(std::move(page));
}

// The throw happens inside the coroutine, so it is kept in the task and surfaces where the task is
// awaited, not at the call.
QCoro::Task<ApiReply<Json>> namedRemove(RemoveOutcome outcome) {
  if (outcome == RemoveOutcome::thrown) throw std::runtime_error("falhou");
  if (outcome == RemoveOutcome::ok) co_return ApiReply<Json>::success(Json(nullptr));
  ApiError error;
  error.kind = ApiErrorKind::Refused;
  error.message = QStringLiteral("Recusado");
  zunaro::JsonObject body;
  body["code"] = 422;
  body["message"] = "Recusado";
  error.body = Json(std::move(body));
  co_return ApiReply<Json>::failure(std::move(error));
}

class NamedList : public zunaro::RecordListProvider<Named> {
 public:
  // The delete callback keeps the pointer and reads it when a delete runs, so the outcome variable
  // must outlive the list.
  NamedList(zunaro::Feedback* feedback, RemoveOutcome* outcome)
      : RecordListProvider(
            feedback,
            [](int) {
              // The page number is ignored, so reading page 1 again brings back a to d and drops
              // whatever was merged locally.
              return namedPage({{"a"}, {"b"}, {"c"}, {"d"}});
            },
            [outcome](Named) { return namedRemove(*outcome); }, zunaro::PagedListRules{}) {
    drive(loadItems());
  }
  QCoro::Task<void> removeAt(int index) {
    return confirmRemove(index, QStringLiteral("?"), QStringLiteral("Excluir"),
                         QStringLiteral("Cancelar"));
  }
  OnSaved saved(std::optional<int> index) { return savedInto(index); }
  QStringList names() const {
    QStringList out;
    for (const Named& n : rows()) out << n.name;
    return out;
  }
};

TEST(RecordListProvider, DeleteOutcomes) {
  struct Case {
    const char* name;
    RemoveOutcome outcome;
    QStringList after;
    int errorAlerts;
    QStringList toasts;
  };
  const std::vector<Case> cases = {
      {"taken", RemoveOutcome::ok, {"a", "c", "d"}, 0, {}},
      {"refused", RemoveOutcome::refused, {"a", "b", "c", "d"}, 1, {}},
      {"thrown", RemoveOutcome::thrown, {"a", "b", "c", "d"}, 0, {"falhou"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::FakeFeedback feedback;
    feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
    RemoveOutcome outcome = c.outcome;
    NamedList list(&feedback, &outcome);
    list.takeEdits();
    QList<zunaro::ListEdit> edits;
    QObject::connect(&list, &zunaro::NotifierDefault::changed,
                     [&] { edits.append(list.takeEdits()); });
    drive(list.removeAt(1));
    EXPECT_EQ(list.names(), c.after);
    EXPECT_EQ(int(feedback.errorAlerts.size()), c.errorAlerts);
    EXPECT_EQ(feedback.toastTexts(), c.toasts);
    ASSERT_FALSE(edits.isEmpty());
    // The row leaves before the server has answered, so even a failed delete starts with this
    // edit. On failure b goes back to index 1, which makes the last edit an insert there: a b c d,
    // then a c d, then a b c d.
    EXPECT_EQ(edits.first(), zunaro::ListEdit::removed(1, 1));
    if (c.outcome != RemoveOutcome::ok) {
      EXPECT_EQ(edits.last(), zunaro::ListEdit::inserted(1, 1));
    }
  }
}

// A saved record replaces the row it was opened for, or is appended; none
// reads page 1 again.
TEST(RecordListProvider, SavedRecordsMerge) {
  testing_support::FakeFeedback feedback;
  RemoveOutcome outcome = RemoveOutcome::ok;
  NamedList list(&feedback, &outcome);
  EXPECT_EQ(list.takeEdits(), QList<zunaro::ListEdit>{zunaro::ListEdit::reset()});
  list.saved(2)(Named{"C"});
  EXPECT_EQ(list.names(), (QStringList{"a", "b", "C", "d"}));
  list.saved(std::nullopt)(Named{"e"});
  EXPECT_EQ(list.names(), (QStringList{"a", "b", "C", "d", "e"}));
  EXPECT_EQ(list.takeEdits(), (QList<zunaro::ListEdit>{zunaro::ListEdit::changed(2, 1),
                                                       zunaro::ListEdit::inserted(4, 1)}));
  // No record means a reload. The callback gives nothing to await, so the loading flag is polled
  // before the rows are read; C and e are then gone.
  list.saved(std::nullopt)(std::nullopt);
  EXPECT_TRUE(testing_support::waitUntil([&] { return !list.isLoading(); }));
  EXPECT_EQ(list.names(), (QStringList{"a", "b", "c", "d"}));
}

}  // namespace
