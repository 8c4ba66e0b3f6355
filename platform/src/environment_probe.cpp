/*
 * Writes a short block about the machine to the start-up log: a banner, the system version, the
 * graphics adapters, the graphics support and the time taken. RunEnvironmentProbe calls the steps
 * it is given in that order. The two graphics steps go through RunGuarded, so an exception there
 * costs one warning line and the rest still runs. The line builders only return text and leave the
 * logging to their callers.
 */
#include "platform/environment_probe.h"

#include <cstdio>

#include "guarded_call.h"
#include "platform/startup_log.h"
#include "zunaro/version.h"

namespace platform {

std::string ProbeBannerLine() {
  return std::string("--- startup do zunaro_desktop v") + zunaro::version::kFullVersion + " ---";
}

std::string WindowsVersionLine(unsigned long major, unsigned long minor, unsigned long build) {
  char line[96];
  std::snprintf(line, sizeof line, "SO: Windows %lu.%lu build %lu", major, minor, build);
  return line;
}

// Index 0, "amdgpu", 0x1002, 0x73BF and 8589934592 bytes give "GPU 0: amdgpu | vendor=0x1002
// device=0x73BF | VRAM 8192 MB". An absent memory size leaves the VRAM part out, while a size of 0
// prints "VRAM 0 MB".
std::string AdapterLine(unsigned index, const std::string& description, unsigned vendorId,
                        unsigned deviceId, std::optional<std::uint64_t> dedicatedVideoMemoryBytes,
                        bool software) {
  char head[32];
  std::snprintf(head, sizeof head, "GPU %u: ", index);
  char ids[64];
  std::snprintf(ids, sizeof ids, " | vendor=0x%04X device=0x%04X", vendorId, deviceId);
  std::string line = head + description + ids;
  if (dedicatedVideoMemoryBytes) {
    char vram[48];
    std::snprintf(vram, sizeof vram, " | VRAM %llu MB",
                  static_cast<unsigned long long>(*dedicatedVideoMemoryBytes >> 20));
    line += vram;
  }
  if (software) line += " [software]";
  return line;
}

// Bits 12-15 hold the major number and bits 8-11 the minor: 0xB100 gives "11_1", 0x9300 gives
// "9_3".
std::string FeatureLevelText(unsigned featureLevel) {
  return std::to_string((featureLevel >> 12) & 0xF) + "_" +
         std::to_string((featureLevel >> 8) & 0xF);
}

std::string ElapsedLine(std::uint64_t milliseconds) {
  return "sondagem de ambiente levou " + std::to_string(milliseconds) + " ms";
}

std::vector<unsigned> RequestedFeatureLevels() {
  return {0xB100, 0xB000, 0xA100, 0xA000, 0x9300, 0x9200, 0x9100};
}

std::vector<std::string> Direct3DSupportLines(const CreateHardwareDevice& createDevice) {
  std::vector<unsigned> levels = RequestedFeatureLevels();
  DeviceAttempt attempt = createDevice(levels);
  // Systems without the 11_1 runtime reject the whole list; ask again without it.
  if (attempt.result == kResultInvalidArgument) {
    // Relies on the list being ordered highest first: the entry dropped is 0xB100, and 0xB000 then
    // leads the second attempt.
    levels.erase(levels.begin());
    attempt = createDevice(levels);
  }
  if (attempt.result < 0) {
    char line[160];
    // The result is narrowed to 32 unsigned bits first, so a negative value is not sign-extended
    // where unsigned long has 64 bits: -2147467259 prints as 0x80004005.
    std::snprintf(line, sizeof line,
                  "Direct3D: D3D11 em hardware indisponivel (hr=0x%08lX) -> ANGLE so conseguiria "
                  "WARP (software)",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(attempt.result)));
    return {line};
  }
  std::vector<std::string> lines = {"Direct3D: D3D11 em hardware OK, feature level " +
                                    FeatureLevelText(attempt.reachedLevel)};
  if (attempt.reachedLevel < kFeatureLevel10_0) {
    lines.emplace_back(
        "Direct3D: AVISO - abaixo de 10_0 o ANGLE cai no degrau 9_3, com conjunto reduzido de "
        "formatos/extensoes GL. E o perfil de maquina em que a tela preta e esperada no Velmora "
        "3.47.");
  }
  return lines;
}

#ifdef ZUNARO_HAS_GUARDED_CALL
namespace {

struct StepCall {
  ProbeStep step{nullptr};
  bool threw{false};
};

// C++ exceptions end here, inside the fault guard, so their objects are freed.
void CallStep(void* context) {
  auto* call = static_cast<StepCall*>(context);
  try {
    call->step();
  } catch (...) {
    call->threw = true;
  }
}

}  // namespace
#endif

// Keep locals with destructors out of the __try branch: MSVC refuses to compile a function that
// mixes the two.
bool RunGuarded(ProbeStep step) {
#if defined(_MSC_VER)
  // Structured exception handling also catches processor faults and, under
  // MSVC, C++ exceptions.
  __try {
    step();
  } __except (1 /* EXCEPTION_EXECUTE_HANDLER */) {
    return false;
  }
  return true;
#elif defined(ZUNARO_HAS_GUARDED_CALL)
  StepCall call{step};
  // GuardedCall has to stay on the left, since threw is only set while the step runs.
  return GuardedCall(CallStep, &call) && !call.threw;
#else
  try {
    step();
  } catch (...) {
    return false;
  }
  return true;
#endif
}

void RunEnvironmentProbe(const ProbeSteps& steps) {
  // Read before the banner, so the time reported also covers writing the log lines.
  const std::uint64_t start = steps.tickMilliseconds();
  LogLine(ProbeBannerLine());
  steps.logSystemVersion();
  if (!RunGuarded(steps.logGraphicsAdapters)) {
    LogLine("AVISO: sondagem de GPU lancou excecao - ignorada");
  }
  if (!RunGuarded(steps.logGraphicsSupport)) {
#ifdef _WIN32
    LogLine("AVISO: sondagem de Direct3D lancou excecao - ignorada");
#else
    LogLine("AVISO: sondagem de render node lancou excecao - ignorada");
#endif
  }
  LogLine(ElapsedLine(steps.tickMilliseconds() - start));
}

void RunEnvironmentProbe() {
  RunEnvironmentProbe(DefaultProbeSteps());
}

}  // namespace platform
