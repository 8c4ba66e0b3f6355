/*
 * Hosts a native top-level window and one child that fills it. Open creates the window and passes
 * the object along, WindowProcedure ties the two together on the first creation message, and later
 * messages go to HandleMessage. Teardown is the common way out for reopening, destruction and
 * WM_DESTROY, so it must bear being entered again. The window class is shared by the objects
 * through two file-level variables, with no locking.
 */
#include "platform/win32_window.h"

#ifdef _WIN32

#include "platform/window.h"

namespace platform {
namespace {

// Live objects of the class and whether the window class is registered; the
// class goes away with the last object.
int g_liveWindows = 0;
bool g_classRegistered = false;

// Registers the shared class once; the flag spares later windows the work until Teardown
// unregisters it.
void RegisterWindowClass() {
  if (g_classRegistered) return;
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = Win32Window::WindowProcedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hIcon =
      ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kApplicationIconResource));
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWin32WindowClassName;
  ::RegisterClassW(&windowClass);
  g_classRegistered = true;
}

// Windows 10 before 1607 scales the non-client area only when asked per
// window; later systems (and the PerMonitorV2 manifest) make it a no-op.
void EnableNonClientScaling(HWND window) {
  HMODULE user32 = ::LoadLibraryA("User32.dll");
  if (user32 == nullptr) return;
  using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
  // Looked up by name because older systems lack the function; without it the step is skipped.
  auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) enable(window);
  ::FreeLibrary(user32);
}

}  // namespace

unsigned MonitorDpi(HMONITOR monitor) {
  // Looked up at run time: shcore.dll is not on every system.
  HMODULE shcore = ::LoadLibraryA("Shcore.dll");
  if (shcore == nullptr) return USER_DEFAULT_SCREEN_DPI;
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  auto getDpi = reinterpret_cast<GetDpiForMonitorFn>(
      reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")));
  UINT dpiX = 0;
  UINT dpiY = 0;
  // The call must come before the library is released, as the pointer may not be used after that.
  // A missing function, a failure or a zero all lead to the default of 96.
  const bool ok =
      getDpi != nullptr && SUCCEEDED(getDpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &dpiX, &dpiY));
  ::FreeLibrary(shcore);
  return ok && dpiX != 0 ? dpiX : USER_DEFAULT_SCREEN_DPI;
}

Win32Window::Win32Window() {
  ++g_liveWindows;
}

Win32Window::~Win32Window() {
  // Counted down before Teardown, so that the last object finds zero there and unregisters the
  // class.
  --g_liveWindows;
  Teardown();
}

// Replaces a window that is already open. Position and size are given in logical units and scaled
// by the DPI of the monitor nearest to the origin, which is looked up with the unscaled point.
bool Win32Window::Open(const std::wstring& title, Point origin, Size size) {
  Teardown();
  RegisterWindowClass();

  const POINT at{origin.x, origin.y};
  const unsigned dpi = MonitorDpi(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST));
  // `this` travels to WindowProcedure, which sets window_ while this call is still running; that
  // is why only the local handle is checked here.
  HWND window = ::CreateWindowExW(
      0, kWin32WindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, ScaleToPhysical(origin.x, dpi),
      ScaleToPhysical(origin.y, dpi), ScaleToPhysical(size.width, dpi),
      ScaleToPhysical(size.height, dpi), nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  if (window == nullptr) return false;

  ApplyTitleBarTheme(window);
  return AfterCreate();
}

bool Win32Window::ShowNormal() {
  // ShowWindow reports whether the window was visible before, so the first showing of a hidden
  // window returns false.
  return ::ShowWindow(window_, SW_SHOWNORMAL) != 0;
}

void Win32Window::Teardown() {
  // Runs again when DestroyWindow below sends WM_DESTROY, which re-enters Teardown, so
  // BeforeDestroy must tolerate repeated calls. The inner pass finds window_ already null and does
  // not destroy twice.
  BeforeDestroy();
  if (window_ != nullptr) {
    ::DestroyWindow(window_);
    window_ = nullptr;
  }
  // Called again from WM_DESTROY while the window still exists, when the
  // class cannot go yet: keep the flag until unregistering really worked.
  if (g_liveWindows == 0 && g_classRegistered &&
      ::UnregisterClassW(kWin32WindowClassName, nullptr) != 0) {
    g_classRegistered = false;
  }
}

// Needs an open window. The child is sized to the client area here and again on each WM_SIZE.
void Win32Window::AttachContent(HWND child) {
  child_ = child;
  ::SetParent(child, window_);
  const RECT frame = ClientRect();
  ::MoveWindow(child, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
  ::SetFocus(child);
}

RECT Win32Window::ClientRect() const {
  RECT frame{};
  ::GetClientRect(window_, &frame);
  return frame;
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  // The first message that carries the creation data. The object is stored in the window's user
  // data, where later messages find it; those arriving earlier find null and get the default
  // handling.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    EnableNonClientScaling(window);
    self->window_ = window;
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
  auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) return self->HandleMessage(window, message, wparam, lparam);
  return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // The window is already being destroyed, so the handle is cleared first to keep Teardown
      // from destroying it again.
      window_ = nullptr;
      Teardown();
      if (quitWhenDestroyed_) ::PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      // Windows proposes a rectangle that suits the new DPI. Taking it over changes the window's
      // size, and the resulting WM_SIZE fits the child.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE: {
      const RECT frame = ClientRect();
      if (child_ != nullptr) {
        ::MoveWindow(child_, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, TRUE);
      }
      return 0;
    }
    case WM_ACTIVATE:
      // Hands the keyboard to the child, as the frame itself has no use for it.
      if (child_ != nullptr) ::SetFocus(child_);
      return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplyTitleBarTheme(window);
      return 0;
    case WM_SETTINGCHANGE:
      // Windows' own handling of the setting change still runs.
      FollowAppThemeChange(window, message, lparam);
      return ::DefWindowProcW(window, message, wparam, lparam);
    default:
      return ::DefWindowProcW(window_, message, wparam, lparam);
  }
}

}  // namespace platform

#endif  // _WIN32
