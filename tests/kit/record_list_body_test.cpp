/*
 * Checks that RecordListBody keeps its row widgets in step with a record list: where the rows
 * stand, which are built anew and which page shows. Two kinds of list feed it. StackedRowsSource
 * queues an edit for a change and then notifies, and the queue is taken from it; RevisionRows only
 * raises a counter, which RevisionListSource reads through callbacks. In both, the data must be
 * changed before the listeners are told, since new rows are made from it. Further tests cover
 * handle drags, resizes, and the loading and empty pages.
 */
#include "provider/record_list_provider.h"
#include "provider/revision_list_source.h"
#include "support/test_support.h"
#include "widgets/kit/loading_more.h"
#include "widgets/kit/record_list_body.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace zunaro;

namespace {

// One row of the fake list: a plain row of a fixed height, or a label
// wrapping `text` (taller when narrower).
struct StackedRowRecord {
  // Read for plain rows only; a record with text gets its height from the label.
  int height{0};
  QString text{};
};

// A list that changes only when the test says so, telling the body one
// edit at a time as the real holders do.
class StackedRowsSource : public NotifierDefault, public RecordListSource {
 public:
  QList<StackedRowRecord> records;
  QList<ListEdit> edits;

  NotifierDefault& holder() override { return *this; }
  int count() const override { return int(records.size()); }
  // Hands the queue over and leaves it empty, so an edit is taken once.
  QList<ListEdit> takeEdits() override { return std::exchange(edits, {}); }
  void loadMore() override {}
  void reload() override {}
  bool canReorder() const override { return reorder; }
  bool reorderEnabled() const override { return reorderOn; }
  // `to` is the gap the row goes into, counted before the row is taken out, while QList::move()
  // wants its final index. Moving (0, 3) therefore becomes move(0, 2); moving up, as from 3 to 0,
  // needs no correction.
  bool moveRow(int from, int to) override {
    // Noted before the refusal, so a test can see that the holder was asked.
    moves.append({from, to});
    if (refuse) return false;
    records.move(from, from < to ? to - 1 : to);
    return true;
  }

  bool reorder{false};
  bool reorderOn{true};
  bool refuse{false};
  QList<std::pair<int, int>> moves;

  void tell(ListEdit edit) {
    // Queued first, so that the edit is there when a listener takes it.
    edits.append(edit);
    notifyListeners();
  }
};

QWidget* stackedRowFor(const StackedRowRecord& record) {
  if (record.text.isEmpty()) {
    auto* row = new QWidget;
    row->setFixedHeight(record.height);
    return row;
  }
  auto* label = new QLabel(record.text);
  label->setWordWrap(true);
  return label;
}

// Counts the moves and resizes a row gets.
class RowMoveCounter : public QObject {
 public:
  int moves{0};
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) ++moves;
    return false;
  }
};

// Given to the body and used again in misplaced(), so both count with the same gap.
constexpr int kStackedSpacing = 8;

class RecordListBodyRows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Rows alternate between 64 and 80 high, so a row placed by a neighbour's height shows up. Row
    // 7 then turns into the wrapping label, whose height changes with the width.
    for (int i = 0; i < 45; ++i) source.records.append(StackedRowRecord{i % 2 == 0 ? 64 : 80});
    source.records[7].text = longText();
    RecordListBodyOptions options;
    options.rowSpacing = kStackedSpacing;
    // Looks the record up when called, so the records must already be changed when an edit is
    // told.
    options.makeRow = [this](int index) { return stackedRowFor(source.records.at(index)); };
    body = std::make_unique<RecordListBody>(source, std::move(options));
    body->resize(900, 700);
    body->show();
    column = body->findChild<QWidget*>(QStringLiteral("listRows"));
    ASSERT_NE(column, nullptr);
  }

  static QString longText() {
    return QStringLiteral(
               "Uma linha longa que se quebra em mais linhas quando a lista fica "
               "estreita, e a altura da linha muda com a largura. ")
        .repeated(3);
  }

  int heightOf(int index) const {
    const StackedRowRecord& record = source.records.at(index);
    if (record.text.isEmpty()) return record.height;
    // A wrapping label has no fixed height, so it is asked for the one it needs at the width the
    // rows get now.
    return body->rows().at(index)->heightForWidth(column->width() - rowLeft);
  }

  // Where the rows are not at the column's full width, each under the one
  // before, with the column holding them all; empty when they are.
  QString misplaced(bool rowsOnly = false) const {
    // Checked first, since the loop indexes both lists together.
    if (body->rows().size() != source.records.size())
      return QStringLiteral("%1 rows for %2 records")
          .arg(body->rows().size())
          .arg(source.records.size());
    // The running sum of heights and gaps: with rows of 64, 80 and 64 the tops are 0, 72 and 160.
    int top = 0;
    for (int i = 0; i < body->rows().size(); ++i) {
      const QRect at = body->rows().at(i)->geometry();
      const QRect want(rowLeft, top, column->width() - rowLeft, heightOf(i));
      if (at != want)
        return QStringLiteral("row %1 at (%2,%3 %4x%5), wanted (%6,%7 %8x%9)")
            .arg(i)
            .arg(at.x())
            .arg(at.y())
            .arg(at.width())
            .arg(at.height())
            .arg(want.x())
            .arg(want.y())
            .arg(want.width())
            .arg(want.height());
      top += want.height() + kStackedSpacing;
    }
    // The last row has no gap under it. An empty list gives -8 here, which a column of height 0
    // satisfies.
    const int bottom = top - kStackedSpacing;
    if (!rowsOnly && column->height() < bottom)
      return QStringLiteral("the column is %1 high for %2").arg(column->height()).arg(bottom);
    return {};
  }

  // The layouts settle into the stacked rows.
  void expectStacked(const char* step) {
    // The wait's result is dropped on purpose: misplaced() is asked again so that a failure names
    // the row and both rectangles.
    testing_support::waitUntil([&] { return misplaced().isEmpty(); }, 2000);
    const QString wrong = misplaced();
    EXPECT_TRUE(wrong.isEmpty()) << step << ": " << wrong.toStdString();
  }

  // The rows are in their places as soon as the holder told the change,
  // before the next frame is painted; the column's height follows later.
  void expectStackedAtOnce(const char* step) {
    // No events are processed before this check, so it passes only if the rows were placed within
    // the notification itself.
    const QString wrong = misplaced(true);
    EXPECT_TRUE(wrong.isEmpty()) << step << " (at once): " << wrong.toStdString();
    expectStacked(step);
  }

  StackedRowsSource source;
  std::unique_ptr<RecordListBody> body;
  QWidget* column{};
  // Where rows start (after the drag handles when they show).
  int rowLeft{0};
};

TEST_F(RecordListBodyRows, AppendedPagesMoveNoRowAlreadyPlaced) {
  // The first placing must be over before the counter is installed, or its moves would count.
  expectStacked("page 1");
  RowMoveCounter counter;
  for (int i = 0; i < 45; ++i) body->rows().at(i)->installEventFilter(&counter);
  for (int page = 2; page <= 4; ++page) {
    const int before = int(source.records.size());
    for (int i = 0; i < 45; ++i) source.records.append(StackedRowRecord{70});
    source.tell(ListEdit::inserted(before, 45));
    expectStackedAtOnce("page appended");
  }
  EXPECT_EQ(counter.moves, 0);
  // The scroll area reaches the last row.
  QScrollBar* bar = body->scrollArea()->verticalScrollBar();
  EXPECT_GE(bar->maximum() + body->scrollArea()->viewport()->height(),
            body->rows().last()->geometry().bottom());
}

// A row that counts how often it is measured.
class MeasuredRow : public QWidget {
 public:
  MeasuredRow() { setFixedHeight(60); }
  // Mutable because sizeHint() is const and still has to count.
  mutable int measures{0};
  QSize sizeHint() const override {
    ++measures;
    return {300, 60};
  }
};

TEST(RecordListBodyPages, AnAppendedPageMeasuresOnlyItsOwnRows) {
  StackedRowsSource source;
  for (int i = 0; i < 45; ++i) source.records.append(StackedRowRecord{60});
  RecordListBodyOptions options;
  options.makeRow = [](int) { return new MeasuredRow; };
  RecordListBody body(source, std::move(options));
  body.resize(900, 700);
  body.show();
  ASSERT_TRUE(testing_support::waitUntil([&] { return body.rows().size() == 45; }));
  // Whatever the first show needed, done.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  QList<int> before;
  for (QWidget* row : body.rows()) before.append(static_cast<MeasuredRow*>(row)->measures);
  for (int page = 2; page <= 4; ++page) {
    const int first = int(source.records.size());
    for (int i = 0; i < 45; ++i) source.records.append(StackedRowRecord{60});
    source.tell(ListEdit::inserted(first, 45));
    // Layout work may be put off to the event loop, so it is given the chance to measure the old
    // rows here.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  ASSERT_EQ(body.rows().size(), 180);
  for (int i = 0; i < 45; ++i) {
    EXPECT_EQ(static_cast<MeasuredRow*>(body.rows().at(i))->measures, before.at(i)) << "row " << i;
  }
  // There are 180 rows, the last with 179 above it, each 60 high with a gap of 8: 179 * 68 =
  // 12172.
  EXPECT_EQ(body.rows().last()->geometry().top(), 179 * (60 + 8));
}

TEST_F(RecordListBodyRows, RowsFollowEveryChange) {
  expectStacked("page 1");
  const int before = int(source.records.size());
  for (int i = 0; i < 45; ++i) source.records.append(StackedRowRecord{i % 3 == 0 ? 100 : 64});
  source.tell(ListEdit::inserted(before, 45));
  expectStacked("page 2");

  struct Step {
    const char* name;
    std::function<void()> change;
    // Told by the holder, not by the row or the window.
    bool edit{true};
  };
  // Copied now, as the first step removes the record and the second puts it back.
  const StackedRowRecord taken = source.records.at(10);
  // The steps build on each other, so their order matters: indices refer to the list the steps
  // before have left.
  const Step steps[] = {
      {"a middle row taken off",
       [&] {
         source.records.removeAt(10);
         source.tell(ListEdit::removed(10, 1));
       }},
      {"the row put back at its place",
       [&] {
         source.records.insert(10, taken);
         source.tell(ListEdit::inserted(10, 1));
       }},
      {"a row edited into a taller one",
       [&] {
         source.records[20].height = 150;
         source.tell(ListEdit::changed(20, 1));
       }},
      {"a row edited into a shorter one",
       [&] {
         source.records[20].height = 30;
         source.tell(ListEdit::changed(20, 1));
       }},
      {"the last row taken off",
       [&] {
         source.records.removeLast();
         // After removeLast() the size is the index of the row that went: 90 records become 89,
         // and row 89 is told.
         source.tell(ListEdit::removed(int(source.records.size()), 1));
       }},
      {"a row that grows by itself",
       [&] {
         // The record gets the new height too, though no edit is told, because heightOf() goes by
         // the record.
         source.records[5].height = 120;
         body->rows().at(5)->setFixedHeight(120);
       },
       false},
      {"a row whose text grows",
       [&] {
         static_cast<QLabel*>(body->rows().at(7))->setText(longText().repeated(2));
         source.records[7].text = longText().repeated(2);
       },
       false},
      {"the first row taken off",
       [&] {
         source.records.removeFirst();
         source.tell(ListEdit::removed(0, 1));
       }},
      {"a row put first",
       [&] {
         source.records.prepend(StackedRowRecord{90});
         source.tell(ListEdit::inserted(0, 1));
       }},
      {"page 1 again",
       [&] {
         source.records = source.records.mid(0, 12);
         source.tell(ListEdit::reset());
       }},
  };
  for (const Step& step : steps) {
    step.change();
    // A row that grows by itself reaches the column through Qt's layout requests, which arrive
    // with the event loop, so only the settled places are checked.
    if (step.edit)
      expectStackedAtOnce(step.name);
    else
      expectStacked(step.name);
  }
}

TEST_F(RecordListBodyRows, ANewWidthPlacesEveryRowAgain) {
  const int before = int(source.records.size());
  for (int i = 0; i < 45; ++i) source.records.append(StackedRowRecord{64});
  source.tell(ListEdit::inserted(before, 45));
  expectStacked("two pages");
  const int wideWidth = column->width();
  const int wideText = body->rows().at(7)->height();

  body->resize(420, 700);
  // The width has to have changed before the places are checked; at the old width they would still
  // be right.
  ASSERT_TRUE(testing_support::waitUntil([&] { return column->width() < wideWidth; }));
  expectStacked("narrower");
  // The wrapped row took more lines, and the rows under it moved down.
  EXPECT_GT(body->rows().at(7)->height(), wideText);

  body->resize(1100, 700);
  ASSERT_TRUE(testing_support::waitUntil([&] { return column->width() > wideWidth; }));
  expectStacked("wider");

  // Rows appended after the new width come at it.
  source.records.append(StackedRowRecord{64});
  source.tell(ListEdit::inserted(int(source.records.size()) - 1, 1));
  expectStacked("appended after the resize");
}

// Drags row `from`'s handle onto the lower part of row `onto` and drops it.
void dragHandle(RecordRowsColumn* column, int from, int onto) {
  const QPoint grip = column->handleRect(from).center();
  const QRect target = column->rows().at(onto)->geometry();
  // Three quarters down the row means the gap under it: when row 2 stands at 160 and is 64 high,
  // the drop is at y 208, below its middle at 192.
  const QPoint drop(column->width() / 2, target.top() + target.height() * 3 / 4);
  QTest::mousePress(column, Qt::LeftButton, {}, grip);
  // The move is built by hand to carry the left button as held, which makes it part of a drag.
  QMouseEvent move(QEvent::MouseMove, drop, column->mapToGlobal(drop), Qt::NoButton, Qt::LeftButton,
                   {});
  QCoreApplication::sendEvent(column, &move);
  QTest::mouseRelease(column, Qt::LeftButton, {}, drop);
}

TEST_F(RecordListBodyRows, RowsMoveByTheirHandlesOnlyWhenTheHolderTakesTheMove) {
  RecordRowsColumn* rows = body->rowsColumn();
  EXPECT_FALSE(rows->handlesVisible());
  EXPECT_TRUE(rows->handleRect(0).isEmpty());

  source.reorder = true;
  source.tell(ListEdit::reset());
  EXPECT_TRUE(rows->handlesVisible());
  EXPECT_TRUE(rows->handlesEnabled());
  // Set by hand, as misplaced() now has to expect the rows 34 px further in and that much
  // narrower.
  rowLeft = 34;
  expectStacked("with handles");
  // Centred on row 0's height of 64: (64 - 40) / 2 = 12 from its top.
  EXPECT_EQ(rows->handleRect(0), QRect(0, 12, 28, 40));

  // Row 0 dropped under row 2: the holder hears (0, 3), the row goes third
  // and the rows are stacked again.
  QWidget* first = body->rows().at(0);
  QWidget* second = body->rows().at(1);
  dragHandle(rows, 0, 2);
  ASSERT_EQ(source.moves, (QList<std::pair<int, int>>{{0, 3}}));
  EXPECT_EQ(body->rows().at(2), first);
  EXPECT_EQ(body->rows().at(0), second);
  expectStacked("moved down");

  // A press on a row itself starts no drag.
  QTest::mousePress(rows, Qt::LeftButton, {}, QPoint(200, rows->handleRect(4).center().y()));
  QTest::mouseRelease(rows, Qt::LeftButton, {}, rows->handleRect(0).center());
  EXPECT_EQ(source.moves.size(), 1);

  // Refused: nothing moves.
  source.refuse = true;
  dragHandle(rows, 3, 0);
  // The second entry shows that the holder was asked; only its answer kept the rows in place.
  EXPECT_EQ(source.moves.size(), 2);
  EXPECT_EQ(body->rows().at(2), first);
  expectStacked("refused");

  // Disabled handles show and start no drag.
  source.refuse = false;
  source.reorderOn = false;
  // No edit is queued: the handles' state has to be read again on a plain notification.
  source.notifyListeners();
  EXPECT_TRUE(rows->handlesVisible());
  EXPECT_FALSE(rows->handlesEnabled());
  dragHandle(rows, 3, 0);
  EXPECT_EQ(source.moves.size(), 2);

  // Hidden handles give the rows their whole width back.
  source.reorder = false;
  source.notifyListeners();
  rowLeft = 0;
  expectStacked("handles hidden");
}

// A holder that counts its rows' changes instead of telling each one, as
// the product and payment method holders do. A move it takes counts as a
// change and is told at once, before the view has moved its row.
class RevisionRows : public NotifierDefault {
 public:
  QList<int> ids;
  quint64 revision{0};
  bool refuseMoves{false};

  void move(int from, int to) {
    // A refusal neither raises the counter nor tells anyone, so the unchanged revision is the only
    // sign of it.
    if (refuseMoves) return;
    ids.move(from, from < to ? to - 1 : to);
    ++revision;
    notifyListeners();
  }
};

class RevisionListBody : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int id = 1; id <= 10; ++id) rows.ids.append(id);
    RevisionListReads reads;
    reads.count = [this] { return int(rows.ids.size()); };
    reads.revision = [this] { return rows.revision; };
    reads.canReorder = [] { return true; };
    reads.moveRow = [this](int from, int to) { rows.move(from, to); };
    source = std::make_unique<RevisionListSource>(rows, std::move(reads));
  }

  void open(RecordListBodyOptions options = {}) {
    options.makeRow = [this](int index) {
      // The text is set when the row is made, so shown() reveals a row that was kept although its
      // record changed.
      auto* row = new QLabel(QString::number(rows.ids.at(index)));
      row->setFixedHeight(48);
      return row;
    };
    body = std::make_unique<RecordListBody>(*source, std::move(options));
    body->resize(600, 500);
    body->show();
  }

  // The ids the rows show, in their order on screen.
  QList<int> shown() const {
    // Sorted by y, because rows() could be in order while the widgets stand wrong on screen.
    QList<QWidget*> ordered = body->rows();
    std::sort(ordered.begin(), ordered.end(),
              [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    QList<int> out;
    for (QWidget* row : ordered) out.append(static_cast<QLabel*>(row)->text().toInt());
    return out;
  }

  // Declaration order sets the lifetimes: the body goes first, then the source it uses, then the
  // rows the source reads.
  RevisionRows rows;
  std::unique_ptr<RevisionListSource> source;
  std::unique_ptr<RecordListBody> body;
};

struct RevisionCase {
  const char* name;
  std::function<void(RevisionRows&)> change;
  int built;  // rows made for the change
  bool firstKept;
};

TEST_F(RevisionListBody, ANewRevisionMakesEveryRowAndAPageOnlyItsOwn) {
  // The revision tells the cases apart: the appended page leaves it alone, and 3 rows are made;
  // where it is raised, every row there is gets made, so taking one of ten off makes 9 and putting
  // one on top makes 11.
  const RevisionCase cases[] = {
      {"a page appended", [](RevisionRows& r) { r.ids << 11 << 12 << 13; }, 3, true},
      {"nothing of the rows (a tick)", [](RevisionRows&) {}, 0, true},
      {"rows replaced",
       [](RevisionRows& r) {
         r.ids = {21, 22, 23, 24};
         ++r.revision;
       },
       4, false},
      {"a row taken off",
       [](RevisionRows& r) {
         r.ids.removeAt(3);
         ++r.revision;
       },
       9, false},
      {"a row put on top",
       [](RevisionRows& r) {
         r.ids.prepend(99);
         ++r.revision;
       },
       11, false},
      {"a row edited in place",
       [](RevisionRows& r) {
         r.ids[2] = 33;
         ++r.revision;
       },
       10, false},
  };
  for (const RevisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared first because SetUp() appends to the ids, and the fixture has already run it once.
    rows.ids.clear();
    rows.revision = 0;
    SetUp();
    open();
    ASSERT_EQ(body->rowsBuilt(), 10);
    QWidget* first = body->rows().first();
    c.change(rows);
    rows.notifyListeners();
    EXPECT_EQ(body->rowsBuilt(), 10 + c.built);
    EXPECT_EQ(body->rows().first() == first, c.firstKept);
    QList<int> expected = rows.ids;
    ASSERT_TRUE(testing_support::waitUntil([&] { return shown() == expected; }, 2000))
        << ::testing::PrintToString(shown());
    // The next round's SetUp() replaces the source, so the body that uses the old one has to go
    // before.
    body.reset();
  }
}

TEST_F(RevisionListBody, AMoveTheHolderTakesKeepsTheRowsAndARefusedOneChangesNothing) {
  open();
  RecordRowsColumn* column = body->rowsColumn();
  ASSERT_TRUE(column->handlesVisible());
  column->moveRow(0, 3);
  // (0, 3) puts id 1 into the gap before id 4. The holder raises its revision for this, and still
  // no row is made again.
  EXPECT_EQ(rows.ids, QList<int>({2, 3, 1, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(body->rowsBuilt(), 10);
  ASSERT_TRUE(testing_support::waitUntil([&] { return shown() == rows.ids; }, 2000));

  // Refused: the rows stay, and the holder's next change, even one that
  // keeps the count, is still seen.
  rows.refuseMoves = true;
  column->moveRow(4, 0);
  // Checked without a wait, as a refused move leaves nothing to settle.
  EXPECT_EQ(shown(), rows.ids);
  rows.ids[0] = 77;
  ++rows.revision;
  rows.notifyListeners();
  // An id changed in place under a new revision makes all ten rows again: 10 + 10.
  EXPECT_EQ(body->rowsBuilt(), 20);
  EXPECT_TRUE(testing_support::waitUntil([&] { return shown() == rows.ids; }, 2000));
}

TEST_F(RevisionListBody, ItsOwnEmptyPageAndTheLoadingPageOnDemand) {
  bool exporting = false;
  RecordListBodyOptions options;
  auto* empty = new QLabel(QStringLiteral("nada"));
  options.emptyWidget = empty;
  // Captured by reference, so the test can flip it later; the change shows after the next
  // notification.
  options.loadingWhile = [&exporting] { return exporting; };
  options.loadingMoreRow = false;
  open(std::move(options));
  EXPECT_EQ(body->emptyPage(), nullptr);
  EXPECT_EQ(body->emptyShown(), empty);
  EXPECT_EQ(body->stack()->currentWidget(), body->scrollArea());

  exporting = true;
  rows.notifyListeners();
  EXPECT_EQ(body->stack()->currentWidget(), body->loadingPage());
  // Turning to the loading page must not make the rows again.
  EXPECT_EQ(body->rowsBuilt(), 10);
  exporting = false;
  rows.notifyListeners();
  EXPECT_EQ(body->stack()->currentWidget(), body->scrollArea());

  // No "carregando mais" row while a later page loads.
  rows.setIsLoadingMore(true);
  EXPECT_FALSE(body->loadingMore()->isLoading());
  rows.setIsLoadingMore(false);

  rows.ids.clear();
  ++rows.revision;
  rows.notifyListeners();
  EXPECT_EQ(body->stack()->currentWidget(), empty);
}

TEST(RecordListBodyOptions, TheLoadingMoreRowShowsByDefault) {
  StackedRowsSource source;
  source.records.append(StackedRowRecord{40});
  RecordListBody body(source, {});
  EXPECT_NE(body.emptyPage(), nullptr);
  EXPECT_EQ(body.emptyShown(), body.emptyPage());
  // The test sends no notification of its own here; the setter alone must reach the body.
  source.setIsLoadingMore(true);
  EXPECT_TRUE(body.loadingMore()->isLoading());
}

}  // namespace
