#pragma once

#include <QFont>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QAbstractButton;

namespace zunaro {

class PreferencesStore;

// The glyph grid of the emoji panel: 10 columns, each emoji drawn at 23.4.
// A click picks; a right click (or a long press) on an emoji that takes skin
// tones offers them.
class EmojiGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 10;
  static constexpr double kGlyphSize = 23.4;
  static constexpr int kMaxCell = 48;

  explicit EmojiGrid(QFont emojiFont, QWidget* parent = nullptr);

  void setEmojis(QStringList emojis, QVector<QStringList> tones);
  const QStringList& emojis() const { return emojis_; }
  // The cell's rectangle of the n-th emoji.
  QRect cellRect(int index) const;
  int cellSide() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 Q_SIGNALS:
  void picked(const QString& emoji);
  void tonesAsked(int index, const QStringList& tones, const QRect& cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int indexAt(const QPoint& point) const;

  QFont font_;
  QStringList emojis_;
  QVector<QStringList> tones_;
  int hover_{-1};
  int pressed_{-1};
  qint64 pressedAt_{0};
};

// The panel in which the user picks one emoji (a product category's icon,
// say): 400 high with rounded corners, the category bar on top (recent
// emojis first, the last 28 picks kept across restarts), the grid, and a
// bottom bar with the search button (names in Brazilian Portuguese, found
// without diacritics). Emojis the installed fonts cannot draw are left out.
// Every pick goes to onEmojiSelected; the panel never closes itself.
class EmojiWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 400;
  static constexpr double kRadius = 14;
  static constexpr const char* kRecentsKey = "emoji_picker_recents";

  struct Options {
    std::function<void(const QString&)> onEmojiSelected{};
    // Where the recent emojis are kept (the opener hands over the
    // preferences); null: this panel only.
    PreferencesStore* store{};
    // Whether the fonts can draw an emoji; empty: the emoji font's coverage.
    std::function<bool(const QString&)> canDraw{};
  };

  explicit EmojiWidget(Options options, QWidget* parent = nullptr);

  // 0 is the recent emojis, then the catalog's categories.
  int currentCategory() const { return category_; }
  void showCategory(int category);
  // Opens the search field, or closes it and goes back to the category.
  void setSearching(bool searching);
  bool isSearching() const { return searching_; }
  void search(const QString& text);

  EmojiGrid* grid() const { return grid_; }
  QLabel* noRecentsLabel() const { return noRecents_; }
  QLineEdit* searchField() const { return searchField_; }
  QAbstractButton* searchButton() const { return searchButton_; }
  QList<QAbstractButton*> categoryButtons() const { return categoryButtons_; }
  QStringList recents() const { return recents_; }

  // The font the panel draws emojis with.
  static QFont emojiFont();
  // Whether the emoji font has every code point of the sequence (joiners
  // and variation selectors aside).
  static bool fontCanDraw(const QString& emoji);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void pick(const QString& emoji);
  void showEmojis(const QVector<int>& indices);
  void offerTones(int index, const QStringList& tones, const QRect& cell);
  bool drawable(int catalogIndex) const;
  void saveRecents();

  Options options_;
  QStringList recents_;
  int category_{0};
  bool searching_{false};
  QVector<signed char> drawable_;  // per catalog index: -1 unknown, 0 no, 1 yes
  EmojiGrid* grid_{};
  QScrollArea* scroll_{};
  QLabel* noRecents_{};
  QStackedWidget* bottom_{};
  QLineEdit* searchField_{};
  QAbstractButton* searchButton_{};
  QList<QAbstractButton*> categoryButtons_;
};

}  // namespace zunaro
