#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The renderer asked for by "renderer.txt". The toolkit fixes its renderer by
// itself, so the decision only reaches the start-up log.
enum class RendererChoice { Impeller, Skia };

// Only the start of the file is read: the keyword is a word or two, and a
// huge or binary file must not slow the start or flood the log.
inline constexpr std::size_t kRendererFileMaxBytes = 4096;
// The quoted content in the log line is cut here.
inline constexpr std::size_t kRendererLogTextMaxBytes = 200;

inline constexpr const char* kEncodingUtf8Bom = "UTF-8 (BOM)";
inline constexpr const char* kEncodingUtf16LeBom = "UTF-16 LE (BOM)";
inline constexpr const char* kEncodingUtf16BeBom = "UTF-16 BE (BOM)";
inline constexpr const char* kEncodingUtf16LeNoBom = "UTF-16 LE (sem BOM)";
inline constexpr const char* kEncodingUtf8Ansi = "UTF-8/ANSI";

struct DecodedRendererText {
  std::string text;          // UTF-8, or the bytes unchanged for "UTF-8/ANSI"
  std::string encodingName;  // one of the kEncoding* names
};

struct RendererFileReport {
  bool attributesFound{false};
  bool openedForReading{false};
  std::string normalisedText;
  std::string encodingName;
  // The system's error code of the failed look-up or read (GetLastError on
  // Windows, errno elsewhere); 0 otherwise.
  std::uint32_t windowsError{0};
};

DecodedRendererText DecodeRendererText(std::string_view bytes);

// Drops CR, NUL, TAB, LF and space, lower-cases A-Z, keeps every other byte.
std::string NormaliseRendererText(std::string_view text);

// Where the file is looked for, in order: beside the executable (also with
// the ".txt" an editor may have added), then the Zunaro folder of the local
// application data, the roaming application data and the machine-wide data.
std::vector<std::string> RendererFileCandidates(const std::string& executableFolder);

// Looks at one candidate, reading at most kRendererFileMaxBytes.
RendererFileReport InspectRendererFile(const std::string& path);

// The content as it may appear between the quotes of a log line: control
// bytes shown as "?", cut at kRendererLogTextMaxBytes without splitting a
// UTF-8 character.
std::string LoggableRendererText(std::string_view normalised);

// Goes through the candidates, logs what each one holds and the decision.
RendererChoice ChooseRenderer(const std::string& executableFolder);

}  // namespace platform
