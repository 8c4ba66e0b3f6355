/*
 * Encodes text for the printer in one pass over a buffer sized in advance. Printable ASCII is
 * copied directly; other characters go through cp1252ByteOf(), which tries the substitutions, then
 * the bytes equal to their code point, then the CP1252 table, and ends with "?".
 */
#include "utils/print/cp1252.h"

namespace zunaro {
namespace {

// CP1252's 0x80..0x9F where it differs from Latin-1.
char cp1252HighByte(char32_t u) {
  switch (u) {
    case 0x20AC:
      return '\x80';
    case 0x201A:
      return '\x82';
    case 0x0192:
      return '\x83';
    case 0x201E:
      return '\x84';
    case 0x2026:
      return '\x85';
    case 0x2020:
      return '\x86';
    case 0x2021:
      return '\x87';
    case 0x02C6:
      return '\x88';
    case 0x2030:
      return '\x89';
    case 0x0160:
      return '\x8a';
    case 0x2039:
      return '\x8b';
    case 0x0152:
      return '\x8c';
    case 0x017D:
      return '\x8e';
    case 0x2018:
      return '\x91';
    case 0x201C:
      return '\x93';
    case 0x201D:
      return '\x94';
    case 0x2013:
      return '\x96';
    case 0x2014:
      return '\x97';
    case 0x02DC:
      return '\x98';
    case 0x2122:
      return '\x99';
    case 0x0161:
      return '\x9a';
    case 0x203A:
      return '\x9b';
    case 0x0153:
      return '\x9c';
    case 0x017E:
      return '\x9e';
    case 0x0178:
      return '\x9f';
    default:
      // Zero can mean "not in the table" because none of the bytes above is zero.
      return 0;
  }
}

char cp1252ByteOf(char32_t u) {
  // The printer's own substitutions come first.
  switch (u) {
    // These cases must precede the range test below: U+00B4, U+00BB and U+00A0 lie within
    // 0x80..0xFF and would otherwise go out as their own bytes.
    case 0x2019:
    case 0x00B4:
      return '\'';
    case 0x00BB:
      return '"';
    case 0x00A0:
    case 0x202F:
      return ' ';
    case 0x2022:
      return '.';
    case U'\n':
      return '\n';
    default:
      break;
  }
  if ((u >= 0x20 && u <= 0x7E) || (u >= 0x80 && u <= 0xFF)) return char(u);
  if (const char high = cp1252HighByte(u)) return high;
  return '?';
}

}  // namespace

QByteArray Cp1252::encode(const QString& text) {
  QByteArray out;
  appendTo(out, text);
  return out;
}

void Cp1252::appendTo(QByteArray& out, const QString& text) {
  const qsizetype n = text.size();
  const qsizetype start = out.size();
  // One byte per UTF-16 unit is the most that can be needed; a surrogate pair yields one byte for
  // two units, so the surplus is cut off at the end.
  out.resize(start + n);
  char* to = out.data() + start;
  const QChar* from = text.constData();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t u = from[i].unicode();
    if (u < 0x7F && u >= 0x20) {
      *to++ = char(u);
      continue;
    }
    // A valid pair counts as one character, so an emoji prints one "?" and not two. A lone
    // surrogate goes on unchanged and ends as "?" too.
    if (QChar::isHighSurrogate(u) && i + 1 < n && from[i + 1].isLowSurrogate()) {
      u = QChar::surrogateToUcs4(char16_t(u), from[i + 1].unicode());
      ++i;
    }
    *to++ = cp1252ByteOf(u);
  }
  out.truncate(to - out.constData());
}

}  // namespace zunaro
