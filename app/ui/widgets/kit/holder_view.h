#pragma once

#include <QLatin1String>
#include <QPointer>

#include <functional>
#include <type_traits>

#include "utils/fire_and_forget.h"

class QWidget;

namespace zunaro {

// The base of a view made for one holder it takes over: the view gets its
// object name, the holder becomes the view's child (so it goes with it) and
// stays reachable through provider(). Following and disposing stay with the
// view's HolderLink, declared as its last member so it goes first.
template <class Base, class Holder>
class HolderView : public Base {
 public:
  Holder* provider() const { return provider_; }

 protected:
  HolderView(Holder* holder, const char* name, QWidget* parent) : Base(parent), provider_(holder) {
    this->setObjectName(QLatin1String(name));
    holder->setParent(this);
  }

  QPointer<Holder> provider_;
};

// A press handler that runs the holder's `action` (started, when it is a
// task) while the holder is there: a press after it went does nothing.
template <class Holder, class Owner, class Result>
std::function<void()> holderAction(Holder* holder, Result (Owner::*action)()) {
  return [held = QPointer<Holder>(holder), action] {
    if (!held) return;
    if constexpr (std::is_void_v<Result>) {
      (held.data()->*action)();
    } else {
      fireAndForget((held.data()->*action)());
    }
  };
}

}  // namespace zunaro
