/*
 * Defers an action to the event loop turn after a widget's first show. The event filter doing this
 * is a child of the widget, so an action still pending goes when the widget does.
 */
#include "widgets/kit/first_show.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace zunaro {
namespace {

// Watches its widget (its parent) for the first show, then goes.
class FirstShowHook : public QObject {
 public:
  FirstShowHook(QWidget* widget, std::function<void()> action)
      : QObject(widget), action_(std::move(action)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && action_) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        // Moved to the stack first, since the action may delete the widget, and this hook with it,
        // while it still runs.
        std::function<void()> action = std::move(action_);
        deleteLater();
        action();
      });
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void afterFirstShow(QWidget* widget, std::function<void()> action) {
  new FirstShowHook(widget, std::move(action));
}

}  // namespace zunaro
