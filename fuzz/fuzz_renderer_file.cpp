// The renderer choice file: decoding, normalising and the log line's text,
// and the bounded read of the file itself.
#include <platform/renderer_choice.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "fuzz_support.h"

namespace {

// Creates an empty file and returns its name. mkstemp writes the unique name over the X's, so the
// path has to be a writable array, and the descriptor is closed because the callers reopen the
// file by name.
std::string scratchFile() {
  char path[] = "/tmp/zunaro-fuzz-renderer-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd >= 0) ::close(fd);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  const std::string_view bytes = fuzz_support::bytes(data, size);
  const DecodedRendererText decoded = DecodeRendererText(bytes);
  const std::string normalised = NormaliseRendererText(decoded.text);
  const std::string shown = LoggableRendererText(normalised);
  fuzz_support::require(shown.size() <= kRendererLogTextMaxBytes, "the log text is cut");
  for (const char c : shown) {
    // Where plain char is signed, a byte such as 0xC3 is negative and would fail the 0x20 check;
    // as unsigned it is 195 and passes.
    const auto byte = static_cast<unsigned char>(c);
    fuzz_support::require(byte >= 0x20 && byte != 0x7F, "no control byte reaches the log");
  }

  // One file serves the whole process; "wb" empties it first, so no tail of a longer earlier input
  // remains.
  static const std::string path = scratchFile();
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  const RendererFileReport report = InspectRendererFile(path);
  fuzz_support::require(report.openedForReading, "the scratch file reads");
  // Only the first 4 KiB count.
  const std::string_view head = bytes.substr(0, kRendererFileMaxBytes);
  fuzz_support::require(
      report.normalisedText == NormaliseRendererText(DecodeRendererText(head).text),
      "the file is read up to its bound");
  return 0;
}
