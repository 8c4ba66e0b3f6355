#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace zunaro {

// Pages side by side, one showing at a time, moved sideways: animated when
// a tab asks for a page, followed when the user swipes (a sideways wheel or
// touchpad gesture). Only the pages on screen are shown, so the hidden ones
// cost nothing to paint.
class OrderViewPager : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAnimationMs = 250;

  explicit OrderViewPager(QWidget* parent = nullptr);

  // Replaces the pages (the pager owns them) and shows `index` at once.
  void setPages(const QList<QWidget*>& pages, int index);
  int count() const { return int(pages_.size()); }
  QWidget* page(int index) const;
  // The page shown, or the one being moved to.
  int currentIndex() const { return target_; }
  bool isAnimating() const;

  // Moves to the page in 250 ms, easing out.
  void animateTo(int index);
  // Shows the page at once.
  void jumpTo(int index);

 Q_SIGNALS:
  // The user swiped to another page.
  void pageSwiped(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void setOffset(double offset);
  void place();

  QList<QPointer<QWidget>> pages_;
  double offset_{0};  // in pages: 1.5 is halfway between the 2nd and the 3rd
  int target_{0};
  int wheelTravel_{0};
  QVariantAnimation* animation_{};
};

}  // namespace zunaro
