#pragma once

#include <cstddef>
#include <optional>

namespace platform {

// The bytes the C library's heap holds free (kept for later allocations,
// still counted to the process); nothing where the heap does not say
// (glibc answers, after a walk of its free lists).
std::optional<std::size_t> FreeHeapBytes();

// Hands the heap's free memory back to the system. The C library keeps
// what a large screen freed for later allocations; after the screen closes
// the process would hold it for good. Linux (glibc): malloc_trim, which
// walks every free block (hundreds of milliseconds for tens of megabytes
// in small blocks): call it when FreeHeapBytes says it pays, not on every
// close. Windows: the process heap compacted. Elsewhere nothing.
void ReturnFreedMemory();

}  // namespace platform
