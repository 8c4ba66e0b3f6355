#pragma once

#include <cstdint>
#include <string_view>

namespace zunaro {

// Counts the values JSON text holds without building any of them, a piece
// at a time as the text arrives: every object, array, string, number,
// literal and member value, one each. For well-formed text the count is the
// number of values a parse builds; a reply is refused on it before its tree
// is made (a page of a million empty objects is small text, but a huge tree).
// Text that is no JSON gets some count and fails its parse later.
class JsonValueCounter {
 public:
  void feed(std::string_view piece);
  std::uint64_t values() const { return values_; }

 private:
  std::uint64_t values_{0};
  bool inString_{false};
  bool escaped_{false};
  // Before the first value of the text, or right after an opening bracket:
  // the next token that is no closing bracket starts a value.
  bool awaitingFirst_{true};
};

// The values of the whole text (JsonValueCounter over one piece).
std::uint64_t countJsonValues(std::string_view text);

}  // namespace zunaro
