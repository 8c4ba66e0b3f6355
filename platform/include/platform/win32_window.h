#pragma once

// A plain Win32 top-level window for Windows programs that draw without the
// toolkit (the start-up check program). Windows only.
#ifdef _WIN32

#include <windows.h>

#include <string>

namespace platform {

inline constexpr const wchar_t* kWin32WindowClassName = L"HOST_RUNNER_WIN32_WINDOW";
// Icon resource of the executable used for the window class.
inline constexpr int kApplicationIconResource = 101;

// A top-level window scaled to the DPI of its monitor that routes its messages
// to this object, keeps one child window as content filling the client area,
// and follows the user's dark or light app theme in its title bar.
class Win32Window {
 public:
  struct Point {
    int x{};
    int y{};
  };
  struct Size {
    int width{};
    int height{};
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window hidden at origin/size given in logical (96-DPI) pixels;
  // true when the native window exists and AfterCreate agreed.
  bool Open(const std::wstring& title, Point origin, Size size);
  bool ShowNormal();
  // Destroys the native window; unregisters the class when no object is left.
  void Teardown();
  void AttachContent(HWND child);
  RECT ClientRect() const;
  void SetQuitWhenDestroyed(bool quit) { quitWhenDestroyed_ = quit; }

  HWND Handle() const { return window_; }
  HWND Content() const { return child_; }

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool AfterCreate() { return true; }
  virtual void BeforeDestroy() {}

 private:
  bool quitWhenDestroyed_{false};
  HWND window_{nullptr};
  HWND child_{nullptr};
};

// Effective DPI of a monitor (96 means 100 %); 96 when it cannot be asked.
unsigned MonitorDpi(HMONITOR monitor);

}  // namespace platform

#endif  // _WIN32
