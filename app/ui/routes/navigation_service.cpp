/*
 * Opens pages on a QStackedWidget and turns each into an awaitable result. The push variants meet
 * in open(), which builds a page, puts it on top, removes what the mode asks for and then suspends
 * until the page's RouteCompletion fires; pop() and the removals fire it through removePage(). The
 * order of the stack is the route history, so no separate list is kept. Without a stack, open()
 * hands over to the injected opener. Each close also restarts a timer that may return heap memory
 * to the system.
 */
#include "routes/navigation_service.h"

#include <QApplication>
#include <QDebug>
#include <QStackedWidget>
#include <QWidget>

#include <QCoroSignal>

#include <memory>
#include <stdexcept>

#include "main/app_scope.h"
#include "platform/memory.h"
#include "utils/error_hooks.h"
#include "routes/route_page.h"
#include "routes/routes_generator.h"
#include "translations/localization_scope.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"

namespace zunaro {

NavigationService::NavigationService(AppScope& scope) : scope_(scope) {
  // Translations show keys until the navigator exists.
  scope_.get<LocalizationScope>().setContextProbe([this] { return hasContext(); });
  returnMemory_.setSingleShot(true);
  returnMemory_.setInterval(kReturnMemoryDelayMs);
  connect(&returnMemory_, &QTimer::timeout, this, [this] {
    const std::optional<std::size_t> free = platform::FreeHeapBytes();
    // An unknown amount of free heap does not stop the return; only a known amount under the
    // threshold does. With the default of 32 << 20 = 33554432 bytes, 20 MiB free stays and 40 MiB
    // goes back.
    if (free && *free < returnMemoryAtLeast_) return;
    platform::ReturnFreedMemory();
    ++memoryReturns_;
  });
}

NavigationService::~NavigationService() {
  // The probe captures this, so it must not outlive the service; find() because the scope may not
  // hold the translations at this point.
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

void NavigationService::setNavigator(QStackedWidget* stack) {
  stack_ = stack;
}

void NavigationService::setMainWindow(QWidget* window) {
  window_ = window;
}

QWidget* NavigationService::getNavigationContext() const {
  if (stack_) return stack_;
  if (!window_ || !window_->isVisible()) return nullptr;
  return window_;
}

QWidget* NavigationService::getTopContext() const {
  QWidget* context = getNavigationContext();
  if (!context) return nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return context;
  // Only a dialog over our own window: its parents lead to the context's.
  for (QWidget* up = modal; up; up = up->parentWidget()) {
    // A dialog is its own window(), so the first step does not match and the walk goes on to its
    // parent, whose window() is the main one; a modal without such a parent leaves the context as
    // the answer.
    if (up->window() == context->window()) return modal;
  }
  return context;
}

QList<RoutePage*> NavigationService::pages() const {
  QList<RoutePage*> out;
  if (!stack_) return out;
  for (int i = 0; i < stack_->count(); ++i) {
    if (auto* page = qobject_cast<RoutePage*>(stack_->widget(i))) out.append(page);
  }
  return out;
}

RoutePage* NavigationService::currentPage() const {
  const QList<RoutePage*> all = pages();
  return all.isEmpty() ? nullptr : all.last();
}

QString NavigationService::currentRouteName() const {
  RoutePage* page = currentPage();
  return page ? page->name() : QString();
}

QCoro::Task<QVariant> NavigationService::push(QString name, QVariant arguments) {
  return open(std::move(name), std::move(arguments), PushMode::push);
}

void NavigationService::navigateTo(const QString& name, const QVariant& arguments) {
  fireAndForget(open(name, arguments, PushMode::push));
}

QCoro::Task<QVariant> NavigationService::pushNamedAndRemoveUntil(QString name, QVariant arguments) {
  return open(std::move(name), std::move(arguments), PushMode::removeAll);
}

QCoro::Task<QVariant> NavigationService::pushReplacementNamed(QString name, QVariant arguments,
                                                              QVariant replacedResult) {
  return open(std::move(name), std::move(arguments), PushMode::replaceTop,
              std::move(replacedResult));
}

QCoro::Task<QVariant> NavigationService::open(QString name, QVariant arguments, PushMode mode,
                                              QVariant replacedResult) {
  if (!hasContext()) co_return QVariant();
  Q_EMIT routePushed(name, arguments);
  if (!stack_) {
    if (!opener_) co_return QVariant();
    // A copy: the opener may be replaced while the route is open.
    RouteOpener opener = opener_;
    QCoro::Task<QVariant> opened = opener(std::move(name), std::move(arguments));
    co_return co_await std::move(opened);
  }

  RoutePage* page = nullptr;
  try {
    page = RouteGenerator::generateRoute(RouteSettings{name, arguments});
  } catch (...) {
    ErrorHooks::reportCaught(std::current_exception(),
                             QStringLiteral("construindo a rota \"") + name + u'"');
    co_return QVariant();
  }
  // Taken before the new page joins the stack, so that the removals below cannot reach it; they
  // run only once it is on top.
  const QList<RoutePage*> beneath = pages();
  // Lives in this coroutine's frame, so the value is still there after the page is deleted; the
  // page holds only a QPointer to it.
  auto completion = std::make_unique<RouteCompletion>();
  page->setCompletion(completion.get());
  stack_->addWidget(page);
  stack_->setCurrentWidget(page);
  if (mode == PushMode::replaceTop && !beneath.isEmpty()) {
    removePage(beneath.last(), replacedResult);
  } else if (mode == PushMode::removeAll) {
    for (RoutePage* old : beneath) removePage(old, QVariant());
  }
  Q_EMIT currentRouteChanged(page->name());
  qCInfo(lcUi).noquote() << "[NavigationService] rota"
                         << (name.isEmpty() ? QStringLiteral("\"\"") : name) << "->"
                         << page->name();

  // A slot of the signals above may already have closed the page; completed() fires once, so
  // waiting for it then would never end.
  if (!completion->isDone()) co_await qCoro(completion.get(), &RouteCompletion::completed);
  co_return completion->value();
}

void NavigationService::removePage(RoutePage* page, const QVariant& value) {
  if (!page) return;
  const QString name = page->name();
  page->complete(value);
  if (stack_) stack_->removeWidget(page);
  page->hide();
  // removeWidget() does not delete, and the close may come from a handler inside the page, so the
  // deletion waits for the event loop.
  page->deleteLater();
  // Starting a running timer restarts it: closes at 0, 400 and 900 ms lead to one check at 1900
  // ms.
  returnMemory_.start();
  Q_EMIT routeClosed(name, value);
}

void NavigationService::pop(const QVariant& value) {
  RoutePage* top = currentPage();
  if (!top) return;
  removePage(top, value);
  if (RoutePage* now = currentPage()) {
    stack_->setCurrentWidget(now);
    Q_EMIT currentRouteChanged(now->name());
  } else {
    Q_EMIT currentRouteChanged(QString());
  }
}

}  // namespace zunaro
