#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace zunaro {

// A QR code's modules as libqrencode made them (automatic version, level L,
// 8-bit mode), row by row.
struct PixQrMatrix {
  int version{};
  int width{};  // modules per side: 17 + 4 × version
  std::vector<bool> dark;

  bool isDark(int x, int y) const { return dark[std::size_t(y) * std::size_t(width) + x]; }
};

// Nothing when the text cannot be encoded (too long, out of memory).
std::optional<PixQrMatrix> encodePixQr(const QString& text);
// Black square modules on a transparent square of `side` pixels, inside a
// margin of `margin` pixels.
QImage renderPixQr(const PixQrMatrix& matrix, int side, int margin);

}  // namespace zunaro
