#pragma once

#include "utils/charts/ring_chart_geometry.h"
#include "widgets/charts/hover_chart.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <vector>

namespace zunaro {

// One section of a ring: its share is its value, drawn in its colour, with
// its text on the section (title) or, when `badge` is set, at a fraction of
// the radius outside it.
struct RingChartSection {
  double value{};
  QColor color;
  QString text;
  bool badge{false};
};

// A ring-shaped pie chart painted with QPainter: a hole and a thickness in
// pixels, sections clockwise from three o'clock, titles or badges, and the
// section under the pointer reported (-1 over the hole, outside the ring and
// when the pointer leaves). New sections sweep in with a short linear
// animation.
class RingChart : public HoverChart {
  Q_OBJECT
 public:
  struct Look {
    int height{500};
    double hole{100};
    double thickness{100};
    // Where a badge sits: this many thicknesses out from the hole's edge,
    // then moved by `badgeShift`.
    double badgeFraction{1.3};
    QPointF badgeShift{5, 0};
    // The faint line between sections.
    double borderWidth{2};
    QColor borderColor{QColor::fromRgba(0x33FFFFFF)};
    QColor textColor{QColor::fromRgba(0xFF232323)};
    double textSize{14};
    int animationMs{150};
  };

  explicit RingChart(Look look, QWidget* parent = nullptr);

  void setSections(std::vector<RingChartSection> sections);
  const std::vector<RingChartSection>& sections() const { return sections_; }
  const Look& look() const { return look_; }

  // The geometry at the current size, with the final sweeps.
  charts::RingShape shape() const;
  std::vector<charts::RingSlice> slices() const;
  // Where a section's text is centred.
  QPointF textAnchor(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  int partAt(const QPointF& point) const override;

 private:
  Look look_;
  std::vector<RingChartSection> sections_;
};

}  // namespace zunaro
