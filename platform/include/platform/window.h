#pragma once

namespace platform {

// Logical (96-DPI) pixels to physical pixels, truncated toward zero.
int ScaleToPhysical(int logical, unsigned dpi);

// Gives a native top-level window the dark title bar when the user's app
// theme is dark (Windows: AppsUseLightTheme + DWM). Nothing elsewhere.
void ApplyTitleBarTheme(void* nativeWindow);

}  // namespace platform
