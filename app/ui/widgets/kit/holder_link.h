#pragma once

#include <QObject>
#include <QPointer>

#include "provider/notifier_default.h"

namespace zunaro {

// A view's tie to the holder it took over: follow() runs the view's
// refresh on every changed() of the holder, and once at once; when the link
// goes, the holder is disposed, so a reply that lands later never reaches a
// view that is closing. Declare it as the view's last member: it then goes
// first as the view is destroyed, while the holder (the view's child) is
// still there.
class HolderLink {
 public:
  HolderLink() = default;
  Q_DISABLE_COPY_MOVE(HolderLink)
  ~HolderLink() {
    if (holder_) holder_->dispose();
  }

  template <class View>
  void follow(View* view, NotifierDefault* holder, void (View::*refresh)()) {
    holder_ = holder;
    QObject::connect(holder, &NotifierDefault::changed, view, refresh);
    (view->*refresh)();
  }
  // Only disposes it: for a view that follows its holder its own way.
  void own(NotifierDefault* holder) { holder_ = holder; }

 private:
  QPointer<NotifierDefault> holder_;
};

}  // namespace zunaro
