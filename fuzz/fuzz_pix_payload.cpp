// The Pix payload against an EMV reader written apart from the generator:
// every field's length matches its bytes, the fields come in their order
// with their fixed values, the texts stay in their sets and sizes, the
// amount fits field 54 (or no code is made at all), and the checksum in
// field 63 is the CRC-16/CCITT-FALSE of everything before it.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cmath>
#include <cstring>
#include <optional>

#include "fuzz_support.h"
#include "pix/pix_generator.h"
#include "support/crc16_table.h"

namespace {

using fuzz_support::require;
using zunaro::PixGenerator;

struct PixField {
  QByteArray id;
  QByteArray value;
};

// ID, two-digit length, value, up to the end; none when a length runs past
// the end or is no number.
std::optional<QList<PixField>> readPixFields(const QByteArray& bytes) {
  QList<PixField> fields;
  qsizetype at = 0;
  while (at < bytes.size()) {
    if (at + 4 > bytes.size()) return std::nullopt;
    const QByteArray id = bytes.mid(at, 2);
    const QByteArray length = bytes.mid(at + 2, 2);
    for (const char c : id + length) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    const int size = length.toInt();
    if (at + 4 + size > bytes.size()) return std::nullopt;
    fields.append({id, bytes.mid(at + 4, size)});
    at += 4 + size;
  }
  return fields;
}

bool onlyOf(const QByteArray& value, const char* allowed) {
  for (const char c : value) {
    const bool upper = c >= 'A' && c <= 'Z';
    const bool digit = c >= '0' && c <= '9';
    if (!upper && !digit && !std::strchr(allowed, c)) return false;
  }
  return true;
}

void checkMerchantText(const QByteArray& value, int maxBytes, const char* what) {
  require(!value.isEmpty() && value.size() <= maxBytes, what);
  require(onlyOf(value, " .-"), what);
  require(!value.startsWith(' ') && !value.endsWith(' ') && !value.contains("  "), what);
}

// The amount field the code must carry: empty for none.
QByteArray expectedAmount(double amount) {
  if (!(amount > 0) || !std::isfinite(amount)) return {};
  const QByteArray text = QByteArray::number(amount, 'f', 2);
  return text == "0.00" ? QByteArray() : text;
}

void checkPayload(const QString& payload, const QString& key, double amount) {
  const QByteArray bytes = payload.toUtf8();
  const std::optional<QList<PixField>> read = readPixFields(bytes);
  require(read.has_value(), "every length matches the bytes that follow");
  const QList<PixField>& fields = *read;
  require(fields.size() >= 8, "the fixed fields are there");

  QList<QByteArray> order;
  for (const PixField& f : fields) order.append(f.id);
  const QList<QByteArray> known{"00", "26", "52", "53", "54", "58", "59", "60", "61", "62", "63"};
  qsizetype last = -1;
  for (const QByteArray& id : order) {
    const qsizetype rank = known.indexOf(id);
    require(rank > last, "fields are known, once each, in order");
    last = rank;
  }
  for (const char* id : {"00", "26", "52", "53", "58", "59", "60", "63"}) {
    require(order.contains(id), "every mandatory field is present");
  }

  for (const PixField& f : fields) {
    if (f.id == "00") require(f.value == "01", "payload format 01");
    if (f.id == "52") require(f.value == "0000", "category 0000");
    if (f.id == "53") require(f.value == "986", "currency 986");
    if (f.id == "58") require(f.value == "BR", "country BR");
    if (f.id == "59") checkMerchantText(f.value, 25, "field 59: 1 to 25 of A-Z 0-9 . - space");
    if (f.id == "60") checkMerchantText(f.value, 15, "field 60: 1 to 15 of A-Z 0-9 . - space");
    if (f.id == "61") require(f.value.size() == 8 && onlyOf(f.value, ""), "field 61: 8 digits");
    if (f.id == "26") {
      const auto inner = readPixFields(f.value);
      require(inner && inner->size() == 2, "field 26 holds two sub-fields");
      require(inner->at(0).id == "00" && inner->at(0).value == "BR.GOV.BCB.PIX", "GUI first");
      require(inner->at(1).id == "01" && inner->at(1).value == key.toUtf8(), "the key unchanged");
    }
    if (f.id == "62") {
      const auto inner = readPixFields(f.value);
      require(inner && inner->size() == 1 && inner->at(0).id == "05", "field 62 holds 05");
      const QByteArray& label = inner->at(0).value;
      require(!label.isEmpty() && label.size() <= 25 && onlyOf(label, "-"),
              "reference: 1 to 25 of A-Z 0-9 -");
    }
  }
  const QByteArray amountText = expectedAmount(amount);
  const qsizetype at54 = order.indexOf("54");
  require((at54 >= 0) == !amountText.isEmpty(), "field 54 exactly when there is an amount");
  if (at54 >= 0) {
    const QByteArray& value = fields.at(at54).value;
    require(value == amountText, "the amount rounded to cents");
    require(value.size() <= PixGenerator::kMaxAmountChars, "field 54: at most 13 characters");
  }

  require(order.last() == "63" && fields.last().value.size() == 4, "the CRC closes the code");
  const QByteArray crc =
      QByteArray::number(testing_support::crc16ByTable(bytes.left(bytes.size() - 4)), 16)
          .toUpper()
          .rightJustified(4, '0');
  require(fields.last().value == crc, "field 63 is the CRC of everything before it");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::quietQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using zunaro::PixGenerator;
  if (size < 9) return 0;
  // The first byte chooses how the next eight make the amount: as they are
  // (any double, NaN and infinities too), or as whole cents up to 10^17.
  double amount = 0;
  if (data[0] & 1) {
    std::memcpy(&amount, data + 1, sizeof amount);
  } else {
    quint64 cents = 0;
    std::memcpy(&cents, data + 1, sizeof cents);
    amount = double(cents % 100'000'000'000'000'000ULL) / 100.0;
  }
  // The rest: name, city, key, postal code and reference, split at 0x1F.
  const QList<QByteArray> parts =
      QByteArray(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9)).split('\x1F');
  const auto part = [&parts](int i) {
    return i < parts.size() ? QString::fromUtf8(parts.at(i)) : QString();
  };
  // As every caller does: a trimmed key that fits, never an empty one.
  const QString key = part(2).trimmed();
  if (key.isEmpty() || !PixGenerator::keyFits(key)) return 0;
  const std::optional<QString> postalCode =
      parts.size() > 3 ? std::optional<QString>(part(3)) : std::nullopt;

  const QString payload =
      PixGenerator::generate(part(1), part(0), key, postalCode, part(4), amount);
  if (!PixGenerator::amountFits(amount)) {
    require(payload.isEmpty(), "an amount field 54 cannot carry gives no code");
    return 0;
  }
  require(!payload.isEmpty(), "a code for an amount that fits");
  checkPayload(payload, key, amount);
  return 0;
}
