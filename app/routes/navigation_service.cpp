/*
 * Tracks the window that counts as the current navigation context and forwards pushes to the
 * installed route opener. push() and the probe handed to LocalizationScope both ask hasContext(),
 * so each follows the window's visibility at the moment of asking.
 */
#include "routes/navigation_service.h"

#include <QWidget>

#include <stdexcept>

#include "main/app_scope.h"
#include "translations/localization_scope.h"

namespace zunaro {

NavigationService::NavigationService(AppScope& scope) : scope_(scope) {
  // Translations show keys until the navigator exists.
  scope_.get<LocalizationScope>().setContextProbe([this] { return hasContext(); });
}

NavigationService::~NavigationService() {
  // The probe captures this, so it is cleared before the service goes. find() keeps teardown from
  // creating a LocalizationScope just to clear it.
  if (auto* localization = scope_.find<LocalizationScope>()) localization->setContextProbe({});
}

NavigationService& NavigationService::instance() {
  AppScope* scope = AppScope::current();
  if (!scope) throw std::logic_error("NavigationService::instance() without an AppScope");
  return scope->get<NavigationService>();
}

NavigationService* NavigationService::find() {
  AppScope* scope = AppScope::current();
  return scope ? scope->find<NavigationService>() : nullptr;
}

bool NavigationService::currentContextExists() {
  NavigationService* service = find();
  return service && service->hasContext();
}

void NavigationService::setMainWindow(QWidget* window) {
  window_ = window;
}

QWidget* NavigationService::getNavigationContext() const {
  if (!window_ || !window_->isVisible()) return nullptr;
  return window_;
}

QCoro::Task<QVariant> NavigationService::push(QString name, QVariant arguments) {
  if (!hasContext()) co_return QVariant();
  // Emitted first, because name and arguments are moved into the opener below.
  Q_EMIT routePushed(name, arguments);
  if (!opener_) co_return QVariant();
  // A copy: the opener may be replaced while the route is open.
  RouteOpener opener = opener_;
  co_return co_await opener(std::move(name), std::move(arguments));
}

}  // namespace zunaro
