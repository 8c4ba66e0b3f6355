#pragma once

#include "interface/file_manager.h"

namespace zunaro {

// The real file manager: on Windows "explorer /select,<path>"; on Linux the
// desktop's org.freedesktop.FileManager1.ShowItems over D-Bus, else
// "xdg-open" on the folder. Programs get an argument list, never a shell.
class SystemFileManager : public FileManager {
 public:
  [[nodiscard]] QCoro::Task<std::optional<QString>> reveal(QString path) override;
};

}  // namespace zunaro
