/*
 * Builds a document's ESC/POS bytes while remembering what the printer was last told. text(), the
 * pictures and the QR code pass through sendStyle(), which writes only the differences from
 * `sent_`, so the memory must match the printer: reset() realigns both, whereas raw() leaves the
 * memory untouched. branch() and adopt() carry it to a part built aside and back.
 */
#include "utils/print/esc_pos.h"

#include <QImage>

#include "utils/print/cp1252.h"

namespace zunaro {
namespace {

constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;
constexpr char kFs = 0x1C;
constexpr char kLf = 0x0A;

char alignByte(PosAlign align) {
  switch (align) {
    case PosAlign::center:
      return 1;
    case PosAlign::right:
      return 2;
    case PosAlign::left:
      break;
  }
  return 0;
}

// GS ! n: the width multiplier in the high nibble, the height in the low.
char sizeByte(int width, int height) {
  // Multipliers count from 1 and the nibbles from 0: double width alone gives 16, double width and
  // height give 17.
  return char(16 * (width - 1) + (height - 1));
}

}  // namespace

PosCodeTables EscPos::defaultProfile() {
  return PosCodeTables{{QStringLiteral("CP1252"), 16}};
}

EscPos::EscPos(PosCodeTables profile) : profile_(std::move(profile)) {}

void EscPos::sendStyle(const PosStyles& style) {
  if (style.align != sent_.align) {
    put({kEsc, 'a', alignByte(style.align)});
    sent_.align = style.align;
  }
  if (style.bold != sent_.bold) {
    put({kEsc, 'E', char(style.bold ? 1 : 0)});
    sent_.bold = style.bold;
  }
  // A style without a font sends nothing, so after font B the way back to font A is a style that
  // names it.
  if (style.font && style.font != sent_.font) {
    put({kEsc, 'M', char(*style.font == PosFontType::fontB ? 1 : 0)});
    sent_.font = style.font;
  }
  // One command sets both multipliers, so a change in either sends both again.
  if (style.width != sent_.width || style.height != sent_.height) {
    put({kGs, '!', sizeByte(style.width, style.height)});
    sent_.width = style.width;
    sent_.height = style.height;
  }
}

void EscPos::text(const QString& text, const PosStyles& style) {
  put({kEsc, '$', 0, 0});
  sendStyle(style);
  // FS . leaves the printer's Kanji mode, in which bytes above 0x7F could be taken in pairs and
  // accented letters would be lost.
  put({kFs, '.'});
  if (codeTable_) put({kEsc, 't', char(*codeTable_)});
  Cp1252::appendTo(bytes_, text);
  bytes_.append(kLf);
}

void EscPos::emptyLines(int n) {
  if (n > 0) bytes_.append(QByteArray(n, kLf));
}

void EscPos::feed(int n) {
  if (n >= 0 && n <= 255) put({kEsc, 'd', char(n)});
}

void EscPos::cut() {
  // The blade sits beyond the print head, so the paper must advance first or the cut would go
  // through the last lines.
  emptyLines(5);
  put({kGs, 'V', 0x30});
}

void EscPos::reset() {
  put({kEsc, '@'});
  // ESC @ clears the printer's settings, so the memory must be cleared with it; otherwise the next
  // text would leave out attributes the printer no longer has.
  sent_ = PosStyles{};
  if (codeTable_) put({kEsc, 't', char(*codeTable_)});
}

bool EscPos::setGlobalCodeTable(const QString& name) {
  const auto it = profile_.constFind(name);
  if (it == profile_.cend()) return false;
  codeTable_ = *it;
  put({kEsc, 't', char(*codeTable_)});
  return true;
}

void EscPos::raw(const QByteArray& bytes) {
  bytes_.append(bytes);
}

namespace {

bool blackDot(const QImage& picture, int x, int y) {
  return qRed(picture.pixel(x, y)) < 128;
}

const PosStyles kCentredPlain{false, PosAlign::center, 1, 1, std::nullopt};

}  // namespace

void EscPos::image(const QImage& picture) {
  sendStyle(kCentredPlain);
  const int width = picture.width();
  const int height = picture.height();
  const int rowBytes = (width + 7) / 8;
  // Sizes go low byte first, the width in bytes and the height in dots: 384 by 300 dots gives 48,
  // 0 and 44, 1.
  put({kGs, 'v', '0', 0, char(rowBytes & 0xFF), char(rowBytes >> 8), char(height & 0xFF),
       char(height >> 8)});
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QByteArray rows(qsizetype(rowBytes) * height, '\0');
  char* out = rows.data();
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      // Dot 10 of a row falls in byte 1 under the mask 0x80 >> 2, that is 0x20.
      if (qRed(line[x]) < 128) out[y * rowBytes + x / 8] |= char(0x80 >> (x % 8));
    }
  }
  bytes_.append(rows);
}

void EscPos::imageColumns(const QImage& picture) {
  sendStyle(kCentredPlain);
  const int width = picture.width();
  const int height = picture.height();
  // With zero line spacing the 24-dot bands join without white stripes; the ESC 2 at the end
  // restores the default spacing for the text that follows.
  put({kEsc, '3', 0});
  for (int top = 0; top < height; top += 24) {
    put({kEsc, '*', 33, char(width & 0xFF), char(width >> 8)});
    QByteArray band(qsizetype(width) * 3, '\0');
    for (int x = 0; x < width; ++x) {
      for (int dot = 0; dot < 24; ++dot) {
        const int y = top + dot;
        // The last band may run past the picture: with 30 rows the second band holds rows 24 to
        // 29, and its other 18 dots stay white.
        if (y < height && blackDot(picture, x, y)) {
          band[x * 3 + dot / 8] = char(band[x * 3 + dot / 8] | (0x80 >> (dot % 8)));
        }
      }
    }
    bytes_.append(band);
    bytes_.append(kLf);
  }
  put({kEsc, '2'});
}

bool EscPos::qrcode(const QByteArray& data) {
  // The length sent also counts the three bytes 0x31 0x50 0x30 before the data, so 100 bytes are
  // announced as 103 and at most 65532 fit.
  const qsizetype stored = data.size() + 3;
  if (data.isEmpty() || stored > 0xFFFF) return false;
  sendStyle(kCentredPlain);
  put({kGs, '(', 'k', 3, 0, 0x31, 0x43, 6});
  put({kGs, '(', 'k', 3, 0, 0x31, 0x45, 0x30});
  put({kGs, '(', 'k', char(stored & 0xFF), char(stored >> 8), 0x31, 0x50, 0x30});
  bytes_.append(data);
  put({kGs, '(', 'k', 3, 0, 0x31, 0x51, 0x30});
  return true;
}

EscPos EscPos::branch() const {
  EscPos part(profile_);
  part.sent_ = sent_;
  part.codeTable_ = codeTable_;
  return part;
}

// `part` should come from this generator's branch(), with nothing written here since: it left out
// the attributes it believed already sent, and those must still be in force where its bytes land.
void EscPos::adopt(EscPos&& part) {
  bytes_.append(part.bytes_);
  sent_ = part.sent_;
  codeTable_ = part.codeTable_;
}

}  // namespace zunaro
