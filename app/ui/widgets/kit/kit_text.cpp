/*
 * Draws one plain-text label in a kit style, keeping the whole string in fullText_ apart from the
 * possibly cut one that QLabel holds. Setting the text or resizing runs the elision again, while
 * the width hints measure fullText_ or a lone ellipsis, so cutting never narrows what the label
 * asks for. A theme colour is compared with the palette at each paint, and the height for the last
 * width is remembered.
 */
#include "widgets/kit/kit_text.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace zunaro {

KitText::KitText(const QString& text, Options options, QWidget* parent)
    : QLabel(parent), options_(std::move(options)) {
  setTextFormat(Qt::PlainText);
  setFont(KitPainting::font(options_.style));
  const QColor color = options_.themeColor ? options_.themeColor->current() : options_.style.color;
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::Text, color);
  setPalette(pal);
  const bool oneLine = options_.maxLines.has_value() && *options_.maxLines == 1;
  setWordWrap(options_.wrap && !oneLine);
  setAlignment(options_.align);
  setContentsMargins(0, static_cast<int>(std::lround(options_.paddingTop)), 0, 0);
  if (options_.selectable) {
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCursor(Qt::IBeamCursor);
  }
  // Without wrapping, sizeHint gives one line box whatever the width, so a layout should not
  // stretch the label vertically.
  if (!wordWrap()) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFullText(text);
}

void KitText::setFullText(const QString& text) {
  fullText_ = text;
  setText(text);
  applyElision();
  updateGeometry();
}

// A style size of 16 with a line height of 1.5 gives 24, unless the font's own height is larger.
int KitText::lineBox() const {
  const QFontMetrics metrics(font());
  // A line height below the font's own would clip the glyphs.
  return std::max(static_cast<int>(std::ceil(options_.style.size * options_.style.height)),
                  metrics.height());
}

QSize KitText::sizeHint() const {
  QSize hint = QLabel::sizeHint();
  if (!wordWrap()) hint.setHeight(lineBox() + contentsMargins().top());
  if (options_.ellipsis) hint.setWidth(QFontMetrics(font()).horizontalAdvance(fullText_) + 1);
  return hint;
}

QSize KitText::minimumSizeHint() const {
  QSize hint = QLabel::minimumSizeHint();
  if (!wordWrap()) hint.setHeight(lineBox() + contentsMargins().top());
  if (options_.ellipsis)
    hint.setWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")) + 1);
  return hint;
}

int KitText::heightForWidth(int width) const {
  HeightForWidth& known = heightForWidth_;
  // maxLines is not compared because options_ is set once, at construction. A new input to the
  // height must be added both here and to the assignment below.
  if (known.width == width && known.wrap == wordWrap() && known.format == textFormat() &&
      known.text == text() && known.font == font() && known.margins == contentsMargins() &&
      known.alignment == alignment() && known.indent == indent() && known.margin == margin()) {
    return known.height;
  }
  int height = QLabel::heightForWidth(width);
  if (wordWrap() && options_.maxLines) {
    const int lines = *options_.maxLines;
    // With two lines, a line spacing of 20 and a top margin of 4 the cap is 44; a shorter text
    // keeps its own height.
    height = std::min(height, lines * QFontMetrics(font()).lineSpacing() + contentsMargins().top());
  }
  known = {width,       height,   text(),   font(),     contentsMargins(),
           alignment(), indent(), margin(), wordWrap(), textFormat()};
  return height;
}

void KitText::followTheme() {
  const QColor color = options_.themeColor->current();
  // Setting a changed palette asks for another repaint, so a paint that finds the colour already
  // in place leaves it alone.
  if (palette().color(QPalette::WindowText) == color && palette().color(QPalette::Text) == color) {
    return;
  }
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::Text, color);
  setPalette(pal);
}

void KitText::paintEvent(QPaintEvent* event) {
  if (options_.themeColor) followTheme();
  QLabel::paintEvent(event);
}

void KitText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  applyElision();
}

void KitText::applyElision() {
  if (!options_.ellipsis || wordWrap()) return;
  // Cutting starts from fullText_, not text(), so a label that grows gets its lost words back.
  const QString shown = QFontMetrics(font()).elidedText(fullText_, Qt::ElideRight,
                                                        std::max(0, contentsRect().width()));
  if (shown != text()) setText(shown);
}

}  // namespace zunaro
