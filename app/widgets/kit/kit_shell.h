#pragma once

#include "models/theme_palette.h"
#include "models/user.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace zunaro {

// What the UI kit needs of the app shell, in one place held by the AppScope:
// the session (signed-in user), the update hint, the brand colours and the
// navigation calls. The app shell feeds it from AuthProvider, UpdateProvider,
// ThemeProvider and NavigationService; until then everything answers the
// "nobody signed in, no window" fall-backs. Components redraw on changed().
class KitShell : public QObject {
  Q_OBJECT

 public:
  KitShell();

  // The scope's shell, or null outside an AppScope.
  static KitShell* instance();

  // Session: a user is signed in while user().id is above 0.
  const User& user() const { return user_; }
  bool isSignedIn() const { return user_.id > 0; }
  void setUser(const User& user);

  // A newer version exists (the update check's flag).
  bool updateAvailable() const { return updateAvailable_; }
  void setUpdateAvailable(bool available);

  // Brand colours: the primary colour and the palette generated from it.
  const QColor& primaryColor() const { return primary_; }
  const ThemePalette& themePalette() const { return palette_; }
  void setPrimaryColor(const QColor& primary);
  // The theme's secondary colour (the company's), the default fill of buttons.
  const QColor& secondaryColor() const { return secondary_; }
  void setSecondaryColor(const QColor& secondary);
  // The theme's tertiary colour (the company's), used by sheet close buttons.
  const QColor& tertiaryColor() const { return tertiary_; }
  void setTertiaryColor(const QColor& tertiary);

  // Navigation and session calls. Unset hooks do nothing, except openRoute
  // (NavigationService::push) and showErrorToast (the error toast).
  std::function<void(const QVariant& result)> goBack{};
  std::function<void(const QString& route)> openRoute{};
  std::function<bool()> canGoBack{};
  std::function<void()> openChangePassword{};
  // Asks the user to confirm, then signs out.
  std::function<void()> confirmSignOut{};
  // Error toast with a failure's text.
  std::function<void(const QString& message)> showErrorToast{};

  void requestGoBack(const QVariant& result) const;
  void requestRoute(const QString& route) const;
  void reportError(const QString& message) const;

 Q_SIGNALS:
  void changed();

 private:
  User user_;
  bool updateAvailable_{};
  QColor primary_;
  ThemePalette palette_;
  QColor secondary_;
  QColor tertiary_;
};

// Colours of the shell of the current scope, with the default brand when
// there is none.
QColor kitPrimary();
ThemePalette kitPalette();
QColor kitSecondary();
QColor kitTertiary();

}  // namespace zunaro
