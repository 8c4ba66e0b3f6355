/*
 * Checks two helpers that tie work to the life of a widget: one runs a function after the first
 * show, the other lets a holder decide whether a page may be left. The guard is attached to a
 * screen, and the page finds it when it takes the screen in or, for a nested screen, when it is
 * shown. The page then asks the holder through a coroutine, which drive() runs to its result.
 */
#include "routes/route_page.h"
#include "support/test_support.h"
#include "widgets/kit/first_show.h"

#include <QCoreApplication>
#include <QObject>
#include <QWidget>

#include <QCoroTask>

#include <memory>

#include <gtest/gtest.h>

using namespace zunaro;
using testing_support::drive;
using testing_support::waitUntil;

namespace {

// A holder whose answer the page's guard asks for.
class LeaveHolder : public QObject {
 public:
  // Refuses by default, so a test that gets true without changing it knows the holder was not
  // consulted.
  bool answer{false};
  int asked{0};

  // Reads the answer at the moment of asking, so a test can change it between two questions.
  QCoro::Task<bool> mayLeave() {
    ++asked;
    co_return answer;
  }
};

}  // namespace

TEST(AfterFirstShow, RunsOnceAtTheTurnAfterTheFirstShow) {
  QWidget widget;
  int runs = 0;
  afterFirstShow(&widget, [&runs] { ++runs; });
  // Delivers whatever is queued, to show that nothing was scheduled by the call itself.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(runs, 0) << "ran before the widget showed";

  widget.show();
  EXPECT_EQ(runs, 0) << "ran within the show, before the first frame";
  ASSERT_TRUE(waitUntil([&runs] { return runs > 0; }));

  widget.hide();
  widget.show();
  // Runs the queue once more, since a wrongly scheduled second run would otherwise go unnoticed.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(runs, 1) << "ran again at a later show";
}

TEST(AfterFirstShow, NothingRunsOnceTheWidgetHasGone) {
  int runs = 0;
  auto* widget = new QWidget;
  afterFirstShow(widget, [&runs] { ++runs; });
  widget->show();
  // Deleted between the show and the next turn, when the function is already due but has not run.
  delete widget;
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(runs, 0);
}

TEST(GuardLeaving, ThePageTheScreenIsPutInAsksItsHolder) {
  LeaveHolder holder;
  auto* screen = new QWidget;
  guardLeaving(screen, &holder, &LeaveHolder::mayLeave);
  // The page takes the screen in before any window shows it.
  RoutePage page(QStringLiteral("/guarded"), {}, screen);
  ASSERT_TRUE(page.hasLeaveGuard());

  EXPECT_FALSE(drive(page.mayLeave()));
  holder.answer = true;
  EXPECT_TRUE(drive(page.mayLeave()));
  // The page asks anew at each attempt and keeps no earlier answer.
  EXPECT_EQ(holder.asked, 2);
}

TEST(GuardLeaving, AScreenDeeperInThePageFindsItOnceShown) {
  LeaveHolder holder;
  auto* container = new QWidget;
  auto* screen = new QWidget(container);
  guardLeaving(screen, &holder, &LeaveHolder::mayLeave);
  RoutePage page(QStringLiteral("/deep"), {}, container);
  // The screen's own parent did not change, so the page has not learned of the guard yet.
  EXPECT_FALSE(page.hasLeaveGuard()) << "only the container moved";

  page.show();
  ASSERT_TRUE(page.hasLeaveGuard());
  EXPECT_FALSE(drive(page.mayLeave()));
}

TEST(GuardLeaving, ThePageIsLeftFreelyOnceTheHolderHasGone) {
  auto holder = std::make_unique<LeaveHolder>();
  auto* screen = new QWidget;
  guardLeaving(screen, holder.get(), &LeaveHolder::mayLeave);
  RoutePage page(QStringLiteral("/gone"), {}, screen);
  ASSERT_TRUE(page.hasLeaveGuard());

  // The guard stays on the page, but it must notice that its holder is gone and let the page be
  // left instead of calling it.
  holder.reset();
  EXPECT_TRUE(drive(page.mayLeave()));
}
