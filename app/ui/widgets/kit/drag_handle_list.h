#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace zunaro {

// A column of rows that are put in order by dragging their handle (an icon
// at the row's start with a pointing-hand cursor); a row moves only from its
// handle. A drop moves the row in place, without rebuilding the others, and
// then reports the move: `oldIndex` and the drop position `newIndex`, which
// counts the moved row while it is still in place (0 … count), as
// reorderable lists report it.
class DragHandleList : public QWidget {
  Q_OBJECT

 public:
  using OnReorder = std::function<void(int oldIndex, int newIndex)>;

  explicit DragHandleList(QWidget* parent = nullptr);

  void setOnReorder(OnReorder onReorder) { onReorder_ = std::move(onReorder); }
  // Replaces every row; the list takes the contents over.
  void setRows(const QList<QWidget*>& contents);
  // Adds one row at the end.
  void appendRow(QWidget* content);
  // Adds rows at the end with one layout pass for all of them.
  void appendRows(const QList<QWidget*>& contents);
  // Spacing between rows.
  void setSpacing(int spacing);
  // Hidden handles: the rows cannot be moved.
  void setHandlesVisible(bool visible);
  bool handlesVisible() const { return handlesVisible_; }
  // Disabled handles show, greyed, and never start a drag.
  void setHandlesEnabled(bool enabled);
  bool handlesEnabled() const { return handlesEnabled_; }

  int count() const { return int(rows_.size()); }
  // The row's content and its handle, in the order shown.
  QWidget* content(int index) const;
  QWidget* handle(int index) const;
  // Where a drop at `y` (in the list's coordinates) would go: 0 … count.
  int dropIndexAt(int y) const;
  // What a drop does: moves the row and reports it. A drop that changes
  // nothing is not reported.
  void moveRow(int oldIndex, int newIndex);
  bool isDragging() const { return dragging_ >= 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Row {
    QWidget* frame{};
    QWidget* handle{};
    QWidget* content{};
  };
  Row makeRow(QWidget* content);
  int indexOfHandle(QObject* handle) const;

  QVBoxLayout* column_{};
  QList<Row> rows_;
  OnReorder onReorder_;
  bool handlesVisible_{true};
  bool handlesEnabled_{true};
  int dragging_{-1};
  // The drop line's position while dragging, in the list's coordinates.
  int indicatorY_{-1};
};

}  // namespace zunaro
