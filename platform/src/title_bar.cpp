/*
 * Makes a window's title bar follow the user's light or dark app setting on Windows. A window
 * procedure passes its messages to FollowAppThemeChange, which recognises a theme change and calls
 * ApplyTitleBarTheme; that reads the setting afresh and hands it to the window manager. A test can
 * put its own function in place of this last step.
 */
#include "platform/window.h"

#ifdef _WIN32
#include <dwmapi.h>
#include <windows.h>

#include <cwchar>
#endif

namespace platform {
namespace {

// Null means that the real title bar is set.
TitleBarThemeApplier g_testApplier = nullptr;

}  // namespace

std::optional<bool> UserPrefersDarkAppTheme() {
#ifdef _WIN32
  DWORD light = 0;
  DWORD size = sizeof light;
  const LSTATUS status = ::RegGetValueW(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  // The stored value says "light", so 0 means dark.
  return light == 0;
#else
  return std::nullopt;
#endif
}

void ApplyTitleBarTheme(void* nativeWindow) {
  if (g_testApplier != nullptr) {
    g_testApplier(nativeWindow);
    return;
  }
#ifdef _WIN32
  const std::optional<bool> dark = UserPrefersDarkAppTheme();
  // With the setting unreadable the title bar keeps its current look.
  if (!dark) return;
  // The attribute is read as a four-byte BOOL, so a C++ bool would have the wrong size.
  const BOOL value = *dark ? TRUE : FALSE;
  ::DwmSetWindowAttribute(static_cast<HWND>(nativeWindow), 20 /* DWMWA_USE_IMMERSIVE_DARK_MODE */,
                          &value, sizeof value);
#else
  (void)nativeWindow;  // the window manager draws the title bar here
#endif
}

// Returns the applier it replaces so that a test can put it back; null restores the normal
// behaviour.
TitleBarThemeApplier SetTitleBarThemeApplierForTesting(TitleBarThemeApplier applier) {
  const TitleBarThemeApplier previous = g_testApplier;
  g_testApplier = applier;
  return previous;
}

bool IsAppThemeChangeMessage(unsigned message, std::intptr_t lparam) {
#ifdef _WIN32
  if (message == WM_DWMCOLORIZATIONCOLORCHANGED) return true;
  if (message != WM_SETTINGCHANGE || lparam == 0) return false;
  // For this message lparam points to the name of the changed setting, or is 0 when none is given,
  // which was ruled out above.
  const auto* area = reinterpret_cast<const wchar_t*>(lparam);
  return std::wcscmp(area, L"ImmersiveColorSet") == 0;
#else
  (void)message;
  (void)lparam;
  return false;
#endif
}

// The result says whether the message was a theme change, not whether the title bar could be set.
bool FollowAppThemeChange(void* nativeWindow, unsigned message, std::intptr_t lparam) {
  if (!IsAppThemeChangeMessage(message, lparam)) return false;
  ApplyTitleBarTheme(nativeWindow);
  return true;
}

}  // namespace platform
