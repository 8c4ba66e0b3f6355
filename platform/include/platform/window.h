#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Logical (96-DPI) pixels to physical pixels, truncated toward zero.
int ScaleToPhysical(int logical, unsigned dpi);

// The user's app theme as the title bar follows it: true for dark, false for
// light, nothing when the setting is missing or unreadable (the title bar is
// then left alone). Windows: AppsUseLightTheme of the Personalize key, where
// 0 means dark. Nothing elsewhere.
std::optional<bool> UserPrefersDarkAppTheme();

// Gives a native top-level window the dark title bar when the user's app
// theme is dark (Windows: AppsUseLightTheme + DWM). Nothing elsewhere.
void ApplyTitleBarTheme(void* nativeWindow);

// Whether a top-level window message says the user's app theme may have
// changed while the program runs: WM_SETTINGCHANGE naming
// "ImmersiveColorSet" (sent when the user switches between light and dark
// apps) or WM_DWMCOLORIZATIONCOLORCHANGED. `lparam` is the message's; for
// WM_SETTINGCHANGE it points to the name of the changed area, or is 0.
// Always false elsewhere.
bool IsAppThemeChangeMessage(unsigned message, std::intptr_t lparam);

// Re-applies the title bar theme when the message is such a change, so the
// title bar follows the system setting and not only the one at start;
// answers whether it did. The caller still passes the message on.
bool FollowAppThemeChange(void* nativeWindow, unsigned message, std::intptr_t lparam);

// Tests: what ApplyTitleBarTheme does is replaced by `applier` (nullptr puts
// the real one back); answers the previous replacement.
using TitleBarThemeApplier = void (*)(void* nativeWindow);
TitleBarThemeApplier SetTitleBarThemeApplierForTesting(TitleBarThemeApplier applier);

}  // namespace platform
