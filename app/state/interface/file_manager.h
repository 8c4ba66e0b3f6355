#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zunaro {

// The system's file manager, asked to show a saved file selected in its
// folder (a process service of the scope; tests put a fake in its place).
class FileManager {
 public:
  virtual ~FileManager() = default;

  // Completes once the file manager was asked (its own outcome is not
  // awaited); the failure's text when it could not be started.
  [[nodiscard]] virtual QCoro::Task<std::optional<QString>> reveal(QString path) = 0;

  // The scope's file manager; the system's when none was set.
  static FileManager& instance();
};

}  // namespace zunaro
