#pragma once

// Texts a screen cuts while there is room for them: walks a widget tree,
// has each widget paint itself alone into a device that keeps only the text
// it draws (where and how wide), and reports a widget whose text is elided
// ("…"), runs past its edge or under its bottom, or wraps onto more lines
// than it needs, while the row it sits in has free width beside it. A text
// cut in a row that is really full is the layout's right answer and is not
// reported.

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <algorithm>

#include "support/shown_texts.h"

namespace testing_support {

struct DrawnText {
  QString text;
  QRectF box;  // in the widget's coordinates
};

// A paint engine that keeps each drawn text with its box.
class DrawnTextEngine : public ShownTextEngine {
 public:
  bool begin(QPaintDevice*) override {
    transform_ = QTransform();
    return true;
  }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    if (item.text().trimmed().isEmpty()) return;
    const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    drawnTexts.append({item.text(), transform_.mapRect(box)});
  }

  QList<DrawnText> drawnTexts;

 private:
  QTransform transform_;
};

// The text device's size and metrics, drawing through the engine above.
class DrawnTextDevice : public ShownTextDevice {
 public:
  using ShownTextDevice::ShownTextDevice;
  QPaintEngine* paintEngine() const override { return &drawn; }
  mutable DrawnTextEngine drawn;
};

// What `widget` draws itself, its children left out.
inline QList<DrawnText> textsDrawnBy(QWidget* widget) {
  DrawnTextDevice device(widget->size());
  widget->render(&device, QPoint(), QRegion(widget->rect()), QWidget::RenderFlags());
  return device.drawn.drawnTexts;
}

// The texts `widget` draws itself cut with "…": for rows that paint their
// parts (chips, captions) rather than holding labels, whose texts the finder
// below cannot weigh against free room.
inline QStringList elidedTextsDrawnBy(QWidget* widget) {
  QStringList out;
  for (const DrawnText& drawn : textsDrawnBy(widget)) {
    if (drawn.text.contains(QChar(0x2026))) out.append(drawn.text);
  }
  return out;
}

// The width free beside `widget` in the row it sits in: in its parent, and
// in each parent up to `levels` above, the room of the parent's layout (or
// rect) less what its children take in the band of height the widget
// covers. Stretches and spacers count as free.
inline int freeWidthBeside(QWidget* widget, QWidget* root, int levels = 3) {
  int best = 0;
  QWidget* item = widget;
  for (int level = 0; level < levels && item != root && item->parentWidget(); ++level) {
    QWidget* parent = item->parentWidget();
    if (qobject_cast<QAbstractScrollArea*>(parent)) break;
    const QRect band(item->geometry());
    int left = band.left();
    int right = band.right();
    for (QObject* child : parent->children()) {
      auto* sibling = qobject_cast<QWidget*>(child);
      if (!sibling || sibling->isWindow() || !sibling->isVisibleTo(parent)) continue;
      const QRect area = sibling->geometry();
      if (area.bottom() < band.top() || area.top() > band.bottom()) continue;
      left = std::min(left, area.left());
      right = std::max(right, area.right());
    }
    const QRect room = parent->layout() ? parent->layout()->contentsRect() : parent->rect();
    const QRect inside = room.isValid() ? room : parent->rect();
    best = std::max(best, inside.width() - (right - left + 1));
    item = parent;
  }
  return best;
}

struct CutText {
  QString widget;  // class and object name
  QString text;
  QString how;  // "elided", "past its edge", "under its bottom", "wrapped"
  int freeWidth{0};

  QString describe() const {
    return QStringLiteral("%1 \"%2\" %3 with %4 px free beside it")
        .arg(widget, text, how)
        .arg(freeWidth);
  }
};

// The texts under `root` cut while their row has at least `minFree` pixels
// free. Widgets hidden, or outside what `root` shows, are skipped.
inline QList<CutText> cutTextsWithRoom(QWidget* root, int minFree = 12) {
  QList<CutText> found;
  if (!root) return found;
  QList<QWidget*> widgets{root};
  widgets += root->findChildren<QWidget*>();
  for (QWidget* widget : widgets) {
    if (widget->isWindow() && widget != root) continue;
    if (!widget->isVisibleTo(root) || widget->width() <= 0 || widget->height() <= 0) continue;
    // A field scrolls its text by design.
    if (qobject_cast<QLineEdit*>(widget)) continue;
    if (widget != root && widget->window() != root->window()) continue;
    const QList<DrawnText> texts = textsDrawnBy(widget);
    if (texts.isEmpty()) continue;
    const auto* label = qobject_cast<QLabel*>(widget);
    const QString own = label ? label->text() : QString();
    const auto add = [&](const QString& text, const char* how) {
      const int free = freeWidthBeside(widget, root);
      if (free < minFree) return;
      const QString name =
          QString::fromLatin1(widget->metaObject()->className()) +
          (widget->objectName().isEmpty() ? QString() : QStringLiteral("#") + widget->objectName());
      found.append({name, text, QString::fromLatin1(how), free});
    };
    qreal top = 1e9;
    qreal bottom = -1e9;
    for (const DrawnText& drawn : texts) {
      if (drawn.text.contains(QChar(0x2026)) && !own.contains(QChar(0x2026))) {
        add(drawn.text, "elided");
      } else if (drawn.box.right() > widget->width() + 1.5 || drawn.box.left() < -1.5) {
        add(drawn.text, "past its edge");
      } else if (drawn.box.bottom() > widget->height() + 2.5) {
        add(drawn.text, "under its bottom");
      }
      top = std::min(top, drawn.box.top());
      bottom = std::max(bottom, drawn.box.bottom());
    }
    // A label wrapped onto a second line that one line beside free room
    // would have held.
    if (label && label->wordWrap() && label->textFormat() != Qt::RichText && !own.contains(u'\n')) {
      const QFontMetricsF metrics(label->font());
      const qreal oneLine = metrics.horizontalAdvance(own);
      const int shown = label->contentsRect().width();
      if (bottom - top > 1.5 * metrics.lineSpacing() && oneLine > shown &&
          oneLine - shown <= freeWidthBeside(widget, root)) {
        add(own, "wrapped");
      }
    }
  }
  return found;
}

inline QString describe(const QList<CutText>& cuts) {
  QStringList lines;
  for (const CutText& cut : cuts) lines << cut.describe();
  return lines.join(u'\n');
}

}  // namespace testing_support
