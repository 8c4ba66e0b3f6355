/*
 * Opens, replaces and closes routes through the NavigationService, looked up afresh at each call.
 * Closing first looks for a dialog or secondary window around the given widget and otherwise turns
 * to the navigator's top page, whose leave guard may delay the pop. canCloseRoute follows the same
 * choice, so the two must change together.
 */
#include "widgets/kit/kit_navigation.h"

#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "utils/fire_and_forget.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace zunaro::kit {

namespace {

// The dialog or secondary window `from` sits in; the main window and pages
// are the navigator's.
QWidget* enclosingWindowRoute(const QWidget* from) {
  if (from == nullptr) return nullptr;
  QWidget* top = from->window();
  if (qobject_cast<QDialog*>(top) != nullptr) return top;
  // A parent tells a secondary window from a main window without one, which falls through to the
  // navigator.
  if (top != nullptr && top->isWindow() && top->parentWidget() != nullptr) return top;
  return nullptr;
}

// Closes the navigator's top page once its leave guard agrees, unless the
// page is gone or no longer on top by then.
QCoro::Task<void> closeGuardedPage(QPointer<RoutePage> page, QVariant result) {
  QCoro::Task<bool> asked = page->mayLeave();
  const bool leave = co_await std::move(asked);
  // The guard may wait a long time; the QPointer is null if the page was deleted meanwhile.
  if (!leave || !page) co_return;
  NavigationService* navigation = NavigationService::find();
  // Another page may have been opened on top during the wait, and pop() would then close that one.
  if (navigation != nullptr && navigation->currentPage() == page) navigation->pop(result);
}

}  // namespace

// Arguments are taken by value because the coroutine can outlive the caller's variables.
QCoro::Task<QVariant> openRoute(QString name, QVariant arguments) {
  NavigationService* navigation = NavigationService::find();
  if (navigation == nullptr) co_return QVariant();
  auto pushed = navigation->push(std::move(name), std::move(arguments));
  co_return co_await pushed;
}

void showRoute(const QString& name, const QVariant& arguments) {
  if (NavigationService* navigation = NavigationService::find()) {
    navigation->navigateTo(name, arguments);
  }
}

void replaceRoute(const QString& name, const QVariant& arguments, const QVariant& replacedResult) {
  if (NavigationService* navigation = NavigationService::find()) {
    fireAndForget(navigation->pushReplacementNamed(name, arguments, replacedResult));
  }
}

void closeRoute(QWidget* from, const QVariant& result) {
  if (QWidget* window = enclosingWindowRoute(from)) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
      dialog->reject();
    } else {
      window->close();
    }
    return;
  }
  NavigationService* navigation = NavigationService::find();
  if (navigation == nullptr) return;
  RoutePage* top = navigation->currentPage();
  if (top != nullptr && top->hasLeaveGuard()) {
    // Returns before the guard has answered, so the page may still be open afterwards.
    fireAndForget(closeGuardedPage(QPointer<RoutePage>(top), result));
    return;
  }
  navigation->pop(result);
}

bool canCloseRoute(const QWidget* from) {
  if (enclosingWindowRoute(from) != nullptr) return true;
  NavigationService* navigation = NavigationService::find();
  // The last page does not count as closable: one page gives false, two give true.
  return navigation != nullptr && navigation->pages().size() > 1;
}

}  // namespace zunaro::kit
