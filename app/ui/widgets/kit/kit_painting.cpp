#include "widgets/kit/kit_painting.h"

#include "widgets/kit/kit_theme.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <QtWidgets/qtwidgetsglobal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

// Qt Widgets' own blur, the one QGraphicsDropShadowEffect casts its shadow
// with (exported by the library, not declared in a public header): the same
// blur gives the same shadow.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality,
                                   bool alphaOnly, int transposed);
QT_END_NAMESPACE

namespace zunaro {
namespace {

// A kit icon's SVG, read and parsed once, on its first paint. Qt's own SVG
// icon engine is a plug-in found by searching the plug-in folders at the
// first icon, and it parses a file when the icon is made and again when it
// is first drawn: a screen making thirty icons paid for sixty parses before
// its first frame.
class KitSvgIconEngine final : public QIconEngine {
 public:
  explicit KitSvgIconEngine(QString path) : svg_(std::make_shared<Svg>()) {
    svg_->path = std::move(path);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = scaledPixmap(rect.size(), mode, state, ratio);
    painter->drawPixmap(rect, drawn);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    QSvgRenderer* svg = renderer();
    if (svg == nullptr) return {};
    QSize result = svg->defaultSize();
    if (result.isEmpty()) return size;
    result.scale(size, Qt::KeepAspectRatio);
    return result;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    const QSize pixels = size * scale;
    if (pixels.isEmpty()) return {};
    const QString key = QStringLiteral("kitsvg:%1:%2x%3:%4:%5")
                            .arg(svg_->path)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(int(mode))
                            .arg(int(state));
    QPixmap result;
    if (QPixmapCache::find(key, &result)) return result;
    QSvgRenderer* svg = renderer();
    if (svg == nullptr) return {};
    // Drawn to fit, centred, keeping the drawing's proportions.
    QSize drawn = svg->defaultSize();
    if (drawn.isEmpty()) drawn = pixels;
    drawn.scale(pixels, Qt::KeepAspectRatio);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      const QRect target(
          QPoint((pixels.width() - drawn.width()) / 2, (pixels.height() - drawn.height()) / 2),
          drawn);
      svg->render(&painter, target);
    }
    result = QPixmap::fromImage(std::move(image));
    if (mode != QIcon::Normal && mode != QIcon::Active && qApp != nullptr) {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      result = QApplication::style()->generatedIconPixmap(mode, result, &option);
    }
    result.setDevicePixelRatio(scale);
    QPixmapCache::insert(key, result);
    return result;
  }

  QString key() const override { return QStringLiteral("KitSvgIconEngine"); }
  QIconEngine* clone() const override { return new KitSvgIconEngine(*this); }
  // A file that is not there draws nothing; whether it parses is known once
  // it has been read.
  bool isNull() override {
    if (svg_->read) return svg_->renderer == nullptr;
    return svg_->path.isEmpty() || !QFile::exists(svg_->path);
  }

 private:
  struct Svg {
    QString path;
    std::unique_ptr<QSvgRenderer> renderer;
    bool read{false};
  };

  // Parsed on first use and kept; none when the file does not parse.
  QSvgRenderer* renderer() {
    if (!svg_->read) {
      svg_->read = true;
      auto parsed = std::make_unique<QSvgRenderer>(svg_->path);
      if (parsed->isValid()) svg_->renderer = std::move(parsed);
    }
    return svg_->renderer.get();
  }

  // Shared by the icon's copies: one parse for all.
  std::shared_ptr<Svg> svg_;
};

// A rounded rectangle's blurred shadow in device pixels: the shape
// `shapeWidth` × `shapeHeight` with `pad` pixels of shadow around it. Each
// corner keeps `cornerWidth` × `cornerHeight` pixels of the shape whole;
// between the corners the shadow is the same all along an edge, so those
// columns and rows stretch to any length.
struct KitShadowPatch {
  QImage image;
  int pad{0};
  int shapeWidth{0};
  int shapeHeight{0};
  int cornerWidth{0};
  int cornerHeight{0};
};

// The stretched part between two corners, in pixels.
constexpr int kKitShadowStretch = 2;

KitShadowPatch kitShadowPatch(int radius, int blur, QRgb color, int shapeWidth, int shapeHeight) {
  static auto* made = new QHash<QString, KitShadowPatch>;
  const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(radius)
                          .arg(blur)
                          .arg(color)
                          .arg(shapeWidth)
                          .arg(shapeHeight);
  auto known = made->constFind(key);
  if (known != made->constEnd()) return *known;
  // A few shapes are in use at a time; the bound only guards odd sizes.
  if (made->size() >= 32) made->clear();

  KitShadowPatch patch;
  patch.pad = blur;
  patch.shapeWidth = shapeWidth;
  patch.shapeHeight = shapeHeight;
  patch.cornerWidth = std::max(0, (shapeWidth - kKitShadowStretch) / 2);
  patch.cornerHeight = std::max(0, (shapeHeight - kKitShadowStretch) / 2);
  QImage shape(shapeWidth + 2 * blur, shapeHeight + 2 * blur, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(blur, blur, shapeWidth, shapeHeight), radius, radius);
  }
  // As the effect does it: the outline's alpha blurred, then coloured.
  patch.image = QImage(shape.size(), QImage::Format_ARGB32_Premultiplied);
  patch.image.fill(Qt::transparent);
  {
    QPainter painter(&patch.image);
    qt_blurImage(&painter, shape, blur, false, true, 0);
  }
  {
    QPainter painter(&patch.image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(patch.image.rect(), QColor::fromRgba(color));
  }
  made->insert(key, patch);
  return patch;
}

}  // namespace

QFont KitPainting::font(double size, int weight) {
  QFont font = QApplication::font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  return font;
}

QFont KitPainting::font(const KitTextStyle& style) {
  QFont result = font(style.size, style.weight);
  result.setUnderline(style.underline);
  return result;
}

QIcon KitPainting::icon(const QString& name) {
  // One icon per name: its engine keeps what it rendered, so a card made
  // again does not read and parse the same SVG again.
  // Kept to the process's end, never destroyed after the application.
  static auto* icons = new QHash<QString, QIcon>;
  auto known = icons->constFind(name);
  if (known == icons->constEnd()) {
    known = icons->insert(
        name, QIcon(new KitSvgIconEngine(QStringLiteral(":/assets/icons/kit/%1.svg").arg(name))));
  }
  return *known;
}

QPixmap KitPainting::tinted(const QIcon& icon, double size, const QColor& tint,
                            qreal devicePixelRatio) {
  const int pixels = std::max(1, static_cast<int>(std::ceil(size * devicePixelRatio)));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, pixels, pixels));
    if (tint.isValid()) {
      painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      painter.fillRect(image.rect(), tint);
    }
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

QPixmap KitPainting::tintedIcon(const QString& name, double size, const QColor& tint,
                                qreal devicePixelRatio) {
  const QString key = QStringLiteral("kitTinted/%1/%2/%3/%4")
                          .arg(name)
                          .arg(size, 0, 'g', 8)
                          .arg(tint.rgba(), 0, 16)
                          .arg(devicePixelRatio, 0, 'g', 8);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = tinted(icon(name), size, tint, devicePixelRatio);
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QPixmap KitPainting::symbol(const QString& text, int pixelSize, qreal devicePixelRatio) {
  // Kept to the process's end, never destroyed after the application;
  // a catalogue has a few dozen symbols, the bound only guards odd input.
  static auto* drawn = new QHash<QString, QPixmap>;
  const QString key = QStringLiteral("%1|%2|%3").arg(pixelSize).arg(devicePixelRatio).arg(text);
  auto known = drawn->constFind(key);
  if (known != drawn->constEnd()) return *known;
  if (drawn->size() >= 512) drawn->clear();
  const QFont font = KitPainting::font(pixelSize);
  const QFontMetricsF metrics(font);
  const QSizeF size(std::max(1.0, metrics.horizontalAdvance(text)), metrics.height());
  QImage image(std::max(1, static_cast<int>(std::ceil(size.width() * devicePixelRatio))),
               std::max(1, static_cast<int>(std::ceil(size.height() * devicePixelRatio))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(0xFF232323));
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  drawn->insert(key, pixmap);
  return pixmap;
}

QPainterPath KitPainting::roundedRect(const QRectF& r, double tl, double tr, double br, double bl) {
  const double limit = std::min(r.width(), r.height()) / 2;
  tl = std::min(tl, limit);
  tr = std::min(tr, limit);
  br = std::min(br, limit);
  bl = std::min(bl, limit);
  QPainterPath path;
  path.moveTo(r.left() + tl, r.top());
  path.lineTo(r.right() - tr, r.top());
  if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
  path.lineTo(r.right(), r.bottom() - br);
  if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
  path.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  path.lineTo(r.left(), r.top() + tl);
  if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
  path.closeSubpath();
  return path;
}

namespace {

// Where the ring's line runs: its outer edge half a pixel inside the area.
QRectF kitFocusRingLine(const QRectF& area) {
  const double inset = 0.5 + KitPainting::kFocusRingWidth / 2;
  return area.adjusted(inset, inset, -inset, -inset);
}

void kitFocusRingPen(QPainter& painter, const QColor& colour) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(
      QPen(colour.isValid() ? colour : KitTheme::current().primary, KitPainting::kFocusRingWidth));
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

void KitPainting::paintFocusRing(QPainter& painter, const QRectF& area, double radius,
                                 const QColor& colour) {
  painter.save();
  kitFocusRingPen(painter, colour);
  painter.drawRoundedRect(kitFocusRingLine(area), radius, radius);
  painter.restore();
}

void KitPainting::paintFocusRing(QPainter& painter, const QRectF& area, double topLeft,
                                 double topRight, double bottomRight, double bottomLeft,
                                 const QColor& colour) {
  painter.save();
  kitFocusRingPen(painter, colour);
  painter.drawPath(roundedRect(kitFocusRingLine(area), topLeft, topRight, bottomRight, bottomLeft));
  painter.restore();
}

void KitPainting::paintCard(QPainter& painter, const QRectF& rect, double radius,
                            const QColor& fill, const QColor& border) {
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  painter.fillPath(card, fill);
  if (!border.isValid()) return;
  painter.setPen(QPen(border, 1));
  painter.drawPath(card);
}

void KitPainting::paintShadow(QPainter& painter, const QRectF& rect, double radius,
                              double elevation) {
  if (elevation <= 0) return;
  painter.save();
  painter.setPen(Qt::NoPen);
  // Layers growing outwards and fading: a cheap blur, offset a little down.
  const int layers = std::max(2, static_cast<int>(std::ceil(elevation * 1.5)));
  for (int i = layers; i >= 1; --i) {
    const double grow = elevation * i / layers;
    const int alpha = static_cast<int>(std::lround(40.0 / layers));
    painter.setBrush(QColor(0, 0, 0, alpha));
    painter.drawRoundedRect(rect.adjusted(-grow, -grow * 0.5, grow, grow * 1.2), radius + grow,
                            radius + grow);
  }
  painter.restore();
}

QRectF KitPainting::dropShadowBounds(const QRectF& rect, const KitDropShadow& shadow) {
  const double blur = std::max(0.0, shadow.blur);
  return rect.translated(shadow.offset).adjusted(-blur, -blur, blur, blur);
}

void KitPainting::paintDropShadow(QPainter& painter, const QRectF& rect,
                                  const KitDropShadow& shadow, const QRegion& exposed) {
  if (rect.isEmpty() || shadow.color.alpha() == 0) return;
  // What the opaque rectangle surely covers: all of it but its corners'
  // squares.
  const QRect inside(QPoint(int(std::ceil(rect.left())), int(std::ceil(rect.top()))),
                     QPoint(int(std::floor(rect.right())) - 1, int(std::floor(rect.bottom())) - 1));
  const int corner = int(std::ceil(std::max(0.0, shadow.radius)));
  QRegion visible(dropShadowBounds(rect, shadow).toAlignedRect());
  visible -= QRegion(inside.adjusted(corner, 0, -corner, 0));
  visible -= QRegion(inside.adjusted(0, corner, 0, -corner));
  if (!exposed.isEmpty()) visible &= exposed;
  if (visible.isEmpty()) return;

  painter.save();
  const QRectF shape = rect.translated(shadow.offset);
  if (shadow.blur <= 0) {
    painter.setClipRegion(visible, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow.color);
    painter.drawRoundedRect(shape, shadow.radius, shadow.radius);
    painter.restore();
    return;
  }
  const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  const int blur = std::max(1, int(std::lround(shadow.blur * ratio)));
  const int radius = std::max(0, int(std::lround(shadow.radius * ratio)));
  // Far enough from the corners that the blur no longer sees them.
  const int whole = 2 * (radius + 3 * blur) + kKitShadowStretch;
  const int width = std::max(1, int(std::lround(rect.width() * ratio)));
  const int height = std::max(1, int(std::lround(rect.height() * ratio)));
  const KitShadowPatch patch = kitShadowPatch(radius, blur, shadow.color.rgba(),
                                              std::min(width, whole), std::min(height, whole));

  const double pad = patch.pad / ratio;
  const std::array<double, 4> xs = {shape.left() - pad, shape.left() + patch.cornerWidth / ratio,
                                    shape.right() - patch.cornerWidth / ratio, shape.right() + pad};
  const std::array<double, 4> ys = {shape.top() - pad, shape.top() + patch.cornerHeight / ratio,
                                    shape.bottom() - patch.cornerHeight / ratio,
                                    shape.bottom() + pad};
  const std::array<int, 4> sxs = {0, patch.pad + patch.cornerWidth,
                                  patch.pad + patch.shapeWidth - patch.cornerWidth,
                                  2 * patch.pad + patch.shapeWidth};
  const std::array<int, 4> sys = {0, patch.pad + patch.cornerHeight,
                                  patch.pad + patch.shapeHeight - patch.cornerHeight,
                                  2 * patch.pad + patch.shapeHeight};
  // Each piece drawn only over the visible rectangles it meets: plain
  // blits, no clip mask.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QRectF target(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
      if (target.width() <= 0 || target.height() <= 0) continue;
      const QRectF source(QPointF(sxs[column], sys[row]), QPointF(sxs[column + 1], sys[row + 1]));
      const double scaleX = source.width() / target.width();
      const double scaleY = source.height() / target.height();
      for (const QRect& shown : visible) {
        const QRectF part = target.intersected(QRectF(shown));
        if (part.isEmpty()) continue;
        painter.drawImage(part, patch.image,
                          QRectF(source.left() + (part.left() - target.left()) * scaleX,
                                 source.top() + (part.top() - target.top()) * scaleY,
                                 part.width() * scaleX, part.height() * scaleY));
      }
    }
  }
  painter.restore();
}

}  // namespace zunaro
