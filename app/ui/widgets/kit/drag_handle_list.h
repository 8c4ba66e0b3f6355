#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace zunaro {

// A column of rows that can be put in a new order by dragging each row's
// handle (a drag-indicator icon with the hand cursor in front of the row);
// the row itself does not start a drag. While a row is dragged a line
// shows where it will land. On the drop `moved(from, to)` tells the owner,
// with `to` the gap it was dropped in, counted in the list as it was before
// the row left it (0 above the first row, count() below the last); a drop
// in either gap next to the row itself is no move. The owner moves its data
// and rebuilds or calls moveRow(). Without handles (setHandlesShown(false)) it is a plain
// column; disabled handles (setHandlesEnabled(false)) show but never drag.
class DragHandleList : public QWidget {
  Q_OBJECT

 public:
  explicit DragHandleList(QWidget* parent = nullptr);

  // The list takes the row over.
  void insertRow(int index, QWidget* row);
  void appendRow(QWidget* row) { insertRow(count(), row); }
  // Deletes the rows from `from` on.
  void removeRowsFrom(int from);
  // Moves a row's widget (the owner's data moved the same way).
  void moveRow(int from, int to);
  int count() const { return int(rows_.size()); }
  QWidget* row(int index) const;
  // The handle in front of the row at index.
  QWidget* handle(int index) const;

  void setHandlesShown(bool shown);
  bool handlesShown() const { return handlesShown_; }
  void setHandlesEnabled(bool enabled);
  bool handlesEnabled() const { return handlesEnabled_; }
  // Whether a drag is under way.
  bool isDragging() const { return dragFrom_ >= 0; }

 Q_SIGNALS:
  void moved(int from, int to);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class DragHandle;
  void startDrag(QWidget* handle);
  void dragTo(const QPoint& globalPos);
  void drop(const QPoint& globalPos);
  // The gap (0..count) nearest to a point in this widget's coordinates.
  int gapAt(int y) const;

  QVBoxLayout* column_{};
  struct Entry {
    QWidget* holder;
    QWidget* handle;
    QWidget* row;
  };
  QList<Entry> rows_;
  bool handlesShown_{true};
  bool handlesEnabled_{true};
  int dragFrom_{-1};
  int dropGap_{-1};
};

}  // namespace zunaro
