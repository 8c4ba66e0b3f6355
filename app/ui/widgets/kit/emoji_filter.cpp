/*
 * Drops the code points that fall in a fixed set of ranges and rebuilds the rest of the text, in
 * order, as UTF-16.
 */
#include "widgets/kit/emoji_filter.h"

namespace zunaro {

bool EmojiFilter::isEmoji(char32_t c) {
  return (c >= 0x1F600 && c <= 0x1F64F) || (c >= 0x1F300 && c <= 0x1F5FF) ||
         (c >= 0x1F680 && c <= 0x1F6FF) || (c >= 0x1F1E0 && c <= 0x1F1FF) ||
         (c >= 0x2600 && c <= 0x26FF) || (c >= 0x2700 && c <= 0x27BF) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F900 && c <= 0x1F9FF) || c == 0x200D ||
         c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

QString EmojiFilter::filter(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    if (isEmoji(c)) continue;
    // A code point above 0xFFFF takes two UTF-16 units, high one first; the single-unit cast below
    // would cut it short.
    if (QChar::requiresSurrogates(c)) {
      out.append(QChar(QChar::highSurrogate(c)));
      out.append(QChar(QChar::lowSurrogate(c)));
    } else {
      out.append(QChar(static_cast<char16_t>(c)));
    }
  }
  return out;
}

}  // namespace zunaro
