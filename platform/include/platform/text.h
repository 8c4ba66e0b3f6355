#pragma once

#include <string>
#include <string_view>

namespace platform {

// Strict wide-to-UTF-8 conversion. Null, empty and text that is not valid
// (an unpaired surrogate on Windows, a surrogate or out-of-range code point
// where wchar_t is 32 bits) all give an empty string. Text after an embedded
// NUL is never converted.
std::string WideToUtf8(const wchar_t* text);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view bytes);

}  // namespace platform
