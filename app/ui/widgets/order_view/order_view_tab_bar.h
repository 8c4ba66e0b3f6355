#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace zunaro {

// The segmented tab bar over the order view's pages: one segment per label,
// the selected one filled. A tap reports the segment's index; the bar shows
// whatever index it is given, so it always follows its owner.
class OrderViewTabBar : public QWidget {
  Q_OBJECT

 public:
  OrderViewTabBar(QStringList labels, int selected, std::function<void(int)> onTap,
                  QWidget* parent = nullptr);

  void setLabels(const QStringList& labels);
  void setSelected(int index);
  const QStringList& labels() const { return labels_; }
  int selected() const { return selected_; }
  // The segment's box (tests click it).
  QRect segmentRect(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int segmentAt(const QPoint& point) const;

  QStringList labels_;
  int selected_{0};
  int hovered_{-1};
  std::function<void(int)> onTap_;
};

}  // namespace zunaro
