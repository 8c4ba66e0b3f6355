#pragma once

#include <QLibrary>
#include <QPointer>
#include <QString>

#include <string>
#include <thread>

#include "interface/engine_api.h"
#include "interface/plugin_registrar.h"

class QWidget;

namespace zunaro::host {

// Loads the application library named by the project and runs its entry
// point inside the engine's view. Destroying the engine destroys the view and
// with it everything the application parented to it.
class Engine {
 public:
  Engine(EngineProject project, QString baseFolder);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Loads the project's application library, with every symbol bound, on a
  // thread of its own: started before the toolkit, the library's loading
  // overlaps the toolkit's start-up and load() later finds it in memory. A
  // library that does not load here is reported by load() as usual. No Qt
  // object is made on that thread: Qt takes the first thread that makes one
  // for its main thread.
  static std::thread preload(const EngineProject& project, const std::string& baseFolder);

  // Loads the library and resolves the entry point; false when either fails.
  bool load();
  // The view the application draws into; created by load().
  QWidget* view() const { return view_; }
  PluginRegistrar& registrar() { return registrar_; }
  // Calls the entry point; false when the application did not start.
  bool run(QWidget* window);

  QString errorString() const { return error_; }

 private:
  EngineProject project_;
  QString baseFolder_;
  QLibrary library_;
  AppEntryPoint entry_{};
  QPointer<QWidget> view_;
  PluginRegistrar registrar_;
  QString error_;
};

}  // namespace zunaro::host
