// The kit's page stack of a list: which page a list's state shows, a page
// made only when first shown, and a stack that takes the room of the page
// it shows only.

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "kit2_fixture.h"
#include "widgets/kit/list_pages.h"

using namespace zunaro;

namespace {

// A page that asks for `height` pixels at least.
QWidget* pageOfHeight(int height, const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  page->setMinimumHeight(height);
  return page;
}

TEST(ListPages, ItsStateShowsItsPageEvenWhenThatPageIsMadeOnlyThen) {
  kit2::KitScope kit;
  struct Case {
    const char* name;
    bool loading;
    bool failed;
    bool hasRows;
    const char* shown;
    ListPage page;
  };
  const Case cases[] = {
      {"page 1 loading", true, false, false, "loading", ListPage::loading},
      {"loading again after a failure", true, true, true, "loading", ListPage::loading},
      {"failed", false, true, false, "error", ListPage::error},
      {"failed with rows kept", false, true, true, "error", ListPage::error},
      {"nothing found", false, false, false, "empty", ListPage::empty},
      {"rows", false, false, true, "content", ListPage::content},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListPages pages;
    int errorsMade = 0;
    int emptiesMade = 0;
    pages.setPages(pageOfHeight(10, "loading"), nullptr, nullptr, pageOfHeight(10, "content"));
    pages.makeWhenShown(ListPage::error, [&] {
      ++errorsMade;
      return pageOfHeight(10, "error");
    });
    pages.makeWhenShown(ListPage::empty, [&] {
      ++emptiesMade;
      return pageOfHeight(10, "empty");
    });
    // Not made before it is shown.
    EXPECT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.emptyShown(), nullptr);
    EXPECT_EQ(pages.shownPage(), ListPage::loading);

    pages.showFor(c.loading, c.failed, c.hasRows);
    EXPECT_EQ(pages.shownPage(), c.page);
    EXPECT_EQ(pages.currentWidget()->objectName(), QLatin1String(c.shown));
    // Each made once, however often shown.
    pages.showFor(c.loading, c.failed, c.hasRows);
    pages.showPage(ListPage::content);
    pages.showFor(c.loading, c.failed, c.hasRows);
    EXPECT_EQ(errorsMade, c.page == ListPage::error ? 1 : 0);
    EXPECT_EQ(emptiesMade, c.page == ListPage::empty ? 1 : 0);
    EXPECT_EQ(pages.count(), 2 + errorsMade + emptiesMade);
    EXPECT_EQ(pages.emptyShown() != nullptr, c.page == ListPage::empty);
  }
}

TEST(ListPages, SizedByTheShownPageItAsksForThatPagesRoomOnly) {
  kit2::KitScope kit;
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* filter = new QLabel(QStringLiteral("Filtro"), &window);
  filter->setFixedHeight(30);
  column->addWidget(filter);
  auto* pages = new ListPages(&window);
  auto* empty = pageOfHeight(500, "empty");
  empty->setMinimumWidth(650);
  pages->setPages(pageOfHeight(0, "loading"), pageOfHeight(300, "error"), empty,
                  pageOfHeight(40, "content"));
  column->addWidget(pages, 1);
  window.resize(700, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // By default the largest page's room, whichever is shown.
  pages->showPage(ListPage::content);
  EXPECT_EQ(pages->minimumSizeHint(), QSize(650, 500));

  pages->setSizedByShownPage(true);
  struct Case {
    const char* name;
    ListPage page;
    QSize minimum;
  };
  const Case cases[] = {
      {"rows", ListPage::content, {0, 40}},
      {"empty", ListPage::empty, {650, 500}},
      {"loading", ListPage::loading, {0, 0}},
      {"error", ListPage::error, {0, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pages->showPage(c.page);
    EXPECT_EQ(pages->minimumSizeHint(), c.minimum);
    // The window's minimum follows: the filter, the gap and the page shown.
    window.layout()->activate();
    EXPECT_EQ(window.minimumSize().height(), 30 + 8 + c.minimum.height());
  }
}

}  // namespace
