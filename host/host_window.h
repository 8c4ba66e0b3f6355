#pragma once

#include <QWidget>

#include <memory>

#include "interface/engine_api.h"

namespace zunaro::host {

class Engine;

// The main window: hosts the engine's view as its only content, registers
// the platform plug-ins, shows itself once the application has built its
// first frame, and shuts the engine down when it is closed.
class HostWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HostWindow(EngineProject project, QWidget* parent = nullptr);
  ~HostWindow() override;

  // Creates the window hidden at origin/size (logical pixels), loads and
  // starts the engine; false when the engine or its view cannot be created.
  bool open(const QString& title, QPoint origin, QSize size);
  void setQuitWhenDestroyed(bool quit) { quitWhenDestroyed_ = quit; }

  Engine* engine() const { return engine_.get(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Windows: the title bar follows the user's light/dark setting while the
  // program runs (Qt 6.4 tells widgets nothing about it).
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void attachContent(QWidget* child);
  void teardown();

  EngineProject project_;
  std::unique_ptr<Engine> engine_;
  bool quitWhenDestroyed_{false};
};

}  // namespace zunaro::host
