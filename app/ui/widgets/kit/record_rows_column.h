#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

namespace zunaro {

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

}  // namespace zunaro
