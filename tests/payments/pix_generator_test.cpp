// The Pix payload: field order and lengths, the byte cuts, the letter
// table and the checksum.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "pix/pix_generator.h"
#include "support/crc16_table.h"

namespace payments_test {
namespace {

using zunaro::PixGenerator;
namespace pix = zunaro::pix_detail;

using testing_support::crc16ByTable;

// The payload read back field by field; fails the test when a length does
// not match the bytes that follow.
QList<QPair<QByteArray, QByteArray>> fields(const QString& payload) {
  // Lengths in the payload count UTF-8 bytes, so the walk is done on bytes; on the QString an
  // accented letter would shift every later field.
  const QByteArray bytes = payload.toUtf8();
  QList<QPair<QByteArray, QByteArray>> read;
  int at = 0;
  while (at < bytes.size()) {
    EXPECT_LE(at + 4, bytes.size()) << "cut field at " << at;
    // EXPECT_LE only records the failure and goes on, so this break is what stops the walk at a
    // cut field.
    if (at + 4 > bytes.size()) break;
    const QByteArray id = bytes.mid(at, 2);
    bool ok = false;
    const int length = bytes.mid(at + 2, 2).toInt(&ok);
    EXPECT_TRUE(ok) << "length of " << id.constData();
    EXPECT_LE(at + 4 + length, bytes.size()) << "field " << id.constData() << " runs past the end";
    // For "5303986" this stores id 53 with the value 986, and the next field starts 7 bytes on. A
    // length that runs past the end gives a shortened value, because mid() clips, and the loop
    // then ends.
    read.append({id, bytes.mid(at + 4, length)});
    at += 4 + length;
  }
  return read;
}

// Looks at top-level fields only: the nested ones in 26 and 62 come back inside their parent's
// value. An absent field gives nullopt, which keeps it apart from a field that is present but
// empty. Each call walks the whole payload, so the length checks run again too.
std::optional<QByteArray> field(const QString& payload, const char* id) {
  for (const auto& [key, value] : fields(payload)) {
    if (key == id) return value;
  }
  return std::nullopt;
}

// The defaults give the smallest payload: amount 0 leaves out field 54, no postal code leaves out
// 61 and an empty reference leaves out 62. The arguments are ordered for the tests and differ from
// generate(), which takes the city before the name.
QString plain(double amount = 0, const QString& name = QStringLiteral("Loja"),
              const QString& city = QStringLiteral("Sao Paulo"),
              std::optional<QString> cep = std::nullopt, const QString& txid = {}) {
  return PixGenerator::generate(city, name, QStringLiteral("chave@exemplo.com"), cep, txid, amount);
}

// The checksum covers everything before its own four characters, including the "6304" that
// announces it. It is recomputed with a separate table-driven routine, so the generator is not
// compared with itself. An ASSERT here leaves only this helper; the calling test carries on.
void expectValidChecksum(const QString& payload) {
  const QByteArray bytes = payload.toUtf8();
  ASSERT_GE(bytes.size(), 8);
  const QByteArray head = bytes.left(bytes.size() - 4);
  ASSERT_TRUE(head.endsWith("6304"));
  // QByteArray::number writes no leading zeros, so 0x0ABC comes out as "abc" and has to be raised
  // to upper case and padded to "0ABC".
  EXPECT_EQ(bytes.right(4),
            QByteArray::number(crc16ByTable(head), 16).toUpper().rightJustified(4, '0'));
}

TEST(PixGenerator, TheChecksumIsCcittFalse) {
  // 0x29B1 is the published check value of this CRC for the digits 1 to 9. The empty input gives
  // back the start value, 0xFFFF.
  EXPECT_EQ(pix::calculateCRC16("123456789"), 0x29B1);
  EXPECT_EQ(pix::calculateCRC16(""), 0xFFFF);
  // The second sample states its size of 4 because it holds a zero byte, at which a plain C string
  // would end. Bytes above 0x7F show whether a signed char spoils the sum.
  for (const QByteArray& sample :
       {QByteArray("0002010102"), QByteArray("\xC3\xA7\x00\xFF", 4), QByteArray(300, 'x')}) {
    EXPECT_EQ(pix::calculateCRC16(sample), crc16ByTable(sample));
  }
}

TEST(PixGenerator, AMinimalPayloadHasEveryFixedFieldInOrder) {
  const QString payload = plain();
  // Field 26 wraps two others, and its length is their sum: 4 + 14 for the identifier and 4 + 17
  // for the key make 39.
  const QString head =
      "000201"
      "2639"
      "0014BR.GOV.BCB.PIX"
      "0117chave@exemplo.com"
      "52040000"
      "5303986"
      "5802BR"
      "5904LOJA"
      "6009SAO PAULO"
      "6304";
  EXPECT_EQ(payload.left(head.size()), head);
  // Four characters after the head and nothing else: the checksum closes the payload.
  EXPECT_EQ(payload.size(), head.size() + 4);
  expectValidChecksum(payload);
  QList<QByteArray> ids;
  for (const auto& entry : fields(payload)) ids << entry.first;
  // The exact list also shows that the optional fields 54, 61 and 62 are left out altogether, not
  // written with length 00.
  EXPECT_EQ(ids, (QList<QByteArray>{"00", "26", "52", "53", "58", "59", "60", "63"}));
}

TEST(PixGenerator, AmountField) {
  struct Case {
    const char* name;
    double amount;
    std::optional<QByteArray> expected;
  };
  // The amount is written with a point, two decimals and no grouping. The field is left out when
  // the rounded amount is not above zero: 0.004 becomes 0.00 and disappears, while 0.01 stays. The
  // largest case, 9999999999.99, is exactly 13 characters long.
  const Case cases[] = {
      {"half a real more", 10.5, QByteArray("10.50")},
      {"rounded to cents", 1234.567, QByteArray("1234.57")},
      {"one cent", 0.01, QByteArray("0.01")},
      {"no grouping", 1234567.8, QByteArray("1234567.80")},
      {"zero", 0.0, std::nullopt},
      {"negative", -5.0, std::nullopt},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {"below a cent rounds to nothing", 0.004, std::nullopt},
      {"the largest that fits", 9999999999.99, QByteArray("9999999999.99")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString payload = plain(c.amount);
    EXPECT_EQ(field(payload, "54"), c.expected);
    expectValidChecksum(payload);
  }
  // Read as 54, then length 05, then 10.50; the next line has length 07 for 1234.57.
  EXPECT_TRUE(plain(10.5).contains(QStringLiteral("540510.50")));
  EXPECT_TRUE(plain(1234.567).contains(QStringLiteral("54071234.57")));
}

// Field 54 holds 13 characters: a larger amount gives no code at all rather
// than one the payer's bank rejects.
TEST(PixGenerator, AnAmountBeyondThirteenCharactersGivesNoCode) {
  struct Case {
    const char* name;
    double amount;
    bool fits;
  };
  // The limit applies to the rounded text: 9,999,999,999.999 is below ten billion but is written
  // 10000000000.00, which has 14 characters. An amount of 0 fits because it needs no field at all.
  const Case cases[] = {
      {"ten billion", 10'000'000'000.0, false},
      {"rounds up to ten billion", 9'999'999'999.999, false},
      {"a quadrillion", 1e15, false},
      {"infinite", std::numeric_limits<double>::infinity(), false},
      {"just below", 9'999'999'999.99, true},
      {"none asked", 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PixGenerator::amountFits(c.amount), c.fits);
    // A caller can ask amountFits() first or look for an empty payload afterwards; both must give
    // the same answer.
    EXPECT_EQ(plain(c.amount).isEmpty(), !c.fits);
  }
}

TEST(PixGenerator, NameAndCityAreCutByBytesThenNormalised) {
  struct Case {
    const char* name;
    QString merchant;
    QString city;
    QByteArray field59;
    QByteArray field60;
  };
  // The name is cut to 25 bytes and the city to 15 before accents are replaced, so the result can
  // be shorter than the limit. "São José dos " is 15 bytes and ends as the 12 characters SAO JOSE
  // DOS; cutting after the replacement would have kept SAO JOSE DOS CA. Dropped signs leave no
  // gap, as in DAVILA, and runs of blanks shrink to one.
  const Case cases[] = {
      {"accents and case", QStringLiteral("Pão de Açúcar Ltda."), QStringLiteral("Rio"),
       "PAO DE ACUCAR LTDA.", "RIO"},
      {"city cut before normalising", QStringLiteral("Loja"), QStringLiteral("São José dos Campos"),
       "LOJA", "SAO JOSE DOS"},
      {"a two-byte letter past 25 bytes", QString(24, u'a') + QStringLiteral("é"),
       QStringLiteral("X"), QByteArray(24, 'A'), "X"},
      {"exactly 25 bytes whole", QString(25, u'b'), QStringLiteral("X"), QByteArray(25, 'B'), "X"},
      // Nothing left after cleaning: the fixed text, never an empty field.
      {"punctuation only", QStringLiteral("!!! ,,, ///"), QStringLiteral("X"), "NAO INFORMADO",
       "X"},
      {"emoji only", QStringLiteral("😀🍕"), QStringLiteral("X"), "NAO INFORMADO", "X"},
      {"empty", QString(), QString(), "NAO INFORMADO", "NAO INFORMADO"},
      {"Cyrillic", QStringLiteral("Кафе Москва"), QStringLiteral("Москва"), "NAO INFORMADO",
       "NAO INFORMADO"},
      {"blank runs", QStringLiteral("  Bar\t do   Zé  "), QStringLiteral("X"), "BAR DO ZE", "X"},
      {"letters outside the table", QStringLiteral("Æther Øl Œuvre & Cia"), QStringLiteral("X"),
       "THER L UVRE CIA", "X"},
      {"hyphen and full stop kept", QStringLiteral("D'Ávila-Irmãos S.A."), QStringLiteral("X"),
       "DAVILA-IRMAOS S.A.", "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // City and merchant are both QString, so swapping them would still compile; the city comes
    // first.
    const QString payload =
        PixGenerator::generate(c.city, c.merchant, QStringLiteral("k"), std::nullopt, QString(), 0);
    EXPECT_EQ(field(payload, "59"), c.field59);
    EXPECT_EQ(field(payload, "60"), c.field60);
    expectValidChecksum(payload);
  }
  // The replacement text is measured like any other value: NAO INFORMADO is 13 bytes, hence 5913
  // here and 6013 for the city.
  EXPECT_TRUE(plain(0, QString()).contains(QStringLiteral("5913NAO INFORMADO")));
  EXPECT_TRUE(
      plain(0, QStringLiteral("Loja"), QString()).contains(QStringLiteral("6013NAO INFORMADO")));
  EXPECT_TRUE(plain(0, QStringLiteral("Loja"), QStringLiteral("São José dos Campos"))
                  .contains(QStringLiteral("6012SAO JOSE DOS")));
}

TEST(PixGenerator, TheByteLimitNeverSplitsACharacter) {
  // ã and é take two bytes each, so the blank after "dos" is byte 15. It stays at this stage,
  // since limitString only cuts and does not trim.
  EXPECT_EQ(pix::limitString(QStringLiteral("São José dos Campos"), 15),
            QStringLiteral("São José dos "));
  // The emoji is four bytes in UTF-8 and two QChars in a QString. With 5 bytes allowed, both
  // halves have to go; keeping one would leave a broken surrogate.
  EXPECT_EQ(pix::limitString(QStringLiteral("ab😀"), 5), QStringLiteral("ab"));
  EXPECT_EQ(pix::limitString(QStringLiteral("ab😀"), 6), QStringLiteral("ab😀"));
  EXPECT_EQ(pix::limitString(QStringLiteral("çç"), 3), QStringLiteral("ç"));
  EXPECT_EQ(pix::limitString(QStringLiteral("abc"), 0), QString());
}

TEST(PixGenerator, TheLetterTableHasItsFiftyThreeEntries) {
  const QList<QPair<QString, QString>> groups = {
      {QStringLiteral("ÀÁÂÃÄÅ"), QStringLiteral("A")},
      {QStringLiteral("àáâãäå"), QStringLiteral("A")},
      {QStringLiteral("ÈÉÊË"), QStringLiteral("E")},
      {QStringLiteral("èéêë"), QStringLiteral("E")},
      {QStringLiteral("ÌÍÎÏ"), QStringLiteral("I")},
      {QStringLiteral("ìíîï"), QStringLiteral("I")},
      {QStringLiteral("ÒÓÔÕÖ"), QStringLiteral("O")},
      {QStringLiteral("òóôõö"), QStringLiteral("O")},
      {QStringLiteral("ÙÚÛÜ"), QStringLiteral("U")},
      {QStringLiteral("ùúûü"), QStringLiteral("U")},
      {QStringLiteral("Ç"), QStringLiteral("C")},
      {QStringLiteral("ç"), QStringLiteral("C")},
      {QStringLiteral("Ñ"), QStringLiteral("N")},
      {QStringLiteral("ñ"), QStringLiteral("N")},
      {QStringLiteral("Ý"), QStringLiteral("Y")},
      {QStringLiteral("ýÿ"), QStringLiteral("Y")},
  };
  // Counts the letters listed in this test, so one lost from the groups above is noticed even
  // though the remaining ones still pass.
  int count = 0;
  for (const auto& [letters, plainLetter] : groups) {
    // Walking by QChar is enough because each listed letter is a single UTF-16 unit.
    for (const QChar letter : letters) {
      ++count;
      EXPECT_EQ(pix::normalizeText(QString(letter)), plainLetter) << QString(letter).toStdString();
    }
  }
  EXPECT_EQ(count, 53);
  // Others are not transliterated: they fall outside the kept set.
  for (const QString& other : {QStringLiteral("Æ"), QStringLiteral("Ø"), QStringLiteral("Œ"),
                               QStringLiteral("ß") + QStringLiteral("?")}) {
    // An empty result passes as well as plain capitals, so this does not settle what becomes of ß;
    // it only rules out characters outside A to Z.
    EXPECT_FALSE(pix::normalizeText(other).contains(QRegularExpression(QStringLiteral("[^A-Z]"))));
  }
  EXPECT_EQ(pix::normalizeText(QStringLiteral("Ø")), QString());
}

TEST(PixGenerator, PostalCodeField) {
  struct Case {
    const char* name;
    std::optional<QString> cep;
    std::optional<QByteArray> expected;
  };
  // Hyphens and full stops are removed first, then exactly eight digits must remain. 0131O-100 has
  // eight characters left, but one is the letter O, so it is refused.
  const Case cases[] = {
      {"hyphen", QStringLiteral("01310-100"), QByteArray("01310100")},
      {"full stops", QStringLiteral("01.310.100"), QByteArray("01310100")},
      {"digits", QStringLiteral("01310100"), QByteArray("01310100")},
      {"seven digits", QStringLiteral("0131010"), std::nullopt},
      {"nine digits", QStringLiteral("013101000"), std::nullopt},
      {"a letter for a digit", QStringLiteral("0131O-100"), std::nullopt},
      {"letters only", QStringLiteral("ABCDEFGH"), std::nullopt},
      {"empty", QString(), std::nullopt},
      {"null", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString payload = plain(0, QStringLiteral("Loja"), QStringLiteral("X"), c.cep);
    // A bad postal code costs only field 61. The rest of the payload is still produced with a
    // valid checksum, unlike an amount that does not fit.
    EXPECT_EQ(field(payload, "61"), c.expected);
    expectValidChecksum(payload);
  }
}

TEST(PixGenerator, ReferenceField) {
  struct Case {
    const char* name;
    QString txid;
    std::optional<QByteArray> field62;
  };
  // Field 62 wraps a field 05, so the expected values start with 05 and the inner length: "12"
  // plus 13 digits of milliseconds gives 0515. Blanks and full stops are removed and letters
  // raised, then at most 25 characters stay. A reference with nothing left drops the whole of
  // field 62.
  const Case cases[] = {
      {"company and milliseconds", QStringLiteral("12") + QStringLiteral("1765792800123"),
       QByteArray("0515121765792800123")},
      {"thirty digits cut to 25", QString(30, u'7'), QByteArray("0525") + QByteArray(25, '7')},
      {"spaces and stops only", QStringLiteral(" . .  ."), std::nullopt},
      {"hyphen kept", QStringLiteral("AB-12"), QByteArray("0505AB-12")},
      {"lower case, spaces and stops", QStringLiteral("ab c.d"), QByteArray("0504ABCD")},
      {"empty", QString(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString payload =
        plain(0, QStringLiteral("Loja"), QStringLiteral("X"), std::nullopt, c.txid);
    EXPECT_EQ(field(payload, "62"), c.field62);
    expectValidChecksum(payload);
  }
  // The outer length is 9, the inner id and length of 4 plus the 5 characters of AB-12.
  EXPECT_TRUE(plain(0, QStringLiteral("L"), QStringLiteral("X"), std::nullopt, "AB-12")
                  .contains(QStringLiteral("62090505AB-12")));
}

TEST(PixGenerator, ChecksumsBelow0x1000KeepTheirLeadingZeros) {
  int found = 0;
  // Only about one checksum in sixteen starts with a zero, so the reference is varied until three
  // such payloads turn up.
  for (int i = 0; i < 4000 && found < 3; ++i) {
    const QString payload =
        plain(0, QStringLiteral("Loja"), QStringLiteral("X"), std::nullopt, QString::number(i));
    const QByteArray head = payload.toUtf8().chopped(4);
    if (crc16ByTable(head) >= 0x1000) continue;
    ++found;
    EXPECT_EQ(payload.right(4).size(), 4);
    EXPECT_TRUE(payload.right(4).startsWith(u'0')) << payload.toStdString();
    expectValidChecksum(payload);
  }
  // Without this the test would pass even if the search had met no small checksum and checked
  // nothing.
  EXPECT_GT(found, 0);
}

TEST(PixGenerator, KeysAreCountedInBytes) {
  const QString key = QStringLiteral("chave-ção");  // 11 bytes
  const QString payload = PixGenerator::generate("X", "L", key, std::nullopt, {}, 0);
  // ç and ã are written as their two UTF-8 bytes; the inner length 11 counts them so, although the
  // key has only nine letters.
  EXPECT_EQ(field(payload, "26"), QByteArray("0014BR.GOV.BCB.PIX0111chave-\xC3\xA7\xC3\xA3o"));
  expectValidChecksum(payload);

  // The limit of 77 comes from field 26, whose length has two digits: 99 less 18 for the
  // identifier and 4 for the key's own id and length leaves 77.
  EXPECT_TRUE(PixGenerator::keyFits(QString(77, u'k')));
  EXPECT_FALSE(PixGenerator::keyFits(QString(78, u'k')));
  EXPECT_FALSE(PixGenerator::keyFits(QString(39, QChar(0xE9))));  // 78 bytes in 39 letters
  // The longest key that fits still gives a field 26 within two digits.
  const QString longest = PixGenerator::generate("X", "L", QString(77, u'k'), std::nullopt, {}, 0);
  // The sum at its limit: 18 + 4 + 77 = 99, the largest length two digits can state.
  EXPECT_EQ(field(longest, "26")->size(), 99);
  expectValidChecksum(longest);
}

}  // namespace
}  // namespace payments_test
