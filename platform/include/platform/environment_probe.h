#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Logs what the machine offers the renderer (system version, graphics
// adapters, whether hardware rendering is available) through the start-up
// log, ending with the time it took. Never fails start-up.
void RunEnvironmentProbe();

// --- The probe's steps, replaceable so tests can make them fail. ---

using ProbeStep = void (*)();

struct ProbeSteps {
  ProbeStep logSystemVersion{nullptr};  // runs unguarded; failures are silent
  ProbeStep logGraphicsAdapters{nullptr};
  ProbeStep logGraphicsSupport{nullptr};  // Direct3D 11 on Windows, render node elsewhere
  std::uint64_t (*tickMilliseconds)(){nullptr};
};

ProbeSteps DefaultProbeSteps();
void RunEnvironmentProbe(const ProbeSteps& steps);

// True when the step returned normally, false when an exception left it; on
// Windows also when a processor fault (access violation and the like) ended it.
bool RunGuarded(ProbeStep step);

// --- Line formats shared by both builds. ---

std::string ProbeBannerLine();  // "--- startup do zunaro_desktop v1.14.8+103 ---"
std::string WindowsVersionLine(unsigned long major, unsigned long minor, unsigned long build);
// "GPU 0: <name> | vendor=0x10DE device=0x2504 | VRAM 12288 MB [software]"; without
// a VRAM figure (Linux drivers that do not report one) the VRAM part is left out.
std::string AdapterLine(unsigned index, const std::string& description, unsigned vendorId,
                        unsigned deviceId, std::optional<std::uint64_t> dedicatedVideoMemoryBytes,
                        bool software);
std::string FeatureLevelText(unsigned featureLevel);  // 0xB100 -> "11_1"
std::string ElapsedLine(std::uint64_t milliseconds);

// --- Direct3D 11 feature-level step, with the device creation injected. ---

inline constexpr std::int32_t kResultInvalidArgument = static_cast<std::int32_t>(0x80070057);
inline constexpr unsigned kFeatureLevel10_0 = 0xA000;

struct DeviceAttempt {
  std::int32_t result{0};    // HRESULT
  unsigned reachedLevel{0};  // D3D_FEATURE_LEVEL when the result is a success
};
// Creates (and at once releases) a hardware device for the given levels.
using CreateHardwareDevice = std::function<DeviceAttempt(const std::vector<unsigned>& levels)>;

// The feature levels asked for, best first.
std::vector<unsigned> RequestedFeatureLevels();
// The log lines of the Direct3D step once d3d11.dll and D3D11CreateDevice are there.
std::vector<std::string> Direct3DSupportLines(const CreateHardwareDevice& createDevice);

#ifndef _WIN32
// --- Linux counterparts. `root` is prefixed to every system path ("" for the
// running system), so tests read fixture trees. ---

// PRETTY_NAME of <root>/etc/os-release (or <root>/usr/lib/os-release); empty
// when neither names the system.
std::string ReadOsReleaseName(const std::string& root);
// "SO: Debian GNU/Linux 12 (bookworm) | Linux 6.1.0-18-amd64 x86_64"
std::string LinuxVersionLine(const std::string& osName, const std::string& kernelName,
                             const std::string& kernelRelease, const std::string& machine);
std::vector<std::string> LinuxVersionLines(const std::string& root);

// One line per card of <root>/sys/class/drm, or the line saying why there is none.
std::vector<std::string> DrmAdapterLines(const std::string& root);

// Whether a render node of <root>/dev/dri can be opened for rendering.
std::vector<std::string> RenderNodeLines(const std::string& root);
#endif

}  // namespace platform
