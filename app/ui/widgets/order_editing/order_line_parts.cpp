/*
 * Makes the labels, money texts, icons and measured fonts that the order line widgets share. A
 * caller gets a font from measuredFont by size, weight and letter spacing, then asks it for text
 * widths, which are looked up first and measured only when unknown. Icons and fonts live in
 * function-level statics, and the widths live inside each font. A change of the application's font
 * therefore drops the widths too, and with them each reference handed out before.
 */
#include "widgets/order_editing/order_line_parts.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <deque>

#include "utils/currency_input_mask.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_text.h"

namespace zunaro::order_line {

KitText* label(const QString& text, double size, int weight, const QColor& color, QWidget* parent,
               bool wrap) {
  KitText::Options options;
  options.style.size = size;
  options.style.weight = weight;
  options.style.color = color;
  options.wrap = wrap;
  return new KitText(text, options, parent);
}

QString money(double value) {
  return CurrencyInputMask::formatDouble(std::isfinite(value) ? value : 0.0);
}

QIcon sharedIcon(const QString& name) {
  static QHash<QString, QIcon> icons;
  auto found = icons.find(name);
  // insert answers the position of the new entry, so one return serves both cases without a second
  // lookup.
  if (found == icons.end()) found = icons.insert(name, KitPainting::icon(name));
  return *found;
}

QPixmap icon(const QString& name, double size, const QColor& color, qreal devicePixelRatio) {
  return KitPainting::tintedIcon(name, size, color, devicePixelRatio);
}

namespace {

// Texts measured in one font before its widths are forgotten: a bound for
// a long session, far above what one order shows.
constexpr qsizetype kMostWidths = 4096;

struct FontKey {
  double size;
  int weight;
  double letterSpacing;
};

}  // namespace

MeasuredFont::MeasuredFont(QFont font, double size)
    : font_(std::move(font)),
      metrics_(font_),
      whole_(font_),
      lineBox_(std::max(std::ceil(size), std::ceil(metrics_.height()))) {}

double MeasuredFont::advance(const QString& text) {
  const auto known = widths_.constFind(text);
  if (known != widths_.constEnd()) return *known;
  // The table is emptied whole, not entry by entry: the 4097th different text drops the 4096
  // before it, which are measured again when next asked for.
  if (widths_.size() >= kMostWidths) widths_.clear();
  const double width = metrics_.horizontalAdvance(text);
  widths_.insert(text, width);
  return width;
}

int MeasuredFont::wholeAdvance(const QString& text) {
  const auto known = wholeWidths_.constFind(text);
  if (known != wholeWidths_.constEnd()) return *known;
  if (wholeWidths_.size() >= kMostWidths) wholeWidths_.clear();
  const int width = whole_.horizontalAdvance(text);
  wholeWidths_.insert(text, width);
  return width;
}

MeasuredFont& measuredFont(double size, int weight, double letterSpacing) {
  // Used on the UI thread only. A deque: references stay valid as it grows.
  static std::deque<std::pair<FontKey, MeasuredFont>> fonts;
  static QFont applicationFont;
  const QFont current = QApplication::font();
  // The resolve mask, which tells the attributes set explicitly, is compared too, because two
  // fonts can be equal and still differ in it.
  if (fonts.empty() || !(current == applicationFont) ||
      current.resolveMask() != applicationFont.resolveMask()) {
    fonts.clear();
    applicationFont = current;
  }
  for (auto& [key, font] : fonts) {
    if (key.size == size && key.weight == weight && key.letterSpacing == letterSpacing) return font;
  }
  // The spacing has to be set before the MeasuredFont is made, or its metrics and widths would
  // leave it out.
  QFont made = KitPainting::font(size, weight);
  if (letterSpacing != 0) made.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  fonts.emplace_back(FontKey{size, weight, letterSpacing}, MeasuredFont(std::move(made), size));
  return fonts.back().second;
}

IconMark::IconMark(QString name, double size, QColor color, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), size_(size), color_(std::move(color)) {
  setFixedSize(sizeHint());
}

QSize IconMark::sizeHint() const {
  // Rounded up so that a fractional size still fits: 15.5 gives a side of 16.
  const int side = static_cast<int>(std::ceil(size_));
  return {side, side};
}

void IconMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(QPointF(0, 0), icon(name_, size_, color_, devicePixelRatioF()));
}

}  // namespace zunaro::order_line
