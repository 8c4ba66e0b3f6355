#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;

namespace zunaro {

// A grid of report cards, all of one size, painted by the report: a fixed
// number of columns, each card `aspect` times as wide as high, only the
// cards in view drawn and none of them a widget. The grid is as tall as its
// rows of cards; the report page scrolls it. A page appended repaints only
// the cards added. With a click action and cards, the grid is one Tab stop:
// the arrows move the keyboard's card (ringed, scrolled into view) and
// Space, Return or Enter click it.
//
//   grid_ = new ReportPaintedGrid(3, 2.0, [this](QPainter& p, const QRect& box, int i) {
//     ReportCardListOrders::paint(p, box, provider_->rows().at(i), clock, dpr);
//   }, content());
//   grid_->setCount(provider_->rows().size());   // on every change
class ReportPaintedGrid : public QWidget {
  Q_OBJECT

 public:
  using PaintCell = std::function<void(QPainter& painter, const QRect& box, int index)>;
  static constexpr int kGap = 8;

  ReportPaintedGrid(int columns, double aspect, PaintCell paintCell, QWidget* parent = nullptr);

  // Takes the height of `count` cards; repaints the cards added, or all of
  // them with `all` (the cards were replaced).
  void setCount(int count, bool all = false);
  // Follows a holder's rows: a new `generation` (a new search) repaints
  // every card, a later page of the same one only its own cards.
  void showCards(int count, quint64 generation);
  int count() const { return count_; }
  int columns() const { return columns_; }

  QSize cellSize() const { return cellSizeFor(width()); }
  QSize cellSizeFor(int width) const;
  int heightFor(int width, int count) const;
  QRect cellRect(int index) const;
  // The card under a point; -1 when none.
  int indexAt(const QPoint& point) const;

  // A click on a card.
  std::function<void(int index)> onClick;
  // The card the keyboard is on.
  int currentIndex() const { return current_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, height()}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void fitHeight();
  void moveCurrent(int index);

  int columns_;
  double aspect_;
  PaintCell paintCell_;
  int count_{0};
  int current_{0};
  quint64 shownGeneration_{0};
};

}  // namespace zunaro
