#include "widgets/kit/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace zunaro {

PullToRefresh::PullToRefresh(QAbstractScrollArea* view, std::function<void()> refresh)
    : QObject(view), view_(view), refresh_(std::move(refresh)) {
  view->viewport()->installEventFilter(this);
}

PullToRefresh::~PullToRefresh() {
  follow(false);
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

void PullToRefresh::follow(bool on) {
  QCoreApplication* app = QCoreApplication::instance();
  if (following_ == on || app == nullptr) return;
  following_ = on;
  if (on) {
    app->installEventFilter(this);
  } else {
    app->removeEventFilter(this);
  }
}

bool PullToRefresh::released(QObject* receiver, QMouseEvent* event) {
  auto* widget = qobject_cast<QWidget*>(receiver);
  // A popup opened by the press (a menu) takes the release for itself.
  const bool inView = widget != nullptr && view_ && widget->window() == view_->window();
  const bool pulled = inView && int(event->globalPosition().y()) - pressY_ >= kPullDistance;
  pressY_ = -1;
  follow(false);
  if (!pulled) return false;
  // The widget the drag started on (a row that takes its taps) gets the
  // release outside its window, so that neither it nor a parent it passes
  // the release on to (the row around a label) takes it for a tap; it lets
  // go of its pressed look.
  if (widget != view_) {
    const QPoint outside = widget->window()->mapToGlobal(QPoint(-1, -1));
    QMouseEvent away(QEvent::MouseButtonRelease, widget->mapFromGlobal(QPointF(outside)),
                     QPointF(outside), Qt::LeftButton, Qt::NoButton, event->modifiers());
    QCoreApplication::sendEvent(widget, &away);
  }
  pull();
  return true;
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (following_) {
        // The same press on its way to the parents.
        if (mouse->timestamp() == pressTime_) break;
        // Another press: the last one's release never came. This one
        // starts a drag of its own if it reaches the view.
        pressY_ = -1;
        follow(false);
        break;
      }
      if (mouse->button() == Qt::LeftButton && atTop()) {
        pressY_ = int(mouse->globalPosition().y());
        pressTime_ = mouse->timestamp();
        follow(true);
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The first widget to see it is the one pressed, before its own
      // handler; the window it comes through passes it on to that widget
      // (and forgets the press only then).
      if (following_ && mouse->button() == Qt::LeftButton && watched->isWidgetType()) {
        return released(watched, mouse);
      }
      break;
    }
    case QEvent::Wheel: {
      if (following_) break;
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
