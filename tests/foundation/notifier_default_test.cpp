/*
 * Exercises the shared notifier base: how it judges a server reply, keeps paging state, decides
 * when to load more and announces changes. A fake feedback object records the alerts, so a test
 * can tell a quiet failure from one shown to the user. Paging goes from a reply through
 * updatePagination() into the state that the scroll watcher consults before calling its loader.
 * Disposal ends both the change signals and the loading.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "main/app_scope.h"
#include "provider/notifier_default.h"
#include "widgets/kit/form_focus.h"
#include "widgets/kit/scroll_load_more.h"
#include "routes/navigation_service.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/toast_overlay.h"

namespace {

using zunaro::ApiResult;
using zunaro::Json;
using zunaro::NotifierDefault;
using zunaro::Pagination;

// Dereferences the result unchecked, so `text` must be valid JSON.
Json parse(const char* text) {
  return *zunaro::parseJson(std::string_view(text));
}

class NotifierDefaultTest : public ::testing::Test {
 protected:
  // Only for tests that need real focus; the others leave the window hidden.
  void showWindow() {
    window.resize(800, 600);
    window.show();
    scope.get<zunaro::NavigationService>().setMainWindow(&window);
  }
  // Declared before the window, so it is destroyed after it.
  zunaro::AppScope scope;
  QWidget window;
};

TEST_F(NotifierDefaultTest, IsSuccessReadsTheWholeNumberCode) {
  struct Case {
    const char* name;
    const char* reply;
    std::optional<qint64> code;
    bool expected;
  };
  // 200 and 201 count as success by default, 204 only when the caller names it. The code must be a
  // JSON integer: "200" and 200.0 both fail.
  const Case cases[] = {
      {"200", R"({"code":200})", std::nullopt, true},
      {"201", R"({"code":201,"data":{}})", std::nullopt, true},
      {"204 alone", R"({"code":204})", std::nullopt, false},
      {"204 named by the caller", R"({"code":204})", 204, true},
      {"code sent as text", R"({"code":"200"})", std::nullopt, false},
      {"code as a double", R"({"code":200.0})", std::nullopt, false},
      {"no code", R"({"message":"ok"})", std::nullopt, false},
      {"422", R"({"code":422,"message":"x"})", std::nullopt, false},
  };
  testing_support::FakeFeedback feedback;
  NotifierDefault holder(&feedback);
  for (const Case& c : cases) {
    EXPECT_EQ(holder.isSuccess(std::optional<Json>(parse(c.reply)), c.code), c.expected) << c.name;
  }
  // A wrong or absent code in a proper map fails silently; the next two tests cover the replies
  // that do raise an alert.
  EXPECT_TRUE(feedback.alerts.empty());
}

TEST_F(NotifierDefaultTest, AReplyThatIsNoMapFailsWithAnAlertShowingIt) {
  testing_support::FakeFeedback feedback;
  NotifierDefault holder(&feedback);
  EXPECT_FALSE(holder.isSuccess(std::optional<Json>(parse("[1,2]"))));
  ASSERT_EQ(feedback.alerts.size(), 1u);
  EXPECT_EQ(feedback.alerts[0].message, QStringLiteral("[1,2]"));
  EXPECT_FALSE(feedback.alerts[0].options.ownText);  // server text stays plain
}

TEST_F(NotifierDefaultTest, AMissingReplyFailsWithAnAlert) {
  testing_support::FakeFeedback feedback;
  NotifierDefault holder(&feedback);
  EXPECT_FALSE(holder.isSuccess(ApiResult{}));
  ASSERT_EQ(feedback.alerts.size(), 1u);
  // Only the opening sentence is checked, so whatever follows it may vary.
  EXPECT_TRUE(feedback.alerts[0].message.startsWith(
      QStringLiteral("Não foi possível comunicar com o servidor.")));
}

TEST(PaginationFromMap, ReadsThePagingKeys) {
  struct Case {
    const char* name;
    const char* map;
    Pagination expected;  // currentPage, page, total, lastPage
  };
  // The second number is the next page to ask for, held at the last page: 3 of 5 gives 4, but 5 of
  // 5 stays 5. Missing and null keys fall back to page 1 of 1 with a total of 0.
  const Case cases[] = {
      {"current page as text", R"({"current_page":"3","last_page":5,"total":200})", {3, 4, 200, 5}},
      {"on the last page", R"({"current_page":5,"last_page":5,"total":10})", {5, 5, 10, 5}},
      {"empty map", R"({})", {1, 1, 0, 1}},
      {"nulls", R"({"current_page":null,"last_page":null,"total":null})", {1, 1, 0, 1}},
      {"per_page ignored",
       R"({"current_page":1,"last_page":2,"per_page":45,"total":46})",
       {1, 2, 46, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pagination::fromMap(parse(c.map)), c.expected) << c.name;
  }
}

TEST(NotifierDefaultPaging, UpdatePaginationTakesOnlyAPagedReply) {
  NotifierDefault holder;
  // Here "data" is a plain list with no paging in it, so the defaults stay.
  holder.updatePagination(parse(R"({"code":200,"data":[1,2]})"));
  EXPECT_EQ(holder.pagination(), Pagination{});
  holder.updatePagination(parse(
      R"({"code":200,"data":{"data":[],"pagination":{"current_page":2,"last_page":3,"total":120}}})"));
  EXPECT_EQ(holder.pagination(), (Pagination{2, 3, 120, 3}));
  // A "pagination" that is not a map leaves the earlier values standing instead of resetting them.
  holder.updatePagination(parse(R"({"code":200,"data":{"data":[],"pagination":"x"}})"));
  EXPECT_EQ(holder.pagination(), (Pagination{2, 3, 120, 3}));
  // Created after the updates so that it counts the reset alone, which must emit nothing.
  QSignalSpy changed(&holder, &NotifierDefault::changed);
  holder.resetPagination();
  EXPECT_EQ(holder.pagination(), Pagination{});
  EXPECT_EQ(changed.count(), 0);
}

TEST(NotifierDefaultPaging, TheHundredPixelRule) {
  struct Case {
    const char* name;
    int offset;
    int maximum;
    bool loadingMore;
    Pagination pagination;
    bool expected;
  };
  // `more` stands on page 1 of 2, `last` on page 2 of 2; they differ only in the current page.
  const Pagination more{1, 2, 90, 2};
  const Pagination last{2, 2, 90, 2};
  // The limit is maximum - 100, inclusive: 900 passes for 1000 and 899 does not. For a maximum of
  // 50 it is -50, so a short list qualifies without scrolling.
  const Case cases[] = {
      {"exactly 100 pixels before the end", 900, 1000, false, more, true},
      {"101 pixels before the end", 899, 1000, false, more, false},
      {"at the end", 1000, 1000, false, more, true},
      {"list shorter than 100 pixels", 0, 50, false, more, true},
      {"already loading more", 1000, 1000, true, more, false},
      {"on the last page", 1000, 1000, false, last, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotifierDefault::shouldLoadMore(c.offset, c.maximum, c.loadingMore, c.pagination),
              c.expected)
        << c.name;
  }
}

// Stands for a holder that tracks loading in a flag of its own. The override adds to the base
// answer, so either flag blocks another load.
class PagedHolder : public NotifierDefault {
 public:
  bool ownLoadingMore{false};
  bool isLoadingMore() const override { return ownLoadingMore || NotifierDefault::isLoadingMore(); }
};

TEST(NotifierDefaultPaging, ScrollingNearTheEndCallsTheLoader) {
  PagedHolder holder;
  holder.updatePagination(
      parse(R"({"data":{"data":[],"pagination":{"current_page":1,"last_page":3,"total":120}}})"));
  QScrollBar bar(Qt::Vertical);
  bar.setRange(0, 1000);
  int calls = 0;
  // Declared after the bar and the holder it points to, so it is destroyed before them.
  zunaro::ScrollLoadMore watcher(&bar, &holder, [&] { ++calls; });
  bar.setValue(899);
  EXPECT_EQ(calls, 0);
  bar.setValue(900);
  EXPECT_EQ(calls, 1);
  holder.ownLoadingMore = true;  // the subclass's own flag counts
  // The value has to change for the bar to signal, so each step moves to a new position past the
  // limit.
  bar.setValue(950);
  EXPECT_EQ(calls, 1);
  // Cleared first, so that only the disposal can explain why the last scroll makes no call.
  holder.ownLoadingMore = false;
  holder.dispose();
  bar.setValue(1000);
  EXPECT_EQ(calls, 1);
}

TEST(NotifierDefaultFlags, SettersNotifyUntilDisposed) {
  NotifierDefault holder;
  QSignalSpy changed(&holder, &NotifierDefault::changed);
  // Each of the three setters changes its flag from the default and accounts for one signal.
  holder.setIsLoading(true);
  holder.setHasError(true);
  holder.setIsLoadingMore(true);
  EXPECT_EQ(changed.count(), 3);
  holder.dispose();
  holder.setIsLoading(false);
  EXPECT_FALSE(holder.isLoading());  // the value is still stored
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(NotifierDefaultTest, NextFocusMovesWithinTheForm) {
  zunaro::moveFocusToNextField(nullptr);  // no form: nothing happens
  showWindow();
  // The layout and both fields have the window as parent, which deletes them.
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.activateWindow();
  // hasFocus() is true only in the active window, and activation may arrive late from the window
  // system, so the test waits before giving focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first->setFocus();
  // Focus follows the tab order, which by default is the order the fields were created in.
  zunaro::moveFocusToNextField(&window);
  EXPECT_TRUE(second->hasFocus());
}

}  // namespace
