#include "widgets/kit/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace zunaro {

PullToRefresh::PullToRefresh(QAbstractScrollArea* view, std::function<void()> refresh)
    : QObject(view), view_(view), refresh_(std::move(refresh)) {
  view->viewport()->installEventFilter(this);
}

void PullToRefresh::pull() {
  if (refresh_) refresh_();
}

void PullToRefresh::watch(QWidget* page) {
  page->installEventFilter(this);
}

bool PullToRefresh::atTop() const {
  // A page shown in the view's place: where the view was scrolled to does
  // not count.
  if (view_ && !view_->isVisible()) return true;
  const QScrollBar* bar = view_ ? view_->verticalScrollBar() : nullptr;
  return bar == nullptr || bar->value() == bar->minimum();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      pressY_ = atTop() ? int(static_cast<QMouseEvent*>(event)->position().y()) : -1;
      break;
    case QEvent::MouseButtonRelease: {
      const int y = int(static_cast<QMouseEvent*>(event)->position().y());
      const bool pulled = pressY_ >= 0 && y - pressY_ >= kPullDistance;
      pressY_ = -1;
      if (pulled) {
        pull();
        return true;
      }
      break;
    }
    case QEvent::Wheel: {
      const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      if (atTop() && delta > 0) {
        wheel_ += delta;
        if (wheel_ >= kWheelPull) {
          wheel_ = 0;
          pull();
          return true;
        }
      } else {
        wheel_ = 0;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zunaro
