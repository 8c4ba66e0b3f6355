#pragma once

#include <string>
#include <vector>

class QWidget;

namespace zunaro {

class EventDispatchGuard;
class PluginRegistrar;

// What the host tells the engine about the application: paths relative to
// the executable's folder, each starting with "data", and the command line.
struct EngineProject {
  std::string assetsFolder;
  std::string icuDataFile;
  std::string applicationLibrary;
  std::string entryPoint;  // empty: the application's default entry point
  std::vector<std::string> entryPointArguments;
};

// Handed to the application's entry point. The view is the content of the
// main window; the application builds its root widget inside it and owns
// everything it parents to it. The registrar holds the platform plug-ins.
// The dispatch guard (null when the application object is not the host's)
// takes the handler for exceptions escaping event dispatch.
struct EngineStart {
  const EngineProject* project{};
  QWidget* view{};
  QWidget* window{};
  PluginRegistrar* registrar{};
  EventDispatchGuard* dispatchGuard{};
};

// The one symbol the host resolves in data/app.so. Answers false when the
// application could not start.
inline constexpr const char* kDefaultEntryPoint = "zunaro_app_main";
using AppEntryPoint = bool (*)(const EngineStart*);

}  // namespace zunaro
