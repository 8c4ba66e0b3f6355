#include "platform/library_preload.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#else
#include <dlfcn.h>
#endif

namespace platform {

bool PreloadLibrary(const std::string& path) {
#ifdef _WIN32
  const std::wstring wide = Utf8ToWide(path);
  if (wide.empty()) return false;
  // Its own folder first for the libraries it needs, as the later load does.
  return ::LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) != nullptr;
#else
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) != nullptr;
#endif
}

}  // namespace platform
