// The password strength meter: score, band, colour and checklist, and the
// component's bar drawn offscreen.
#include <gtest/gtest.h>

#include <QImage>
#include <QtTest/QTest>

#include <cmath>

#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/password_strength_meter.h"
#include "widgets/users/password_strenght_meter.h"

namespace users_test {
namespace {

using zunaro::PasswordStrenghtMeterProvider;
using zunaro::PasswordStrengthMeter;

// Checklist marks in order: 8 units, a–z, A–Z, 0–9, special.
struct MeterCase {
  const char* name;
  QString password;
  // Expected sum on a scale from 0 to 1, compared with a tolerance of 1e-9.
  double score;
  // Translation key of the band, not the shown text; empty for an empty password, which has no
  // band.
  const char* band;
  // Alpha comes first, as 0xAARRGGBB, and FF means opaque.
  QRgb colour;
  // Judged separately from the score: its first entry needs 8 units while the score's length term
  // is full at 6, and its idea of a special character is wider than the score's set.
  std::array<bool, 5> checklist;
};

// The expected scores add 0.15 for each character class present to a length term of 0.38/12 per
// UTF-16 unit, which becomes a flat 0.38 from six units on. So "abc123" gives 0.30 + 0.38 = 0.68.
// Four classes at six units would give 0.98 and are rounded up to 1.0 by a bonus; with five units
// they stay at 0.6 + 0.158, about 0.758.
std::vector<MeterCase> meterCases() {
  // One class and one unit: 0.15 + 0.0317, about 0.182. The single "ç" reuses it, since it too
  // counts as one class.
  const double lower1 = 0.15 + 0.38 / 12;
  // The rows sit on both sides of the steps. Three letters give 0.245 and the lowest band, four
  // give about 0.277 and the next one. Five letters would reach about 0.308, whereas six jump to
  // 0.53.
  return {
      {"empty", QString(), 0, "", 0xFFC2C2C2, {false, false, false, false, false}},
      {"one lower-case letter",
       QStringLiteral("a"),
       lower1,
       "senha_muito_fraca",
       0xFFC42033,
       {false, true, false, false, false}},
      {"three lower-case letters",
       QStringLiteral("abc"),
       0.15 + 3 * 0.38 / 12,
       "senha_muito_fraca",
       0xFFC42033,
       {false, true, false, false, false}},
      {"four lower-case letters",
       QStringLiteral("abcd"),
       0.15 + 4 * 0.38 / 12,
       "senha_ainda_fraca",
       0xFFBC4C09,
       {false, true, false, false, false}},
      {"five then six lower-case letters: the length term jumps",
       QStringLiteral("abcdef"),
       0.53,
       "senha_moderada",
       0xFFFF6D04,
       {false, true, false, false, false}},
      {"six digits",
       QStringLiteral("123456"),
       0.53,
       "senha_moderada",
       0xFFFF6D04,
       {false, false, false, true, false}},
      {"two classes at six",
       QStringLiteral("abc123"),
       0.68,
       "senha_quase_boa",
       0xFF88B10B,
       {false, true, false, true, false}},
      {"three classes at six",
       QStringLiteral("abC123"),
       0.83,
       "senha_forte",
       0xFF33AF03,
       {false, true, true, true, false}},
      {"four classes in four units: no bonus",
       QStringLiteral("aB1!"),
       0.6 + 4 * 0.38 / 12,
       "senha_quase_boa",
       0xFF88B10B,
       {false, true, true, true, true}},
      {"four classes in five units: no bonus",
       QStringLiteral("aB1!x"),
       0.6 + 5 * 0.38 / 12,
       "senha_quase_boa",
       0xFF88B10B,
       {false, true, true, true, true}},
      {"four classes at six",
       QStringLiteral("aB1!xy"),
       1.0,
       "senha_segura",
       0xFF408803,
       {false, true, true, true, true}},
      {"four classes at seven: first checklist entry still unmet",
       QStringLiteral("aB1#xyz"),
       1.0,
       "senha_segura",
       0xFF408803,
       {false, true, true, true, true}},
      {"four classes at eight",
       QStringLiteral("aB1#xyzw"),
       1.0,
       "senha_segura",
       0xFF408803,
       {true, true, true, true, true}},
      // The plain capital O is an upper-case letter only; Ø stands in the set.
      {"capital O with lower case and digits",
       QStringLiteral("abc12O"),
       0.83,
       "senha_forte",
       0xFF33AF03,
       {false, true, true, true, false}},
      {"Ø with lower case, digits and a capital",
       QStringLiteral(u"abC12Ø"),
       1.0,
       "senha_segura",
       0xFF408803,
       {false, true, true, true, true}},
      {"underscore is special for the score, not for the checklist",
       QStringLiteral("abc12_"),
       0.83,
       "senha_forte",
       0xFF33AF03,
       {false, true, false, true, false}},
      {"a single ç: special, not lower case",
       QStringLiteral(u"ç"),
       lower1,
       "senha_muito_fraca",
       0xFFC42033,
       {false, false, false, false, true}},
      {"double quote and backslash: checklist only",
       QStringLiteral("ab\"\\cd"),
       0.53,
       "senha_moderada",
       0xFFFF6D04,
       {false, true, false, false, true}},
      {"û is outside the score's set",
       QStringLiteral(u"abcdeû"),
       0.53,
       "senha_moderada",
       0xFFFF6D04,
       {false, true, false, false, true}},
      {"spaces count for length only",
       QStringLiteral("a     "),
       0.53,
       "senha_moderada",
       0xFFFF6D04,
       {false, true, false, false, false}},
      {"only blanks",
       QStringLiteral("      "),
       0.38,
       "senha_ainda_fraca",
       0xFFBC4C09,
       {false, false, false, false, false}},
      // Outside the BMP a character is two UTF-16 units: three emoji are six.
      {"emoji counted in UTF-16 units",
       QStringLiteral(u"😀😀😀"),
       0.38,
       "senha_ainda_fraca",
       0xFFBC4C09,
       {false, false, false, false, true}},
      {"one emoji is two units",
       QStringLiteral(u"a😀"),
       0.15 + 3 * 0.38 / 12,
       "senha_muito_fraca",
       0xFFC42033,
       {false, true, false, false, true}},
      {"500 characters",
       QString(500, u'x'),
       0.53,
       "senha_moderada",
       0xFFFF6D04,
       {true, true, false, false, false}},
  };
}

TEST(PasswordStrengthMeterTest, ScoreBandColourAndChecklist) {
  for (const MeterCase& c : meterCases()) {
    SCOPED_TRACE(c.name);
    // The calculator is checked by itself first, then through the provider, so a failure shows
    // which of the two is off.
    EXPECT_NEAR(PasswordStrengthMeter().calculate(c.password), c.score, 1e-9);
    PasswordStrenghtMeterProvider reading;
    // The same text goes in twice because a differing confirmation would replace the band's label
    // and colour.
    reading.onChangeConfirmPassword(c.password, c.password);
    EXPECT_NEAR(reading.score(), c.score, 1e-9);
    EXPECT_EQ(reading.labelKey(), QString::fromLatin1(c.band));
    EXPECT_EQ(reading.color().rgba(), c.colour);
    const auto requirements = PasswordStrenghtMeterProvider::getPasswordRequirements(c.password);
    // Fatal on purpose: the loop below indexes five entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(requirements.size(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(requirements[i].met, c.checklist[std::size_t(i)]) << "checklist entry " << i;
    }
  }
}

TEST(PasswordStrengthMeterTest, SpecialSetIsExactlyTheListedCodePoints) {
  // Every code point of Latin-1 against the set written out by hand.
  QString listed = QStringLiteral("!#$%&'()*+,-./:;<=>?@[]^_`{|}~");
  // The acute accent is added by its code point, which keeps it from being mistaken for the
  // apostrophe or the backtick already in the string.
  listed += QChar(0xB4);
  // The accented letters are given as numbers, 25 small and 25 capital, so the expectation does
  // not rest on the encoding of the source text.
  for (char16_t u : {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED,
                     0xEE, 0xEF, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF9, 0xFA, 0xFC, 0xFF, 0xC0,
                     0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE,
                     0xCF, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDC}) {
    listed += QChar(u);
  }
  // Guards the handwritten list itself: 30 ASCII signs, the accent and the 50 letters make 81, so
  // a dropped entry is noticed before the comparison starts.
  EXPECT_EQ(listed.size(), 30 + 1 + 25 + 25);
  // Runs from U+0000 to U+017F, which goes past Latin-1 into the next block. Comparing two
  // booleans catches a sign missing from the set as well as one that should not be there.
  for (char16_t u = 0; u < 0x180; ++u) {
    EXPECT_EQ(PasswordStrengthMeter::isSpecial(QChar(u)), listed.contains(QChar(u)))
        << "U+" << std::hex << int(u);
  }
}

// With both texts filled in and different, the score is the confirmation's but the label asks for
// equal texts and the colour is that of the lowest band: "aB1!xy" scores 1.0 and is still shown in
// 0xFFC42033. If one of them is empty, the other alone decides score, label and colour.
TEST(PasswordStrengthMeterTest, ConfirmationThatDiffersSaysSoAndKeepsItsScore) {
  struct Case {
    const char* name;
    QString password;
    QString confirmation;
    double score;
    const char* label;
    QRgb colour;
  } cases[] = {
      {"equal texts: the band", QStringLiteral("abc123"), QStringLiteral("abc123"), 0.68,
       "senha_quase_boa", 0xFF88B10B},
      {"different: the confirmation's score", QStringLiteral("abc123"), QStringLiteral("aB1!xy"),
       1.0, "senhas_devem_ser_iguais", 0xFFC42033},
      {"empty confirmation: the password's band", QStringLiteral("abc123"), QString(), 0.68,
       "senha_quase_boa", 0xFF88B10B},
      {"empty password: the confirmation's band", QString(), QStringLiteral("abcdef"), 0.53,
       "senha_moderada", 0xFFFF6D04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh provider per row, so nothing carries over from the row before.
    PasswordStrenghtMeterProvider reading;
    reading.onChangeConfirmPassword(c.password, c.confirmation);
    EXPECT_NEAR(reading.score(), c.score, 1e-9);
    EXPECT_EQ(reading.labelKey(), QString::fromLatin1(c.label));
    EXPECT_EQ(reading.color().rgba(), c.colour);
  }
}

TEST(PasswordStrengthMeterTest, LabelsInPortuguese) {
  zunaro::LocalizationScope portuguese;
  portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  portuguese.setContextProbe([] { return true; });
  // Installs a pointer to a local object in global state. It has to be taken back before the scope
  // ends, or later tests would look up texts through a destroyed object. The checks in between are
  // non-fatal, so a failing one does not skip the reset at the end.
  zunaro::Translations::setLocalization(&portuguese);
  PasswordStrenghtMeterProvider reading;
  reading.onChangeConfirmPassword(QStringLiteral("aB1!xy"), QStringLiteral("aB1!xy"));
  EXPECT_EQ(reading.label(), QStringLiteral("Senha segura"));
  reading.onChangeConfirmPassword(QStringLiteral("a"), QStringLiteral("b"));
  EXPECT_EQ(reading.label(), QStringLiteral("As senhas devem ser iguais!"));
  const auto requirements =
      PasswordStrenghtMeterProvider::getPasswordRequirements(QStringLiteral("x"));
  // Indices follow the checklist order: 0 is the length, 4 the special character.
  EXPECT_EQ(requirements[0].text, QStringLiteral("8 caracteres"));
  EXPECT_EQ(requirements[4].text, QStringLiteral("Caractere especial"));
  zunaro::Translations::setLocalization(nullptr);
}

// The component: callback, label only above 0, and the bar's fill in the
// band's colour, read from its pixels after the animation.
TEST(PasswordStrenghtMeterWidgetTest, BarPixelFollowsTheBand) {
  // The rows must stay in order of rising score, from about 0.18 up to 1.0. The loop expects the
  // shown value to lie below the new score right after setPassword, which holds because the bar
  // still stands at the previous, lower score.
  struct Case {
    const char* name;
    QString password;
    QRgb colour;
  } cases[] = {
      {"muito fraca", QStringLiteral("a"), 0xFFC42033},
      {"ainda fraca", QStringLiteral("abcd"), 0xFFBC4C09},
      {"moderada", QStringLiteral("abcdef"), 0xFFFF6D04},
      {"quase boa", QStringLiteral("abc123"), 0xFF88B10B},
      {"forte", QStringLiteral("abC123"), 0xFF33AF03},
      {"segura", QStringLiteral("abC12!"), 0xFF408803},
  };
  // Declared before the meter, whose callback refers to it, so it is destroyed after the meter.
  QList<double> reported;
  zunaro::PasswordStrenghtMeter meter([&](double score) { reported.append(score); });
  meter.resize(360, meter.heightForWidth(360));
  meter.show();
  EXPECT_FALSE(meter.labelShown());
  // The callback has already run once by now, before a password was set.
  EXPECT_EQ(reported.size(), 1);
  // Pictures are saved just when this variable names a directory; unset, it reads as an empty
  // string and the test writes no files.
  const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    meter.setPassword(c.password, c.password);
    // The fill moves over 500 ms, not at once.
    EXPECT_LT(meter.shownValue(), meter.score());
    // Jumps to the end of the animation so that the pixels can be read without waiting for it.
    meter.finishAnimation();
    ASSERT_DOUBLE_EQ(meter.shownValue(), meter.score());
    EXPECT_TRUE(meter.labelShown());
    EXPECT_EQ(reported.last(), meter.score());
    QImage picture(meter.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it needs a background before the meter is drawn on
    // it.
    picture.fill(Qt::white);
    meter.render(&picture);
    if (!shots.isEmpty()) picture.save(shots + QStringLiteral("/meter_%1.png").arg(c.name));
    const int y = zunaro::PasswordStrenghtMeter::kBarHeight / 2;
    // Reads 6 pixels inside the end of the fill, clear of its edge, and not left of x = 6. With a
    // bar 360 wide and a score of 0.53 the fill ends at 190 and the pixel read is 184.
    const int filledX = std::max(6, int(meter.bar()->width() * meter.score()) - 6);
    EXPECT_EQ(picture.pixel(filledX, y), c.colour);
    // Near 1.0 no track is left to read: at full score the point 6 pixels past the fill would lie
    // beyond the bar.
    if (meter.score() < 0.9) {
      const int trackX = int(meter.bar()->width() * meter.score()) + 6;
      EXPECT_EQ(picture.pixel(trackX, y), PasswordStrenghtMeterProvider::kGrey);
    }
  }
  // Going back to an empty password must hide the label again and bring the bar down to exactly 0.
  meter.setPassword(QString(), QString());
  meter.finishAnimation();
  EXPECT_FALSE(meter.labelShown());
  EXPECT_EQ(meter.shownValue(), 0.0);
}

}  // namespace
}  // namespace users_test
