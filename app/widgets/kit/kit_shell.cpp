/*
 * Keeps the session, the update flag and the brand colours, and emits changed() after storing a
 * new value. The request functions pass calls on to hooks, two of them with a fallback when the
 * hook is unset. The free colour functions look the shell up at each call, so their callers follow
 * the current scope and its latest colours.
 */
#include "widgets/kit/kit_shell.h"

#include "main/app_scope.h"
#include "routes/navigation_service.h"
#include "utils/app_colors.h"
#include "utils/color_palette_generator.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {

// The palette is generated here too, so it matches the primary colour before the first
// setPrimaryColor().
KitShell::KitShell()
    : primary_(AppColors::kDefaultPrimary),
      palette_(ColorPaletteGenerator::colorPaletteFromPrimary(AppColors::kDefaultPrimary)),
      secondary_(AppColors::kDefaultSecondary),
      tertiary_(AppColors::kDefaultTertiary) {}

KitShell* KitShell::instance() {
  AppScope* scope = AppScope::current();
  return scope ? &scope->get<KitShell>() : nullptr;
}

void KitShell::setUser(const User& user) {
  user_ = user;
  Q_EMIT changed();
}

void KitShell::setUpdateAvailable(bool available) {
  // An unchanged flag emits nothing, so repeated update checks cause no redraws; the other setters
  // emit even for an equal value.
  if (updateAvailable_ == available) return;
  updateAvailable_ = available;
  Q_EMIT changed();
}

void KitShell::setPrimaryColor(const QColor& primary) {
  primary_ = primary;
  // Must precede the signal: a slot reading both primaryColor() and themePalette() would otherwise
  // get a new colour with the old shades.
  palette_ = ColorPaletteGenerator::colorPaletteFromPrimary(primary);
  Q_EMIT changed();
}

void KitShell::setSecondaryColor(const QColor& secondary) {
  secondary_ = secondary;
  Q_EMIT changed();
}

void KitShell::setTertiaryColor(const QColor& tertiary) {
  tertiary_ = tertiary;
  Q_EMIT changed();
}

void KitShell::requestGoBack(const QVariant& result) const {
  if (goBack) goBack(result);
}

// The hook wins over NavigationService; with neither, the request is dropped.
void KitShell::requestRoute(const QString& route) const {
  if (openRoute) {
    openRoute(route);
  } else if (NavigationService* navigation = NavigationService::find()) {
    // push() returns a task that this plain function cannot await, so the value the route closes
    // with is discarded.
    fireAndForget(navigation->push(route));
  }
}

void KitShell::reportError(const QString& message) const {
  if (showErrorToast) {
    showErrorToast(message);
  } else {
    ToastOverlay::showMessage(message, ToastOverlayTypeEnum::error);
  }
}

QColor kitPrimary() {
  KitShell* shell = KitShell::instance();
  return shell ? shell->primaryColor() : AppColors::kDefaultPrimary;
}

// Without a shell the palette is generated anew at each call, so keep the result when several
// shades are needed.
ThemePalette kitPalette() {
  KitShell* shell = KitShell::instance();
  return shell ? shell->themePalette()
               : ColorPaletteGenerator::colorPaletteFromPrimary(AppColors::kDefaultPrimary);
}

QColor kitSecondary() {
  KitShell* shell = KitShell::instance();
  return shell ? shell->secondaryColor() : AppColors::kDefaultSecondary;
}

QColor kitTertiary() {
  KitShell* shell = KitShell::instance();
  return shell ? shell->tertiaryColor() : AppColors::kDefaultTertiary;
}

}  // namespace zunaro
