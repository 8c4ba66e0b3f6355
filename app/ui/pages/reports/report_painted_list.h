#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

namespace zunaro {

// The keyboard's place among the painted rows of a report list or the
// cards of a report grid, `columns` to a row.
// Where a key moves it: the arrows (Left and Right only with more than one
// column), Home and End, kept among the `count` places; none for any other
// key.
std::optional<int> reportKeyMove(int key, int current, int count, int columns);
// Space, Return or Enter: a click on the keyboard's place.
bool reportKeyClicks(int key);
// Moves the keyboard's place of `widget` from `current` to `index`,
// repaints both places (`placeOf`) and scrolls the report page to show the
// new one; answers the new place.
int reportMoveKeyPlace(QWidget* widget, int current, int index,
                       const std::function<QRect(int index)>& placeOf);

// The rows of a report list, all of one height, painted by the report: only
// the rows in view are drawn and no row is a widget, so a page appended to
// thousands of rows costs its own rows only. The list is as tall as its
// rows; the report page scrolls it. With rows the keyboard may open
// (keyOpens), the list is one Tab stop: Up, Down, Home and End move the
// keyboard's row (ringed, scrolled into view) and Space, Return or Enter
// click it.
//
//   list_ = new ReportPaintedList(rowHeight, [this](QPainter& p, const QRect& box, int i) {
//     paintMyRow(p, box, provider_->rows().at(i));
//   }, content());
//   list_->setRowCount(provider_->rows().size());   // on every change
class ReportPaintedList : public QWidget {
  Q_OBJECT

 public:
  using PaintRow = std::function<void(QPainter& painter, const QRect& box, int index)>;

  ReportPaintedList(int rowHeight, PaintRow paintRow, QWidget* parent = nullptr);

  // Takes the height of `count` rows; repaints the rows added, or all of
  // them with `all` (the rows were replaced).
  void setRowCount(int count, bool all = false);
  // Follows a holder's rows: a new `generation` (a new search) repaints
  // every row, a later page of the same one only its own rows.
  void showRows(int count, quint64 generation);
  int rowCount() const { return count_; }
  int rowHeight() const { return rowHeight_; }
  // The row under a y of this widget; -1 when none.
  int rowAt(int y) const;
  QRect rowRect(int index) const;

  // Whether a point of a row (in the row's coordinates) answers a click:
  // the hand cursor shows there. None: no row does.
  std::function<bool(int index, const QPoint& inRow)> clickable;
  // A click on a clickable point of a row.
  std::function<void(int index, const QPoint& inRow)> onClick;
  // Whether the keyboard opens a row: onClick then gets the row's centre.
  // None: the list takes no focus.
  std::function<bool(int index)> keyOpens;
  // The row the keyboard is on.
  int currentRow() const { return current_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool clickableAt(const QPoint& point, int* index, QPoint* inRow) const;
  void moveCurrent(int index);

  int rowHeight_;
  PaintRow paintRow_;
  int count_{0};
  int current_{0};
  quint64 shownGeneration_{0};
};

}  // namespace zunaro
