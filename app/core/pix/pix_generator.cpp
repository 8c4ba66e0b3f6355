/*
 * Builds the text of a Pix code as a chain of id-length-value fields closed by a checksum. The
 * amount is checked first, since one that cannot be written stops the whole code; names, city and
 * reference are then cut and cleaned to plain ASCII. Fields are appended in a fixed order, and the
 * checksum must come last because it covers everything before it.
 */
#include "pix/pix_generator.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace zunaro {

namespace pix_detail {

// For id "58" and value "BR" this gives "5802BR". Padding does not shorten a longer number, so a
// value over 99 bytes would get a three-digit length and shift every field after it; callers must
// keep values below that.
QByteArray buildTLV(const char* id, const QByteArray& value) {
  QByteArray field(id);
  field += QByteArray::number(value.size()).rightJustified(2, '0');
  field += value;
  return field;
}

QString limitString(const QString& text, int maxBytes) {
  if (text.toUtf8().size() <= maxBytes) return text;
  QString kept;
  int total = 0;
  for (qsizetype i = 0; i < text.size();) {
    char32_t point = text.at(i).unicode();
    qsizetype units = 1;
    // A surrogate pair is taken as one code point, so a cut never leaves half a character.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      point = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
      units = 2;
    }
    const int bytes = point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
    // Stops at the first code point that does not fit instead of trying later, shorter ones, so
    // the result stays a prefix: "AÇÃO" limited to 4 bytes gives "AÇ" (1 + 2 bytes).
    if (total + bytes > maxBytes) break;
    total += bytes;
    kept += text.mid(i, units);
    i += units;
  }
  return kept;
}

namespace {

const QHash<QChar, QChar>& accentTable() {
  // Built once, on the first call, and shared afterwards. The keys are single precomposed letters;
  // a letter followed by a combining mark is not found here, but the ASCII filter in normalizeText
  // drops the mark and keeps the letter.
  static const QHash<QChar, QChar> table = [] {
    QHash<QChar, QChar> built;
    const auto add = [&built](const QString& letters, QChar plain) {
      for (const QChar letter : letters) built.insert(letter, plain);
    };
    add(QStringLiteral("ÀÁÂÃÄÅ"), u'A');
    add(QStringLiteral("àáâãäå"), u'a');
    add(QStringLiteral("ÈÉÊË"), u'E');
    add(QStringLiteral("èéêë"), u'e');
    add(QStringLiteral("ÌÍÎÏ"), u'I');
    add(QStringLiteral("ìíîï"), u'i');
    add(QStringLiteral("ÒÓÔÕÖ"), u'O');
    add(QStringLiteral("òóôõö"), u'o');
    add(QStringLiteral("ÙÚÛÜ"), u'U');
    add(QStringLiteral("ùúûü"), u'u');
    add(QStringLiteral("Ç"), u'C');
    add(QStringLiteral("ç"), u'c');
    add(QStringLiteral("Ñ"), u'N');
    add(QStringLiteral("ñ"), u'n');
    add(QStringLiteral("Ý"), u'Y');
    add(QStringLiteral("ýÿ"), u'y');
    return built;
  }();
  return table;
}

}  // namespace

// "São  João, 12" becomes "SAO JOAO 12". Accents must be replaced before the filter, which would
// otherwise drop those letters altogether.
QString normalizeText(const QString& text) {
  QString plain;
  plain.reserve(text.size());
  const QHash<QChar, QChar>& table = accentTable();
  for (const QChar c : text) plain += table.value(c, c);
  plain = plain.toUpper();
  // Only ASCII is kept, so the blanks left are plain spaces.
  QString kept;
  kept.reserve(plain.size());
  // A blank is only remembered here and written before the next kept character. Leading and
  // trailing blanks thus vanish, and "A & B" gives "A B", since a dropped character does not clear
  // the flag.
  bool blank = false;
  for (const QChar c : plain) {
    const char16_t u = c.unicode();
    const bool letterOrDigit = (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
    if (u == u' ') {
      blank = true;
      continue;
    }
    if (!letterOrDigit && u != u'.' && u != u'-') continue;
    if (blank && !kept.isEmpty()) kept += u' ';
    blank = false;
    kept += c;
  }
  return kept;
}

quint16 calculateCRC16(const QByteArray& bytes) {
  quint16 crc = 0xFFFF;
  for (const char byte : bytes) {
    // Each byte enters at the high end, and the register then shifts left one bit at a time; the
    // casts back to 16 bits discard what is shifted out. Empty input returns the start value.
    crc ^= quint16(quint8(byte)) << 8;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
  }
  return crc;
}

}  // namespace pix_detail

using namespace pix_detail;

// Measured in UTF-8 bytes, as the field length is. The account template takes 18 bytes and the
// key's own header 4, so 77 more make exactly 99. An empty key passes this test as well.
bool PixGenerator::keyFits(const QString& key) {
  return key.toUtf8().size() <= kMaxKeyBytes;
}

namespace {

// The amount as field 54 writes it: empty when the code carries none, none
// when it does not fit.
std::optional<QByteArray> pixAmountText(double amount) {
  // NaN compares false, so it gives no amount as well.
  if (!(amount > 0)) return QByteArray();
  if (!std::isfinite(amount)) return std::nullopt;
  QByteArray text = QByteArray::number(amount, 'f', 2);
  // Below a cent it rounds to nothing: a code asking for 0.00 is no code.
  if (text == "0.00") return QByteArray();
  // The length is tested after rounding: 9999999999.99 has 13 characters and passes, while
  // 9999999999.996 becomes 10000000000.00, has 14 and is refused.
  if (text.size() > PixGenerator::kMaxAmountChars) return std::nullopt;
  return text;
}

// The cut is made on the raw text, where an accented letter takes two bytes, so the cleaned result
// may be shorter than maxBytes. The replacement text has 13 characters and fits both limits used
// below.
QByteArray pixTextOrMissing(const QString& text, int maxBytes) {
  const QByteArray cleaned = normalizeText(limitString(text, maxBytes)).toUtf8();
  return cleaned.isEmpty() ? QByteArray(PixGenerator::kMissingText) : cleaned;
}

}  // namespace

// Shares its rule with generate, so the two cannot disagree on which amounts give a code.
bool PixGenerator::amountFits(double amount) {
  return pixAmountText(amount).has_value();
}

QString PixGenerator::generate(const QString& city, const QString& name, const QString& key,
                               const std::optional<QString>& postalCode,
                               const QString& transactionId, double amount) {
  const std::optional<QByteArray> amountText = pixAmountText(amount);
  if (!amountText) return {};
  const QByteArray merchantName = pixTextOrMissing(name, 25);
  const QByteArray merchantCity = pixTextOrMissing(city, 15);

  QByteArray payload;
  payload.reserve(160 + key.size());
  payload += buildTLV("00", "01");
  payload += buildTLV("26", buildTLV("00", "BR.GOV.BCB.PIX") + buildTLV("01", key.toUtf8()));
  payload += buildTLV("52", "0000");
  payload += buildTLV("53", "986");
  if (!amountText->isEmpty()) payload += buildTLV("54", *amountText);
  payload += buildTLV("58", "BR");
  payload += buildTLV("59", merchantName);
  payload += buildTLV("60", merchantCity);
  if (postalCode && !postalCode->isEmpty()) {
    // Only the ASCII digits 0-9 count.
    QByteArray digits;
    for (const QChar c : *postalCode) {
      if (c.unicode() >= u'0' && c.unicode() <= u'9') digits += char(c.unicode());
    }
    // "01310-100" leaves 8 digits and is written as "01310100"; with any other count the field is
    // left out and the code is still made.
    if (digits.size() == 8) payload += buildTLV("61", digits);
  }
  if (!transactionId.isEmpty()) {
    QString reference;
    // Removes the spaces and dots that normalizeText keeps, so "Mesa 12.b" becomes "MESA12B".
    for (const QChar c : normalizeText(transactionId)) {
      if (c.isLetterOrNumber() || c == u'_' || c == u'-') reference += c;
    }
    if (!reference.isEmpty()) {
      payload += buildTLV("62", buildTLV("05", limitString(reference, 25).toUtf8()));
    }
  }
  // The checksum also covers its own id and length, so "6304" has to be in the payload before it
  // is computed.
  payload += "6304";
  // Padding keeps the promised four digits: a checksum of 0x1C3 is written "01C3".
  payload += QByteArray::number(calculateCRC16(payload), 16).toUpper().rightJustified(4, '0');
  return QString::fromUtf8(payload);
}

}  // namespace zunaro
