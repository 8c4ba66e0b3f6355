#pragma once

#include <QPalette>
#include <QWidget>

class QStackedWidget;

namespace zunaro {

class AppScope;
class EnvironmentBanner;
class User;

// The root of the window's content: the navigator (a page stack starting at
// the start route, every request answered by the route table) inside the
// environment banner, with the theme of the signed-in company's colours and
// the locale resolved from the system's. It follows every change of the
// session.
class MyApp : public QWidget {
  Q_OBJECT

 public:
  explicit MyApp(AppScope& scope, QWidget* parent = nullptr);
  ~MyApp() override;

  QStackedWidget* navigator() const { return stack_; }
  EnvironmentBanner* banner() const { return banner_; }

  // The palette of a user's company: white pages and cards, dark text, the
  // company's primary colour for selection; a colour that cannot be read is
  // its default.
  static QPalette themeFor(const User& user, const QPalette& base);

  // Applies the current session's theme and the window title.
  void rebuild();

 private:
  AppScope& scope_;
  QStackedWidget* stack_{};
  EnvironmentBanner* banner_{};
};

}  // namespace zunaro
