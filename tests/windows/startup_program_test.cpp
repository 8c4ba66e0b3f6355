// The start-up program under wine: writes its log, opens the main window at
// the placement scaled for the display's DPI, and ends with 0 when a user
// closes the window.
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "helpers.h"
#include "platform/win32_window.h"

namespace {

namespace fs = std::filesystem;

struct FoundWindow {
  DWORD process{};
  HWND window{};
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM context) {
  auto* found = reinterpret_cast<FoundWindow*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  wchar_t title[64] = {};
  ::GetWindowTextW(window, title, 64);
  if (owner == found->process && std::wstring(className) == platform::kWin32WindowClassName &&
      std::wstring(title) == L"Zunaro Pedidos") {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

struct StartupRun {
  bool started{false};
  bool shown{false};
  RECT frame{};
  bool hasContent{false};
  bool ended{false};
  DWORD exitCode{99};
  std::string log;
};

// Starts the program with a private LOCALAPPDATA, waits for its window to
// show, closes it from outside the way a click on the close box arrives, and
// collects what the program left behind.
StartupRun RunStartupProgram() {
  StartupRun run;
  wintest::TempDir dir;
  wintest::ScopedEnv local(L"LOCALAPPDATA", dir.path().wstring());
  const std::wstring program = (wintest::ProgramFolder() / L"win_smoke.exe").wstring();
  std::optional<PROCESS_INFORMATION> process =
      wintest::StartProcess(L"\"" + program + L"\" --um-argumento");
  if (!process) return run;
  run.started = true;

  FoundWindow found{process->dwProcessId, nullptr};
  run.shown = wintest::WaitUntil(
      [&] {
        found.window = nullptr;
        ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr && ::IsWindowVisible(found.window);
      },
      30000);
  if (run.shown) {
    ::GetWindowRect(found.window, &run.frame);
    run.hasContent = ::GetWindow(found.window, GW_CHILD) != nullptr;
    ::PostMessageW(found.window, WM_CLOSE, 0, 0);
  }
  run.ended = ::WaitForSingleObject(process->hProcess, 30000) == WAIT_OBJECT_0;
  if (!run.ended) ::TerminateProcess(process->hProcess, 99);
  ::GetExitCodeProcess(process->hProcess, &run.exitCode);
  ::CloseHandle(process->hProcess);
  ::CloseHandle(process->hThread);
  run.log = wintest::ReadBytes(dir.path() / L"Zunaro" / L"renderer_log.txt");
  return run;
}

std::vector<std::string> Messages(const std::string& log) {
  // Each line: "[<23-character stamp>] [renderer] <message>\r\n"
  std::vector<std::string> out;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find("\r\n", start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    out.push_back(line.size() >= 37 && line.front() == '[' &&
                          line.compare(24, 13, "] [renderer] ") == 0
                      ? line.substr(37)
                      : "<malformed> " + line);
    start = end + 2;
  }
  return out;
}

WIN_TEST(StartupProgram_LogsOpensTheWindowAndEndsWithZeroWhenClosed) {
  const StartupRun run = RunStartupProgram();
  REQUIRE(run.started);
  CHECK(run.shown);
  CHECK(run.hasContent);
  CHECK(run.ended);
  CHECK_EQ(run.exitCode, 0ul);

  const std::vector<std::string> messages = Messages(run.log);
  // The entry point's own lines come last, in this order, after whatever the
  // probe and the renderer choice wrote.
  REQUIRE(messages.size() >= 2);
  CHECK_EQ(messages[messages.size() - 2],
           std::string("SDK sem API de renderer - Skia fixo pelo proprio SDK"));
  CHECK_EQ(messages.back(), std::string("janela criada, entrando no loop de mensagens"));
  for (const std::string& message : messages) {
    CHECK(message.rfind("<malformed>", 0) != 0);
    CHECK(message.find("FALHA") == std::string::npos);
  }
}

// wine takes the display's DPI from the LogPixels setting when a program
// starts, as Windows does from the display scale.
class ScopedLogPixels {
 public:
  explicit ScopedLogPixels(unsigned dpi) {
    const DWORD value = dpi;
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", REG_DWORD, &value, sizeof value);
  }
  ~ScopedLogPixels() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels"); }

 private:
  static constexpr const wchar_t* kDesktop = L"Control Panel\\Desktop";
};

WIN_TEST(StartupProgram_WindowPlacementFollowsTheDisplayScale) {
  struct Case {
    const char* name;
    unsigned dpi;
    RECT expected;  // left, top, right, bottom
  };
  const Case cases[] = {
      {"100 % (96 DPI)", 96, {10, 10, 10 + 1280, 10 + 720}},
      {"150 % (144 DPI)", 144, {15, 15, 15 + 1920, 15 + 1080}},
      {"125 % (120 DPI) truncates 12.5", 120, {12, 12, 12 + 1600, 12 + 900}},
  };
  for (const Case& c : cases) {
    ScopedLogPixels scale(c.dpi);
    const StartupRun run = RunStartupProgram();
    CHECK_EQ_ROW(c.name, run.shown, true);
    CHECK_EQ_ROW(c.name, run.frame.left, c.expected.left);
    CHECK_EQ_ROW(c.name, run.frame.top, c.expected.top);
    CHECK_EQ_ROW(c.name, run.frame.right, c.expected.right);
    CHECK_EQ_ROW(c.name, run.frame.bottom, c.expected.bottom);
    CHECK_EQ_ROW(c.name, run.exitCode, 0ul);
  }
}

}  // namespace
