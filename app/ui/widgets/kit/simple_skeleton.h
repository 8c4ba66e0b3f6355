#pragma once

#include <QRectF>
#include <QWidget>

namespace zunaro {

struct SimpleSkeletonOptions {
  int itemCount{10};
  // A list as tall as its rows (true) or a plain column (false); neither
  // scrolls.
  bool asList{true};
  bool hideCircle{};
};

// Placeholder rows of a list: a white box with an optional round picture
// and two text bars. Draws no animation and takes no input.
class SimpleSkeleton : public QWidget {
  Q_OBJECT

 public:
  struct Row {
    QRectF box;
    QRectF circle;  // empty when hidden
    QRectF topBar;
    QRectF bottomBar;
  };

  explicit SimpleSkeleton(SimpleSkeletonOptions options, QWidget* parent = nullptr);

  // The standard list skeleton of the list screens: 10 rows with pictures.
  static SimpleSkeletonOptions standardList() { return {10, true, false}; }

  // One row's parts in a row `rowWidth` wide starting at y 0; the short bar
  // is 40 % of the window's width, at most as wide as the row's text column.
  static Row rowGeometry(double rowWidth, double windowWidth, bool hideCircle);
  static double rowHeight(bool hideCircle);
  const SimpleSkeletonOptions& options() const { return options_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SimpleSkeletonOptions options_;
};

}  // namespace zunaro
