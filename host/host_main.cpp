#include "host_main.h"

#include <cstdlib>

#include "engine.h"
#include "font_warmup.h"
#include "guarded_application.h"
#include "host_window.h"
#include "interface/engine_api.h"
#include "platform/console.h"
#include "platform/environment_probe.h"
#include "platform/folders.h"
#include "platform/renderer_choice.h"
#include "platform/startup_log.h"

// The icon lives in host_core's resources; a static library's resources
// must be pulled in by name.
static void InitHostResources() {
  Q_INIT_RESOURCE(host);
}

namespace zunaro::host {

EngineProject BuildEngineProject(const std::string& dataFolder) {
  const std::string prefix = dataFolder + platform::kPathSeparator;
  EngineProject project;
  project.assetsFolder = prefix + "assets";
  project.icuDataFile = prefix + "icudtl.dat";
  project.applicationLibrary = prefix + "app.so";
  return project;
}

int RunHost(int argc, char** argv) {
#ifndef _WIN32
  // Without TZ the C library looks /etc/localtime up again on every local
  // time conversion, and reading or writing a list of orders converts
  // thousands of dates: name the zone file once for the whole process.
  if (std::getenv("TZ") == nullptr) setenv("TZ", ":/etc/localtime", 0);
#endif
  // Everything up to the window runs before any Qt object exists.
  const bool console = platform::AttachOrCreateConsole();
  platform::InitializeCom();
  platform::OpenStartupLog(console);
  platform::RunEnvironmentProbe();
  EngineProject project = BuildEngineProject("data");
  platform::ChooseRenderer(platform::ExecutableFolder());
  platform::LogLine("SDK sem API de renderer - Skia fixo pelo proprio SDK");
  project.entryPointArguments = platform::CommandLineArgumentsUtf8(argc, argv);

  // Two costs of the first frame that need no Qt object run on threads of
  // their own while Qt starts: the system's font configuration, read on the
  // first text otherwise, and the application library with every symbol
  // bound, which the engine then finds loaded.
  std::thread fonts = WarmFontConfiguration();
  std::thread preload = Engine::preload(project, platform::ExecutableFolder());

  QApplication::setOrganizationName(QStringLiteral("Zunaro"));
  QApplication::setApplicationName(QStringLiteral("zunaro_desktop"));
  GuardedApplication application(argc, argv);
  InitHostResources();
  // The program ends when the main window is destroyed, not when the last
  // window happens to close.
  QApplication::setQuitOnLastWindowClosed(false);

  preload.join();
  if (fonts.joinable()) fonts.join();

  int exitCode = 1;
  {
    HostWindow window(project);
    if (window.open(QString::fromUtf8(kWindowTitle), QPoint(kWindowX, kWindowY),
                    QSize(kWindowWidth, kWindowHeight))) {
      window.setQuitWhenDestroyed(true);
      platform::LogLine("janela criada, entrando no loop de mensagens");
      QApplication::exec();
      platform::UninitializeCom();
      exitCode = 0;
    } else {
      platform::LogLine("FALHA ao criar a janela principal");
    }
  }
  return exitCode;
}

}  // namespace zunaro::host
