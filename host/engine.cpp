/*
 * Loads the application library and hands it control. load() must succeed before run(), since it
 * resolves the entry point and creates the view that run() passes on; preload() only brings the
 * same file into memory earlier. Failures leave their text in error_.
 */
#include "engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

#include "interface/event_dispatch_guard.h"
#include "platform/folders.h"
#include "platform/library_preload.h"

namespace zunaro::host {

Engine::Engine(EngineProject project, QString baseFolder)
    : project_(std::move(project)), baseFolder_(std::move(baseFolder)) {}

Engine::~Engine() {
  // The QPointer turns null if a parent widget has already deleted the view, and deleting null
  // does nothing.
  delete view_.data();
  // The library stays mapped: objects it created may still be referenced by
  // Qt until the process ends.
}

std::thread Engine::preload(const EngineProject& project, const std::string& baseFolder) {
  // The path is built and copied into the thread's function, so the thread never touches the
  // caller's references.
  return std::thread([path = baseFolder + platform::kPathSeparator + project.applicationLibrary] {
    platform::PreloadLibrary(path);
  });
}

bool Engine::load() {
  const QString path =
      QDir(baseFolder_).filePath(QString::fromStdString(project_.applicationLibrary));
  library_.setFileName(path);
  library_.setLoadHints(QLibrary::PreventUnloadHint);
  if (!library_.load()) {
    error_ = library_.errorString();
    return false;
  }
  const std::string symbol = project_.entryPoint.empty() ? kDefaultEntryPoint : project_.entryPoint;
  entry_ = reinterpret_cast<AppEntryPoint>(library_.resolve(symbol.c_str()));
  if (entry_ == nullptr) {
    error_ = library_.errorString();
    return false;
  }
  // Made last, so a failed first load leaves no view behind.
  view_ = new QWidget;
  view_->setObjectName(QStringLiteral("engineView"));
  return true;
}

bool Engine::run(QWidget* window) {
  if (entry_ == nullptr || view_ == nullptr) return false;
  EngineStart start;
  start.project = &project_;
  start.view = view_;
  start.window = window;
  start.registrar = &registrar_;
  start.dispatchGuard = dynamic_cast<EventDispatchGuard*>(QCoreApplication::instance());
  return entry_(&start);
}

}  // namespace zunaro::host
