#pragma once

#include <string>
#include <vector>

namespace platform {

// The program and its argument list that show a file in the system's file
// manager, never a shell string: on Windows "explorer" with the single
// argument "/select," immediately followed by the full path; elsewhere
// "xdg-open" on the file's folder (the fallback when the file manager does
// not answer the D-Bus request to select it). Paths are UTF-8.
struct RevealCommand {
  std::string program;
  std::vector<std::string> arguments;
};

RevealCommand FileRevealCommand(const std::string& filePath);

// The file:// address of an absolute path for the file manager's D-Bus
// request (each byte outside the unreserved set and "/" percent-encoded).
std::string FileUri(const std::string& filePath);

}  // namespace platform
