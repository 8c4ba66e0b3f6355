#include "platform/window.h"

#ifdef _WIN32
#include <dwmapi.h>
#include <windows.h>
#endif

namespace platform {

std::optional<bool> UserPrefersDarkAppTheme() {
#ifdef _WIN32
  DWORD light = 0;
  DWORD size = sizeof light;
  const LSTATUS status = ::RegGetValueW(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return light == 0;
#else
  return std::nullopt;
#endif
}

void ApplyTitleBarTheme(void* nativeWindow) {
#ifdef _WIN32
  const std::optional<bool> dark = UserPrefersDarkAppTheme();
  if (!dark) return;
  const BOOL value = *dark ? TRUE : FALSE;
  ::DwmSetWindowAttribute(static_cast<HWND>(nativeWindow), 20 /* DWMWA_USE_IMMERSIVE_DARK_MODE */,
                          &value, sizeof value);
#else
  (void)nativeWindow;  // the window manager draws the title bar here
#endif
}

}  // namespace platform
