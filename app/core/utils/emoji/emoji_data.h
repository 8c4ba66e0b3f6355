#pragma once

namespace zunaro::emoji_data {

// One emoji of the panel's table, in UTF-8: the fully-qualified sequence, its
// Brazilian Portuguese name (the English one where CLDR has none), its
// keywords joined by " | ", its category and, for emojis that take a skin
// tone, the five toned forms separated by spaces.
struct EmojiRecord {
  const char* emoji;
  const char* name;
  const char* keywords;
  int category;
  const char* tones;
};

extern const EmojiRecord kEmojiRecords[];
extern const int kEmojiRecordCount;

}  // namespace zunaro::emoji_data
