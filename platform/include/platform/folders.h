#pragma once

#include <string>

namespace platform {

// Windows folders and their Linux counterparts:
//   LOCALAPPDATA -> $XDG_DATA_HOME   (default ~/.local/share)
//   APPDATA      -> $XDG_CONFIG_HOME (default ~/.config)
//   PROGRAMDATA  -> first of $XDG_CONFIG_DIRS (default /etc/xdg)
// Each answers the empty string when it cannot be determined.
std::string LocalAppDataFolder();
std::string AppDataFolder();
std::string ProgramDataFolder();

// The folder of the running executable, from the operating system.
std::string ExecutableFolder();

// The value of an environment variable, or empty when unset.
std::string GetEnv(const char* name);

// Path separator of the platform, as text.
inline constexpr const char* kPathSeparator =
#ifdef _WIN32
    "\\";
#else
    "/";
#endif

}  // namespace platform
