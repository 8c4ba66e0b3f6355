// File names proposed in save dialogs name exactly one file in the chosen
// folder on Windows and Linux.
#include <gtest/gtest.h>

#include "utils/files/safe_file_name.h"

namespace {

using zunaro::safeFileName;

// The rows compare whole results, so they pin what is kept as well as what is changed. The row
// name goes into the failure message because all rows share one assertion.
TEST(SafeFileName, EachRefusedPartIsReplacedOrRemoved) {
  struct Row {
    const char* name;
    QString in;
    QString out;
  };
  // A refused character turns into one underscore and its neighbours stay, so
  // "x/../../Desktop/y.pdf" becomes "x_.._.._Desktop_y.pdf": the dots remain but, with no
  // separator left, they climb nowhere. Dots and blanks at the end are dropped instead, and a name
  // with nothing left falls back to "arquivo".
  const Row rows[] = {
      {"an ordinary name stays", QStringLiteral("relatorio_1700000000000.pdf"),
       QStringLiteral("relatorio_1700000000000.pdf")},
      {"accents and spaces stay", QStringLiteral("Pedido Mesa açaí.pdf"),
       QStringLiteral("Pedido Mesa açaí.pdf")},
      {"slash", QStringLiteral("Mesa 1/2.pdf"), QStringLiteral("Mesa 1_2.pdf")},
      {"a path that climbs out", QStringLiteral("x/../../Desktop/y.pdf"),
       QStringLiteral("x_.._.._Desktop_y.pdf")},
      {"backslash", QStringLiteral("a\\..\\b.pdf"), QStringLiteral("a_.._b.pdf")},
      {"drive colon", QStringLiteral("C:evil.pdf"), QStringLiteral("C_evil.pdf")},
      {"Windows' refused characters", QStringLiteral("a?b*c\"d<e>f|g.pdf"),
       QStringLiteral("a_b_c_d_e_f_g.pdf")},
      {"control characters",
       QStringLiteral("a\tb\nc\x1f"
                      "d\x7f"
                      "e.pdf"),
       QStringLiteral("a_b_c_d_e.pdf")},
      {"a C1 control", QStringLiteral("a") + QChar(0x85) + QStringLiteral("b.pdf"),
       QStringLiteral("a_b.pdf")},
      {"trailing dots and spaces", QStringLiteral("nome. . .."), QStringLiteral("nome")},
      {"device name", QStringLiteral("CON"), QStringLiteral("_CON")},
      {"device name in lower case with an extension", QStringLiteral("con.pdf"),
       QStringLiteral("_con.pdf")},
      {"device name with a blank before the extension", QStringLiteral("Com1 .xlsx"),
       QStringLiteral("_Com1 .xlsx")},
      {"numbered devices", QStringLiteral("lpt9.txt"), QStringLiteral("_lpt9.txt")},
      {"a device name is only the whole base name", QStringLiteral("console.pdf"),
       QStringLiteral("console.pdf")},
      {"AUX and NUL", QStringLiteral("nul"), QStringLiteral("_nul")},
      {"nothing left", QStringLiteral(" . "), QStringLiteral("arquivo")},
      {"only dots", QStringLiteral(".."), QStringLiteral("arquivo")},
      {"empty", QString(), QStringLiteral("arquivo")},
      {"a lone surrogate half", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"),
       QStringLiteral("a_b")},
      {"an emoji (a surrogate pair) stays", QStringLiteral("a\U0001F600b"),
       QStringLiteral("a\U0001F600b")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(safeFileName(row.in), row.out) << row.name;
  }
}

TEST(SafeFileName, ALongNameIsCutAndKeepsItsExtension) {
  // 300 letters plus the 5 units of ".xlsx" make 305, so a result of 200 holds 195 letters and the
  // whole extension.
  const QString name = QString(300, QLatin1Char('a')) + QStringLiteral(".xlsx");
  const QString safe = safeFileName(name);
  EXPECT_EQ(safe.size(), 200);
  EXPECT_TRUE(safe.endsWith(QStringLiteral("a.xlsx")));
  // A cut never splits a surrogate pair.
  QString emojis;
  // An emoji takes two UTF-16 units. With ".pdf" kept, 196 units remain: the leading "a" and 195
  // more, which is 97 pairs and a half. The half has to go, so the size is checked as at most 200,
  // not as exactly 200.
  for (int i = 0; i < 150; ++i) emojis += QStringLiteral("\U0001F600");
  const QString cut = safeFileName(QStringLiteral("a") + emojis + QStringLiteral(".pdf"));
  EXPECT_TRUE(cut.endsWith(QStringLiteral("\U0001F600.pdf")));
  EXPECT_LE(cut.size(), 200);
}

TEST(SafeFileName, ALongDeviceNameStaysWithinTheLimitOnceMarked) {
  // "CON." with a long extension-less tail: the mark in front must not push
  // the name past the limit, and a second pass keeps it as it is.
  const QString cut = safeFileName(QStringLiteral("CON.") + QString(300, QLatin1Char('x')));
  // The input has 304 units; the underscore in front counts towards the 200.
  EXPECT_EQ(cut.size(), 200);
  EXPECT_TRUE(cut.startsWith(QStringLiteral("_CON.")));
  EXPECT_EQ(safeFileName(cut), cut);
  // A cut that leaves only a device name behind is marked too.
  const QString blanks =
      safeFileName(QStringLiteral("con") + QString(300, QLatin1Char(' ')) + QStringLiteral("x"));
  // The cut drops the final "x" and leaves "con" with blanks behind it, which are trimmed. The
  // device check therefore has to hold for what remains after cutting and trimming, not just for
  // the input.
  EXPECT_EQ(blanks, QStringLiteral("_con"));
}

TEST(SafeFileName, TheOrderPdfIsNamedByTheTime) {
  // The number is written in plain decimal after the prefix, and no extension is added.
  EXPECT_EQ(zunaro::orderPdfBaseName(1765812345678), QStringLiteral("pedido_1765812345678"));
}

}  // namespace
