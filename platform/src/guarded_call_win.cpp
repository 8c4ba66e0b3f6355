// A structured-exception frame for g++ on Windows x64. The compiler cannot
// emit __try/__except, so the frame is written in assembly with the same
// unwind data MSVC gives `__try { function(context); } __except (filter) {}`:
// one scope record whose filter the system's __C_specific_handler calls once
// the frames below have declined the exception. When the filter accepts,
// the system unwinds the stack back to this frame (restoring every
// non-volatile register on the way) and resumes at the handler label, which
// returns 0. Frames of g++ code in between are abandoned without their
// destructors running, as MSVC does for processor faults under /EHsc.
#include "guarded_call.h"

#ifdef ZUNARO_HAS_GUARDED_CALL

#include <windows.h>

#include <malloc.h>

extern "C" {

int zunaro_guarded_call(void (*function)(void*), void* context);

// The __except filter: every exception is taken, as EXCEPTION_EXECUTE_HANDLER
// does. Its code is kept for the guard, which must repair the stack after an
// overflow.
thread_local DWORD zunaro_guarded_call_code = 0;

LONG zunaro_guarded_call_filter(EXCEPTION_POINTERS* pointers, void* /*establisherFrame*/) {
  zunaro_guarded_call_code = pointers->ExceptionRecord->ExceptionCode;
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // extern "C"

// The "nop" after the call keeps the return address inside the guarded range,
// as MSVC does, so a fault in the callee is seen as inside the __try.
asm(R"(
        .text
        .p2align 4
        .globl  zunaro_guarded_call
        .def    zunaro_guarded_call; .scl 2; .type 32; .endef
        .seh_proc zunaro_guarded_call
zunaro_guarded_call:
        pushq   %rbp
        .seh_pushreg %rbp
        movq    %rsp, %rbp
        .seh_setframe %rbp, 0
        subq    $32, %rsp
        .seh_stackalloc 32
        .seh_endprologue
        .seh_handler __C_specific_handler, @except
        .seh_handlerdata
        .long   1
        .rva    .Lzunaro_guard_begin, .Lzunaro_guard_end, zunaro_guarded_call_filter, .Lzunaro_guard_caught
        .text
        movq    %rcx, %rax
        movq    %rdx, %rcx
.Lzunaro_guard_begin:
        callq   *%rax
        nop
.Lzunaro_guard_end:
        movl    $1, %eax
        jmp     .Lzunaro_guard_leave
.Lzunaro_guard_caught:
        xorl    %eax, %eax
.Lzunaro_guard_leave:
        movq    %rbp, %rsp
        popq    %rbp
        retq
        .seh_endproc
)");

namespace platform {

bool GuardedCall(void (*function)(void*), void* context) {
  // Touched first: the filter then finds the thread's slot without having to
  // allocate it while the process is in a fault.
  zunaro_guarded_call_code = 0;
  if (zunaro_guarded_call(function, context) != 0) return true;
  // The overflow used the stack's guard page; without a new one the next
  // overflow would end the process at once.
  if (zunaro_guarded_call_code == static_cast<DWORD>(EXCEPTION_STACK_OVERFLOW)) _resetstkoflw();
  return false;
}

}  // namespace platform

#endif  // ZUNARO_HAS_GUARDED_CALL
