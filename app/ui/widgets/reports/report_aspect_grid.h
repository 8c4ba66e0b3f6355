#pragma once

#include <functional>

#include "widgets/kit/card_grid.h"

namespace zunaro {

// A report's cards in a grid of equal cells: the number of columns follows
// the grid's width, each cell is `ratio` times as wide as high, `spacing`
// apart. The grid is as high as its rows, and never less: its minimum
// height follows its width, so a scrolled report page that is given only
// its minimum does not squeeze the cards and charts above it.
class ReportAspectGrid : public CardGrid {
  Q_OBJECT

 public:
  ReportAspectGrid(std::function<int(int width)> columnsFor, double ratio, int spacing,
                   QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace zunaro
