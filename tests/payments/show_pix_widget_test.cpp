// The Pix dialog: which text or code it shows, the reference from the
// clock, the QR code's version, level and size.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QTimeZone>

#include <memory>

#include <qrencode.h>

#include "pix/pix_generator.h"
#include "support/test_support.h"
#include "translations/translations.h"
#include "widgets/payments/pix_qr_code.h"
#include "widgets/payments/show_pix_widget.h"

namespace payments_test {
namespace {

using zunaro::PixCompany;
using zunaro::ShowPixWidget;

// A complete company from which a code can be made. Key, name and city carry outer blanks on
// purpose, so the tests that use it also cover trimming; each case below spoils one part of its
// own copy.
PixCompany company() {
  PixCompany c;
  c.pixKey = QStringLiteral("  financeiro@bar.com.br \r\n");
  c.name = QStringLiteral(" Bar do Zé ");
  c.city = QStringLiteral("São Paulo ");
  c.cep = QStringLiteral("01310-100");
  c.companyId = 12;
  return c;
}

// Returns the same instant on every call, which makes the reference, and with it the whole
// payload, predictable.
zunaro::Clock fixedClock(qint64 ms) {
  return [ms] { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()); };
}

TEST(ShowPixWidget, WhatItShowsInsteadOfACode) {
  struct Case {
    const char* name;
    std::function<void(PixCompany&)> change;
    const char* key;
    bool errorIcon;
    // High enough to need a field 54 and low enough to fit; only the last case replaces it.
    double amount{25};
  };
  // A missing or blank key shows instructions without the error icon; the other obstacles count as
  // errors. When name and city are both missing, the name is reported. The long key is 39 two-byte
  // letters, 78 bytes, and the last amount would need 14 characters.
  const Case cases[] = {
      {"no key", [](PixCompany& c) { c.pixKey.reset(); }, "instrucoes_chave_pix", false},
      {"blank key", [](PixCompany& c) { c.pixKey = QStringLiteral(" \n"); }, "instrucoes_chave_pix",
       false},
      {"a key too long for a code", [](PixCompany& c) { c.pixKey = QString(39, QChar(0xE9)); },
       "chave_pix_muito_longa", true},
      {"no city", [](PixCompany& c) { c.city = QStringLiteral("  "); },
       "cidade_empresa_nao_configurada", true},
      {"no name, no city (the name first)",
       [](PixCompany& c) {
         c.name.clear();
         c.city.clear();
       },
       "nome_empresa_nao_configurado", true},
      {"an amount field 54 cannot carry", [](PixCompany&) {}, "valor_pix_muito_alto", true,
       10'000'000'000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixCompany data = company();
    c.change(data);
    ShowPixWidget widget(zunaro::Order(), c.amount, data, fixedClock(0));
    EXPECT_TRUE(widget.payload().isEmpty());
    EXPECT_EQ(widget.messageKey(), QLatin1String(c.key));
    auto* message = widget.findChild<QLabel*>(QStringLiteral("pixMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), zunaro::Translations::tr(QLatin1String(c.key)));
    EXPECT_EQ(widget.findChild<QLabel*>(QStringLiteral("pixErrorIcon")) != nullptr, c.errorIcon);
    // The code widget is not created at all in these cases, so nothing can be scanned by mistake.
    EXPECT_EQ(widget.findChild<QWidget*>(QStringLiteral("pixQrCode")), nullptr);
  }
}

TEST(ShowPixWidget, ThePayloadUsesTheTrimmedKeyAndTheClocksReference) {
  ShowPixWidget widget(zunaro::Order(), 25.5, company(), fixedClock(1765792800123));
  // Built with the same generator but from values already trimmed, so a difference points to how
  // the dialog prepares its input. The reference is the company id 12 followed by the clock's
  // milliseconds.
  const QString expected = zunaro::PixGenerator::generate(
      QStringLiteral("São Paulo"), QStringLiteral("Bar do Zé"),
      QStringLiteral("financeiro@bar.com.br"), QStringLiteral("01310-100"),
      QStringLiteral("121765792800123"), 25.5);
  EXPECT_EQ(widget.payload(), expected);
  // Spelled out so that the test does not rest on the generator alone. The key is 21 bytes; the
  // reference is 15, which with its inner id and length makes 19 for field 62.
  EXPECT_TRUE(widget.payload().contains(QStringLiteral("0121financeiro@bar.com.br")));
  EXPECT_TRUE(widget.payload().contains(QStringLiteral("62190515121765792800123")));
  EXPECT_TRUE(widget.payload().contains(QStringLiteral("540525.50")));
  EXPECT_TRUE(widget.payload().contains(QStringLiteral("610801310100")));
  EXPECT_NE(widget.findChild<QWidget*>(QStringLiteral("pixQrCode")), nullptr);

  // Another opening a moment later: another reference and checksum.
  ShowPixWidget later(zunaro::Order(), 25.5, company(), fixedClock(1765792800124));
  EXPECT_NE(later.payload(), widget.payload());
  // The two payloads differ in a single byte before the checksum, and a 16-bit CRC changes for any
  // such difference, so this does not depend on luck.
  EXPECT_NE(later.payload().right(4), widget.payload().right(4));
}

TEST(ShowPixWidget, ACodeIsMadeOnceAndAResizeKeepsIt) {
  int reads = 0;
  // Each reading gives a later millisecond, so a code made again on resizing would show both in
  // the count and in a changed payload.
  zunaro::Clock counting = [&reads] {
    ++reads;
    return QDateTime::fromMSecsSinceEpoch(1765792800000 + reads, QTimeZone::utc());
  };
  QWidget window;
  window.resize(1000, 700);
  auto* widget = new ShowPixWidget(zunaro::Order(), 10, company(), counting, &window);
  window.show();
  const QString first = widget->payload();
  auto* code = widget->findChild<QWidget*>(QStringLiteral("pixQrCode"));
  ASSERT_NE(code, nullptr);
  // The window is 1000 wide here. At 400 the side becomes 240, and at 1100 it returns to 300,
  // while the payload stays as it was.
  EXPECT_EQ(code->width(), 300);
  window.resize(400, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(code->width(), 240);
  window.resize(1100, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(code->width(), 300);
  EXPECT_EQ(widget->payload(), first);
  EXPECT_EQ(reads, 1);
}

TEST(ShowPixWidget, TheCodesSideFollowsTheWindow) {
  EXPECT_EQ(ShowPixWidget::qrSide(1280), 300);
  // The rule changes between 600 and 601: above 600 the side is fixed at 300, up to 600 it is 60%
  // of the width. So 600 gives 360, more than a slightly wider window, and 400 gives 240.
  EXPECT_EQ(ShowPixWidget::qrSide(601), 300);
  EXPECT_EQ(ShowPixWidget::qrSide(600), 360);
  EXPECT_EQ(ShowPixWidget::qrSide(400), 240);
}

// The error-correction level of a drawn code, read from its format bits
// (next to the top-left finder), as a scanner reads it.
int levelBits(const zunaro::PixQrMatrix& m) {
  // Collects the 15 format bits with the highest first. The positions skip row and column 6, which
  // hold the timing pattern.
  int bits = 0;
  // {x, y} from bit 14 down to bit 0.
  const int order[15][2] = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {7, 8}, {8, 8},
                            {8, 7}, {8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {8, 0}};
  for (const auto& at : order) bits = (bits << 1) | (m.isDark(at[0], at[1]) ? 1 : 0);
  // QR codes store the format bits combined with this fixed mask; the same XOR removes it. Without
  // this step the top two bits would name the wrong level.
  bits ^= 0x5412;
  return bits >> 13;  // 01 L, 00 M, 11 Q, 10 H
}

TEST(PixQrCode, AutomaticVersionLevelLAndTheWidthOfTheVersion) {
  ShowPixWidget widget(zunaro::Order(), 123.45, company(), fixedClock(1765792800123));
  ASSERT_TRUE(widget.matrix().has_value());
  const zunaro::PixQrMatrix& m = *widget.matrix();
  // The side of any QR version: version 1 has 21 modules, version 8 has 49.
  EXPECT_EQ(m.width, 17 + 4 * m.version);
  EXPECT_EQ(levelBits(m), 0b01);

  // The same as libqrencode's own for this text at level L, automatic version.
  const QByteArray utf8 = widget.payload().toUtf8();
  // The 0 asks for the smallest version that holds the text and the final 1 keeps the letter case.
  // The library allocates the result, so QRcode_free is given as the deleter.
  std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(m.version, code->version);
  EXPECT_EQ(m.width, code->width);
  // Level L is the smallest version that holds it: M would need as many or more.
  std::unique_ptr<QRcode, void (*)(QRcode*)> medium(
      QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  // Level M spends more of each symbol on error correction, so the same text cannot need a smaller
  // version than at L.
  EXPECT_GE(medium->version, code->version);

  // Black squares on a transparent ground inside the 10-pixel margin.
  const QImage image = zunaro::renderPixQr(m, 300, 10);
  // Pixel (5, 5) lies in the margin and must stay transparent. (12, 12) is two pixels inside it,
  // within the first dark module.
  EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
  EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::black));  // the finder's corner
}

TEST(PixQrCode, ThePictureLooksFinished) {
  QWidget window;
  window.resize(1280, 800);
  auto* widget =
      new ShowPixWidget(zunaro::Order(), 42.9, company(), fixedClock(1765792800123), &window);
  // The widget is much narrower than its window. The side of 300 expected below shows that the
  // window's 1280 decides, as 60% of 420 would give 252.
  widget->resize(420, 460);
  window.show();
  QCoreApplication::processEvents();
  const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  // Saving the picture is optional; the checks after it run either way.
  if (!out.isEmpty()) widget->grab().save(out + QStringLiteral("/show_pix.png"));
  auto* code = widget->findChild<QWidget*>(QStringLiteral("pixQrCode"));
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->width(), 300);
}

}  // namespace
}  // namespace payments_test
