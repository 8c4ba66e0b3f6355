#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace zunaro {

// A dashed horizontal line 1 high across the full width: dashes 5 long
// starting every 9.
class DashedDivider : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QColor color{QColor::fromRgba(0xFF232323)};
  };

  explicit DashedDivider(Options options, QWidget* parent = nullptr);

  QColor color() const { return options_.color; }
  // Repaints only when the colour changes.
  void setColor(const QColor& color);
  // Start and end of every dash for a line `width` wide: a dash starts at 0,
  // 9, 18 … while its start lies left of the width; the last may run past it.
  static QList<QPair<double, double>> dashes(double width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
};

}  // namespace zunaro
