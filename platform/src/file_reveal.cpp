/*
 * Builds a command that shows a file in the desktop's file manager, and a file URI for a path.
 * Both results come from the path text alone: nothing is launched here and the file need not
 * exist.
 */
#include "platform/file_reveal.h"

#include <filesystem>

namespace platform {

RevealCommand FileRevealCommand(const std::string& filePath) {
#ifdef _WIN32
  return {"explorer", {"/select," + filePath}};
#else
  const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  RevealCommand command{"xdg-open", {}};
  // A bare name such as "notes.txt" has an empty parent path, so the current folder is passed
  // instead of an empty argument.
  command.arguments.push_back(folder.empty() ? std::filesystem::path(".").string()
                                             : folder.string());
  return command;
#endif
}

std::string FileUri(const std::string& filePath) {
  static const char* kHex = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char c : filePath) {
    // Works byte by byte on the UTF-8 text, so "é" (C3 A9) becomes "%C3%A9".
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri;
}

}  // namespace platform
