#pragma once

namespace platform {

// Hands the heap's free memory back to the system. The C library keeps
// what a large screen freed for later allocations; after the screen closes
// the process would hold it for good. Linux (glibc): malloc_trim. Windows:
// the process heap compacted (its free blocks decommitted as the heap sees
// fit). Elsewhere nothing. Costs a walk of the heap: call it after a
// screen has gone, not on every free.
void ReturnFreedMemory();

}  // namespace platform
