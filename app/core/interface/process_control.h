#pragma once

#include <QString>
#include <QStringList>

namespace zunaro {

// Ending and restarting the application's own process, and starting a
// downloaded installer (a process service of the state layer; tests put a fake in its
// place so nothing really exits).
class ProcessControl {
 public:
  virtual ~ProcessControl() = default;

  // Starts a new instance of this program, then ends this one.
  virtual bool restart() = 0;
  // Ends the process with the code, once the event loop is reached.
  virtual void exit(int code) = 0;
  // Starts a program detached from this one.
  virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;

  // The current scope's process control; the real one when none was set.
  static ProcessControl& instance();
};

// The real process control, through Qt.
class QtProcessControl : public ProcessControl {
 public:
  bool restart() override;
  void exit(int code) override;
  bool startDetached(const QString& program, const QStringList& arguments) override;
};

}  // namespace zunaro
