#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <QCoroTask>

#include <cstddef>
#include <functional>

namespace zunaro {

class AppScope;
class RoutePage;

// The root navigator of the application (a service of AppScope): a page
// stack in the main window, filled by the route table. Its context is the
// application-wide current context for dialogs, translations and reading the
// global holders. Every operation does nothing (and answers nothing) while
// the navigator does not exist yet.
class NavigationService : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(NavigationService)

 public:
  // Opens a route and completes with the value it is closed with (invalid
  // when it closes without one). Replaces the page stack, for code tested
  // without one.
  using RouteOpener = std::function<QCoro::Task<QVariant>(QString name, QVariant arguments)>;

  explicit NavigationService(AppScope& scope);
  ~NavigationService() override;

  static NavigationService& instance();
  // The current scope's service when it exists; never creates one.
  static NavigationService* find();

  // The root app's page stack; the navigator exists from then on.
  void setNavigator(QStackedWidget* stack);
  QStackedWidget* navigator() const { return stack_; }

  void setMainWindow(QWidget* window);
  QWidget* mainWindow() const { return window_; }
  // The root navigator's context: the page stack once it exists; without
  // one, the registered main window while it is shown; else null.
  QWidget* getNavigationContext() const;
  bool hasContext() const { return getNavigationContext() != nullptr; }
  // What the user looks at now: the top-most open modal dialog or sheet over
  // the navigation context, else the context itself. Messages and alerts go
  // there, so that no open dialog hides them.
  QWidget* getTopContext() const;
  // Whether the current scope has a current context.
  static bool currentContextExists();

  void setRouteOpener(RouteOpener opener) { opener_ = std::move(opener); }

  // Pushes the named route, waits until it closes and answers its result.
  [[nodiscard]] QCoro::Task<QVariant> push(QString name, QVariant arguments = {});
  // Pushes the named route without waiting for its result.
  void navigateTo(const QString& name, const QVariant& arguments = {});
  // Pushes the named route and removes every route beneath it; waits.
  [[nodiscard]] QCoro::Task<QVariant> pushNamedAndRemoveUntil(QString name,
                                                              QVariant arguments = {});
  // Replaces the top route with the named one; answers the new one's result.
  // The replaced route closes with `replacedResult` (its opener's answer).
  [[nodiscard]] QCoro::Task<QVariant> pushReplacementNamed(QString name, QVariant arguments = {},
                                                           QVariant replacedResult = {});
  // Closes the top route with the value.
  void pop(const QVariant& value = {});
  void goBack(const QVariant& result = {}) { pop(result); }

  // After a page closes, and no other for this long, the heap's free memory
  // goes back to the system when there is at least this much of it (a large
  // screen leaves tens of megabytes the C library would keep). Giving it
  // back walks the heap, so small screens' leftovers stay, and a burst of
  // closes gives back once.
  static constexpr int kReturnMemoryDelayMs = 1000;
  static constexpr std::size_t kReturnMemoryAtLeast = std::size_t(32) << 20;
  void setReturnMemoryAtLeast(std::size_t bytes) { returnMemoryAtLeast_ = bytes; }
  // How many times freed memory was given back.
  int memoryReturns() const { return memoryReturns_; }

  // The pages, bottom first, and the top page's name.
  QList<RoutePage*> pages() const;
  RoutePage* currentPage() const;
  QString currentRouteName() const;

 Q_SIGNALS:
  void routePushed(const QString& name, const QVariant& arguments);
  // The top page changed (a push, pop or replacement).
  void currentRouteChanged(const QString& name);
  // A page closed with this value (a pop, or removed under a replacement).
  void routeClosed(const QString& name, const QVariant& value);

 private:
  enum class PushMode { push, replaceTop, removeAll };
  QCoro::Task<QVariant> open(QString name, QVariant arguments, PushMode mode,
                             QVariant replacedResult = {});
  void removePage(RoutePage* page, const QVariant& value);

  AppScope& scope_;
  QPointer<QWidget> window_;
  QPointer<QStackedWidget> stack_;
  RouteOpener opener_;
  QTimer returnMemory_;
  std::size_t returnMemoryAtLeast_{kReturnMemoryAtLeast};
  int memoryReturns_{0};
};

}  // namespace zunaro
