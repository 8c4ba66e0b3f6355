#pragma once

// Wide text and the UTF-8 that platform::WideToUtf8 gives for it, for the
// Linux tests and the Windows tests alike (plain C++: the Windows test build
// has neither Qt nor gtest). The surrogate rows hold on both widths of
// wchar_t: a lone or misordered surrogate is not valid UTF-16 on Windows, and
// not a valid code point where wchar_t is 32 bits.
#include <string>
#include <vector>

namespace testing_support {

struct WideTextCase {
  const char* name;
  const wchar_t* in;
  std::string out;
};

inline const std::vector<WideTextCase>& WideToUtf8Cases() {
  static const wchar_t loneHigh[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
  static const wchar_t loneLowAtEnd[] = {L'a', static_cast<wchar_t>(0xDC00), 0};
  static const wchar_t reversedPair[] = {static_cast<wchar_t>(0xDE00), static_cast<wchar_t>(0xD83D),
                                         0};
  static const wchar_t embeddedNul[] = {L'a', L'b', 0, L'c', 0};
  static const std::vector<WideTextCase> cases = {
      {"null", nullptr, ""},
      {"empty", L"", ""},
      {"ascii", L"abc", "abc"},
      {"accents", L"S\u00e3o Jo\u00e3o", "S\xc3\xa3o Jo\xc3\xa3o"},
      {"outside the BMP", L"\U0001F600", "\xf0\x9f\x98\x80"},
      {"unpaired high surrogate", loneHigh, ""},
      {"unpaired low surrogate at the end", loneLowAtEnd, ""},
      {"pair in the wrong order", reversedPair, ""},
      {"stops at an embedded NUL", embeddedNul, "ab"},
  };
  return cases;
}

}  // namespace testing_support
