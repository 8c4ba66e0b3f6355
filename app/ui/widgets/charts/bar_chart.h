#pragma once

#include "utils/charts/bar_chart_geometry.h"
#include "widgets/charts/hover_chart.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace zunaro {

// One part of a bar: a value in the caller's colour. A bar of several
// segments stacks them from the axis up, in order.
struct BarChartSegment {
  double value{};
  QColor color;
};

// One bar: its segments, the text under it and the tooltip shown while the
// pointer is over it (lines separated by "\n"; empty: no tooltip).
struct BarChartGroup {
  std::vector<BarChartSegment> segments;
  QString bottomLabel;
  QString tooltip;
};

// A vertical bar chart painted with QPainter: bars of a fixed pixel width
// with rounded corners, a value axis from 0 to a given top with dashed grey
// grid lines, value labels, a label under each bar and a tooltip over the
// hovered one. New values grow from the old ones in a short linear
// animation. The value labels are either compact numbers on the right at a
// round interval of the plot's height (ValueAxis::CompactRight, grid lines
// every gridStep), or the value-axis rule of the online-menu charts
// (ValueAxis::StepLeft): grid lines at every multiple of the step given
// with the bars, labels at the multiples strictly between 0 and the top in
// a band of leftReserved pixels on the left, written by axisLabel.
class BarChart : public HoverChart {
  Q_OBJECT
 public:
  struct Look {
    int height{400};
    double barWidth{10};
    double radius{6};
    double gridStep{5};
    QColor gridColor{QColor::fromRgba(0xFF9E9E9E)};
    // Space kept for the value labels (right) and the bar labels (bottom).
    double rightReserved{44};
    double bottomReserved{28};
    double topReserved{12};
    // Value labels no closer than this (1: counts never show fractions).
    double minLabelInterval{1};
    int animationMs{150};
    enum class ValueAxis { CompactRight, StepLeft };
    ValueAxis valueAxis{ValueAxis::CompactRight};
    double leftReserved{0};
    // Multiplies the grid colour's own opacity.
    double gridOpacity{1};
    // The bar labels: their distance below the axis and their type size.
    double bottomLabelGap{6};
    int bottomLabelSize{12};
    // The tooltip is at most this wide (0: the widget's width).
    double tooltipMaxWidth{0};
    // The StepLeft labels' text (formatAxisLabel when none).
    std::function<QString(double)> axisLabel{};
  };

  explicit BarChart(Look look, QWidget* parent = nullptr);

  // Replaces the bars and the top of the value axis; the bars grow to their
  // new heights. A non-finite or non-positive top draws bars of height 0.
  // `axisStep` is the grid and label step of ValueAxis::StepLeft.
  void setGroups(std::vector<BarChartGroup> groups, double maxY, double axisStep = 0);

  const std::vector<BarChartGroup>& groups() const { return groups_; }
  double maxY() const { return maxY_; }
  double axisStep() const { return axisStep_; }
  // The value labels beside the axis, bottom to top, and their texts.
  std::vector<double> valueLabelValues() const;
  QStringList valueLabelTexts() const;
  // The grid lines' values, bottom to top.
  std::vector<double> gridLineValues() const;
  const Look& look() const { return look_; }

  // The geometry at the current size, and a bar's final rectangle.
  charts::BarChartFrame frame() const;
  QRectF barRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  int partAt(const QPointF& point) const override;

 private:
  double shownValue(size_t group, size_t segment) const;
  std::vector<double> totals() const;
  void paintGrid(QPainter& painter, const charts::BarChartFrame& frame) const;
  void paintBars(QPainter& painter, const charts::BarChartFrame& frame) const;
  void paintLabels(QPainter& painter, const charts::BarChartFrame& frame) const;
  void paintTooltip(QPainter& painter, const charts::BarChartFrame& frame) const;

  Look look_;
  std::vector<BarChartGroup> groups_;
  // The segment values shown when the last change started, per group.
  std::vector<std::vector<double>> from_;
  double maxY_{};
  double axisStep_{};
};

}  // namespace zunaro
