/*
 * Counts JSON values in one pass by watching quotes, brackets and commas. The first token after an
 * opening bracket adds one and each comma adds one more, so [1,{"a":2}] gives 4: the array, 1, the
 * object and 2. The scan state lives in members, so a piece may end anywhere, even between a
 * backslash and the character it escapes.
 */
#include "utils/json_value_count.h"

#include <cstring>

namespace zunaro {

void JsonValueCounter::feed(std::string_view piece) {
  const char* at = piece.data();
  const char* const end = at + piece.size();
  while (at < end) {
    if (inString_) {
      if (escaped_) {
        escaped_ = false;
        ++at;
        continue;
      }
      // Long texts are passed over by the library's own search.
      const void* quote = std::memchr(at, '"', static_cast<std::size_t>(end - at));
      const char* stop = quote ? static_cast<const char*>(quote) : end;
      // Only a backslash before the nearest quote matters: that quote may be escaped, so the
      // search starts again past the escape.
      const void* backslash = std::memchr(at, '\\', static_cast<std::size_t>(stop - at));
      if (backslash) {
        at = static_cast<const char*>(backslash) + 1;
        escaped_ = true;
        continue;
      }
      if (!quote) return;
      inString_ = false;
      at = stop + 1;
      continue;
    }
    const char c = *at++;
    switch (c) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
        continue;
      case ']':
      case '}':
        awaitingFirst_ = false;  // an empty container holds nothing
        continue;
      case ',':
        ++values_;  // the next element, or the next member's value
        continue;
      case ':':
        continue;
      default:
        break;
    }
    if (awaitingFirst_) {
      ++values_;
      awaitingFirst_ = false;
    }
    if (c == '"') {
      inString_ = true;
    } else if (c == '[' || c == '{') {
      awaitingFirst_ = true;
    }
  }
}

std::uint64_t countJsonValues(std::string_view text) {
  JsonValueCounter counter;
  counter.feed(text);
  return counter.values();
}

}  // namespace zunaro
