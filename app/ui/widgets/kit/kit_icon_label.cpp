/*
 * Makes icons and labels from the kit's pictures, mostly in a colour that follows the theme. Two
 * icon engines, one for named icons and one for drawn symbols, store a theme colour and resolve it
 * at each drawing, so after a brand change a repaint is enough; KitBrandIconLabel does the same as
 * a widget. Named pictures in theme colours come from KitPainting's pixmap cache. The label made
 * with a plain QColor differs: its picture is fixed at creation and shared through a hash that
 * lives as long as the process.
 */
#include "widgets/kit/kit_icon_label.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

namespace {

// The icon in the style's look for `mode` (greyed when disabled), as a
// QIcon made from a pixmap shows it; kept beside the tinted picture.
QPixmap inMode(const QPixmap& drawn, const QString& key, QIcon::Mode mode) {
  // Without an application or a style nothing can generate the greyed look, so the picture is
  // returned as it is.
  if (mode == QIcon::Normal || qApp == nullptr || QApplication::style() == nullptr) return drawn;
  // A hit is returned without looking at `drawn`, so `key` must already name everything that
  // picture depends on; the mode is added here to keep the variants apart.
  const QString modeKey = key + u'/' + QString::number(static_cast<int>(mode));
  QPixmap shown;
  if (QPixmapCache::find(modeKey, &shown)) return shown;
  QStyleOption option(0);
  option.palette = QGuiApplication::palette();
  shown = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
  QPixmapCache::insert(modeKey, shown);
  return shown;
}

// Holds only a name and a theme colour, no picture, so clones are cheap and follow the theme as
// well.
class BrandIconEngine final : public QIconEngine {
 public:
  BrandIconEngine(QString name, KitThemeColor colour) : name_(std::move(name)), colour_(colour) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // The shorter side gives a centred square: a 40 × 24 rectangle yields a side of 24, moved 8 to
    // the right.
    const int side = std::min(rect.width(), rect.height());
    if (side <= 0) return;
    // Rendering at the device's ratio keeps the icon sharp: side 24 at ratio 2 is drawn from 48
    // pixels.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect box(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2,
                    side, side);
    painter->drawPixmap(box, drawn(side, ratio, mode));
  }

  // Qt asks for the picture in device pixels and sets its ratio itself.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0) return {};
    return drawn(side, 1.0, mode);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  QIconEngine* clone() const override { return new BrandIconEngine(name_, colour_); }
  QString key() const override { return QStringLiteral("KitBrandIcon"); }
  QString iconName() override { return name_; }
  bool isNull() override { return name_.isEmpty(); }

 private:
  QPixmap drawn(int side, qreal ratio, QIcon::Mode mode) const {
    // Read once, so the picture and the key of its mode variant agree on the colour. A new brand
    // colour gives a new key, which keeps stale pictures from being found.
    const QColor tint = colour_.current();
    const QPixmap picture = KitPainting::tintedIcon(name_, side, tint, ratio);
    if (mode == QIcon::Normal) return picture;
    return inMode(picture,
                  QStringLiteral("kitBrandIcon/%1/%2/%3/%4")
                      .arg(name_)
                      .arg(side)
                      .arg(tint.rgba(), 0, 16)
                      .arg(ratio, 0, 'g', 8),
                  mode);
  }

  QString name_;
  KitThemeColor colour_;
};

// A drawn symbol of the kit, in a theme colour read when painting.
class BrandSymbolEngine final : public QIconEngine {
 public:
  BrandSymbolEngine(KitIcon icon, KitThemeColor colour) : icon_(icon), colour_(colour) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const int side = std::min(rect.width(), rect.height());
    if (side <= 0) return;
    // Halves are kept here, as vector strokes need no whole pixels: a 25 × 24 rectangle moves the
    // box by 0.5.
    const QRectF box(rect.x() + (rect.width() - side) / 2.0,
                     rect.y() + (rect.height() - side) / 2.0, side, side);
    // The painter belongs to the caller, who must get it back without the changed render hint.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintKitIcon(*painter, icon_, box, colour_.current());
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0) return {};
    QPixmap picture(side, side);
    // A new QPixmap has undefined contents, so it is cleared before the symbol is drawn on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QRect(0, 0, side, side), mode, state);
    return picture;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  QIconEngine* clone() const override { return new BrandSymbolEngine(icon_, colour_); }
  QString key() const override { return QStringLiteral("KitBrandSymbol"); }

 private:
  KitIcon icon_;
  KitThemeColor colour_;
};

}  // namespace

// The QIcon takes ownership of the engine.
QIcon kitBrandIcon(const QString& name, KitThemeColor colour) {
  return QIcon(new BrandIconEngine(name, colour));
}

QIcon kitBrandIcon(KitIcon icon, KitThemeColor colour) {
  return QIcon(new BrandSymbolEngine(icon, colour));
}

KitBrandIconLabel::KitBrandIconLabel(const QString& name, double size, KitThemeColor colour,
                                     QWidget* parent)
    : QLabel(parent), name_(name), size_(size), colour_(colour) {
  // The property repeats the name for readers outside the class; setIconName has to keep the two
  // in step.
  setProperty("kitIcon", name);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// No new layout is requested, since the size hint does not depend on the name.
void KitBrandIconLabel::setIconName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  setProperty("kitIcon", name);
  update();
}

void KitBrandIconLabel::setThemeColor(KitThemeColor colour) {
  colour_ = colour;
  update();
}

// A fractional size is rounded up: 20.5 with left and right margins of 4 asks for a width of 29.
QSize KitBrandIconLabel::sizeHint() const {
  const int side = static_cast<int>(std::ceil(size_));
  const QMargins margins = contentsMargins();
  return {side + margins.left() + margins.right(), side + margins.top() + margins.bottom()};
}

// QLabel would work out its minimum from a text or pixmap, and this class sets neither.
QSize KitBrandIconLabel::minimumSizeHint() const {
  return sizeHint();
}

void KitBrandIconLabel::paintEvent(QPaintEvent* event) {
  // The frame and a style sheet's background, as a label draws them.
  QFrame::paintEvent(event);
  if (name_.isEmpty()) return;
  // Tinted once per colour and taken from the cache at every later paint.
  const QPixmap picture =
      KitPainting::tintedIcon(name_, size_, colour_.current(), devicePixelRatioF());
  // Turns device pixels back into logical ones: 48 pixels at ratio 2 align as 24.
  const QSize side = picture.deviceIndependentSize().toSize();
  // The layout direction counts: in a right-to-left layout a left alignment is mirrored to the
  // right.
  const QRect box = QStyle::alignedRect(layoutDirection(), alignment(), side, contentsRect());
  QPainter painter(this);
  painter.drawPixmap(box.topLeft(), picture);
}

QLabel* kitIconLabel(const QString& name, double size, const QColor& tint, QWidget* parent) {
  auto* label = new QLabel(parent);
  // The ratio is read once, here; the label keeps this picture even if it later moves to another
  // screen.
  const qreal ratio = parent ? parent->devicePixelRatioF() : qGuiApp->devicePixelRatio();
  // The tinted picture is made once per icon, size, tint and pixel ratio.
  // Kept to the process's end, never destroyed after the application.
  static auto* pictures = new QHash<QString, QPixmap>;
  // Names every input of tinted(). An invalid tint leaves the icon in its own colours and gets an
  // empty part, so it cannot be mistaken for a real colour such as opaque black.
  const QString key = name + u'|' + QString::number(size) + u'|' +
                      (tint.isValid() ? QString::number(tint.rgba(), 16) : QString()) + u'|' +
                      QString::number(ratio);
  auto known = pictures->constFind(key);
  if (known == pictures->constEnd()) {
    known = pictures->insert(key, KitPainting::tinted(KitPainting::icon(name), size, tint, ratio));
  }
  label->setPixmap(*known);
  const int side = static_cast<int>(std::ceil(size));
  label->setFixedSize(side, side);
  label->setProperty("kitIcon", name);
  return label;
}

QLabel* kitIconLabel(const QString& name, double size, KitThemeColor colour, QWidget* parent) {
  auto* label = new KitBrandIconLabel(name, size, colour, parent);
  const int side = static_cast<int>(std::ceil(size));
  // The fixed size overrides the size hint, so contents margins take room from the icon instead of
  // widening the label.
  label->setFixedSize(side, side);
  return label;
}

QLabel* kitTextLabel(const QString& text, double size, int weight, const QColor& color,
                     QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Stops QLabel from detecting rich text, so angle brackets in `text` appear literally.
  label->setTextFormat(Qt::PlainText);
  label->setFont(KitPainting::font(size, weight));
  QPalette palette = label->palette();
  // WindowText is the role a QLabel normally draws its text in.
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace zunaro
