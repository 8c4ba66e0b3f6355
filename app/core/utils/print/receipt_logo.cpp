/*
 * Turns the bytes of a company logo into a black-and-white picture and writes it to the ESC/POS
 * generator. `prepare` decodes the file, takes its target size from `fittedSize`, scales and
 * flattens it, and `_logoBytesFor` then sends the finished picture in the form the printer type
 * calls for. Nothing is kept between calls.
 */
#include "utils/print/receipt_logo.h"

#include <QPainter>

#include <cmath>

#include "models/printer.h"
#include "utils/images/image_decoding.h"
#include "utils/print/esc_pos.h"

namespace zunaro {

QSize ReceiptLogo::fittedSize(QSize source, bool paper80mm) {
  if (source.width() <= 0 || source.height() <= 0) return {};
  const double ratio = double(source.height()) / double(source.width());
  const int maxHeight = paper80mm ? 336 : 220;
  long width = paper80mm ? 360 : 200;
  long height = std::lround(ratio * double(width));
  // A source of 100 x 400 on 80 mm paper first gives a height of 1440, so the height becomes 336
  // and the width 84, lowered to 80.
  if (height > maxHeight) {
    height = maxHeight;
    width = std::lround(double(maxHeight) / ratio);
    width -= width % 8;
    if (width < 8) width = 8;
  }
  if (height < 1) return {};
  return QSize(int(width), int(height));
}

std::optional<QImage> ReceiptLogo::prepare(const QByteArray& bytes, bool paper80mm) {
  if (bytes.isEmpty()) return std::nullopt;
  const QImage decoded = ImageDecoding::decode(bytes);
  if (decoded.isNull()) return std::nullopt;
  const QSize size = fittedSize(decoded.size(), paper80mm);
  if (size.isEmpty()) return std::nullopt;
  // The library's default resampling.
  const QImage scaled = decoded.scaled(size, Qt::IgnoreAspectRatio)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (scaled.size() != size) return std::nullopt;
  QImage picture(size, QImage::Format_RGB32);
  // The white ground keeps transparent pixels from counting as black in the luminance test. The
  // block below ends the painter before `scanLine` rewrites the same pixels.
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.drawImage(0, 0, scaled);
  }
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb dot = line[x];
      const double luminance = 0.299 * qRed(dot) + 0.587 * qGreen(dot) + 0.114 * qBlue(dot);
      line[x] = luminance > 150 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
  }
  return picture;
}

void ReceiptLogo::_logoBytesFor(EscPos& pos, const QImage& picture, const Printer& printer) {
  if (printer.printerType == QStringLiteral("network")) {
    pos.image(picture);
  } else {
    pos.imageColumns(picture);
  }
}

}  // namespace zunaro
