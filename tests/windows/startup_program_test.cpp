// The start-up program under wine: writes its log, opens the main window at
// the placement scaled for the display's DPI, and ends with 0 when a user
// closes the window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "helpers.h"
#include "platform/text.h"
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
  std::string localAppData;  // as the program saw it, UTF-8
};

// Starts the program with a private LOCALAPPDATA, waits for its window to
// show, closes it from outside the way a click on the close box arrives, and
// collects what the program left behind.
StartupRun RunStartupProgram(
    const std::function<void(const fs::path& localAppData)>& prepare = {}) {
  StartupRun run;
  wintest::TempDir dir;
  wintest::ScopedEnv local(L"LOCALAPPDATA", dir.path().wstring());
  run.localAppData = platform::WideToUtf8(dir.path().c_str());
  if (prepare) prepare(dir.path());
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

std::string Utf8(const std::wstring& text) {
  return platform::WideToUtf8(text.c_str());
}

std::string EnvUtf8(const wchar_t* name) {
  wchar_t value[1024] = {};
  const DWORD n = ::GetEnvironmentVariableW(name, value, 1024);
  return n > 0 && n < 1024 ? Utf8(value) : std::string();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

WIN_TEST(StartupProgram_LogsOpensTheWindowAndEndsWithZeroWhenClosed) {
  const StartupRun run = RunStartupProgram();
  REQUIRE(run.started);
  CHECK(run.shown);
  CHECK(run.hasContent);
  CHECK(run.ended);
  CHECK_EQ(run.exitCode, 0ul);
  // Without a LogPixels setting wine runs at 100 %: the placement as given.
  CHECK_EQ(run.frame.left, 10l);
  CHECK_EQ(run.frame.top, 10l);
  CHECK_EQ(run.frame.right - run.frame.left, 1280l);
  CHECK_EQ(run.frame.bottom - run.frame.top, 720l);

  const std::vector<std::string> messages = Messages(run.log);
  for (const std::string& message : messages) CHECK(!StartsWith(message, "<malformed>"));
  REQUIRE(messages.size() >= 10);

  // The probe first: banner, system, then whatever the graphics side says
  // (wine's answers are made up), and the time it took.
  CHECK_EQ(messages[0], std::string("--- startup do zunaro_desktop v1.14.8+103 ---"));
  CHECK(StartsWith(messages[1], "SO: Windows "));
  size_t at = 2;
  while (at < messages.size() && !StartsWith(messages[at], "sondagem de ambiente levou ")) ++at;
  REQUIRE(at < messages.size());
  CHECK(messages[at].size() > 3 && messages[at].compare(messages[at].size() - 3, 3, " ms") == 0);

  // Then the renderer choice: five places in order, none has the file.
  const std::string folder = Utf8(wintest::ProgramFolder().wstring());
  const std::vector<std::string> expected = {
      "renderer.txt ausente em: " + folder + "\\renderer.txt",
      "renderer.txt ausente em: " + folder + "\\renderer.txt.txt",
      "renderer.txt ausente em: " + run.localAppData + "\\Zunaro\\renderer.txt",
      "renderer.txt ausente em: " + EnvUtf8(L"APPDATA") + "\\Zunaro\\renderer.txt",
      "renderer.txt ausente em: " + EnvUtf8(L"PROGRAMDATA") + "\\Zunaro\\renderer.txt",
      "decisao: SKIA (padrao - nenhum renderer.txt valido encontrado)",
      // The entry point's own lines close the start-up.
      "SDK sem API de renderer - Skia fixo pelo proprio SDK",
      "janela criada, entrando no loop de mensagens",
  };
  const std::vector<std::string> rest(messages.begin() + static_cast<long>(at) + 1, messages.end());
  REQUIRE(rest.size() == expected.size());
  for (size_t i = 0; i < expected.size(); ++i) CHECK_EQ_ROW(expected[i], rest[i], expected[i]);
}

WIN_TEST(StartupProgram_RendererFileChangesOnlyTheLog) {
  // "Impeller" and CR LF in the profile's renderer.txt: decided at candidate
  // 3, the rest not looked at, and the renderer stays the engine's own.
  const StartupRun run = RunStartupProgram([](const fs::path& localAppData) {
    wintest::WriteBytes(localAppData / L"Zunaro" / L"renderer.txt", "Impeller\r\n");
  });
  CHECK_EQ(run.exitCode, 0ul);
  const std::vector<std::string> messages = Messages(run.log);
  REQUIRE(messages.size() >= 5);
  const std::vector<std::string> tail(messages.end() - 5, messages.end());
  const std::vector<std::string> expected = {
      "renderer.txt ausente em: " + Utf8(wintest::ProgramFolder().wstring()) + "\\renderer.txt.txt",
      "renderer.txt lido em: " + run.localAppData +
          "\\Zunaro\\renderer.txt | encoding: UTF-8/ANSI | conteudo normalizado: \"impeller\"",
      "decisao: IMPELLER (pedido pelo arquivo)",
      "SDK sem API de renderer - Skia fixo pelo proprio SDK",
      "janela criada, entrando no loop de mensagens",
  };
  for (size_t i = 0; i < expected.size(); ++i) CHECK_EQ_ROW(expected[i], tail[i], expected[i]);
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
