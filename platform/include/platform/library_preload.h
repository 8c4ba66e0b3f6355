#pragma once

#include <string>

namespace platform {

// Maps a shared library and the libraries it needs into the process with
// every symbol bound, and runs only their initialisers. Safe on any thread,
// Qt or no Qt; the library stays loaded for the life of the process, so a
// later load of the same path finds it in memory. False when it cannot be
// loaded (the later load then reports why).
bool PreloadLibrary(const std::string& path);

}  // namespace platform
