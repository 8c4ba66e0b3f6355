#pragma once

#include <optional>
#include <string>

namespace platform {

// The operating system's product name and display version, as the system
// reports them: on Windows "ProductName" and "DisplayVersion" under
// HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion ("Windows 10 Pro",
// "22H2"); on Linux NAME and VERSION (else VERSION_ID) of /etc/os-release
// ("Debian GNU/Linux", "12 (bookworm)"). Nothing when they cannot be read.
struct SystemProduct {
  std::string name;
  std::string displayVersion;
};

std::optional<SystemProduct> ReadSystemProduct();

// The Linux reading of an os-release text; exposed for tests.
std::optional<SystemProduct> ParseOsRelease(const std::string& text);

}  // namespace platform
