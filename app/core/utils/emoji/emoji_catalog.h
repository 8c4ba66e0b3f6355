#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace zunaro {

// The emojis of the picker panel, from the table generated from the Unicode
// emoji list and the Portuguese CLDR names, with their search by name.
class EmojiCatalog {
 public:
  // Categories in the order of the panel's bar (after the recent ones).
  enum Category {
    smileysAndPeople,
    animalsAndNature,
    foodAndDrink,
    activities,
    travelAndPlaces,
    objects,
    symbols,
    flags,
  };
  static constexpr int kCategoryCount = 8;

  struct Emoji {
    QString emoji;
    QString name;       // Brazilian Portuguese
    QStringList tones;  // the five skin-toned forms; empty when it takes none
    int category{};
  };

  // The process's table, built once from the generated data (it never
  // changes while the program runs).
  static const EmojiCatalog& shared();

  const QVector<Emoji>& emojis() const { return emojis_; }
  // Indices of a category's emojis, in the Unicode order.
  const QVector<int>& category(int category) const;
  // Indices of the emojis whose name or keywords contain every word of the
  // query, compared without case and diacritics ("coracao" finds "coração").
  QVector<int> search(const QString& query) const;
  // The entry of an emoji or of one of its toned forms; -1 when unknown.
  int indexOf(const QString& emoji) const;

  // Lower case without diacritics: how names and queries are compared.
  static QString searchKey(const QString& text);

 private:
  EmojiCatalog();

  QVector<Emoji> emojis_;
  QVector<QString> searchTexts_;
  QVector<QVector<int>> categories_;
};

// The last emojis picked, newest first, at most 28, as the picker keeps them.
class EmojiRecents {
 public:
  static constexpr int kMax = 28;

  EmojiRecents() = default;
  explicit EmojiRecents(QStringList list);

  // Puts the emoji first (moving it when it was already there).
  void add(const QString& emoji);
  const QStringList& list() const { return list_; }

 private:
  QStringList list_;
};

}  // namespace zunaro
