#include "utils/print/esc_pos.h"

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
  if (style.font && style.font != sent_.font) {
    put({kEsc, 'M', char(*style.font == PosFontType::fontB ? 1 : 0)});
    sent_.font = style.font;
  }
  if (style.width != sent_.width || style.height != sent_.height) {
    put({kGs, '!', sizeByte(style.width, style.height)});
    sent_.width = style.width;
    sent_.height = style.height;
  }
}

void EscPos::text(const QString& text, const PosStyles& style) {
  put({kEsc, '$', 0, 0});
  sendStyle(style);
  put({kFs, '.'});
  if (codeTable_) put({kEsc, 't', char(*codeTable_)});
  bytes_.append(Cp1252::encode(text));
  bytes_.append(kLf);
}

void EscPos::emptyLines(int n) {
  if (n > 0) bytes_.append(QByteArray(n, kLf));
}

void EscPos::feed(int n) {
  if (n >= 0 && n <= 255) put({kEsc, 'd', char(n)});
}

void EscPos::cut() {
  emptyLines(5);
  put({kGs, 'V', 0x30});
}

void EscPos::reset() {
  put({kEsc, '@'});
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

}  // namespace zunaro
