#pragma once

#include <QIcon>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "widgets/kit/error_page.h"
#include "widgets/kit/top_card.h"
#include "widgets/kit/kit_floating_button.h"

class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace zunaro {

class ErrorPage;
class LoadingMore;
class RecordListSource;
class SimpleSkeleton;

struct RecordListBodyOptions {
  // The body is centred and at most this wide.
  int maxWidth{1200};
  int skeletonRows{10};
  QString errorMessage{};
  // "Tentar novamente" (translated) when none.
  std::optional<QString> errorButton{};
  QString emptyMessage{};
  QString emptyButton{};
  // The empty page's column; ErrorPage's own default when none.
  std::optional<int> emptyMaxWidth{};
  // With a header, the rows sit in a card under it.
  std::optional<TopCard::Options> header{};
  // The row widget of the record at `index`.
  std::function<QWidget*(int index)> makeRow{};
  // The floating add button and the empty page's button.
  std::function<void()> onAdd{};
  QString addTooltip{};
  // Dragging the list down at its top reloads page 1.
  bool pullToRefresh{false};
  int rowSpacing{8};
  // Widgets over and under the page stack, in the same centred column (a
  // search box, a "selecionar" button), `aboveSpacing` apart.
  QList<QWidget*> above{};
  QList<QWidget*> below{};
  int aboveSpacing{10};
  Qt::Alignment belowAlignment{};
  // The add button's name (its text for screen readers); it shows the kit's
  // add symbol as on every screen.
  QString addText{};
  // Any icon in place of the empty page's inbox.
  QIcon emptyImage{};
  // The empty page as given, in place of the one made of the empty texts
  // and onAdd (another picture, no button, its own action).
  std::optional<ErrorPageOptions> emptyPage{};
  // Around the body, and the space under the last row; with an add button
  // never less than the room the button needs, so the last row is seen whole
  // above it.
  QMargins margins{16, 12, 16, 12};
  int endSpace{88};
  // How far the add button sits from the body's bottom edge.
  int addButtonBottom{28};
  // Scrolls with the rows, over the first one, `rowSpacing` above it.
  QWidget* rowsTop{};
  // The page shown while page 1 loads, in place of the simple skeleton.
  QWidget* loadingPage{};
  // The page shown when there are no rows, in place of the error page made
  // of the empty texts (another kind of page); emptyPage() is null then.
  QWidget* emptyWidget{};
  // The loading page also shows while this answers true (a job that
  // reloads the list, such as an export).
  std::function<bool()> loadingWhile{};
  // Off: no "carregando mais" row under the rows while a later page loads.
  bool loadingMoreRow{true};
  // Around the rows inside the scroll area (endSpace is added under them).
  QMargins rowsMargins{};
  // How far the add button sits from the body's right edge.
  int addButtonRight{28};
};

// Makes the rows of `rows` from `first` on (`count` of them) reachable from
// the keyboard as they stand in the list: their Tab stops come after those
// of the rows before them, in the rows' order (the first rows with any after
// the nearest widget before `list`, the widget holding the rows, that takes
// the focus), and Return or Enter presses their buttons as a click does. A
// widget made later comes last in its window's Tab order, after everything
// made before it (the add button over the list, the rest of the screen): a
// list calls this once its new rows are in its window. Costs the rows given
// and the nearest row before them with a Tab stop.
void keepRowsKeyboardReachable(const QWidget* list, const QList<QWidget*>& rows, int first,
                               int count);

// The rows of a record list, one under the other at the column's width,
// `spacing` apart. A box layout placed every row again each time rows were
// added, which over a long list cost more than building the new rows: here
// rows added at the end go under the last one and nothing else moves; rows
// put in, taken out or replaced in the middle move the rows under them
// once; a new width places every row again, once. A row that changes its
// own size hint (or is hidden or shown) is placed again at the next event
// loop turn, with the rows under it.
class RecordRowsColumn : public QWidget {
 public:
  explicit RecordRowsColumn(int spacing, QWidget* parent = nullptr);

  const QList<QWidget*>& rows() const { return rows_; }
  // Takes `rows` as children at `index` and shows them (all but those
  // hidden on purpose).
  void insert(int index, const QList<QWidget*>& rows);
  // Gives `count` rows from `first` back, still children: the caller hides
  // and deletes them.
  QList<QWidget*> take(int first, int count);
  // Puts `row` in the place of the one at `index` and gives that one back.
  QWidget* replace(int index, QWidget* row);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  // Drag handles painted at the rows' start (the rows move right to make
  // room); a row moves only from its handle. Disabled handles show greyed
  // and start no drag.
  void setHandles(bool visible, bool enabled);
  bool handlesVisible() const { return handlesVisible_; }
  bool handlesEnabled() const { return handlesEnabled_; }
  // Where the handle of the row at `index` is drawn; empty without handles.
  QRect handleRect(int index) const;
  // Where a drop at `y` would go: 0 … count.
  int dropIndexAt(int y) const;
  // A drop: reports the row dragged from `from` and dropped at `to`
  // (counting the dragged row still in place); the row moves when the
  // report answers true. A drop that changes nothing is not reported.
  void setOnMove(std::function<bool(int from, int to)> onMove) { onMove_ = std::move(onMove); }
  void moveRow(int from, int to);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The row's height at `width`, as a box layout would give it.
  static int rowHeight(QWidget* row, int width);
  static bool keptHidden(const QWidget* row);
  void adopt(QWidget* row);
  // Where a row at `index` starts: under the last shown row before it.
  int topAt(int index) const;
  // Places `row` at `top` at the column's width; returns where the next
  // row starts.
  int place(QWidget* row, int top);
  // Moves the rows from `first` on under the ones before, keeping their
  // heights, up to the first one already in its place.
  void closeUp(int first);
  // Measures and places every row again at the column's width, moving only
  // those not already in their place.
  void placeAll();
  // The height the rows take, told to the layout holding the column.
  void settle();
  // Where rows start: after the handles' column when they show.
  int rowLeft() const;
  int handleAt(const QPoint& at) const;
  void keepTabOrder(int first, int count);

  QList<QWidget*> rows_;
  std::function<bool(int from, int to)> onMove_;
  bool handlesVisible_{false};
  bool handlesEnabled_{false};
  int dragging_{-1};
  // The drop line while dragging; -1 when none.
  int indicatorY_{-1};
  int spacing_{0};
  // The width the rows are placed at.
  int placedWidth_{-1};
  int height_{0};
  int minWidth_{0};
  int hintWidth_{0};
  mutable int measuredWidth_{-1};
  mutable int measuredHeight_{0};
};

// The body of a paged record list: a skeleton while page 1 loads, the error
// page with its retry button, the empty page with its add button, or the
// rows with "carregando mais" under them while a later page loads; a
// floating add button in its bottom right corner. It asks for the next page
// when scrolled near its end (ScrollLoadMore) and follows the holder's
// changes row by row: an appended page or a deleted row touches those rows
// only.
class RecordListBody : public QWidget {
  Q_OBJECT

 public:
  RecordListBody(RecordListSource& source, RecordListBodyOptions options,
                 QWidget* parent = nullptr);

  // The row widgets, in the list's order.
  const QList<QWidget*>& rows() const { return rows_->rows(); }
  // Where `row` is now; -1 when it is not one of the rows.
  int indexOf(const QWidget* row) const;
  // The row widgets as the class `makeRow` builds.
  template <typename Row>
  QList<Row*> rowsAs() const {
    QList<Row*> out;
    out.reserve(rows().size());
    for (QWidget* row : rows()) out.append(static_cast<Row*>(row));
    return out;
  }

  QStackedWidget* stack() const { return stack_; }
  // Null with the options' own loading page.
  SimpleSkeleton* skeleton() const { return skeleton_; }
  // The skeleton, or the options' own loading page.
  QWidget* loadingPage() const { return loading_; }
  ErrorPage* errorPage() const { return error_; }
  // Null with the options' own empty widget.
  ErrorPage* emptyPage() const { return empty_; }
  // The page shown when there are no rows: emptyPage() or the options' own.
  QWidget* emptyShown() const { return emptyShown_; }
  QScrollArea* scrollArea() const { return scroll_; }
  LoadingMore* loadingMore() const { return loadingMore_; }
  KitFloatingButton* addButton() const { return add_; }
  // How many rows were built since the body was made (benchmarks, tests).
  int rowsBuilt() const { return rowsBuilt_; }
  // The column holding the rows (its handles, for tests).
  RecordRowsColumn* rowsColumn() const { return rows_; }

  // Reads the holder: the page shown and the rows changed since.
  void refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void insertRows(int first, int count);
  void removeRows(int first, int count);
  void replaceRows(int first, int count);
  QWidget* buildRow(int index);
  void placeAddButton();
  void showHandles();

  RecordListSource& source_;
  RecordListBodyOptions options_;
  QStackedWidget* stack_{};
  SimpleSkeleton* skeleton_{};
  ErrorPage* error_{};
  ErrorPage* empty_{};
  QScrollArea* scroll_{};
  RecordRowsColumn* rows_{};
  LoadingMore* loadingMore_{};
  KitFloatingButton* add_{};
  int rowsBuilt_{0};
  QWidget* loading_{};
  QWidget* emptyShown_{};
};

}  // namespace zunaro
