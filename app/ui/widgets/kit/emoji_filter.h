#pragma once

#include <QString>

namespace zunaro {

// Removes emoji from entered text, whole code points at a time.
class EmojiFilter {
 public:
  static bool isEmoji(char32_t codePoint);
  static QString filter(const QString& text);
};

}  // namespace zunaro
