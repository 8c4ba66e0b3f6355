#pragma once

#include "utils/charts/mini_trend_geometry.h"
#include "widgets/charts/chart_animation.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace zunaro {

// The small chart of a trend card: one value per month as 5-pixel bars
// (corners 2) or as a 2-pixel line with the area under it filled at 18 %.
// The value axis runs from 0 to the peak plus 20 % with dashed grid lines
// and labels (the value-axis rule) at niceAxisInterval of that top, in a
// band of 26 pixels on the left; the month labels stand below at every
// k-th position (xLabelInterval). With a peak of 0 it shows "—" instead.
// The pointer over a bar, or within 10 pixels of a line's point, shows the
// month label and the value (a line also shows its indicator line and a
// ringed dot). New values move from the old ones in 150 ms, linearly.
class MiniTrendChart : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Bars, Line };
  struct Look {
    Kind kind{Kind::Bars};
    QColor color{QColor::fromRgba(0xFF2196F3)};
    // The tooltip's value text (the plain number when none).
    std::function<QString(double)> tooltipFormat{};
    // The value labels' text (formatAxisLabel when none).
    std::function<QString(double)> axisLabel{};
    int animationMs{150};
  };

  explicit MiniTrendChart(Look look, QWidget* parent = nullptr);

  // Replaces the months' values and labels (one label per position).
  void setSeries(std::vector<double> values, QStringList labels);

  const std::vector<double>& values() const { return values_; }
  const QStringList& labels() const { return labels_; }
  const Look& look() const { return look_; }
  // The largest of 0 and the values; 0 shows "—".
  double peak() const;
  double axisTop() const;
  double axisStep() const;
  bool showsDash() const { return !(peak() > 0); }
  bool isAnimating() const;

  std::vector<double> valueLabelValues() const;
  QStringList valueLabelTexts() const;
  // The month label shown under each position ("" where none stands).
  QStringList monthLabelTexts() const;

  charts::MiniTrendFrame frame() const;
  // Where position `index` stands once the change has run.
  QPointF pointAt(int index) const;
  QRectF barRect(int index) const;
  int touchedIndex() const { return touched_; }
  // The tooltip of a position: its label, a line break and the value's
  // text; the value alone when the position has no label.
  QString tooltipText(int index) const;
  // Resolves a touch at `point` (as the pointer does) and answers the
  // touched position, or -1.
  int touchAt(QPointF point);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  void touchedIndexChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::vector<double> shownValues() const;
  void setTouched(int index);
  QString axisText(double value) const;
  void paintAxes(QPainter& painter, const charts::MiniTrendFrame& frame) const;
  void paintSeries(QPainter& painter, const charts::MiniTrendFrame& frame,
                   const std::vector<double>& shown) const;
  void paintTouch(QPainter& painter, const charts::MiniTrendFrame& frame,
                  const std::vector<double>& shown) const;

  Look look_;
  std::vector<double> values_;
  std::vector<double> from_;
  QStringList labels_;
  int touched_{-1};
  ChartAnimation animation_;
};

}  // namespace zunaro
