/*
 * Draws PNG pictures in memory and serves them under /images, next to routes that answer slowly,
 * with a huge picture or with bytes that are no picture. Product and user pictures follow from
 * kind, id and side alone, so a test can call standinPicture and compare its pixels with what a
 * route sent.
 */
#include "standin_images.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "standin_server.h"

namespace standin {
namespace {

constexpr int kSlowImageMs = 1500;
constexpr int kHugePictureSide = 5600;

QByteArray pngOf(const QImage& image) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// The endings come off from the right: "12_thumb.png" becomes "12_thumb", then "12", and gives
// picture 12 at 200 pixels; "12.png" gives it at 400. A name without .png, or whose rest is not a
// whole number above 0, gets 404.
StandinReply pictureReply(const QString& kind, const QString& name) {
  QString stem = name;
  if (!stem.endsWith(QLatin1String(".png")))
    return StandinReply::error(404, QStringLiteral("not found"));
  stem.chop(4);
  const bool thumb = stem.endsWith(QLatin1String("_thumb"));
  if (thumb) stem.chop(6);
  bool ok = false;
  const int id = stem.toInt(&ok);
  if (!ok || id <= 0) return StandinReply::error(404, QStringLiteral("not found"));
  return StandinReply::raw(200, standinPicture(kind, id, thumb ? 200 : 400), "image/png");
}

// A photo uploaded at camera size and served as its own thumbnail: 5,600 ×
// 5,600 pixels in about 130 KB of PNG (flat colour compresses well). Made
// once per process; the full-size pixels are freed right after.
const QByteArray& hugePicture() {
  static const QByteArray bytes = [] {
    // At 4 bytes a pixel this takes about 125 MB while it is drawn, so only the encoded bytes are
    // kept.
    QImage image(kHugePictureSide, kHugePictureSide, QImage::Format_RGB32);
    image.fill(QColor(0xC6, 0x28, 0x28));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawEllipse(QRect(kHugePictureSide / 4, kHugePictureSide / 4, kHugePictureSide / 2,
                        kHugePictureSide / 2));
    p.end();
    return pngOf(image);
  }();
  return bytes;
}

}  // namespace

const QByteArray& standinHugePicture() {
  return hugePicture();
}

// The id picks the colour: product 12 has hue 12 * 47 % 360 = 204, and user 12 is half a turn away
// at 24.
QByteArray standinPicture(const QString& kind, int id, int side) {
  // Shapes only (no text), so the stand-in needs no fonts.
  const int hue = (id * 47 + (kind == QLatin1String("users") ? 180 : 0)) % 360;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(hue, 90, 235));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromHsv(hue, 200, 170));
  if (kind == QLatin1String("users")) {
    p.drawEllipse(QRectF(side * 0.3, side * 0.15, side * 0.4, side * 0.4));
    // The shoulders reach down to 1.2 times the side, so the lower edge of the picture cuts them
    // off.
    p.drawEllipse(QRectF(side * 0.15, side * 0.6, side * 0.7, side * 0.6));
  } else {
    p.drawEllipse(QRectF(side * 0.15, side * 0.2, side * 0.7, side * 0.6));
    // Wrapped to stay within the hue range of 0 to 359: 340 becomes 20.
    p.setBrush(QColor::fromHsv((hue + 40) % 360, 220, 200));
    p.drawEllipse(QRectF(side * 0.35, side * 0.35, side * 0.3, side * 0.3));
  }
  // Painting ends before the image is encoded, while the painter is still in scope.
  p.end();
  return pngOf(image);
}

void addImageRoutes(StandinServer& server) {
  for (const char* kind : {"products", "users"}) {
    // Each handler keeps its own copy of the kind, as the loop variable moves on.
    server.route("GET", QStringLiteral("/images/%1/{name}").arg(QLatin1String(kind)),
                 [kind = QString::fromLatin1(kind)](const StandinRequest& request) {
                   return pictureReply(kind, request.args.value(0));
                 });
  }
  // Any name ending in .png gets the same bytes, so a client can be given many addresses for one
  // big picture.
  server.route("GET", QStringLiteral("/images/huge/{name}"), [](const StandinRequest& request) {
    if (!request.args.value(0).endsWith(QLatin1String(".png")))
      return StandinReply::error(404, QStringLiteral("not found"));
    return StandinReply::raw(200, hugePicture(), "image/png");
  });
  server.route("GET", QStringLiteral("/images/company/logo.png"), [](const StandinRequest&) {
    // A new QImage holds undefined pixels; the transparent fill clears them and leaves the logo
    // without a background.
    QImage logo(300, 120, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE6, 0x51, 0x00));
    p.drawRoundedRect(QRectF(10, 10, 100, 100), 20, 20);
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawRect(QRectF(130, 35, 160, 20));
    p.drawRect(QRectF(130, 65, 110, 20));
    p.end();
    return StandinReply::raw(200, pngOf(logo), "image/png");
  });
  server.route("GET", QStringLiteral("/images/broken.png"), [](const StandinRequest&) {
    // Begins with the 8-byte PNG signature, so it looks like a PNG until it is decoded. The length
    // counts those 8 bytes and 21 of text.
    return StandinReply::raw(200, QByteArray("\x89PNG\r\n\x1a\nthis is not a picture", 29),
                             "image/png");
  });
  server.route("GET", QStringLiteral("/images/slow.png"), [](const StandinRequest&) {
    StandinReply reply =
        StandinReply::raw(200, standinPicture(QStringLiteral("products"), 99, 200), "image/png");
    reply.delayMs = kSlowImageMs;
    return reply;
  });
  server.route("GET", QStringLiteral("/images/page.png"), [](const StandinRequest&) {
    return StandinReply::raw(200, "<!DOCTYPE html><html><body><h1>Bem-vindo</h1></body></html>",
                             "text/html");
  });
  server.route("GET", QStringLiteral("/images/large.png"), [](const StandinRequest&) {
    // 5,242,880 bytes of "x": the content type claims a picture, the bytes do not.
    return StandinReply::raw(200, QByteArray(5 * 1024 * 1024, 'x'), "image/png");
  });
}

}  // namespace standin
