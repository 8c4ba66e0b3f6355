// The ESC/POS builder and its CP1252 text, byte for byte.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "support/esc_pos_decoder.h"
#include "utils/print/cp1252.h"
#include "utils/print/esc_pos.h"

namespace {

using zunaro::EscPos;
using zunaro::PosAlign;
using zunaro::PosFontType;
using zunaro::PosStyles;

// Spaces let the expected bytes be grouped by command. fromHex skips characters that are not hex
// digits, so a typing slip in a table shows up as a byte mismatch, not as an error here.
QByteArray hex(const char* text) {
  return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The write function gets an empty builder, and bytes is the full output expected from it in hex,
// not just the part the case is named after.
struct EscPosCase {
  const char* name;
  std::function<void(EscPos&)> write;
  const char* bytes;
};

// The defaults describe a plain line. Height and width share one size byte, width less one in the
// high half and height less one in the low half: 2 by 2 gives 11, height 2 alone 01, width 2 alone
// 10.
PosStyles st(bool bold, PosAlign align = PosAlign::left, int height = 1, int width = 1,
             std::optional<PosFontType> font = std::nullopt) {
  return PosStyles{bold, align, height, width, font};
}

// Differs from plain in alignment, bold, font and size, so it makes the builder send all four
// style commands, in that order.
PosStyles companyName() {
  return PosStyles{true, PosAlign::center, 2, 2, PosFontType::fontA};
}

// A text line is framed the same way each time: 1b240000 returns to the left edge, changed style
// commands follow, then 1c2e, the text and a line feed. Once a code table is set, 1b7410 is
// repeated right before the text.
TEST(EscPosBuilder, EachOperationWritesItsBytes) {
  const std::vector<EscPosCase> cases{
      {"plain line without a code table", [](EscPos& p) { p.text(QStringLiteral("AB")); },
       "1b240000 1c2e 4142 0a"},
      {"plain line after CP1252",
       [](EscPos& p) {
         // An ASSERT inside a lambda returns from the lambda only, so on failure the byte
         // comparison in the loop still runs.
         ASSERT_TRUE(p.setGlobalCodeTable(QStringLiteral("CP1252")));
         p.text(QStringLiteral("A"));
       },
       "1b7410 1b240000 1c2e 1b7410 41 0a"},
      {"centred bold line: alignment before bold",
       [](EscPos& p) { p.text(QStringLiteral("A"), st(true, PosAlign::center)); },
       "1b240000 1b6101 1b4501 1c2e 41 0a"},
      {"right alignment",
       [](EscPos& p) { p.text(QStringLiteral("A"), st(false, PosAlign::right)); },
       "1b240000 1b6102 1c2e 41 0a"},
      {"company name: align, bold, font A, double size",
       [](EscPos& p) { p.text(QStringLiteral("A"), companyName()); },
       "1b240000 1b6101 1b4501 1b4d00 1d2111 1c2e 41 0a"},
      {"the same style again sends no attribute",
       [](EscPos& p) {
         // The builder remembers the style it last sent. The second line therefore carries only
         // its frame and text.
         p.text(QStringLiteral("A"), companyName());
         p.text(QStringLiteral("B"), companyName());
       },
       "1b240000 1b6101 1b4501 1b4d00 1d2111 1c2e 41 0a 1b240000 1c2e 42 0a"},
      {"back to plain sends only what changed, font kept",
       [](EscPos& p) {
         // Alignment, bold and size are sent back to plain, but a style without a font says
         // nothing about it, so no 1b4d follows and font A stays selected.
         p.text(QStringLiteral("A"), companyName());
         p.text(QStringLiteral("B"));
       },
       "1b240000 1b6101 1b4501 1b4d00 1d2111 1c2e 41 0a 1b240000 1b6100 1b4500 1d2100 1c2e 42 "
       "0a"},
      {"double height is GS ! 01",
       [](EscPos& p) { p.text(QStringLiteral("A"), st(false, PosAlign::left, 2, 1)); },
       "1b240000 1d2101 1c2e 41 0a"},
      {"double width is GS ! 10",
       [](EscPos& p) { p.text(QStringLiteral("A"), st(false, PosAlign::left, 1, 2)); },
       "1b240000 1d2110 1c2e 41 0a"},
      {"font B",
       [](EscPos& p) {
         p.text(QStringLiteral("A"), st(false, PosAlign::left, 1, 1, PosFontType::fontB));
       },
       "1b240000 1b4d01 1c2e 41 0a"},
      {"empty lines", [](EscPos& p) { p.emptyLines(3); }, "0a0a0a"},
      {"no empty lines under one",
       [](EscPos& p) {
         // Counts below one write nothing, negative ones included.
         p.emptyLines(0);
         p.emptyLines(-2);
       },
       ""},
      {"feed 2", [](EscPos& p) { p.feed(2); }, "1b6402"},
      {"feed 0 and 255", [](EscPos& p) { p.feed(0), p.feed(255); }, "1b6400 1b64ff"},
      {"feed outside 0..255 writes nothing", [](EscPos& p) { p.feed(256), p.feed(-1); }, ""},
      {"cut", [](EscPos& p) { p.cut(); }, "0a0a0a0a0a 1d5630"},
      {"reset without a code table", [](EscPos& p) { p.reset(); }, "1b40"},
      {"reset selects CP1252 again",
       [](EscPos& p) {
         // The reset command also drops the printer's code table, so the builder must select it
         // again or accented text after a reset would print wrongly.
         ASSERT_TRUE(p.setGlobalCodeTable(QStringLiteral("CP1252")));
         p.reset();
       },
       "1b7410 1b40 1b7410"},
      {"reset forgets the style sent",
       [](EscPos& p) {
         // Both lines are bold, yet 1b4501 appears twice: the printer loses its style on reset,
         // and a memory that survived would leave the second line plain.
         p.text(QStringLiteral("A"), st(true));
         p.reset();
         p.text(QStringLiteral("B"), st(true));
       },
       "1b240000 1b4501 1c2e 41 0a 1b40 1b240000 1b4501 1c2e 42 0a"},
      {"raw bytes stay outside the style memory",
       [](EscPos& p) {
         // The raw bytes already turn bold on, but the builder does not parse them and sends the
         // command again for the styled line.
         p.raw(hex("1b4501"));
         p.text(QStringLiteral("A"), st(true));
       },
       "1b4501 1b240000 1b4501 1c2e 41 0a"},
      {"a code table the profile lacks writes nothing",
       [](EscPos& p) { EXPECT_FALSE(p.setGlobalCodeTable(QStringLiteral("CP437"))); }, ""},
      {"a data text cannot carry a command",
       [](EscPos& p) { p.text(QString::fromUtf8("A\x1b\x64\x05\x1dV0\x10\x04\x01")); },
       "1b240000 1c2e 41 3f643f 3f5630 3f3f3f 0a"},
  };
  for (const EscPosCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Style memory and code table live in the builder, so each case needs its own.
    EscPos printer;
    c.write(printer);
    // Both sides are turned into spaced hex so that a failure prints readable bytes.
    EXPECT_EQ(printer.bytes().toHex(' '), hex(c.bytes).toHex(' '));
  }
}

struct Cp1252Case {
  const char* name;
  QString text;
  const char* bytes;
};

// The first 27 entries are the characters CP1252 places between 80 and 9F; the last five are other
// substitutions and the line feed. U+2019 must come out as 27, not its CP1252 byte 92, and U+2022
// as 2E, not 95.
TEST(Cp1252Encoder, TheTwentySevenHighCharactersAndThePrintersSubstitutions) {
  // U+2019 and U+2022 are in CP1252 too, but the printer's substitutions
  // come first.
  const std::vector<std::pair<char16_t, int>> table{
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x27},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x2E}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F}, {0x00B4, 0x27}, {0x00BB, 0x22}, {0x00A0, 0x20},
      {0x202F, 0x20}, {0x000A, 0x0A}};
  for (const auto& [unicode, byte] : table) {
    SCOPED_TRACE(QString::number(unicode, 16).toStdString());
    // Comparing with a one-byte array also checks the length, so a character may not expand into
    // two bytes.
    EXPECT_EQ(zunaro::Cp1252::encode(QString(QChar(unicode))), QByteArray(1, char(byte)));
  }
}

TEST(Cp1252Encoder, AsciiAndLatin1KeepTheirByteAndTheLayoutsC1CharactersTheirs) {
  // These three have replacements of their own, checked in the table above: A0 becomes a space, B4
  // an apostrophe and BB a double quote.
  const QList<char16_t> substituted{0xA0, 0xB4, 0xBB};
  for (char16_t u = 0x20; u <= 0xFF; ++u) {
    // DEL is left out because it becomes a question mark, as the next test expects. U+0080 to
    // U+009F stay in, so U+0080 gives the same byte 80 as the euro sign.
    if (u == 0x7F || substituted.contains(u)) continue;
    SCOPED_TRACE(QString::number(u, 16).toStdString());
    EXPECT_EQ(zunaro::Cp1252::encode(QString(QChar(u))), QByteArray(1, char(u)));
  }
}

TEST(Cp1252Encoder, AnythingElseIsOneQuestionMark) {
  // The count goes by character, not by UTF-16 unit: the emoji takes two units in the string but
  // gives one 3f, while two Chinese characters give two. The NUL is appended separately because
  // fromUtf8 would stop at it.
  const std::vector<Cp1252Case> cases{
      {"Latin Extended-A", QString::fromUtf8("Ā"), "3f"},
      {"CJK", QString::fromUtf8("中文"), "3f3f"},
      {"an emoji is one character", QString::fromUtf8("A😀B"), "413f42"},
      {"a lone surrogate", QString(QChar(0xD83D)), "3f"},
      {"DEL", QString(QChar(0x7F)), "3f"},
      {"C0 controls other than LF", QString::fromUtf8("\x1b\x1d\x10\r\t") + QChar(0),
       "3f3f3f3f3f3f"},
      {"a letter between two others", QString::fromUtf8("açãoΩ"), "61e7e36f3f"},
  };
  for (const Cp1252Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zunaro::Cp1252::encode(c.text).toHex(' '), hex(c.bytes).toHex(' '));
  }
}

TEST(EscPosDecoderSupport, ReadsLinesAndCommandsAndRefusesAStrayControlByte) {
  // One stream with a setup, a styled line, a feed and a cut. The five line feeds before the cut
  // read as five empty lines, whereas the feed command adds no line of its own.
  const auto decoded = testing_support::decodeEscPos(
      hex("0000 1b40 1b7410 1b240000 1b6101 1b4501 1c2e 1b7410 80 41 0a 1b6402 0a0a0a0a0a 1d5630"));
  ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
  EXPECT_EQ(decoded.lines(), (QStringList{QString::fromUtf8("€A"), {}, {}, {}, {}, {}}));
  const auto line = decoded.of(testing_support::EscPosEvent::Kind::line).front();
  EXPECT_EQ(line.alignment, 1);
  EXPECT_TRUE(line.bolded);
  EXPECT_EQ(decoded.of(testing_support::EscPosEvent::Kind::cut).size(), 1u);
  // Two refusals: a bare control byte inside a text, and a style command that arrives after the
  // line's text has begun.
  EXPECT_FALSE(testing_support::decodeEscPos(hex("41 10 0a")).ok());
  EXPECT_FALSE(testing_support::decodeEscPos(hex("41 1b4501 0a")).ok());
}

}  // namespace
