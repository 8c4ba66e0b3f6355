#include "platform/memory.h"

#ifdef _WIN32
#include <windows.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReturnFreedMemory() {
#ifdef _WIN32
  ::HeapCompact(::GetProcessHeap(), 0);
#elif defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace platform
