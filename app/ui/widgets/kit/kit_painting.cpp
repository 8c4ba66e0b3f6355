#include "widgets/kit/kit_painting.h"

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

#include <algorithm>
#include <cmath>
#include <memory>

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

}  // namespace zunaro
