/*
 * Chooses the Impeller or Skia renderer from small text files that a user can place in known
 * folders. ChooseRenderer walks the candidate paths in order; each is inspected, which means read
 * up to a fixed size, decoded to UTF-8 and normalised, and the first file that holds a known word
 * decides. Missing, unreadable and unrecognised files are logged and passed over, and Skia is the
 * answer when none decides.
 */
#include "platform/renderer_choice.h"

#include "platform/folders.h"
#include "platform/startup_log.h"
#include "platform/text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace platform {
namespace {

// Environment values that a 260-character buffer could not hold give no
// candidate, as on Windows.
constexpr std::size_t kFolderValueMaxChars = 259;

// Pairs bytes into UTF-16 units from offset on; an odd last byte is dropped. The offset must not
// exceed the size, because the unsigned subtraction in reserve would wrap. The bytes 73 00 give
// 0x0073, "s", in little-endian order.
std::u16string Utf16Units(std::string_view bytes, std::size_t offset, bool bigEndian) {
  std::u16string units;
  units.reserve((bytes.size() - offset) / 2);
  for (std::size_t i = offset; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(
        static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  return units;
}

std::string JoinPath(const std::string& folder, const char* name) {
  std::string path = folder;
  // An empty folder gets no separator, so the result is the bare name, a relative path. Callers
  // skip empty folders for that reason.
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += kPathSeparator;
  path += name;
  return path;
}

#ifdef _WIN32

// GetEnvironmentVariableW into a 260-character buffer; empty when unset or
// when the value does not fit.
std::string ProfileFolder(const wchar_t* variable) {
  wchar_t value[kFolderValueMaxChars + 1];
  const DWORD length = ::GetEnvironmentVariableW(variable, value, kFolderValueMaxChars + 1);
  // When the buffer is too small the call answers the size needed, null included, so a value of
  // 260 characters gives 261 and is refused; 259 still fits.
  if (length == 0 || length > kFolderValueMaxChars) return {};
  return WideToUtf8(value);
}

std::vector<std::string> ProfileFolders() {
  return {ProfileFolder(L"LOCALAPPDATA"), ProfileFolder(L"APPDATA"), ProfileFolder(L"PROGRAMDATA")};
}

#else

// Counts bytes of the value, so accented characters use up the limit faster than they would as
// UTF-16 units.
std::string Bounded(std::string value) {
  return value.size() <= kFolderValueMaxChars ? value : std::string();
}

std::vector<std::string> ProfileFolders() {
  return {Bounded(LocalAppDataFolder()), Bounded(AppDataFolder()), Bounded(ProgramDataFolder())};
}

#endif

// Reads at most kRendererFileMaxBytes. Answers 0 on success, else the error.
std::uint32_t ReadBounded(const std::string& path, std::string& bytes) {
#ifdef _WIN32
  const std::wstring wide = Utf8ToWide(path);
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError();
  char buffer[kRendererFileMaxBytes];
  DWORD total = 0;
  std::uint32_t error = 0;
  // A read may deliver less than asked, so it repeats until the end of the file or the cap. A
  // longer file is cut at the cap and still counts as success.
  while (total < kRendererFileMaxBytes) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer + total, static_cast<DWORD>(kRendererFileMaxBytes - total), &got,
                    nullptr)) {
      error = ::GetLastError();
      break;
    }
    if (got == 0) break;
    total += got;
  }
  ::CloseHandle(file);
  // The output is assigned only after a complete read; on an error the caller's string stays as it
  // was.
  if (error != 0) return error;
  bytes.assign(buffer, total);
  return 0;
#else
  // Non-blocking, so a FIFO named renderer.txt cannot hold up the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return static_cast<std::uint32_t>(errno);
  char buffer[kRendererFileMaxBytes];
  std::size_t total = 0;
  std::uint32_t error = 0;
  while (total < kRendererFileMaxBytes) {
    const ssize_t got = ::read(fd, buffer + total, kRendererFileMaxBytes - total);
    if (got < 0) {
      // A signal interrupted the read before any data came; that is no failure, so the same read
      // is tried again.
      if (errno == EINTR) continue;
      error = static_cast<std::uint32_t>(errno);
      break;
    }
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (error != 0) return error;
  bytes.assign(buffer, total);
  return 0;
#endif
}

}  // namespace

// Byte order marks are tested before the guess for unmarked text, and the size checks come before
// the bytes they guard. Unmarked UTF-16LE is recognised by a nonzero first byte followed by zero,
// as in 73 00 for "s". Unmarked big-endian text (00 73) falls through as plain bytes, yet "skia"
// is still found because NormaliseRendererText drops the zeros.
DecodedRendererText DecodeRendererText(std::string_view bytes) {
  const std::size_t n = bytes.size();
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (n >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
    return {std::string(bytes.substr(3)), kEncodingUtf8Bom};
  }
  if (n < 2) return {std::string(bytes), kEncodingUtf8Ansi};
  if (byte(0) == 0xFF && byte(1) == 0xFE) {
    return {Utf16ToUtf8(Utf16Units(bytes, 2, false)), kEncodingUtf16LeBom};
  }
  if (byte(0) == 0xFE && byte(1) == 0xFF) {
    return {Utf16ToUtf8(Utf16Units(bytes, 2, true)), kEncodingUtf16BeBom};
  }
  if (byte(0) != 0 && byte(1) == 0) {
    return {Utf16ToUtf8(Utf16Units(bytes, 0, false)), kEncodingUtf16LeNoBom};
  }
  return {std::string(bytes), kEncodingUtf8Ansi};
}

// Removes blanks everywhere, not just at the ends, and lowers ASCII letters only: " Skia\r\n"
// becomes "skia". Bytes of multi-byte UTF-8 characters pass unchanged.
std::string NormaliseRendererText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\r' || c == '\0' || c == '\t' || c == '\n' || c == ' ') continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

// The order is the priority: the program's own folder wins over the profile folders. Empty folders
// are left out, since joining to them would give a path relative to the current directory.
std::vector<std::string> RendererFileCandidates(const std::string& executableFolder) {
  std::vector<std::string> candidates;
  if (!executableFolder.empty()) {
    candidates.push_back(JoinPath(executableFolder, "renderer.txt"));
    candidates.push_back(JoinPath(executableFolder, "renderer.txt.txt"));
  }
  for (const std::string& folder : ProfileFolders()) {
    if (folder.empty()) continue;
    candidates.push_back(JoinPath(JoinPath(folder, "Zunaro"), "renderer.txt"));
  }
  return candidates;
}

// The flags tell how far the inspection got: neither set when the file was not found,
// attributesFound alone when reading failed, both when the text is usable. Despite its name,
// windowsError holds errno outside Windows.
RendererFileReport InspectRendererFile(const std::string& path) {
  RendererFileReport report;
#ifdef _WIN32
  if (::GetFileAttributesW(Utf8ToWide(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
    report.windowsError = ::GetLastError();
    return report;
  }
#else
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    report.windowsError = static_cast<std::uint32_t>(errno);
    return report;
  }
#endif
  report.attributesFound = true;
  std::string bytes;
  report.windowsError = ReadBounded(path, bytes);
  if (report.windowsError != 0) return report;
  report.openedForReading = true;
  DecodedRendererText decoded = DecodeRendererText(bytes);
  report.normalisedText = NormaliseRendererText(decoded.text);
  report.encodingName = std::move(decoded.encodingName);
  return report;
}

std::string LoggableRendererText(std::string_view normalised) {
  std::size_t cut = normalised.size();
  if (cut > kRendererLogTextMaxBytes) {
    // normalised[cut] is the first byte left out, and is in range because cut is below the size
    // here. If "é" (C3 A9) straddles the limit, that byte is A9, so cut moves back one and C3 is
    // left out too. Three steps are enough, as a UTF-8 character has at most three continuation
    // bytes.
    cut = kRendererLogTextMaxBytes;
    // Step back over continuation bytes so a character is never split.
    for (int back = 0;
         back < 3 && cut > 0 && (static_cast<unsigned char>(normalised[cut]) & 0xC0) == 0x80;
         ++back) {
      --cut;
    }
  }
  return ReplaceControlBytes(normalised.substr(0, cut));
}

RendererChoice ChooseRenderer(const std::string& executableFolder) {
  for (const std::string& candidate : RendererFileCandidates(executableFolder)) {
    const RendererFileReport report = InspectRendererFile(candidate);
    const std::string shownPath = ReplaceControlBytes(candidate);
    if (!report.attributesFound) {
      LogLine("renderer.txt ausente em: " + shownPath);
      continue;
    }
    if (!report.openedForReading) {
      LogLine("renderer.txt existe mas NAO pode ser lido (erro " +
              std::to_string(report.windowsError) + "): " + shownPath);
      continue;
    }
    LogLine("renderer.txt lido em: " + shownPath + " | encoding: " + report.encodingName +
            " | conteudo normalizado: \"" + LoggableRendererText(report.normalisedText) + "\"");
    // Searches for the word anywhere in the text, so "renderer=skia" works too. A file that names
    // both gives Impeller, because it is tested first.
    if (report.normalisedText.find("impeller") != std::string::npos) {
      LogLine("decisao: IMPELLER (pedido pelo arquivo)");
      return RendererChoice::Impeller;
    }
    if (report.normalisedText.find("skia") != std::string::npos) {
      LogLine("decisao: SKIA (pedido pelo arquivo)");
      return RendererChoice::Skia;
    }
    LogLine(
        "conteudo nao reconhecido (esperado \"impeller\" ou \"skia\") - ignorando este arquivo");
  }
  LogLine("decisao: SKIA (padrao - nenhum renderer.txt valido encontrado)");
  return RendererChoice::Skia;
}

}  // namespace platform
