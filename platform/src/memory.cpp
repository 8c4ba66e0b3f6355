#include "platform/memory.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

std::optional<std::size_t> FreeHeapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  return mallinfo2().fordblks;
#else
  return std::nullopt;
#endif
}

void ReturnFreedMemory() {
#ifdef _WIN32
  ::HeapCompact(::GetProcessHeap(), 0);
#elif defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace platform
