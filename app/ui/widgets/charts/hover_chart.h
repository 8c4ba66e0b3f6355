#pragma once

#include <QWidget>

namespace zunaro {

// A chart that tells which of its parts (a bar, a section) is under the
// pointer: the index, or -1 when the pointer is over none of them or leaves.
class HoverChart : public QWidget {
  Q_OBJECT

 public:
  int hoveredIndex() const { return hovered_; }

 Q_SIGNALS:
  // The part under the pointer changed; -1 when it left every part.
  void hoveredIndexChanged(int index);

 protected:
  // `repaintOnHover`: the chart draws the hovered part (a tooltip) itself.
  HoverChart(bool repaintOnHover, QWidget* parent);

  void setHovered(int index);
  void leaveEvent(QEvent* event) override;

 private:
  bool repaintOnHover_;
  int hovered_{-1};
};

}  // namespace zunaro
