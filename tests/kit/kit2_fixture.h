#pragma once

#include "main/app_sessions.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "provider/update_provider.h"
#include "routes/navigation_service.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "widgets/kit/toast_overlay.h"

#include <QApplication>
#include <QLayout>
#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/scope_setup.h"

#include <memory>

namespace kit2 {

// A scope with the real holders the kit reads (session, update check, brand
// colours, navigator) in Brazilian Portuguese. Nobody is signed in and no
// window exists until a test asks for one.
class KitScope {
 public:
  KitScope() {
    // The navigator first: it takes over the translations' context probe,
    // which these tests keep answering "yes" without a window.
    scope.get<zunaro::NavigationService>();
    testing_support::buildScope(scope, testing_support::uiFeedbackIn(scope));
    auth_ = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    auto& localization = scope.get<zunaro::LocalizationScope>();
    localization.setContextProbe([] { return true; });
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  }
  ~KitScope() {
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
    zunaro::Translations::setFormattingLocale(QString());
  }

  zunaro::AuthProvider& auth() { return *auth_; }
  zunaro::UpdateProvider& updates() { return scope.get<zunaro::UpdateProvider>(); }
  zunaro::ThemeProvider& theme() { return scope.get<zunaro::ThemeProvider>(); }
  zunaro::NavigationService& navigation() { return scope.get<zunaro::NavigationService>(); }
  // What a screen hands its top bar.
  zunaro::ToolbarDeps toolbar() { return zunaro::toolbarDepsFrom(scope); }

  // Signs a user of a company in; `primary` and `tertiary` are the
  // company's colour texts ("FF1E487B").
  void signIn(const QString& name = QStringLiteral("Maria Silva"),
              const QString& company = QStringLiteral("Cantina da Praça"),
              const QString& primary = QString(), const QString& tertiary = QString()) {
    zunaro::User user;
    user.id = 7;
    user.companyId = 3;
    user.name = name;
    user.company.id = 3;
    user.company.name = company;
    if (!primary.isEmpty()) user.company.primaryColor = primary;
    if (!tertiary.isEmpty()) user.company.tertiaryColor = tertiary;
    auth().setUser(user);
  }
  // The default user, of a company with these brand colours.
  void signInWithBrand(const QString& primary, const QString& tertiary) {
    signIn(QStringLiteral("Maria Silva"), QStringLiteral("Cantina da Praça"), primary, tertiary);
  }
  void signOut() { auth().setUser(zunaro::User{}); }

  // A shown main window, the navigator's context: toasts and alerts need one.
  QWidget& window() {
    if (!window_) {
      window_ = std::make_unique<QWidget>();
      window_->resize(900, 600);
      window_->show();
      navigation().setMainWindow(window_.get());
    }
    return *window_;
  }

  // From now on routes opened through the navigator are recorded and close
  // at once without a result.
  QStringList& recordRoutes() {
    window();
    navigation().setRouteOpener([this](QString name, QVariant) {
      routes_.append(name);
      return closedAtOnce();
    });
    return routes_;
  }

  // The root page stack inside the window, with a route open on it; the
  // task completes with the value that route is closed with.
  QCoro::Task<QVariant> openPage() {
    window();
    if (!stack_) {
      stack_ = new QStackedWidget(window_.get());
      navigation().setNavigator(stack_);
    }
    return navigation().push(QStringLiteral("/not-found"));
  }

  // The texts of the toasts shown from now on.
  QStringList& recordToasts() {
    window();
    QObject::connect(&zunaro::ToastOverlay::instance(), &zunaro::ToastOverlay::shown, window_.get(),
                     [this](zunaro::ToastOverlayBody* toast) { toasts_.append(toast->text()); });
    return toasts_;
  }

  zunaro::AppScope scope;

 private:
  static QCoro::Task<QVariant> closedAtOnce() { co_return QVariant(); }

  zunaro::AuthProvider* auth_{};
  std::unique_ptr<QWidget> window_;
  QStackedWidget* stack_{};
  QStringList routes_;
  QStringList toasts_;
};

// The window-modal dialogs open over `window`, of type T.
template <class T>
QList<T*> openDialogs() {
  QList<T*> found;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) found.append(d);
  }
  return found;
}

// Runs the deletions that closing dialogs (WA_DeleteOnClose) left queued;
// a test body is outside any event loop, where they would wait.
inline void flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class T>
bool closedAndGone(const QPointer<T>& dialog) {
  if (dialog && dialog->isVisible()) return false;
  flushDeletes();
  return dialog.isNull();
}

inline void clickAt(QWidget* widget, QPoint pos) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

}  // namespace kit2
