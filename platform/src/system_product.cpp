/*
 * Finds the name and version of the operating system. On Windows both come from the registry;
 * elsewhere the text of an os-release file is read and handed to ParseOsRelease, which is compiled
 * on every platform. An empty optional means that the product could not be determined.
 */
#include "platform/system_product.h"

#include <fstream>
#include <map>
#include <sstream>

#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#endif

namespace platform {

// Collects the KEY=value lines into a map and then picks out the name and version. Comments and
// lines without "=" are skipped, and a repeated key keeps its last value.
std::optional<SystemProduct> ParseOsRelease(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    // Values may be quoted with " or ', with backslash escapes inside.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      std::string unquoted;
      for (size_t i = 1; i + 1 < value.size(); ++i) {
        // Drops the backslash and keeps the character after it, so "a\"b" yields a"b. The bound
        // stops a backslash just before the closing quote from pulling that quote in; it is kept
        // as text.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        unquoted += value[i];
      }
      value = unquoted;
    }
    fields[line.substr(0, equals)] = value;
  }
  SystemProduct product;
  product.name = fields["NAME"];
  // VERSION_ID is used only when VERSION is absent, not when it is empty. With neither, the
  // version stays empty and the product is still returned; only a missing name fails.
  product.displayVersion = fields.count("VERSION") ? fields["VERSION"] : fields["VERSION_ID"];
  if (product.name.empty()) return std::nullopt;
  return product;
}

#ifdef _WIN32
namespace {
std::optional<std::string> ReadCurrentVersionValue(const wchar_t* name) {
  wchar_t buffer[256];
  // In bytes, as the registry call expects: 256 characters. A longer value makes the call fail and
  // counts as absent. RegGetValueW terminates the text, which WideToUtf8 relies on.
  DWORD size = sizeof(buffer);
  const LSTATUS status =
      RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", name,
                   RRF_RT_REG_SZ, nullptr, buffer, &size);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return WideToUtf8(buffer);
}
}  // namespace

std::optional<SystemProduct> ReadSystemProduct() {
  auto name = ReadCurrentVersionValue(L"ProductName");
  auto version = ReadCurrentVersionValue(L"DisplayVersion");
  if (!name || !version) return std::nullopt;
  return SystemProduct{*name, *version};
}
#else
std::optional<SystemProduct> ReadSystemProduct() {
  // The first file that opens decides: if it has no NAME, the second is not tried.
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path);
    if (!file) continue;
    std::stringstream text;
    text << file.rdbuf();
    return ParseOsRelease(text.str());
  }
  return std::nullopt;
}
#endif

}  // namespace platform
