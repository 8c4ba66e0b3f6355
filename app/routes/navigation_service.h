#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <functional>

class QWidget;

namespace zunaro {

class AppScope;

// The root navigator of the application (a service of AppScope).
//
// This is the part the client foundation needs: the current context and
// push(). The current context exists while a main window is registered and
// shown; the app shell registers its window and supplies the route opener
// (the route table and page stack) when it is built. Until then a push is
// announced through routePushed() and completes with nothing.
class NavigationService : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(NavigationService)

 public:
  // Opens a route and completes with the value it is closed with (invalid
  // when it closes without one).
  using RouteOpener = std::function<QCoro::Task<QVariant>(QString name, QVariant arguments)>;

  explicit NavigationService(AppScope& scope);
  ~NavigationService() override;

  static NavigationService& instance();
  // The current scope's service when it exists; never creates one.
  static NavigationService* find();

  void setMainWindow(QWidget* window);
  QWidget* mainWindow() const { return window_; }
  // The root navigator's context: the main window while it is registered and
  // shown, else null.
  QWidget* getNavigationContext() const;
  bool hasContext() const { return getNavigationContext() != nullptr; }
  // Whether the current scope has a current context.
  static bool currentContextExists();

  void setRouteOpener(RouteOpener opener) { opener_ = std::move(opener); }

  // Opens the named route on the root navigator; completes at once with
  // nothing when there is no navigator.
  [[nodiscard]] QCoro::Task<QVariant> push(QString name, QVariant arguments = {});

 Q_SIGNALS:
  void routePushed(const QString& name, const QVariant& arguments);

 private:
  AppScope& scope_;
  QPointer<QWidget> window_;
  RouteOpener opener_;
};

}  // namespace zunaro
