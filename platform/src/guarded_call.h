#pragma once

// Windows x64 with g++ only: runs function(context) inside a structured
// exception frame that accepts every exception, so that a processor fault
// (access violation, illegal instruction, divide by zero, stack overflow)
// ends the call instead of the process. mingw-w64 has no __try/__except.
#if defined(_WIN32) && defined(__x86_64__) && !defined(_MSC_VER)
#define ZUNARO_HAS_GUARDED_CALL 1

namespace platform {

// True when the function returned, false when an exception left it. C++
// exceptions must be caught inside the function: one that reaches this frame
// is stopped too, but its exception object is never freed.
bool GuardedCall(void (*function)(void*), void* context);

}  // namespace platform

#endif
