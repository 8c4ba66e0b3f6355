#pragma once

#include "widgets/kit/kit_theme.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

namespace zunaro {

class AuthProvider;

// The application's theme, held in the scope: the signed-in company's
// colours. It keeps the colour texts it was built from, so the palette is
// generated again only when the company's colours change, and it watches the
// session itself: a colour saved in the settings or brought by the server
// after a restart shows at once on every widget (KitTheme::brandChanged()),
// not at the next sign-in.
class AppTheme {
 public:
  // The current scope's theme; the default brand's without a scope.
  // KitTheme::current() answers this.
  static const KitTheme& current();

  // The theme of the session `auth`; the default brand's without one.
  const KitTheme& themeFor(const AuthProvider* auth);

 private:
  void _follow(const AuthProvider* auth);
  void _take(const std::array<QString, 4>& now);

  std::array<QString, 4> texts_{};
  bool built_{false};
  KitTheme theme_{};
  const AuthProvider* watched_{};
  // The colours the widgets were last told of; painting may have taken new
  // ones already before the session's signal reached the watch.
  std::array<QString, 4> announced_{};
  // The watch's context: it ends with the theme.
  std::unique_ptr<QObject> watch_{};
};

}  // namespace zunaro
