// The environment probe's guard: processor faults in a guarded step are
// contained like exceptions, and the probe goes on to its next step.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "check.h"
#include "helpers.h"
#include "platform/environment_probe.h"
#include "platform/startup_log.h"

namespace {

// Kept volatile so the compiler can neither see the faults coming nor drop them.
int* volatile g_nullTarget = nullptr;
// Address 0x10 lies in the lowest pages, which Windows leaves unmapped, so reading it faults.
int* volatile g_unmapped = reinterpret_cast<int*>(std::uintptr_t{0x10});
volatile int g_zero = 0;
volatile int g_sink = 0;
// Recursion depths count up from 0 and so do not meet -1 before the stack runs out. Being
// volatile, the value gives the compiler no proof that the recursion is endless.
volatile int g_neverDepth = -1;
// Counts the steps that reached their end, as proof that they really ran.
int g_stepsRun = 0;

void Returns() {
  ++g_stepsRun;
}
void ThrowsRuntimeError() {
  throw std::runtime_error("adaptador");
}
void WritesThroughNull() {
  *g_nullTarget = 1;
}
void ReadsUnmappedMemory() {
  g_sink = *g_unmapped;
}
void DividesByZero() {
  g_sink = 100 / g_zero;  // 1 / x compiles to a compare, not a division
}
// The compiler turns this into an instruction the processor refuses, ud2 on x86.
void ExecutesIllegalInstruction() {
  __builtin_trap();
}
// Each level takes at least 4096 bytes of stack, so a 1 MB stack is used up within 256 levels.
int Recurse(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (depth == g_neverDepth) return 0;
  // Adding frame[0] after the call keeps the frame in use, so the recursion cannot be turned into
  // a loop that needs no stack.
  return Recurse(depth + 1) + frame[0];
}
void OverflowsTheStack() {
  g_sink = Recurse(0);
}
// Exceptions the step handles itself stay its own business.
void CatchesItsOwnException() {
  try {
    throw std::runtime_error("interna");
  } catch (const std::runtime_error&) {
    ++g_stepsRun;
  }
}

// Runs all steps through RunGuarded in one process, so a fault that is not contained ends the
// whole test program and not just its row.
WIN_TEST(RunGuarded_ProcessorFaultsAndExceptionsEndOnlyTheStep) {
  struct Case {
    const char* name;
    platform::ProbeStep step;
    bool returned;
  };
  // The order is part of the test. Windows removes the stack's guard page on an overflow, and a
  // second overflow can be caught only if that page was restored after the first. The last row
  // shows that ordinary steps still work after every kind of fault.
  const Case cases[] = {
      {"returns", Returns, true},
      {"C++ exception", ThrowsRuntimeError, false},
      {"access violation writing address 0", WritesThroughNull, false},
      {"access violation reading", ReadsUnmappedMemory, false},
      {"integer divide by zero", DividesByZero, false},
      {"illegal instruction", ExecutesIllegalInstruction, false},
      {"stack overflow", OverflowsTheStack, false},
      {"a second stack overflow", OverflowsTheStack, false},
      {"exception caught inside the step", CatchesItsOwnException, true},
      {"returns after the faults", Returns, true},
  };
  g_stepsRun = 0;
  int row = 0;
  for (const Case& c : cases) {
    // A step counts as returned when it handles its own exception; only what escapes it gives
    // false.
    CHECK_EQ_ROW(c.name, platform::RunGuarded(c.step), c.returned);
    // Execution goes on in this frame with its locals intact.
    CHECK_EQ_ROW(c.name, row, static_cast<int>(&c - cases));
    ++row;
  }
  // Three steps count: Returns in the first and last rows, and the one that catches its own
  // exception. The faulting steps never touch the counter.
  CHECK_EQ(g_stepsRun, 3);
}

// Fake steps for the whole probe; each logs a line, some then fault.
std::uint64_t g_tick = 0;
// Moves on by 7 at each call: starting at 500, two readings give 500 and 507, which is the "7 ms"
// in the expected log.
std::uint64_t FakeTicks() {
  const std::uint64_t now = g_tick;
  g_tick += 7;
  return now;
}
void FakeVersion() {
  platform::LogLine("SO: teste");
}
void FakeAdapters() {
  platform::LogLine("GPU 0: teste");
}
// Logs before it faults, so the test can see that a line already written survives the fault.
void FakeAdaptersThatFault() {
  platform::LogLine("GPU 0: antes da falha");
  *g_nullTarget = 1;
}
void FakeDirect3D() {
  platform::LogLine("Direct3D: teste");
}
void FakeDirect3DThatFaults() {
  platform::LogLine("Direct3D: antes da falha");
  g_sink = 100 / g_zero;  // 1 / x compiles to a compare, not a division
}

// Compares the whole log, so it checks three things at once: lines written before a fault stay,
// the warning follows directly after them, and the later steps and the closing time line still
// appear.
WIN_TEST(RunEnvironmentProbe_FaultingStepsGiveTheirWarningAndTheProbeGoesOn) {
  const std::string banner = "--- startup do zunaro_desktop v1.14.8+103 ---";
  const std::string gpuWarning = "AVISO: sondagem de GPU lancou excecao - ignorada";
  const std::string direct3DWarning = "AVISO: sondagem de Direct3D lancou excecao - ignorada";
  const std::string elapsed = "sondagem de ambiente levou 7 ms";
  struct Case {
    const char* name;
    platform::ProbeStep adapters;
    platform::ProbeStep direct3D;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"adapters fault after a line; Direct3D still runs",
       FakeAdaptersThatFault,
       FakeDirect3D,
       {banner, "SO: teste", "GPU 0: antes da falha", gpuWarning, "Direct3D: teste", elapsed}},
      {"Direct3D faults",
       FakeAdapters,
       FakeDirect3DThatFaults,
       {banner, "SO: teste", "GPU 0: teste", "Direct3D: antes da falha", direct3DWarning, elapsed}},
      {"both fault",
       FakeAdaptersThatFault,
       FakeDirect3DThatFaults,
       {banner, "SO: teste", "GPU 0: antes da falha", gpuWarning, "Direct3D: antes da falha",
        direct3DWarning, elapsed}},
  };
  for (const Case& c : cases) {
    wintest::TempDir dir;
    {
      // Must be set before the log is opened, as it places the log in this case's own folder. Each
      // case therefore starts with no earlier lines.
      wintest::ScopedEnv env(L"LOCALAPPDATA", dir.path().wstring());
      platform::OpenStartupLog(false);
      g_tick = 500;
      platform::ProbeSteps steps;
      steps.logSystemVersion = FakeVersion;
      steps.logGraphicsAdapters = c.adapters;
      steps.logGraphicsSupport = c.direct3D;
      steps.tickMilliseconds = FakeTicks;
      platform::RunEnvironmentProbe(steps);
      // Ends this case's log before the file is read back and its folder removed.
      platform::ResetStartupLogForTesting();
    }
    // The messages without time stamp and tag ("[...] [renderer] ", 37 bytes).
    std::vector<std::string> messages;
    const std::string content = wintest::ReadBytes(dir.path() / L"Zunaro" / L"renderer_log.txt");
    size_t start = 0;
    while (start < content.size()) {
      // A last line without a line break runs to the end of the content; start then passes the end
      // and the loop stops.
      size_t end = content.find("\r\n", start);
      if (end == std::string::npos) end = content.size();
      // A 50-byte line loses 37 bytes and keeps 13. One of only 20 bytes loses all 20 and becomes
      // an empty message, where a fixed 37 would make the remaining length wrap around.
      const size_t stamp = std::min<size_t>(37, end - start);
      messages.push_back(content.substr(start + stamp, end - start - stamp));
      start = end + 2;
    }
    CHECK_EQ_ROW(c.name, messages.size(), c.lines.size());
    // Stops at the shorter list, so a missing line shows up as the count mismatch above and not as
    // a read past the end.
    for (size_t i = 0; i < c.lines.size() && i < messages.size(); ++i) {
      CHECK_EQ_ROW(c.name, messages[i], c.lines[i]);
    }
  }
}

}  // namespace
