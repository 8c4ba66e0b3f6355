/*
 * Builds the emoji list once from the static records and answers lookups by position in it. The
 * emojis and their search texts are parallel lists, and the categories hold positions into them,
 * so they have to grow together and in the same order. Record texts and queries pass through the
 * same searchKey, which is what lets them match. EmojiRecents stands apart and keeps a bounded
 * list, newest first.
 */
#include "utils/emoji/emoji_catalog.h"

#include "utils/emoji/emoji_data.h"
#include "utils/string_extensions.h"

namespace zunaro {

const EmojiCatalog& EmojiCatalog::shared() {
  static const EmojiCatalog catalog;
  return catalog;
}

EmojiCatalog::EmojiCatalog() : categories_(kCategoryCount) {
  emojis_.reserve(emoji_data::kEmojiRecordCount);
  searchTexts_.reserve(emoji_data::kEmojiRecordCount);
  for (int i = 0; i < emoji_data::kEmojiRecordCount; ++i) {
    const emoji_data::EmojiRecord& record = emoji_data::kEmojiRecords[i];
    Emoji emoji;
    emoji.emoji = QString::fromUtf8(record.emoji);
    emoji.name = QString::fromUtf8(record.name);
    const QString tones = QString::fromUtf8(record.tones);
    if (!tones.isEmpty()) emoji.tones = tones.split(u' ', Qt::SkipEmptyParts);
    emoji.category = qBound(0, record.category, kCategoryCount - 1);
    // The size before the append below is this emoji's own position.
    categories_[emoji.category].append(emojis_.size());
    searchTexts_.append(
        searchKey(emoji.name + QStringLiteral(" | ") + QString::fromUtf8(record.keywords)));
    emojis_.append(std::move(emoji));
  }
}

const QVector<int>& EmojiCatalog::category(int category) const {
  static const QVector<int> none;
  if (category < 0 || category >= categories_.size()) return none;
  return categories_[category];
}

QString EmojiCatalog::searchKey(const QString& text) {
  return StringExtensions::removeDiacritics(text).toCaseFolded();
}

// Every word must occur somewhere in the name or keywords, in any order and also inside a longer
// word. A blank query finds nothing.
QVector<int> EmojiCatalog::search(const QString& query) const {
  const QStringList words = searchKey(query).split(u' ', Qt::SkipEmptyParts);
  QVector<int> found;
  if (words.isEmpty()) return found;
  for (int i = 0; i < searchTexts_.size(); ++i) {
    const QString& text = searchTexts_[i];
    bool all = true;
    for (const QString& word : words) {
      if (!text.contains(word)) {
        all = false;
        break;
      }
    }
    if (all) found.append(i);
  }
  return found;
}

int EmojiCatalog::indexOf(const QString& emoji) const {
  for (int i = 0; i < emojis_.size(); ++i) {
    // A tone variant leads to the position of its base emoji.
    if (emojis_[i].emoji == emoji || emojis_[i].tones.contains(emoji)) return i;
  }
  return -1;
}

EmojiRecents::EmojiRecents(QStringList list) : list_(std::move(list)) {
  list_.removeAll(QString());
  while (list_.size() > kMax) list_.removeLast();
}

void EmojiRecents::add(const QString& emoji) {
  if (emoji.isEmpty()) return;
  // Taking the emoji out first moves a repeated one to the front instead of listing it twice.
  list_.removeAll(emoji);
  list_.prepend(emoji);
  while (list_.size() > kMax) list_.removeLast();
}

}  // namespace zunaro
