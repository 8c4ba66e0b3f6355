// The Windows start-up without the toolkit: console, COM, start-up log,
// environment probe, renderer choice, command line, then a plain Win32 main
// window with a child window as its content and the message loop. CI runs it
// under wine to show that the Win32 side of the host starts and ends cleanly.
#include <windows.h>

#include <string>

#include "interface/engine_api.h"
#include "platform/console.h"
#include "platform/environment_probe.h"
#include "platform/folders.h"
#include "platform/renderer_choice.h"
#include "platform/startup_log.h"
#include "platform/win32_window.h"

namespace {

constexpr UINT kFirstFrameMessage = WM_APP + 1;

// Stands in for the host's window: the content is a plain child window, and
// the window shows itself once the loop runs, as the host's does after the
// engine's first frame.
class SmokeWindow : public platform::Win32Window {
 protected:
  bool AfterCreate() override {
    HWND content = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Handle(),
                                     nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (content == nullptr) return false;
    AttachContent(content);
    ::PostMessageW(Handle(), kFirstFrameMessage, 0, 0);
    return true;
  }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == kFirstFrameMessage) {
      ShowNormal();
      return 0;
    }
    return Win32Window::HandleMessage(window, message, wparam, lparam);
  }
};

zunaro::EngineProject BuildEngineProject() {
  const std::string prefix = std::string("data") + platform::kPathSeparator;
  zunaro::EngineProject project;
  project.assetsFolder = prefix + "assets";
  project.icuDataFile = prefix + "icudtl.dat";
  project.applicationLibrary = prefix + "app.so";
  return project;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const bool console = platform::AttachOrCreateConsole();
  platform::InitializeCom();
  platform::OpenStartupLog(console);
  platform::RunEnvironmentProbe();
  zunaro::EngineProject project = BuildEngineProject();
  platform::ChooseRenderer(platform::ExecutableFolder());
  platform::LogLine("SDK sem API de renderer - Skia fixo pelo proprio SDK");
  project.entryPointArguments = platform::CommandLineArgumentsUtf8(0, nullptr);

  int exitCode = 1;
  {
    SmokeWindow window;
    if (window.Open(L"Zunaro Pedidos", {10, 10}, {1280, 720})) {
      window.SetQuitWhenDestroyed(true);
      platform::LogLine("janela criada, entrando no loop de mensagens");
      MSG message;
      while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
      }
      platform::UninitializeCom();
      exitCode = 0;
    } else {
      platform::LogLine("FALHA ao criar a janela principal");
    }
  }
  return exitCode;
}
