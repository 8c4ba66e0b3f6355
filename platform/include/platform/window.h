#pragma once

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

}  // namespace platform
