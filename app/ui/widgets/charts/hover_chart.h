#pragma once

#include <QWidget>

#include "widgets/charts/chart_animation.h"

namespace zunaro {

// A chart that tells which of its parts (a bar, a section) is under the
// pointer: the index, or -1 when the pointer is over none of them or leaves.
// It grows into new values over `animationMs`.
class HoverChart : public QWidget {
  Q_OBJECT

 public:
  int hoveredIndex() const { return hovered_; }
  bool isAnimating() const { return animation_.isRunning(); }

 Q_SIGNALS:
  // The part under the pointer changed; -1 when it left every part.
  void hoveredIndexChanged(int index);

 protected:
  // `repaintOnHover`: the chart draws the hovered part (a tooltip) itself.
  HoverChart(bool repaintOnHover, int animationMs, QWidget* parent);

  // The part at `point`, -1 for none.
  virtual int partAt(const QPointF& point) const = 0;
  void setHovered(int index);
  // After new values, `count` parts in all: a hover past the last one goes,
  // and the chart grows into them again.
  void growInto(int count);
  // How far the growth has come, 0 to 1.
  double growth() const { return animation_.progress(); }
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool repaintOnHover_;
  int hovered_{-1};
  ChartAnimation animation_;
};

}  // namespace zunaro
