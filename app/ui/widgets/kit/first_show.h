#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace zunaro {

// Runs `act` once, at the event loop's turn after `widget` is first shown,
// so its first frame is painted before the work (a load, a scan) starts;
// nothing runs once the widget has gone.
inline void afterFirstShow(QWidget* widget, std::function<void()> act) {
  class Watch : public QObject {
   public:
    Watch(QWidget* watched, std::function<void()> act) : QObject(watched), act_(std::move(act)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && act_) {
        QMetaObject::invokeMethod(watched, std::exchange(act_, nullptr), Qt::QueuedConnection);
        deleteLater();
      }
      return false;
    }

   private:
    std::function<void()> act_;
  };
  widget->installEventFilter(new Watch(widget, std::move(act)));
}

}  // namespace zunaro
