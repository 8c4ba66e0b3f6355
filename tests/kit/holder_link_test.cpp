/*
 * Checks how HolderLink ties a notifier's life to the view that took it over. LinkedView either
 * follows the holder, so changes call its refresh, or merely owns it. In both modes the view's
 * destruction disposes the holder without deleting it, which is why tests can keep holders on the
 * stack.
 */
#include "provider/notifier_default.h"
#include "widgets/kit/holder_link.h"

#include <QPointer>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace zunaro;

namespace {

// Reads, as it goes, whether the holder was disposed by then: declared
// before the link, it goes after it.
struct DisposedProbe {
  NotifierDefault* holder{};
  bool* disposedWhenGone{};
  ~DisposedProbe() {
    // A test that deletes the holder first passes a null flag, and that stops this line from
    // reading through a dangling pointer.
    if (holder && disposedWhenGone) *disposedWhenGone = holder->isDisposed();
  }
};

// A view that took its holder over, as the screens do.
class LinkedView : public QWidget {
 public:
  LinkedView(NotifierDefault* holder, bool follow, bool* disposedWhenProbeGone)
      : probe_{holder, disposedWhenProbeGone} {
    if (follow) {
      link_.follow(this, holder, &LinkedView::refresh);
    } else {
      link_.own(holder);
    }
  }
  int refreshes{0};

 private:
  void refresh() { ++refreshes; }

  DisposedProbe probe_;
  HolderLink link_;
};

}  // namespace

TEST(HolderLink, FollowRefreshesAtOnceAndOnEveryChange) {
  NotifierDefault holder;
  LinkedView view(&holder, true, nullptr);
  EXPECT_EQ(view.refreshes, 1);
  holder.notifyListeners();
  holder.setIsLoading(true);
  // Three in all: one from follow itself, one from notifyListeners and one from setIsLoading.
  EXPECT_EQ(view.refreshes, 3);
}

TEST(HolderLink, OwnOnlyDisposesAndNeverRefreshes) {
  NotifierDefault holder;
  {
    LinkedView view(&holder, false, nullptr);
    holder.notifyListeners();
    EXPECT_EQ(view.refreshes, 0);
    EXPECT_FALSE(holder.isDisposed());
  }
  EXPECT_TRUE(holder.isDisposed());
}

TEST(HolderLink, TheViewGoingDisposesTheHolderBeforeItsOtherMembersGo) {
  struct Case {
    const char* name;
    bool follow;
  };
  const Case cases[] = {{"following", true}, {"owning only", false}};
  for (const Case& c : cases) {
    NotifierDefault holder;
    // Starts false, so only the probe's destructor can turn it true.
    bool disposedWhenProbeGone = false;
    auto view = std::make_unique<LinkedView>(&holder, c.follow, &disposedWhenProbeGone);
    view.reset();
    EXPECT_TRUE(disposedWhenProbeGone) << c.name;
    EXPECT_TRUE(holder.isDisposed()) << c.name;
    // A reply that lands afterwards reaches nobody.
    holder.notifyListeners();
  }
}

TEST(HolderLink, AHolderDeletedFirstIsNotTouchedWhenTheViewGoes) {
  auto* holder = new NotifierDefault;
  QPointer<NotifierDefault> watch(holder);
  auto view = std::make_unique<LinkedView>(holder, true, nullptr);
  delete holder;
  EXPECT_TRUE(watch.isNull());
  view.reset();
  // The check is that the reset above returns at all: the link must have noticed the deletion.
  SUCCEED();
}
