#include "kit2_fixture.h"
#include "widgets/kit/list_pages.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace zunaro;

namespace {

// A page of a set height, whatever its width.
QWidget* pageOfHeight(int height) {
  auto* page = new QWidget;
  page->setMinimumHeight(height);
  return page;
}

// Pages in a column under a 50-high head, as a report's result area sits
// under its filter card; the column is as tall as it asks to be.
struct FittedColumn {
  QWidget host;
  ListPages* pages{};
  QLabel* wrapped{};

  FittedColumn() {
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QWidget(&host);
    head->setFixedHeight(50);
    column->addWidget(head);
    pages = new ListPages(&host);
    pages->setSizedByShownPage(true);
    wrapped = new QLabel(QString(QStringLiteral("palavra ")).repeated(200));
    wrapped->setWordWrap(true);
    pages->setPages(pageOfHeight(40), pageOfHeight(360), wrapped, pageOfHeight(2000));
    column->addWidget(pages);
    column->addStretch(1);
    host.resize(400, 300);
    host.show();
  }
  // The column's height once laid out again, as it would be in a scroll area.
  int settledHeight() {
    for (int pass = 0; pass < 3; ++pass) {
      QApplication::processEvents();
      host.resize(400, host.sizeHint().height());
    }
    QApplication::processEvents();
    return host.height();
  }
};

TEST(ListPagesSizedByShownPage, TheColumnIsAsTallAsThePageShown) {
  kit2::KitScope kit;
  struct Case {
    const char* name;
    ListPage page;
    int pagesHeight;  // -1: the wrapped text's height at the column's width
  };
  const Case cases[] = {
      {"loading", ListPage::loading, 40},         {"error", ListPage::error, 360},
      {"content", ListPage::content, 2000},       {"empty_wraps_to_the_width", ListPage::empty, -1},
      {"back_to_loading", ListPage::loading, 40},
  };
  FittedColumn column;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    column.pages->showPage(each.page);
    const int height = column.settledHeight();
    const int expected =
        each.pagesHeight >= 0 ? each.pagesHeight : column.wrapped->heightForWidth(400);
    EXPECT_EQ(column.pages->height(), expected);
    EXPECT_EQ(height, 50 + expected);
    // A page of a set height may not be squeezed below it.
    if (each.pagesHeight >= 0)
      EXPECT_EQ(column.pages->minimumSizeHint().height(), each.pagesHeight);
  }
}

}  // namespace
