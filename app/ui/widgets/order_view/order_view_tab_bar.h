#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace zunaro {

// The tab bar over the order view's pages: equal-width labels on the theme's
// primary colour and a short indicator under the selected one that slides
// to a new selection. A tap reports the label's index; the bar keeps nothing
// and shows whatever index its owner gives it, clamped to the labels.
class OrderViewTabBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlideMs = 250;
  static constexpr int kLabelFadeMs = 200;
  static constexpr int kIndicatorHeight = 3;
  static constexpr int kIndicatorMargin = 20;

  OrderViewTabBar(QStringList tabs, int selectedIndex, std::function<void(int)> onSelect,
                  QWidget* parent = nullptr);

  void setLabels(const QStringList& tabs);
  void setSelected(int index);
  const QStringList& labels() const { return tabs_; }
  int selected() const { return selectedIndex_; }
  // The index drawn as selected: 0 … count − 1 (0 without tabs).
  int shownIndex() const { return clampedIndex(selectedIndex_, int(tabs_.size())); }

  static int clampedIndex(int index, int count);
  // Where the indicator rests: −1 under the first tab, +1 under the last.
  static double indicatorAlignment(int index, int count);
  // The indicator's box for an alignment, in a bar of this size.
  static QRectF indicatorRect(double alignment, int count, const QSizeF& size);
  // The alignment drawn now (moves while sliding).
  double currentAlignment() const { return alignment_; }
  bool isSliding() const;

  // The label's box (tests click it).
  QRect segmentRect(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void moveTo(int previousShown);

  QStringList tabs_;
  int selectedIndex_{0};
  std::function<void(int)> onSelect_;
  double alignment_{-1};
  int fadingFrom_{-1};
  double fade_{1};  // 0 → 1 while the label styles change
  QVariantAnimation* slide_{};
  QVariantAnimation* labelFade_{};
};

}  // namespace zunaro
