// The Win32 main window: DPI scaling, class, content child, destruction.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "helpers.h"
#include "platform/win32_window.h"
#include "platform/window.h"

namespace {

WIN_TEST(Dpi_LogicalToPhysicalTable) {
  struct Case {
    const char* name;
    int logical;
    unsigned dpi;
    int physical;
  };
  // The physical value is logical * dpi / 96 with the fraction dropped: 10 * 120 / 96 = 12.5 gives
  // 12, and 10 * 168 / 96 = 17.5 gives 17, not 18.
  const Case cases[] = {
      {"origin at 96 DPI", 10, 96, 10},      {"width at 96 DPI", 1280, 96, 1280},
      {"origin at 144 DPI", 10, 144, 15},    {"width at 144 DPI", 1280, 144, 1920},
      {"height at 144 DPI", 720, 144, 1080}, {"origin at 120 DPI truncates", 10, 120, 12},
      {"width at 120 DPI", 1280, 120, 1600}, {"height at 120 DPI", 720, 120, 900},
      {"origin at 192 DPI", 10, 192, 20},    {"175 % truncates 17.5", 10, 168, 17},
  };
  for (const Case& c : cases) {
    CHECK_EQ_ROW(c.name, platform::ScaleToPhysical(c.logical, c.dpi), c.physical);
  }
}

// A window with a plain child as content, as the start-up program uses.
class ContentWindow : public platform::Win32Window {
 public:
  int afterCreateCalls{0};
  int beforeDestroyCalls{0};

 protected:
  bool AfterCreate() override {
    ++afterCreateCalls;
    // Created with no size on purpose: the size checked later can then only come from the base
    // class fitting the attached content to its client area.
    HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Handle(),
                                   nullptr, nullptr, nullptr);
    // Without a child there is nothing to attach, so the hook reports failure.
    if (child == nullptr) return false;
    AttachContent(child);
    return true;
  }
  void BeforeDestroy() override { ++beforeDestroyCalls; }
};

// Window classes are registered per module, so the lookup uses this executable's handle. It finds
// the class only while it is registered, which lets the tests follow its lifetime.
bool ClassRegistered() {
  WNDCLASSW info{};
  return ::GetClassInfoW(::GetModuleHandleW(nullptr), platform::kWin32WindowClassName, &info) != 0;
}

WIN_TEST(Win32Window_OpensHiddenAtTheScaledPlacementWithContentFillingIt) {
  {
    // The inner block ends the window's life before the class check at the end of the test.
    ContentWindow window;
    REQUIRE(window.Open(L"Zunaro Pedidos", {10, 10}, {1280, 720}));
    HWND handle = window.Handle();
    REQUIRE(handle != nullptr);
    CHECK_EQ(window.afterCreateCalls, 1);
    CHECK(!::IsWindowVisible(handle));

    wchar_t className[64] = {};
    ::GetClassNameW(handle, className, 64);
    CHECK(std::wstring(className) == platform::kWin32WindowClassName);
    // This program carries icon resource 101 as the host does.
    CHECK(::GetClassLongPtrW(handle, GCLP_HICON) != 0);
    wchar_t title[64] = {};
    ::GetWindowTextW(handle, title, 64);
    CHECK(std::wstring(title) == L"Zunaro Pedidos");
    // Masking first means that all the WS_OVERLAPPEDWINDOW bits must be set, while further style
    // bits are ignored.
    CHECK_EQ(static_cast<long>(::GetWindowLongPtrW(handle, GWL_STYLE) & WS_OVERLAPPEDWINDOW),
             static_cast<long>(WS_OVERLAPPEDWINDOW));

    const POINT origin{10, 10};
    // The expected frame is worked out from the DPI of the monitor at the origin, so the test
    // holds on any display scale: 1280 wide stays 1280 at 96 DPI and becomes 1920 at 144.
    const unsigned dpi = platform::MonitorDpi(::MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST));
    RECT frame{};
    ::GetWindowRect(handle, &frame);
    CHECK_EQ(frame.left, static_cast<LONG>(platform::ScaleToPhysical(10, dpi)));
    CHECK_EQ(frame.top, static_cast<LONG>(platform::ScaleToPhysical(10, dpi)));
    CHECK_EQ(frame.right - frame.left, static_cast<LONG>(platform::ScaleToPhysical(1280, dpi)));
    CHECK_EQ(frame.bottom - frame.top, static_cast<LONG>(platform::ScaleToPhysical(720, dpi)));

    // The content fills the client area, also after a resize.
    auto contentFillsClient = [&] {
      // Client rectangles start at 0,0, so right and bottom are the width and height and comparing
      // those two is enough.
      RECT client = window.ClientRect();
      RECT child{};
      ::GetClientRect(window.Content(), &child);
      return child.right == client.right && child.bottom == client.bottom &&
             ::GetParent(window.Content()) == handle;
    };
    CHECK(contentFillsClient());
    ::SetWindowPos(handle, nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // The frame is now 800 x 600; the child must have followed by the time SetWindowPos returns,
    // as no messages are pumped in between.
    CHECK(contentFillsClient());

    CHECK(window.ShowNormal() == false);  // it was hidden before the call
    CHECK(::IsWindowVisible(handle));
  }
  // The last object took the class with it.
  CHECK(!ClassRegistered());
}

WIN_TEST(Win32Window_DestroyedWindowPostsQuitOnlyWhenAsked) {
  for (const bool quit : {true, false}) {
    const char* row = quit ? "quit when destroyed" : "keep running";
    // A new window for each row, since the row destroys it.
    ContentWindow window;
    REQUIRE(window.Open(L"Zunaro Pedidos", {10, 10}, {1280, 720}));
    window.SetQuitWhenDestroyed(quit);
    // Taken just before the destruction, so the check below counts only calls that this caused. It
    // asks for at least one call, not exactly one.
    const int before = window.beforeDestroyCalls;
    ::DestroyWindow(window.Handle());
    // The window was destroyed from outside the object, which must notice and forget the handle.
    CHECK_EQ_ROW(row, window.Handle() == nullptr, true);
    CHECK_EQ_ROW(row, window.beforeDestroyCalls > before, true);
    MSG message{};
    bool sawQuit = false;
    // -1 differs from the expected 0, so an exit code that was never set cannot pass.
    int exitCode = -1;
    // Empties the thread's queue completely. A WM_QUIT left over from the first row would
    // otherwise show up in the second, which expects none.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
      if (message.message == WM_QUIT) {
        sawQuit = true;
        // WM_QUIT carries the value given to PostQuitMessage in wParam.
        exitCode = static_cast<int>(message.wParam);
      }
    }
    CHECK_EQ_ROW(row, sawQuit, quit);
    if (quit) CHECK_EQ_ROW(row, exitCode, 0);
  }
}

WIN_TEST(Win32Window_MovesToTheSuggestedRectangleWhenTheDpiChanges) {
  ContentWindow window;
  REQUIRE(window.Open(L"Zunaro Pedidos", {10, 10}, {1280, 720}));
  // What Windows suggests when the window reaches a 144-DPI monitor.
  RECT suggested{15, 15, 15 + 1920, 15 + 1080};
  // wParam holds the new DPI for both axes and lParam points to the suggested frame. SendMessageW
  // returns after the window has handled the message, so the frame can be read at once.
  const LRESULT answer = ::SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                                        reinterpret_cast<LPARAM>(&suggested));
  CHECK_EQ(answer, static_cast<LRESULT>(0));
  RECT frame{};
  ::GetWindowRect(window.Handle(), &frame);
  // The frame must match the suggestion as it stands; it is already in physical pixels and must
  // not be scaled again.
  CHECK_EQ(frame.left, suggested.left);
  CHECK_EQ(frame.top, suggested.top);
  CHECK_EQ(frame.right, suggested.right);
  CHECK_EQ(frame.bottom, suggested.bottom);
}

WIN_TEST(Win32Window_ActivationGivesTheFocusToTheContent) {
  ContentWindow window;
  REQUIRE(window.Open(L"Zunaro Pedidos", {10, 10}, {1280, 720}));
  // Showing the window may already move the focus. It is cleared afterwards, so that only the
  // activation message can bring it to the content.
  window.ShowNormal();
  ::SetFocus(nullptr);
  ::SendMessageW(window.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  CHECK(::GetFocus() == window.Content());
}

WIN_TEST(TitleBar_ThemeChangeMessagesTable) {
  struct Case {
    const char* name;
    UINT message;
    const wchar_t* area;  // lparam of WM_SETTINGCHANGE
    bool change;
  };
  // The area name must match in full and counts only together with WM_SETTINGCHANGE. That message
  // may also come with no name at all, so a null pointer has to be accepted.
  const Case cases[] = {
      {"light/dark switch", WM_SETTINGCHANGE, L"ImmersiveColorSet", true},
      {"colorization change", WM_DWMCOLORIZATIONCOLORCHANGED, nullptr, true},
      {"regional settings", WM_SETTINGCHANGE, L"intl", false},
      {"environment", WM_SETTINGCHANGE, L"Environment", false},
      {"a longer name", WM_SETTINGCHANGE, L"ImmersiveColorSetX", false},
      {"setting change without a name", WM_SETTINGCHANGE, nullptr, false},
      {"visual style change", WM_THEMECHANGED, nullptr, false},
      {"other message with the name", WM_SIZE, L"ImmersiveColorSet", false},
  };
  for (const Case& c : cases) {
    // The name travels as an integer, the way a window procedure receives it; a null pointer
    // becomes 0.
    const auto lparam = reinterpret_cast<std::intptr_t>(c.area);
    CHECK_EQ_ROW(c.name, platform::IsAppThemeChangeMessage(c.message, lparam), c.change);
  }
}

// Counts the title-bar theme applications per window.
std::vector<HWND> g_themedWindows;
// The applier gets nothing but the window, so the record has to be kept in a global.
void RecordThemed(void* window) {
  g_themedWindows.push_back(static_cast<HWND>(window));
}

WIN_TEST(Win32Window_TitleBarFollowsTheSystemThemeWhileRunning) {
  // Declared before the window and so destroyed after it: the recorder stays in place for the
  // window's whole life, and later tests do not inherit it.
  struct ApplierScope {
    ApplierScope() {
      g_themedWindows.clear();
      platform::SetTitleBarThemeApplierForTesting(RecordThemed);
    }
    ~ApplierScope() { platform::SetTitleBarThemeApplierForTesting(nullptr); }
  } applier;
  ContentWindow window;
  REQUIRE(window.Open(L"Zunaro Pedidos", {10, 10}, {1280, 720}));
  HWND handle = window.Handle();
  // Counts only this window's entries, so applications to other windows do not disturb the totals.
  const auto applied = [&] {
    return static_cast<int>(std::count(g_themedWindows.begin(), g_themedWindows.end(), handle));
  };
  CHECK_EQ(applied(), 1);  // at start

  struct Step {
    const char* name;
    UINT message;
    const wchar_t* area;
    int appliedAfter;
  };
  // appliedAfter is a running total that includes the one application at start: 1 becomes 2 with
  // the first switch, stays at 2 for the two unrelated changes, then goes to 3 and 4.
  const Step steps[] = {
      {"the user switches to dark apps", WM_SETTINGCHANGE, L"ImmersiveColorSet", 2},
      {"regional settings change", WM_SETTINGCHANGE, L"intl", 2},
      {"setting change without a name", WM_SETTINGCHANGE, nullptr, 2},
      {"the user switches back", WM_SETTINGCHANGE, L"ImmersiveColorSet", 3},
      {"colorization change", WM_DWMCOLORIZATIONCOLORCHANGED, nullptr, 4},
  };
  for (const Step& s : steps) {
    ::SendMessageW(handle, s.message, 0, reinterpret_cast<LPARAM>(s.area));
    CHECK_EQ_ROW(s.name, applied(), s.appliedAfter);
  }
}

// The class is tied to the number of living objects, not of open windows: "first" has opened
// nothing yet when "second" goes away, and still keeps the class registered.
WIN_TEST(Win32Window_ClassStaysWhileAnotherObjectLives) {
  ContentWindow first;
  {
    ContentWindow second;
    REQUIRE(second.Open(L"segunda", {10, 10}, {200, 100}));
    CHECK(ClassRegistered());
  }
  CHECK(ClassRegistered());  // "first" still counts
  // Opening now shows that the class left behind is still usable.
  REQUIRE(first.Open(L"primeira", {10, 10}, {200, 100}));
  CHECK(first.Handle() != nullptr);
}

}  // namespace
