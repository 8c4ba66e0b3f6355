/*
 * Draws an emoji picker: a row of category tabs, a scrolling grid, and a bottom bar that turns
 * into a search field. Tabs and search text both end in the grid's setEmojis, which takes the
 * emojis and their skin tones as two parallel lists. The grid turns mouse events into picked or
 * tonesAsked signals; the widget answers the second with a menu whose entries lead back to the
 * same pick step. That step updates the recent list, stores it and then calls the owner's
 * callback. The current tab and the searching flag decide together what the grid shows when a
 * search is emptied or closed.
 */
#include "widgets/emoji/emoji_widget.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/emoji/emoji_catalog.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <tuple>

namespace zunaro {
namespace {

constexpr QRgb kEmojiPanelColour = 0xFFF2F2F2;
constexpr QRgb kEmojiBarColour = 0xFFEBEBEB;
constexpr QRgb kEmojiHoverColour = 0x22000000;
// Measured at release, not by a timer: a press held 499 ms picks the emoji, one held 500 ms offers
// its tones.
constexpr int kEmojiLongPressMs = 500;
constexpr int kEmojiCategoryBarHeight = 44;
constexpr int kEmojiBottomBarHeight = 44;

// The first emoji of each category stands for it in the bar.
const char* const kEmojiCategoryGlyphs[] = {
    "\xF0\x9F\x98\x80",              // grinning face
    "\xF0\x9F\x90\xBB",              // bear
    "\xF0\x9F\x8D\x94",              // hamburger
    "\xE2\x9A\xBD",                  // soccer ball
    "\xF0\x9F\x9A\x97",              // automobile
    "\xF0\x9F\x92\xA1",              // light bulb
    "\xE2\x9D\xA4\xEF\xB8\x8F",      // red heart
    "\xF0\x9F\x8F\xB3\xEF\xB8\x8F",  // white flag
};

// Walks the names in order of preference and keeps the first installed family. The lambda runs
// once per process, so a font installed later goes unnoticed; an empty result means none was
// found, which the callers test for.
QString emojiFontFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* name : {"Noto Color Emoji", "Segoe UI Emoji", "Apple Color Emoji", "Twemoji",
                             "EmojiOne Color", "Noto Emoji"}) {
      const QString candidate = QString::fromLatin1(name);
      if (installed.contains(candidate)) return candidate;
    }
    return QString();
  }();
  return family;
}

}  // namespace

// ---- EmojiGrid ----

EmojiGrid::EmojiGrid(QFont emojiFont, QWidget* parent)
    : QWidget(parent), font_(std::move(emojiFont)) {
  setObjectName(QStringLiteral("emojiGrid"));
  // Without tracking, move events arrive only while a button is held, and the hover tile would not
  // follow a free pointer.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The scroll area asks for heightForWidth because of this flag; that is how the grid gets its
  // full height and the scroll bar its range.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void EmojiGrid::setEmojis(QStringList emojis, QVector<QStringList> tones) {
  emojis_ = std::move(emojis);
  tones_ = std::move(tones);
  // The mouse handlers read tones_ with an emoji index unchecked, so both lists must have the same
  // length; missing entries become empty lists, meaning no tones.
  tones_.resize(emojis_.size());
  // Both are indices into the old list and could point past the end of a shorter new one.
  hover_ = pressed_ = -1;
  updateGeometry();
  update();
}

// The lower bound of 1 matters for a very narrow widget: indexAt and paintEvent divide by this
// value, and it must not be zero.
int EmojiGrid::cellSide() const {
  return std::max(1, std::min(kMaxCell, width() / kColumns));
}

// Repeats the cellSide formula for a proposed width, so the two must change together. Rows are
// rounded up: one emoji beyond a full row adds a whole row, and an empty list gives height 0.
int EmojiGrid::heightForWidth(int width) const {
  const int side = std::max(1, std::min(kMaxCell, width / kColumns));
  const int rows = (int(emojis_.size()) + kColumns - 1) / kColumns;
  return rows * side;
}

QSize EmojiGrid::sizeHint() const {
  return {kColumns * 38, heightForWidth(kColumns * 38)};
}

QRect EmojiGrid::cellRect(int index) const {
  const int side = cellSide();
  // Once cells reach kMaxCell, the width left over is halved to centre the columns; indexAt
  // computes the same margin to undo it.
  const int left = (width() - side * kColumns) / 2;
  return QRect(left + (index % kColumns) * side, (index / kColumns) * side, side, side);
}

int EmojiGrid::indexAt(const QPoint& point) const {
  const int side = cellSide();
  const int left = (width() - side * kColumns) / 2;
  // Must come before the divisions, which round towards zero: with a side of 38, a point 5 pixels
  // left of the grid would give -5 / 38 = 0 and hit the first column.
  if (point.x() < left || point.y() < 0) return -1;
  const int column = (point.x() - left) / side;
  if (column >= kColumns) return -1;
  const int index = (point.y() / side) * kColumns + column;
  // The last row may be partly filled, so a point inside a valid column can still lie past the
  // last emoji.
  return index < emojis_.size() ? index : -1;
}

void EmojiGrid::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font_);
  const int side = cellSide();
  // Only the rows in view are drawn.
  const int firstRow = std::max(0, event->rect().top() / side);
  // bottom() is the last row of pixels inside the rectangle, so with a side of 38 an area covering
  // 0 to 37 stays within row 0.
  const int lastRow = event->rect().bottom() / side;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int index = row * kColumns + column;
      // Indices grow along the loops, so the first one past the end finishes the painting.
      if (index >= emojis_.size()) return;
      const QRect cell = cellRect(index);
      if (index == hover_) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kEmojiHoverColour));
        p.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 6, 6);
      }
      p.setPen(Qt::black);
      p.drawText(cell, Qt::AlignCenter, emojis_[index]);
    }
  }
}

// The press records the cell and the time for the release to compare. A right press asks for the
// tones at once and then forgets the cell, so its release does nothing more.
void EmojiGrid::mousePressEvent(QMouseEvent* event) {
  pressed_ = indexAt(event->position().toPoint());
  pressedAt_ = QDateTime::currentMSecsSinceEpoch();
  if (event->button() == Qt::RightButton && pressed_ >= 0) {
    if (!tones_[pressed_].isEmpty())
      Q_EMIT tonesAsked(pressed_, tones_[pressed_], cellRect(pressed_));
    pressed_ = -1;
  }
}

// A pick needs press and release on the same cell, so dragging off an emoji cancels it. pressed_
// is cleared before any early return, leaving no stale cell for the next release.
void EmojiGrid::mouseReleaseEvent(QMouseEvent* event) {
  const int index = indexAt(event->position().toPoint());
  const int pressed = pressed_;
  pressed_ = -1;
  if (event->button() != Qt::LeftButton || index < 0 || index != pressed) return;
  const bool longPress = QDateTime::currentMSecsSinceEpoch() - pressedAt_ >= kEmojiLongPressMs;
  // A long press on an emoji without tones falls through and picks it like a short one.
  if (longPress && !tones_[index].isEmpty()) {
    Q_EMIT tonesAsked(index, tones_[index], cellRect(index));
    return;
  }
  Q_EMIT picked(emojis_[index]);
}

// Repaints just the cell left and the cell entered; moves within one cell cost nothing.
void EmojiGrid::mouseMoveEvent(QMouseEvent* event) {
  const int index = indexAt(event->position().toPoint());
  if (index == hover_) return;
  if (hover_ >= 0) update(cellRect(hover_));
  hover_ = index;
  if (hover_ >= 0) update(cellRect(hover_));
}

void EmojiGrid::leaveEvent(QEvent*) {
  // The repaint needs the old index, so it is asked for before hover_ is reset.
  if (hover_ >= 0) update(cellRect(hover_));
  hover_ = -1;
}

// ---- EmojiWidget ----

QFont EmojiWidget::emojiFont() {
  QFont font;
  const QString family = emojiFontFamily();
  if (!family.isEmpty()) font.setFamilies({family});
  // Converts pixels to points at 96 dots per inch: a glyph size of 32 would give 24 points.
  font.setPointSizeF(EmojiGrid::kGlyphSize * 72.0 / 96.0);
  return font;
}

// Tests each code point on its own and skips those that only shape a sequence: the joiner, the
// emoji variation selector, the keycap mark and the tag characters. The red heart, U+2764 U+FE0F,
// thus depends on U+2764 alone. With no emoji family installed every emoji is refused.
bool EmojiWidget::fontCanDraw(const QString& emoji) {
  static const QFontMetricsF metrics(emojiFont());
  if (emojiFontFamily().isEmpty()) return false;
  for (const char32_t code : emoji.toUcs4()) {
    const bool joiner =
        code == 0x200D || code == 0xFE0F || code == 0x20E3 || (code >= 0xE0020 && code <= 0xE007F);
    if (!joiner && !metrics.inFontUcs4(code)) return false;
  }
  return true;
}

EmojiWidget::EmojiWidget(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("emojiWidget"));
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_TranslucentBackground);
  // The store is optional; without it the recent list starts empty and lasts as long as the
  // widget. A stored list passes through EmojiRecents before use.
  if (options_.store) {
    recents_ =
        EmojiRecents(
            options_.store->getStringList(QLatin1String(kRecentsKey)).value_or(QStringList()))
            .list();
  }
  // One entry per catalog emoji: -1 not asked yet, 0 cannot be drawn, 1 can be drawn. drawable()
  // fills them in on demand.
  drawable_.fill(-1, EmojiCatalog::shared().emojis().size());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 6, 0, 0);
  column->setSpacing(0);

  // The category bar.
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("categoryBar"));
  bar->setFixedHeight(kEmojiCategoryBarHeight);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(6, 0, 6, 0);
  barRow->setSpacing(0);
  QFont barFont = emojiFont();
  barFont.setPixelSize(18);
  // The checked tab's line names the brand, so it follows a change.
  const QString barStyle = QStringLiteral(
      "QToolButton { border: none; border-bottom: 2px solid transparent; "
      "background: transparent; padding: 2px; }"
      "QToolButton:checked { border-bottom: 2px solid @primary; }");
  // One button more than there are categories: 0 is the recent tab and button i stands for
  // category i - 1. The glyph table has eight entries, so kCategoryCount must not exceed eight.
  for (int i = 0; i <= EmojiCatalog::kCategoryCount; ++i) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("category%1").arg(i));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setCursor(Qt::PointingHandCursor);
    KitTheme::setStyleSheet(button, barStyle);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (i == 0) {
      button->setIcon(kitIcon(KitIcon::Clock, QColor::fromRgba(0xFF757575), 22));
    } else {
      button->setFont(barFont);
      button->setText(QString::fromUtf8(kEmojiCategoryGlyphs[i - 1]));
    }
    // clicked is not emitted by setChecked, so showCategory can check the button itself without
    // calling itself again.
    connect(button, &QToolButton::clicked, this, [this, i] { showCategory(i); });
    barRow->addWidget(button);
    categoryButtons_.append(button);
  }
  column->addWidget(bar);

  // The grid, or "No Recents".
  auto* middle = new QStackedWidget(this);
  scroll_ = new QScrollArea(middle);
  scroll_->setObjectName(QStringLiteral("emojiScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setStyleSheet(QStringLiteral(
      "QScrollArea { background: transparent; }"
      "QScrollBar:vertical { width: 6px; background: transparent; margin: 2px; }"
      "QScrollBar::handle:vertical { background: #BDBDBD; border-radius: 2px; min-height: 24px; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
  grid_ = new EmojiGrid(emojiFont());
  scroll_->setWidget(grid_);
  // Must follow setWidget, which turns the background fill on; otherwise the grid would cover the
  // panel painted beneath it.
  scroll_->widget()->setAutoFillBackground(false);
  connect(grid_, &EmojiGrid::picked, this, &EmojiWidget::pick);
  connect(grid_, &EmojiGrid::tonesAsked, this, &EmojiWidget::offerTones);
  middle->addWidget(scroll_);
  noRecents_ = new QLabel(Translations::tr(QStringLiteral("sem_recentes")), middle);
  noRecents_->setObjectName(QStringLiteral("noRecents"));
  noRecents_->setAlignment(Qt::AlignCenter);
  noRecents_->setFont(KitPainting::font(18));
  QPalette grey = noRecents_->palette();
  grey.setColor(QPalette::WindowText, QColor::fromRgba(0xFF9E9E9E));
  noRecents_->setPalette(grey);
  middle->addWidget(noRecents_);
  column->addWidget(middle, 1);

  // The bottom bar: the search button, or the search field.
  bottom_ = new QStackedWidget(this);
  bottom_->setObjectName(QStringLiteral("bottomBar"));
  bottom_->setFixedHeight(kEmojiBottomBarHeight);
  // Each page of the bar opens with the button that turns to the other one.
  const auto barPage = [this](KitIcon symbol, bool searching, const QString& name,
                              const QMargins& margins) {
    auto* page = new QWidget(bottom_);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(margins);
    auto* button = new KitIconButton({.symbol = symbol,
                                      .color = QColor::fromRgba(0xFF616161),
                                      .onPressed = [this, searching] { setSearching(searching); }},
                                     page);
    button->setObjectName(name);
    row->addWidget(button);
    bottom_->addWidget(page);
    return std::tuple{page, row, button};
  };
  // The order of the two barPage calls fixes the page indices, idle 0 and searching 1, that
  // setSearching relies on.
  auto [idle, idleRow, search] =
      barPage(KitIcon::Search, true, QStringLiteral("searchButton"), {8, 0, 8, 0});
  searchButton_ = search;
  idleRow->addStretch(1);
  auto [searching, searchRow, closeSearch] =
      barPage(KitIcon::ArrowBack, false, QStringLiteral("closeSearch"), {8, 4, 8, 4});
  searchField_ = new QLineEdit(searching);
  searchField_->setObjectName(QStringLiteral("searchField"));
  searchField_->setPlaceholderText(QStringLiteral("Search"));
  searchField_->setFrame(false);
  searchField_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
  searchField_->setFont(KitPainting::font(16));
  connect(searchField_, &QLineEdit::textChanged, this, &EmojiWidget::search);
  searchRow->addWidget(searchField_, 1);
  column->addWidget(bottom_);

  // Comes last because it uses the tab buttons, the grid, the scroll area and the empty label
  // built above.
  showCategory(0);
}

// Asks the canDraw option, or else the font check, once per emoji and remembers the answer. The
// cast lets this const method write to the cache.
bool EmojiWidget::drawable(int catalogIndex) const {
  auto& known = const_cast<QVector<signed char>&>(drawable_);
  if (known[catalogIndex] < 0) {
    const QString& emoji = EmojiCatalog::shared().emojis()[catalogIndex].emoji;
    const bool can = options_.canDraw ? options_.canDraw(emoji) : fontCanDraw(emoji);
    known[catalogIndex] = can ? 1 : 0;
  }
  return known[catalogIndex] == 1;
}

void EmojiWidget::showEmojis(const QVector<int>& indices) {
  const auto& all = EmojiCatalog::shared().emojis();
  QStringList emojis;
  QVector<QStringList> tones;
  emojis.reserve(indices.size());
  tones.reserve(indices.size());
  for (const int index : indices) {
    // Skipped emojis are left out of both lists, so grid positions differ from catalog indices but
    // emoji and tones still match.
    if (!drawable(index)) continue;
    emojis.append(all[index].emoji);
    tones.append(all[index].tones);
  }
  grid_->setEmojis(std::move(emojis), std::move(tones));
  scroll_->verticalScrollBar()->setValue(0);
}

// Clamps the number, checks the tab and fills the grid from the top. It does not touch the bottom
// bar, so search can call it for an empty query while the field stays open.
void EmojiWidget::showCategory(int category) {
  category_ = qBound(0, category, EmojiCatalog::kCategoryCount);
  categoryButtons_[category_]->setChecked(true);
  auto* middle = qobject_cast<QStackedWidget*>(noRecents_->parentWidget());
  if (category_ == 0) {
    // Recent picks as picked (a toned form stays toned).
    QVector<QStringList> tones(recents_.size());
    // The tone lists are empty here, so a long press on a recent emoji picks it as it stands.
    grid_->setEmojis(recents_, tones);
    scroll_->verticalScrollBar()->setValue(0);
    middle->setCurrentWidget(recents_.isEmpty() ? static_cast<QWidget*>(noRecents_) : scroll_);
    return;
  }
  middle->setCurrentWidget(scroll_);
  showEmojis(EmojiCatalog::shared().category(category_ - 1));
}

// The flag is set first because clear() can emit textChanged, and search ignores text while the
// flag is off. Old text stays in the field on closing and is cleared at the next opening; closing
// brings back the current tab, with any picks made meanwhile if it is the recent one.
void EmojiWidget::setSearching(bool searching) {
  searching_ = searching;
  bottom_->setCurrentIndex(searching ? 1 : 0);
  if (searching) {
    searchField_->clear();
    searchField_->setFocus();
  } else {
    showCategory(category_);
  }
}

void EmojiWidget::search(const QString& text) {
  if (!searching_) return;
  auto* middle = qobject_cast<QStackedWidget*>(noRecents_->parentWidget());
  // The empty label may be in front when a search starts from the recent tab; showCategory puts it
  // back if the query is blank.
  middle->setCurrentWidget(scroll_);
  if (text.trimmed().isEmpty()) {
    showCategory(category_);
    return;
  }
  showEmojis(EmojiCatalog::shared().search(text));
}

// Lists the plain emoji first, then its tones. Each action holds its own copy of the text, so a
// later change of the grid does not affect it, and the menu deletes itself on closing. The cell is
// in grid coordinates, hence the mapping for popup.
void EmojiWidget::offerTones(int index, const QStringList& tones, const QRect& cell) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("skinTones"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setFont(emojiFont());
  const QString base = grid_->emojis().value(index);
  for (const QString& emoji : QStringList{base} + tones) {
    menu->addAction(emoji, this, [this, emoji] { pick(emoji); });
  }
  menu->popup(grid_->mapToGlobal(cell.bottomLeft()));
}

void EmojiWidget::pick(const QString& emoji) {
  EmojiRecents recents(recents_);
  recents.add(emoji);
  recents_ = recents.list();
  saveRecents();
  if (category_ == 0 && !searching_) {
    // The recent tab keeps its order until it is opened again, so a second
    // tap lands where the user aims.
    auto* middle = qobject_cast<QStackedWidget*>(noRecents_->parentWidget());
    if (middle->currentWidget() == noRecents_) showCategory(0);
  }
  // Called last, so the recent list is already updated and stored when the callback runs.
  if (options_.onEmojiSelected) options_.onEmojiSelected(emoji);
}

void EmojiWidget::saveRecents() {
  if (options_.store) options_.store->setStringList(QLatin1String(kRecentsKey), recents_);
}

void EmojiWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath panel;
  panel.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  p.fillPath(panel, QColor::fromRgba(kEmojiPanelColour));
  p.save();
  // The clip gives the square bottom bar the panel's rounded lower corners; without it the bar
  // would paint into the transparent corners.
  p.setClipPath(panel);
  p.fillRect(QRect(0, height() - kEmojiBottomBarHeight, width(), kEmojiBottomBarHeight),
             QColor::fromRgba(kEmojiBarColour));
  p.restore();
}

}  // namespace zunaro
