// The probe's steps on Linux: the system from os-release and uname, the
// adapters from the DRM class in sysfs, and a render node in place of the
// Direct3D device.
#ifndef _WIN32

#include "platform/environment_probe.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "platform/startup_log.h"
#include "platform/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Kernel drivers that give a display without a GPU behind it: firmware
// framebuffers and the virtual test drivers.
const std::set<std::string>& SoftwareDrivers() {
  static const std::set<std::string> drivers = {"simpledrm", "efidrm", "vesadrm",
                                                "ofdrm",     "vkms",   "vgem"};
  return drivers;
}

// Small sysfs and /etc files only; a missing file reads as empty.
std::string ReadSmallFile(const fs::path& path) {
  // Reads at most 4096 bytes and trusts the count actually read, because sysfs reports a nominal
  // file size rather than the length of the content. Anything beyond the limit is cut off.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::string Trimmed(std::string text) {
  const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\n' && c != '\t'; };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  // The reverse search stops at the last character to keep, and base() points just past it, so
  // only the tail is erased. Text made of blanks alone is already empty here.
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

// Answers nothing for a missing, empty, malformed or overflowing value, so callers can tell "not
// reported" from 0. With base 16 the usual sysfs prefix is accepted: "0x1002" gives 4098.
std::optional<std::uint64_t> ReadNumber(const fs::path& path, int base) {
  const std::string text = Trimmed(ReadSmallFile(path));
  if (text.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const unsigned long long value = std::stoull(text, &used, base);
    // stoull stops quietly at the first character it cannot use, so "12abc" would pass as 12
    // without this check.
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

// A KEY=VALUE file (os-release, uevent): the value of one key, unquoted.
std::string KeyValue(const std::string& content, const std::string& key) {
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line)) {
    // The "=" is part of the comparison and the match starts at the line's first character, so
    // "VERSION" does not match "VERSION_ID=12", nor "NAME" a PRETTY_NAME line. The first matching
    // line wins, even when its value is empty.
    if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
    std::string value = Trimmed(line.substr(key.size() + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      const char quote = value.front();
      value = value.substr(1, value.size() - 2);
      // Backslash escapes are resolved inside double quotes only, as in a shell: "A\"B" becomes
      // A"B, while single-quoted text stays as written. A lone backslash at the very end is kept.
      if (quote == '"') {
        std::string unescaped;
        for (std::size_t i = 0; i < value.size(); ++i) {
          if (value[i] == '\\' && i + 1 < value.size()) ++i;
          unescaped.push_back(value[i]);
        }
        value = unescaped;
      }
    }
    return value;
  }
  return {};
}

// "card0" -> 0; other names (connectors such as "card0-HDMI-A-1", render
// nodes) answer nothing.
std::optional<unsigned> NumberAfter(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  const std::string digits = name.substr(prefix.size());
  // Six digits at most keep stoul from overflowing, and the digit test keeps it from throwing.
  // "renderD128" with prefix "renderD" gives 128.
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(),
                                        [](unsigned char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return static_cast<unsigned>(std::stoul(digits));
}

std::vector<std::pair<unsigned, fs::path>> NumberedEntries(const fs::path& folder,
                                                           const std::string& prefix) {
  std::vector<std::pair<unsigned, fs::path>> entries;
  std::error_code error;
  // The error_code forms keep a missing or unreadable folder from throwing; the result is then
  // empty, or holds the entries found before the error.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (const auto number = NumberAfter(it->path().filename().string(), prefix)) {
      entries.emplace_back(*number, it->path());
    }
  }
  // Directory order is unspecified. Sorting by number rather than by name puts card2 before card10
  // and keeps the log the same from run to run.
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string DriverName(const fs::path& device, const std::string& uevent) {
  std::string driver = KeyValue(uevent, "DRIVER");
  // Without a DRIVER key, the name comes from the last part of the driver link: a target ending in
  // "drivers/i915" gives "i915". The answer is empty when neither source has it.
  if (driver.empty()) {
    std::error_code error;
    const fs::path target = fs::read_symlink(device / "driver", error);
    if (!error) driver = target.filename().string();
  }
  return driver;
}

// The monotonic clock does not jump when the system time is set, so differences between two
// readings stay meaningful. 12 s and 345678901 ns give 12345.
std::uint64_t MonotonicMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

void LogAll(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) LogLine(line);
}

}  // namespace

// The root is put in front of the fixed paths, so an empty root reads the running system and
// another one a copy of its tree. The second file is tried when the first is missing, empty or
// gives no name.
std::string ReadOsReleaseName(const std::string& root) {
  for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
    const std::string content = ReadSmallFile(root + file);
    if (content.empty()) continue;
    std::string name = KeyValue(content, "PRETTY_NAME");
    if (name.empty()) {
      name = KeyValue(content, "NAME");
      const std::string version = KeyValue(content, "VERSION_ID");
      if (!name.empty() && !version.empty()) name += " " + version;
    }
    if (!name.empty()) return name;
  }
  return {};
}

// Empty parts are left out along with their separators. "Debian GNU/Linux 12", "Linux", "6.1.0"
// and "x86_64" give "SO: Debian GNU/Linux 12 | Linux 6.1.0 x86_64"; with nothing known the answer
// is empty and LinuxVersionLines returns no line.
std::string LinuxVersionLine(const std::string& osName, const std::string& kernelName,
                             const std::string& kernelRelease, const std::string& machine) {
  std::string kernel;
  for (const std::string* part : {&kernelName, &kernelRelease, &machine}) {
    if (part->empty()) continue;
    if (!kernel.empty()) kernel += ' ';
    kernel += *part;
  }
  std::string line = ReplaceControlBytes(osName);
  if (!line.empty() && !kernel.empty()) line += " | ";
  line += ReplaceControlBytes(kernel);
  return line.empty() ? std::string() : "SO: " + line;
}

std::vector<std::string> LinuxVersionLines(const std::string& root) {
  utsname names{};
  const bool haveKernel = ::uname(&names) == 0;
  const std::string line =
      LinuxVersionLine(ReadOsReleaseName(root), haveKernel ? names.sysname : "",
                       haveKernel ? names.release : "", haveKernel ? names.machine : "");
  if (line.empty()) return {};
  return {line};
}

std::vector<std::string> DrmAdapterLines(const std::string& root) {
  // Joined as strings on purpose: the path operator / would discard the root, because the
  // right-hand side is absolute.
  const fs::path drm = root + "/sys/class/drm";
  std::error_code error;
  if (!fs::is_directory(drm, error))
    return {"GPU: /sys/class/drm ausente - adaptadores nao listados"};

  std::vector<std::string> lines;
  for (const auto& [index, card] : NumberedEntries(drm, "card")) {
    const fs::path device = card / "device";
    // Without its device the card cannot be described: no line, as for an
    // adapter whose description cannot be read.
    if (!fs::is_directory(device, error)) continue;
    const std::string uevent = ReadSmallFile(device / "uevent");
    const std::string driver = DriverName(device, uevent);
    const std::string slot = KeyValue(uevent, "PCI_SLOT_NAME");
    // The card's own name, such as "card0", stands in when no driver is known. A PCI slot is added
    // in brackets, as in "amdgpu (0000:03:00.0)".
    std::string description = driver.empty() ? card.filename().string() : driver;
    if (!slot.empty()) description += " (" + slot + ")";
    const auto vendor = ReadNumber(device / "vendor", 16);
    const auto model = ReadNumber(device / "device", 16);
    // Only amdgpu reports its video memory in sysfs.
    const auto vram = ReadNumber(device / "mem_info_vram_total", 10);
    // A card that reports no vendor or device number, as one off the PCI bus may, is still listed,
    // with 0x0000 in that place.
    lines.push_back(AdapterLine(index, ReplaceControlBytes(description),
                                static_cast<unsigned>(vendor.value_or(0) & 0xFFFFFFFFu),
                                static_cast<unsigned>(model.value_or(0) & 0xFFFFFFFFu), vram,
                                SoftwareDrivers().count(driver) != 0));
  }
  // Reached when the folder exists but no card could be described, which the log keeps apart from
  // a missing folder.
  if (lines.empty()) lines.emplace_back("GPU: nenhum adaptador em /sys/class/drm");
  return lines;
}

std::vector<std::string> RenderNodeLines(const std::string& root) {
  const auto nodes = NumberedEntries(root + "/dev/dri", "renderD");
  if (nodes.empty()) {
    return {"Render node: nenhum em /dev/dri -> so renderizacao em software (llvmpipe)"};
  }
  std::string firstFailure;
  for (const auto& [number, node] : nodes) {
    const std::string shown = "/dev/dri/renderD" + std::to_string(number);
    // Opening the node is the test itself: it covers permissions and a missing device alike.
    // O_NOCTTY and O_CLOEXEC keep the attempt from affecting the terminal or child processes.
    const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
      ::close(fd);
      return {"Render node: " + shown + " acessivel -> aceleracao em hardware disponivel"};
    }
    // Only the failure of the lowest-numbered node is kept. It is reported if no later node opens,
    // so one inaccessible node does not hide a usable one.
    if (firstFailure.empty()) {
      firstFailure = "Render node: " + shown + " inacessivel (erro " + std::to_string(errno) +
                     ") -> so renderizacao em software (llvmpipe)";
    }
  }
  return {firstFailure};
}

ProbeSteps DefaultProbeSteps() {
  ProbeSteps steps;
  steps.logSystemVersion = [] {
    // Unguarded by the probe: whatever goes wrong here stays silent.
    try {
      LogAll(LinuxVersionLines(""));
    } catch (...) {
    }
  };
  // Exceptions from these two steps are left to RunGuarded, which turns them into a warning line.
  steps.logGraphicsAdapters = [] { LogAll(DrmAdapterLines("")); };
  steps.logGraphicsSupport = [] { LogAll(RenderNodeLines("")); };
  steps.tickMilliseconds = MonotonicMilliseconds;
  return steps;
}

}  // namespace platform

#endif  // !_WIN32
