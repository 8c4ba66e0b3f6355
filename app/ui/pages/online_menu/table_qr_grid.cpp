/*
 * Lays table QR cards out in a grid whose column count is derived from the order grid's.
 */
#include "pages/online_menu/table_qr_grid.h"

#include <algorithm>
#include <cmath>

#include "pages/online_menu/generate_table_qr_screen.h"
#include "utils/order_utils/order_axis_utils.h"

namespace zunaro {

TableQrGrid::TableQrGrid(QWidget* parent)
    : CardGrid({[](int width) { return columnsFor(width); }, 1 / 1.1, kGap}, parent) {
  setObjectName(QStringLiteral("tableQrGrid"));
  setHintWidth(800);
}

int TableQrGrid::columnsFor(double width) {
  // An order grid of 4 columns gives 4 / 1.5 = 2.67, so 2 here; 1 gives 0, raised to 1.
  return std::max(1, static_cast<int>(std::floor(OrderAxisUtils::axisCount(width) / 1.5)));
}

QList<CardListTableQrCode*> TableQrGrid::cards() const {
  return cardsAs<CardListTableQrCode>();
}

}  // namespace zunaro
