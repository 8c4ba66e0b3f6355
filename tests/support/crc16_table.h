#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace testing_support {

// CRC-16/CCITT-FALSE through a lookup table, written apart from the app's
// bit loop: what the Pix checks compare the code's field 63 with.
inline quint16 crc16ByTable(const QByteArray& bytes) {
  static const auto table = [] {
    std::array<quint16, 256> t{};
    for (int n = 0; n < 256; ++n) {
      quint16 c = quint16(n << 8);
      for (int k = 0; k < 8; ++k) c = (c & 0x8000) ? quint16((c << 1) ^ 0x1021) : quint16(c << 1);
      t[size_t(n)] = c;
    }
    return t;
  }();
  quint16 crc = 0xFFFF;
  for (const char b : bytes) crc = quint16((crc << 8) ^ table[((crc >> 8) ^ quint8(b)) & 0xFF]);
  return crc;
}

}  // namespace testing_support
