#pragma once

#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
// Strict UTF-8 to wide text for the Win32 wide APIs: empty and text that is
// not valid UTF-8 both give an empty string.
std::wstring Utf8ToWide(std::string_view text);
#endif

// Strict wide-to-UTF-8 conversion. Null, empty and text that is not valid
// (an unpaired surrogate on Windows, a surrogate or out-of-range code point
// where wchar_t is 32 bits) all give an empty string. Text after an embedded
// NUL is never converted.
std::string WideToUtf8(const wchar_t* text);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// UTF-16 code units to UTF-8 by the rules of WideToUtf8 on Windows, on every
// platform: stops at the first NUL unit; an unpaired surrogate anywhere makes
// the whole answer empty.
std::string Utf16ToUtf8(std::u16string_view units);

// For a log or console line built from outside text: every byte below 0x20 and
// 0x7F becomes "?", so a file or folder name cannot forge or break lines.
std::string ReplaceControlBytes(std::string_view text);

}  // namespace platform
