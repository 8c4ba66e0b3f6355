#pragma once

#include <QList>
#include <QWidget>

#include <functional>

namespace zunaro {

// Cards in a grid of equal cells: the number of columns follows the grid's
// width, each cell is `ratio` times as wide as high, `spacing` apart. The
// grid is as high as its rows.
class ReportAspectGrid : public QWidget {
  Q_OBJECT

 public:
  ReportAspectGrid(std::function<int(int width)> columnsFor, double ratio, int spacing,
                   QWidget* parent = nullptr);

  // Takes the cards over, in reading order; replaces any before them.
  void setCards(QList<QWidget*> cards);
  const QList<QWidget*>& cards() const { return cards_; }
  int columns() const;
  QRect cellRect(int index) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int columnsAt(int width) const;
  QRect cellRectAt(int width, int index) const;
  void arrange();

  std::function<int(int width)> columnsFor_;
  double ratio_;
  int spacing_;
  QList<QWidget*> cards_;
};

}  // namespace zunaro
