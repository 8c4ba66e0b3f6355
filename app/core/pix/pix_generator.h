#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zunaro {

// The payload of a static Pix payment code (the BR Code: EMV merchant-presented
// QR fields with the "BR.GOV.BCB.PIX" account template and a CRC-16 in field
// 63), the text a payer's bank reads from the QR code or takes pasted.
//
// The key goes out unchanged; callers trim it and make no code from a key
// over kMaxKeyBytes (field 26 would pass its two-digit length).
class PixGenerator {
 public:
  static constexpr int kMaxKeyBytes = 77;
  // Field 54 holds at most 13 characters: 9999999999.99 is the largest amount.
  static constexpr int kMaxAmountChars = 13;
  // Fields 59 and 60 must not be empty: a name or city with nothing left
  // after cleaning (Cyrillic, emoji, punctuation only) is written as this.
  static constexpr const char* kMissingText = "NAO INFORMADO";

  // Fields 00, 26, 52, 53, [54], 58, 59, 60, [61], [62], 63, in that order.
  // The amount appears only when it is at least 0.01 once rounded to cents
  // (NaN never); the postal code only with exactly 8 digits; the reference
  // only when something is left of it after cleaning. An amount that does not
  // fit field 54 (see amountFits) gives an empty text: no code at all.
  static QString generate(const QString& city, const QString& name, const QString& key,
                          const std::optional<QString>& postalCode, const QString& transactionId,
                          double amount);

  // Whether a code can be made from this (already trimmed) key.
  static bool keyFits(const QString& key);
  // Whether a code can carry this amount: finite and, rounded to cents, at
  // most 13 characters long. Amounts of 0 or less (no field 54) fit.
  static bool amountFits(double amount);
};

// The steps of the payload, public for their tests.
namespace pix_detail {

// ID, the value's UTF-8 byte length in two digits, the value.
QByteArray buildTLV(const char* id, const QByteArray& value);
// The longest prefix, by whole code points, of at most maxBytes UTF-8 bytes.
QString limitString(const QString& text, int maxBytes);
// Accents of the 53-letter table replaced, upper case, only A-Z 0-9 space
// "." "-", blank runs made one space, trimmed.
QString normalizeText(const QString& text);
// CRC-16/CCITT-FALSE: polynomial 0x1021, start 0xFFFF, no reflection, no
// final XOR.
quint16 calculateCRC16(const QByteArray& bytes);

}  // namespace pix_detail

}  // namespace zunaro
