/*
 * Turns text into a matrix of QR modules with libqrencode and paints such a matrix into a square
 * image. The two steps share only PixQrMatrix, so a code encoded once can be painted again at
 * another size.
 */
#include "widgets/payments/pix_qr_code.h"

#include <QPainter>

#include <memory>

#include <qrencode.h>

namespace zunaro {

std::optional<PixQrMatrix> encodePixQr(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
  if (!code || code->width <= 0) return std::nullopt;
  PixQrMatrix matrix;
  matrix.version = code->version;
  matrix.width = code->width;
  const std::size_t count = std::size_t(code->width) * std::size_t(code->width);
  matrix.dark.resize(count);
  // libqrencode keeps the colour in bit 0 of each byte; the other bits are dropped.
  for (std::size_t i = 0; i < count; ++i) matrix.dark[i] = (code->data[i] & 1) != 0;
  return matrix;
}

QImage renderPixQr(const PixQrMatrix& matrix, int side, int margin) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (matrix.width <= 0 || side <= 2 * margin) return image;
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // Fractional on purpose: with side 300, margin 10 and width 29 it is about 9.66, so the first
  // module spans pixels 10 to 20 and the second 20 to 29.
  const double module = double(side - 2 * margin) / matrix.width;
  for (int y = 0; y < matrix.width; ++y) {
    for (int x = 0; x < matrix.width; ++x) {
      if (matrix.isDark(x, y)) {
        // Whole-pixel edges, so neighbouring modules leave no seams.
        const int left = margin + int(std::lround(x * module));
        const int top = margin + int(std::lround(y * module));
        const int right = margin + int(std::lround((x + 1) * module));
        const int bottom = margin + int(std::lround((y + 1) * module));
        painter.drawRect(QRect(left, top, right - left, bottom - top));
      }
    }
  }
  return image;
}

}  // namespace zunaro
