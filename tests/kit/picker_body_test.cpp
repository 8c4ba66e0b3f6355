/*
 * Fills a PickerBody with labels named after made-up records and checks which row widgets survive
 * a change of the list and which page is shown. Rows are compared by address: the pointers taken
 * before a change are held against those after it. The page follows from two inputs, the holder's
 * loading and error flags and the flag given to showState(). The last test covers the options for
 * the loading page and for the list's margins and spacing.
 */
#include "provider/notifier_default.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/picker_pages.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/test_support.h"

using namespace zunaro;

namespace {

// A picker's rows: one label per record, named after it.
QWidget* recordRow(const QString& record) {
  auto* row = new QLabel(record);
  row->setObjectName(record);
  return row;
}

QStringList rowNames(const PickerBody& body) {
  QStringList names;
  for (QWidget* row : body.rows()) names << row->objectName();
  return names;
}

struct EachCase {
  const char* name;
  QStringList before;
  QStringList after;
  // Which rows of `after` are the widgets shown before (the others are new).
  QList<bool> kept;
};

class PickerBodyEachTest : public testing::TestWithParam<EachCase> {};

}  // namespace

TEST_P(PickerBodyEachTest, RemakesOnlyTheRowsWhoseRecordChanged) {
  const EachCase& row = GetParam();
  NotifierDefault holder;
  PickerBody body(holder, {});
  // refreshEach() gets the new count, a check of whether a shown row still fits its index, and a
  // maker for the rows that do not. The object name serves as the record's identity here.
  const auto show = [&body](const QStringList& records) {
    body.refreshEach(
        int(records.size()),
        [&records](QWidget* shown, int index) { return shown->objectName() == records.at(index); },
        [&records](int index) { return recordRow(records.at(index)); });
  };
  show(row.before);
  // A copy of the pointers, kept to compare addresses; after the second show() some of these rows
  // may be gone, so they must not be dereferenced.
  const QList<QWidget*> before = body.rows();
  show(row.after);

  EXPECT_EQ(rowNames(body), row.after);
  // An assertion, since the loop below indexes both lists by the size of `kept`.
  ASSERT_EQ(body.rows().size(), row.kept.size());
  for (int i = 0; i < row.kept.size(); ++i) {
    // Rows beyond the old count have nothing to be compared with and count as new: in NextPage
    // those are rows 2 and 3.
    const bool same = i < before.size() && body.rows().at(i) == before.at(i);
    EXPECT_EQ(same, row.kept.at(i)) << "row " << i;
  }
  // The rows stand in that order over "loading more".
  auto* rows = body.listPage()->findChild<LoadingMore*>()->parentWidget()->layout();
  for (int i = 0; i < body.rows().size(); ++i)
    EXPECT_EQ(rows->itemAt(i)->widget(), body.rows().at(i)) << "row " << i;
  EXPECT_EQ(body.shownPage(), row.after.isEmpty() ? ListPage::empty : ListPage::content);
}

INSTANTIATE_TEST_SUITE_P(
    PickerBody, PickerBodyEachTest,
    testing::Values(
        EachCase{"Same", {"a", "b", "c"}, {"a", "b", "c"}, {true, true, true}},
        EachCase{"MiddleChanged", {"a", "b", "c"}, {"a", "x", "c"}, {true, false, true}},
        EachCase{"NextPage", {"a", "b"}, {"a", "b", "c", "d"}, {true, true, false, false}},
        EachCase{"Shorter", {"a", "b", "c"}, {"a", "b"}, {true, true}},
        EachCase{"NewSearch", {"a", "b"}, {"x"}, {false}},
        EachCase{"NoneLeft", {"a", "b"}, {}, {}}),
    [](const testing::TestParamInfo<EachCase>& info) { return std::string(info.param.name); });

TEST(PickerBody, RemakesEveryRowAndShowsTheContentWhileTheRecordsAreSomeButNoneIsShown) {
  NotifierDefault holder;
  PickerBody body(holder, {});
  const QStringList records{"a", "b"};
  body.remakeRows(2, [&records](int index) { return recordRow(records.at(index)); });
  const QList<QWidget*> before = body.rows();
  body.remakeRows(2, [&records](int index) { return recordRow(records.at(index)); });
  EXPECT_EQ(rowNames(body), records);
  EXPECT_NE(body.rows().at(0), before.at(0));
  EXPECT_NE(body.rows().at(1), before.at(1));

  // A search within the records that shows none keeps the list page.
  body.showState(true);
  body.remakeRows(0, [](int) { return nullptr; });
  EXPECT_TRUE(body.rows().isEmpty());
  EXPECT_EQ(body.shownPage(), ListPage::content);
  body.showState(false);
  EXPECT_EQ(body.shownPage(), ListPage::empty);
  holder.setIsLoading(true);
  // The flag stays true from here on, so loading and then error must take precedence over the
  // content page.
  body.showState(true);
  EXPECT_EQ(body.shownPage(), ListPage::loading);
  // Loading ends before the error is set, so that the error page is checked on its own.
  holder.setIsLoading(false);
  holder.setHasError(true);
  body.showState(true);
  EXPECT_EQ(body.shownPage(), ListPage::error);
}

TEST(PickerBody, TakesTheListsOwnLoadingPageAndListSpacing) {
  NotifierDefault holder;
  holder.setIsLoading(true);
  auto* loading = new QLabel(QStringLiteral("loading"));
  PickerBodyOptions options;
  options.loading = loading;
  // Margins and spacing both differ from the defaults checked below, so a body that ignored its
  // options would fail here.
  options.listMargins = QMargins(16, 12, 16, 4);
  options.listSpacing = 10;
  PickerBody body(holder, options);
  // First in the stack, as every list's loading page.
  EXPECT_EQ(body.widget(0), loading);
  EXPECT_EQ(body.loadingPage(), loading);
  body.showState(true);
  EXPECT_EQ(body.currentWidget(), loading);
  EXPECT_EQ(body.listLayout()->contentsMargins(), QMargins(16, 12, 16, 4));
  EXPECT_EQ(body.listLayout()->spacing(), 10);

  // Without one: the skeleton, and the list page's own margins.
  PickerBody plain(holder, {});
  EXPECT_EQ(plain.widget(0), plain.loadingPage());
  EXPECT_NE(plain.loadingPage(), nullptr);
  EXPECT_EQ(plain.listLayout()->contentsMargins(), QMargins(0, 0, 0, 12));
  EXPECT_EQ(plain.listLayout()->spacing(), 8);
}
