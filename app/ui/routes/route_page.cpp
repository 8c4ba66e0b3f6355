/*
 * Carries a route's screen and passes the value it closes with to the RouteCompletion its opener
 * waits on. A leave guard can be given for a widget that has no page yet: an event filter tries
 * the parent chain on Show and ParentChange and hands the guard over once a page is found.
 * mayLeave() then awaits that guard.
 */
#include "routes/route_page.h"

#include <QEvent>
#include <QVBoxLayout>

#include <utility>

namespace zunaro {
namespace {

// Watches a widget until the page it stands in is found, then sets the
// guard there.
class LeaveGuardWatch : public QObject {
 public:
  LeaveGuardWatch(QWidget* widget, RoutePage::LeaveGuard guard)
      : QObject(widget), guard_(std::move(guard)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!guard_ || (event->type() != QEvent::Show && event->type() != QEvent::ParentChange)) {
      return false;
    }
    if (RoutePage* page = RoutePage::enclosing(static_cast<QWidget*>(watched))) {
      // Emptying guard_ makes later events stop at the check above until deleteLater() takes
      // effect, so the guard is handed over once.
      page->setLeaveGuard(std::exchange(guard_, nullptr));
      deleteLater();
    }
    return false;
  }

 private:
  RoutePage::LeaveGuard guard_;
};

}  // namespace

void RouteCompletion::complete(const QVariant& value) {
  if (value_) return;
  value_ = value;
  Q_EMIT completed();
}

RoutePage::RoutePage(QString name, QVariantMap arguments, QWidget* screen, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), arguments_(std::move(arguments)), screen_(screen) {
  setObjectName(QStringLiteral("routePage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (screen) layout->addWidget(screen);
}

RoutePage::~RoutePage() {
  // Releases whoever waits even when the page dies unclosed; after a normal close completion_ is
  // already null and this does nothing.
  complete(QVariant());
}

void RoutePage::complete(const QVariant& value) {
  if (completion_) completion_->complete(value);
  completion_ = nullptr;
}

RoutePage* RoutePage::enclosing(QWidget* widget) {
  for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    if (auto* page = qobject_cast<RoutePage*>(at)) return page;
  }
  return nullptr;
}

QCoro::Task<bool> RoutePage::mayLeave() {
  if (!leaveGuard_) co_return true;
  QCoro::Task<bool> asked = leaveGuard_();
  co_return co_await std::move(asked);
}

void guardLeaving(QWidget* widget, RoutePage::LeaveGuard guard) {
  widget->installEventFilter(new LeaveGuardWatch(widget, std::move(guard)));
}

}  // namespace zunaro
