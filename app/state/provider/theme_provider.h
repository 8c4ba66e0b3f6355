#pragma once

#include <QColor>

#include "models/theme_palette.h"
#include "provider/notifier_default.h"

namespace zunaro {

class AuthProvider;
class Feedback;

// The company's primary and secondary colours and the tonal palette of the
// primary, for screens' backgrounds and accents. It takes the colours when
// created, at each initColors and whenever the session's company brings
// other colours (followSession), so it never disagrees with the kit's theme.
class ThemeProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // session: whose company's colours are taken (none: the defaults).
  ThemeProvider(const AuthProvider* session, Feedback& feedback);

  QColor primaryColor() const { return primaryColor_; }
  QColor secondaryColor() const { return secondaryColor_; }
  const ThemePalette& themePalette() const { return themePalette_; }

  void setPrimaryColor(const QColor& color) { setAndNotify(primaryColor_, color); }
  void setSecondaryColor(const QColor& color) { setAndNotify(secondaryColor_, color); }
  void setThemePalette(const ThemePalette& palette) { setAndNotify(themePalette_, palette); }

  // Both colours from the signed-in company (read through the current
  // context; the defaults without one), then the palette.
  void initColors();
  // initColors when the signed-in company's colours differ from the held
  // ones (a save in the settings, the server's after a restart).
  void followSession();

 private:
  QColor primaryColor_{QColor::fromRgba(0xFF1E487B)};
  QColor secondaryColor_{QColor::fromRgba(0xFF000000)};
  const AuthProvider* session_{};  // built before this holder, destroyed after it
  Feedback& feedback_;
  ThemePalette themePalette_;
};

// A registered global holder without state; the locale is the root app's.
class LocaleProvider : public NotifierDefault {
  Q_OBJECT

 public:
  LocaleProvider() = default;
};

}  // namespace zunaro
