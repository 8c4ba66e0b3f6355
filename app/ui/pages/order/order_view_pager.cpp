/*
 * Lays out the pages from one number, offset_, the scroll position in pages: place() puts each
 * page at its distance from it and hides those a full width or more away. animateTo lets the
 * animation feed setOffset step by step, while jumpTo and setPages set the position at once.
 * target_ already names the destination during a move, and sideways wheel input is gathered until
 * it amounts to a page turn.
 */
#include "pages/order/order_view_pager.h"

#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zunaro {
namespace {

// A sideways travel of this many wheel eighths of a degree turns the page.
constexpr int kPagerSwipeTravel = 240;

}  // namespace

OrderViewPager::OrderViewPager(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("orderViewPager"));
  animation_ = new QVariantAnimation(this);
  animation_->setDuration(kAnimationMs);
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setOffset(value.toDouble()); });
}

void OrderViewPager::setPages(const QList<QWidget*>& pages, int index) {
  animation_->stop();
  // Pages also in the new list are kept; the others go once the event loop runs.
  for (const QPointer<QWidget>& old : std::as_const(pages_)) {
    if (old && !pages.contains(old.data())) old->deleteLater();
  }
  pages_.clear();
  for (QWidget* page : pages) {
    page->setParent(this);
    pages_.append(page);
  }
  // With no pages, count() - 1 is -1 and the inner max keeps the upper bound at 0.
  target_ = std::clamp(index, 0, std::max(0, count() - 1));
  offset_ = target_;
  place();
}

QWidget* OrderViewPager::page(int index) const {
  return index >= 0 && index < count() ? pages_[index].data() : nullptr;
}

bool OrderViewPager::isAnimating() const {
  return animation_->state() == QAbstractAnimation::Running;
}

void OrderViewPager::animateTo(int index) {
  if (index < 0 || index >= count()) return;
  target_ = index;
  animation_->stop();
  if (std::abs(offset_ - index) < 1e-9) return;
  // Starts from the present offset, so a change of goal midway does not jump.
  animation_->setStartValue(offset_);
  animation_->setEndValue(double(index));
  animation_->start();
}

void OrderViewPager::jumpTo(int index) {
  if (index < 0 || index >= count()) return;
  animation_->stop();
  target_ = index;
  setOffset(index);
}

void OrderViewPager::setOffset(double offset) {
  offset_ = offset;
  place();
}

void OrderViewPager::place() {
  const int w = width();
  for (int i = 0; i < count(); ++i) {
    QWidget* page = pages_[i];
    if (!page) continue;
    // At offset 1.5 and width 800, page 1 lies at -400 and page 2 at 400; pages 0 and 3 are 1.5
    // away and hidden.
    const double shift = i - offset_;
    const bool onScreen = std::abs(shift) < 1.0;
    if (onScreen) {
      page->setGeometry(int(std::lround(shift * w)), 0, w, height());
    }
    if (page->isVisibleTo(this) != onScreen) page->setVisible(onScreen);
  }
}

void OrderViewPager::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void OrderViewPager::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // Only a mostly sideways movement turns pages; the pages scroll up and down.
  if (std::abs(delta.x()) <= std::abs(delta.y())) {
    event->ignore();
    return;
  }
  event->accept();
  if (isAnimating()) return;
  wheelTravel_ += delta.x();
  if (std::abs(wheelTravel_) < kPagerSwipeTravel) return;
  // Two deltas of -120 reach -240 and move to the next page; the travel is cleared even at the
  // ends.
  const int next = target_ + (wheelTravel_ < 0 ? 1 : -1);
  wheelTravel_ = 0;
  if (next < 0 || next >= count()) return;
  animateTo(next);
  Q_EMIT pageSwiped(next);
}

}  // namespace zunaro
