#pragma once

#include <QByteArray>
#include <QList>

#include <string>
#include <vector>

#include "platform/startup_log.h"
#include "support/test_support.h"

// Points the start-up log at a private folder for the lifetime of the object,
// so a test can read back the messages its code logged.
class StartupLogCapture {
 public:
  StartupLogCapture() : env_("XDG_DATA_HOME", dir_.path().toUtf8()) {
    platform::OpenStartupLog(false);
  }
  ~StartupLogCapture() { platform::ResetStartupLogForTesting(); }
  StartupLogCapture(const StartupLogCapture&) = delete;
  StartupLogCapture& operator=(const StartupLogCapture&) = delete;

  // The folder standing for LOCALAPPDATA (the log sits in its Zunaro folder).
  std::string folder() const { return dir_.str(); }

  // The logged messages, without time stamp, tag and line end.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    const QByteArray content = testing_support::readFile(dir_.filePath("Zunaro/renderer_log.txt"));
    for (const QByteArray& line : content.split('\n')) {
      if (line.isEmpty()) continue;
      const QByteArray tag = "] [renderer] ";
      const qsizetype at = line.indexOf(tag);
      QByteArray message = at < 0 ? line : line.mid(at + tag.size());
      if (message.endsWith('\r')) message.chop(1);
      out.push_back(message.toStdString());
    }
    return out;
  }

 private:
  testing_support::TempDir dir_;
  testing_support::ScopedEnv env_;
};
