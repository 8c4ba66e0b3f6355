#pragma once

#include <QList>

#include "widgets/kit/card_grid.h"

namespace zunaro {

class CardListTableQrCode;

// The cards side by side: floor(order-grid columns ÷ 1.5) columns (at least
// one), 30 px apart both ways, each 1.1 times as high as it is wide. The
// columns follow the screen's content width (setLayoutWidth), not the
// grid's own, which the scroll bar narrows.
class TableQrGrid : public CardGrid {
  Q_OBJECT

 public:
  static constexpr int kGap = 30;

  explicit TableQrGrid(QWidget* parent = nullptr);

  static int columnsFor(double width);
  QList<CardListTableQrCode*> cards() const;
};

}  // namespace zunaro
