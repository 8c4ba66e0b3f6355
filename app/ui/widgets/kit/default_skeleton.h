#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

#include <optional>

namespace zunaro {

struct DefaultSkeletonOptions {
  int itemCount{6};
  // Clamped to 1..10.
  int crossAxisCount{1};
  double spacing{8};
  // Width divided by height of each card.
  double childAspectRatio{1};
  int lines{3};
  // 1 when none.
  std::optional<int> barsPerLine{};
};

// A grid of placeholder cards as tall as its cards when there is room; it
// does not scroll, and with less room it shows the cards that fit. It never
// makes its page (or the window) taller: a list's hidden loading page counts
// in its stack's minimum height.
class DefaultSkeleton : public QWidget {
  Q_OBJECT

 public:
  explicit DefaultSkeleton(DefaultSkeletonOptions options, QWidget* parent = nullptr);

  static int columns(int crossAxisCount) { return qBound(1, crossAxisCount, 10); }
  // The cards' rectangles for a grid `width` wide.
  static QList<QRectF> cellRects(double width, const DefaultSkeletonOptions& options);
  static double gridHeight(double width, const DefaultSkeletonOptions& options);

  // The cards' whole height at `width`; the size hint's height at the
  // skeleton's width.
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  DefaultSkeletonOptions options_;
};

}  // namespace zunaro
