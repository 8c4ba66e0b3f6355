/*
 * Converts text between wide characters, UTF-16 and UTF-8, and checks or cleans byte strings. The
 * converters answer malformed input with an empty string rather than a partial or repaired one, so
 * a caller cannot tell it from empty text by the result alone. On Windows the wide conversions use
 * the system calls; elsewhere WideToUtf8 is written out by hand and shares AppendUtf8 with
 * Utf16ToUtf8.
 */
#include "platform/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

#ifdef _WIN32

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  const int size =
      ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};  // 1: empty text; 0: not valid UTF-16
  // The length -1 makes the call count the terminator too, so the string is one shorter than
  // `size`: "é" gives size 3 and two bytes of text. The second call writes its zero over the
  // string's own terminator.
  std::string out(static_cast<size_t>(size - 1), '\0');
  const int written = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, out.data(),
                                            size, nullptr, nullptr);
  if (written == 0) return {};
  return out;
}

std::wstring Utf8ToWide(std::string_view text) {
  if (text.empty()) return {};
  // The length is passed explicitly, so no terminator is counted and `size` is exactly the number
  // of UTF-16 units.
  const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring out(static_cast<size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        out.data(), size);
  return out;
}

#endif

namespace {

// Writes one code point in one to four bytes; U+20AC becomes E2 82 AC. It does not check its
// input: callers must keep out surrogates and values above 0x10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

#ifndef _WIN32

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  std::string out;
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    // One wchar_t is taken as one whole code point here, so a surrogate is an error and not half
    // of a pair.
    const auto cp = static_cast<char32_t>(*p);
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return {};
    AppendUtf8(out, cp);
  }
  return out;
}

#endif

// Reads the lead byte for the length, gathers the code point from the continuation bytes, then
// checks its range. Lead bytes C0 and C1 are refused because they could only start overlong forms,
// and those above F4 because they exceed Unicode.
bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last byte needed is at i + extra, so a cut-off sequence is caught before it is read: E2
    // 82 alone gives 0 + 2 >= 2.
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses what the lead byte cannot show: overlong forms (E0 80 80), values past the end (F4
    // 90 80 80 is 0x110000) and surrogates (ED A0 80 is 0xD800).
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // A zero unit ends the text, so fixed-size, zero-padded fields can be passed whole; what
    // follows it is not checked.
    if (unit == 0) break;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= units.size()) return {};
      const char16_t low = units[i + 1];
      if (low < 0xDC00 || low > 0xDFFF) return {};
      // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The low half is then skipped.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return {};
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string ReplaceControlBytes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    // Tabs and line breaks are replaced too, so the result stays on one line. Bytes from 0x80 up
    // are kept, which leaves multi-byte UTF-8 whole, and the length does not change.
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return out;
}

}  // namespace platform
