/*
 * Sets up a CardGrid and ties its minimum height to the height its rows need at the current width,
 * worked out again on each resize.
 */
#include "widgets/reports/report_aspect_grid.h"

#include <QResizeEvent>

#include <algorithm>

namespace zunaro {

// A ratio of zero or less falls back to square cells, and a negative spacing to none.
ReportAspectGrid::ReportAspectGrid(std::function<int(int width)> columnsFor, double ratio,
                                   int spacing, QWidget* parent)
    : CardGrid({std::move(columnsFor), ratio > 0 ? ratio : 1, std::max(spacing, 0)}, parent) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setHintWidth(600);
}

void ReportAspectGrid::resizeEvent(QResizeEvent* event) {
  CardGrid::resizeEvent(event);
  const int needed = heightForWidth(width());
  if (minimumHeight() != needed) setMinimumHeight(needed);
}

}  // namespace zunaro
