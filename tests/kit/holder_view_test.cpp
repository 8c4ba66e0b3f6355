/*
 * Checks who owns a holder once a HolderView takes it, and when deferred work may run. The view
 * becomes the holder's parent and deletes it; holderAction and afterFirstShow each wrap a call
 * that must turn into nothing once its object is gone. The timing tests use settle to let the
 * event loop turn.
 */
#include "provider/notifier_default.h"
#include "widgets/kit/first_show.h"
#include "widgets/kit/holder_view.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

#include "support/test_support.h"

using namespace zunaro;
using testing_support::waitUntil;

namespace {

// A holder with one action that counts its runs where the test can read
// them after the holder went.
class CountingHolder : public NotifierDefault {
 public:
  explicit CountingHolder(int* runs) : runs_(runs) {}
  QCoro::Task<void> run() {
    ++*runs_;
    co_return;
  }

 private:
  int* runs_;
};

class CountingView : public HolderView<QWidget, CountingHolder> {
 public:
  explicit CountingView(CountingHolder* holder) : HolderView(holder, "countingView", nullptr) {}
};

// Lets the event loop turn until what is queued now has run.
void settle() {
  bool turned = false;
  QTimer::singleShot(0, [&turned] { turned = true; });
  // A fatal assertion leaves only this function; the calling test carries on.
  ASSERT_TRUE(waitUntil([&] { return turned; }));
}

}  // namespace

TEST(HolderView, TakesTheHolderOverUnderItsName) {
  int runs = 0;
  // On the heap because the view deletes it; a stack holder would be destroyed twice.
  auto* holder = new CountingHolder(&runs);
  QPointer<CountingHolder> watched(holder);
  {
    CountingView view(holder);
    EXPECT_EQ(view.objectName(), QStringLiteral("countingView"));
    EXPECT_EQ(view.provider(), holder);
    EXPECT_EQ(holder->parent(), &view);
  }
  // It went with the view.
  EXPECT_TRUE(watched.isNull());
}

TEST(HolderView, AnActionRunsOnlyWhileTheHolderIsThere) {
  int runs = 0;
  auto* holder = new CountingHolder(&runs);
  const std::function<void()> action = holderAction(holder, &CountingHolder::run);
  action();
  action();
  EXPECT_EQ(runs, 2);
  delete holder;
  // The callable outlives its holder, so it has to notice the deletion: the count stays at 2.
  action();
  EXPECT_EQ(runs, 2);
}

TEST(AfterFirstShow, RunsOnceOnTheTurnAfterTheFirstShow) {
  QWidget widget;
  int runs = 0;
  afterFirstShow(&widget, [&runs] { ++runs; });
  settle();
  EXPECT_EQ(runs, 0) << "not before the widget shows";
  widget.show();
  EXPECT_EQ(runs, 0) << "not during the show itself";
  ASSERT_TRUE(waitUntil([&] { return runs == 1; }));
  widget.hide();
  widget.show();
  settle();
  EXPECT_EQ(runs, 1) << "a second show runs nothing";
}

TEST(AfterFirstShow, NothingRunsForAWidgetGoneBeforeTheTurn) {
  auto widget = std::make_unique<QWidget>();
  int runs = 0;
  afterFirstShow(widget.get(), [&runs] { ++runs; });
  widget->show();
  widget.reset();
  // The show came before the deletion, so the loop must turn here; without that, a count of zero
  // would prove nothing.
  settle();
  EXPECT_EQ(runs, 0);
}
