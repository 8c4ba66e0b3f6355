// The receipt's logo (fitting, the black-and-white picture rebuilt from the
// printer's bytes, the size limit, the fetch) and its Pix code (payload,
// checksum, the QR commands, when it prints).
#include <QBuffer>
#include <QPainter>

#include <array>
#include <functional>
#include <memory>

#include "support/crc16_table.h"
#include "order_documents_support.h"
#include "pix/pix_generator.h"
#include "service/api/logo_cache_service.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "utils/print/esc_pos.h"
#include "utils/print/order_print_format.h"
#include "utils/print/receipt_logo.h"
#include "utils/text_to_print.h"

namespace order_documents_test {
namespace {

using zunaro::Configuration;
using zunaro::Order;
using zunaro::OrderDocuments;
using zunaro::PrintContext;
using zunaro::ReceiptLogo;

// Besides the caps, the table pins down the order of the limits. The width cap applies first, 360
// dots on 80 mm and 200 on 58 mm, and small logos are scaled up to it: 300 × 120 grows to 360 ×
// 144. A result that is still too high is then limited by height: 500 × 500 would become 360 × 360
// and ends at 336 × 336.
TEST(ReceiptLogoFit, SizesByPaper) {
  struct Case {
    const char* name;
    QSize source;
    bool paper80;
    QSize dots;
  } cases[] = {
      {"a square on 80 mm: the height capped", {500, 500}, true, {336, 336}},
      {"a wide logo on 58 mm", {1000, 200}, false, {200, 40}},
      {"a tall logo on 58 mm: the width lowered to a multiple of 8", {100, 1000}, false, {16, 220}},
      {"1 × 10,000: at least 8 dots wide", {1, 10000}, false, {8, 220}},
      {"10,000 × 1: no dot is left", {10000, 1}, false, {}},
      {"the stand-in's 300 × 120 on 80 mm", {300, 120}, true, {360, 144}},
      {"the same on 58 mm", {300, 120}, false, {200, 80}},
      {"no pixels", {0, 0}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty size means there is no logo to print. 10,000 × 1 on 58 mm scales to 200 dots wide
    // and 0.02 high, so no row is left, while a width that falls too low is raised to 8 instead.
    EXPECT_EQ(ReceiptLogo::fittedSize(c.source, c.paper80), c.dots);
  }
}

// PNG is lossless and keeps the alpha channel, so a picture decoded from these bytes can be
// compared with its source dot by dot.
QByteArray pngOf(const QImage& image) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// 360 × 144 (no scaling on 80 mm paper): transparent corners, grey bands
// either side of the threshold, a red and a yellow block, black text-like
// bars.
QImage sourceLogo() {
  // The format needs an alpha channel, because the frame around the blocks must reach the code
  // under test as transparent and not as black.
  QImage image(360, 144, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 144; ++y) {
    for (int x = 0; x < 360; ++x) {
      QRgb dot = qRgba(0, 0, 0, 0);
      // The drawn area leaves a transparent frame of 20 dots at the sides and 10 at the top and
      // bottom. Its colour value is 0, so code that ignored alpha would print the frame black.
      if (x >= 20 && x < 340 && y >= 10 && y < 134) {
        if (x < 80)
          dot = qRgb(150, 150, 150);  // luminance 150: black
        else if (x < 140)
          dot = qRgb(151, 151, 151);  // 151: white
        else if (x < 200)
          dot = qRgb(220, 30, 30);  // red, dark: black
        else if (x < 260)
          dot = qRgb(250, 230, 40);  // yellow, light: white
        else
          dot = (y / 6) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
      }
      image.setPixel(x, y, dot);
    }
  }
  return image;
}

// Black where the Part's rule says so, worked out here from the source.
bool expectedBlack(const QImage& source, int x, int y) {
  const QRgb dot = source.pixel(x, y);
  if (qAlpha(dot) == 0) return false;
  return 0.299 * qRed(dot) + 0.587 * qGreen(dot) + 0.114 * qBlue(dot) <= 150;
}

// The commands are decoded back into dots and compared with the source, so a wrong threshold, bit
// order or row offset shows up whichever printer type wrote them.
TEST(ReceiptLogoBytes, RasterAndBandsRebuildTheThresholdedPicture) {
  const QImage source = sourceLogo();
  const std::optional<QImage> picture = ReceiptLogo::prepare(pngOf(source), true);
  ASSERT_TRUE(picture);
  // The later comparisons use the same x and y in source and print, which holds only while the
  // picture keeps its size.
  ASSERT_EQ(picture->size(), QSize(360, 144));

  // Network: one raster image, 45 bytes a row.
  zunaro::EscPos raster;
  ReceiptLogo::_logoBytesFor(raster, *picture, printerOf());
  auto read = testing_support::decodeEscPos(raster.bytes());
  ASSERT_TRUE(read.ok()) << read.error.toStdString();
  ASSERT_EQ(read.of(Kind::rasterImage).size(), 1u);
  const auto image = read.of(Kind::rasterImage)[0];
  // The value is the row width in bytes: 360 dots / 8 = 45.
  EXPECT_EQ(image.value, 45);
  ASSERT_EQ(image.data.size(), 45 * 144);
  EXPECT_EQ(raster.bytes().left(3), QByteArray("\x1b\x61\x01", 3));  // centred
  int wrong = 0;
  for (int y = 0; y < 144; ++y) {
    for (int x = 0; x < 360; ++x) {
      // Rows run from left to right with the highest bit first. Dot x = 20 is in byte 2 of its row
      // under the mask 0x80 >> 4 = 0x08.
      const bool black = quint8(image.data[y * 45 + x / 8]) & (0x80 >> (x % 8));
      // Mismatches are added up and checked once, so a broken picture gives one failure with a
      // count and not up to 51,840 of them.
      wrong += black != expectedBlack(source, x, y);
    }
  }
  EXPECT_EQ(wrong, 0);

  // Local and Bluetooth: bands of 24 rows, 3 bytes a column, the last band
  // of 144 rows full; line spacing 0 before, the default after.
  for (const char* type : {"local", "bluetooth"}) {
    SCOPED_TRACE(type);
    zunaro::EscPos columns;
    ReceiptLogo::_logoBytesFor(columns, *picture,
                               printerOf(QStringLiteral("80mm"), QString::fromLatin1(type)));
    read = testing_support::decodeEscPos(columns.bytes());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const auto bands = read.of(Kind::columnImage);
    // 144 rows / 24 = 6 bands.
    ASSERT_EQ(bands.size(), 6u);
    const auto spacing = read.of(Kind::lineSpacing);
    ASSERT_EQ(spacing.size(), 2u);
    // With any spacing left between lines, the bands would print with white gaps between them. The
    // decoder reports the return to the default as -1.
    EXPECT_EQ(spacing[0].value, 0);
    EXPECT_EQ(spacing[1].value, -1);
    EXPECT_EQ(read.lines().size(), 6);  // one LF after each band
    wrong = 0;
    for (size_t band = 0; band < bands.size(); ++band) {
      EXPECT_EQ(bands[band].value, 360);
      for (int x = 0; x < 360; ++x) {
        for (int dot = 0; dot < 24; ++dot) {
          // Here the bytes run down a column first, three for each x, with the top dot in the
          // highest bit. Column 20, dot 10 is byte 20 × 3 + 1 = 61 under the mask 0x20, and in
          // band 2 it is row 2 × 24 + 10 = 58 of the picture.
          const bool black = quint8(bands[band].data[x * 3 + dot / 8]) & (0x80 >> (dot % 8));
          wrong += black != expectedBlack(source, x, int(band) * 24 + dot);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ReceiptLogoBytes, TheLastBandIsPaddedWhite) {
  // 30 rows fill one band of 24 and leave 6 for the second, so each column there has its top six
  // bits set, which is FC.
  QImage picture(16, 30, QImage::Format_RGB32);
  picture.fill(Qt::black);
  zunaro::EscPos columns;
  ReceiptLogo::_logoBytesFor(columns, picture, printerOf(QStringLiteral("58mm"), "local"));
  const auto bands = testing_support::decodeEscPos(columns.bytes()).of(Kind::columnImage);
  ASSERT_EQ(bands.size(), 2u);
  // Rows 24..29 black, 30..47 white: per column FC 00 00.
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(bands[1].data.mid(x * 3, 3), QByteArray("\xFC\x00\x00", 3)) << x;
  }
}

// Puts a ready picture straight into the context, past the fetch and the fitting. That lets a test
// use heights such as 2339, which fitting would never give, to reach the size limit exactly.
PrintContext withLogoPicture(const QImage& picture) {
  Configuration config = serverConfiguration();
  config.printLogoOnOrder = true;
  PrintContext context = signedIn(config);
  context.logoPicture = picture;
  return context;
}

TEST(ReceiptLogo, PrintedAtTheTopUpTo16384BytesAndLeftOutSilentlyAbove) {
  Portuguese l10n;
  // ESC a 1, GS v 0 and its 6 bytes, then the rows: 3 + 8 + 7 × 2339 =
  // 16384; 3 + 8 + 6 × 2729 = 16385.
  QImage exact(56, 2339, QImage::Format_RGB32);
  // The colour does not matter here: a raster takes one bit per dot whether black or white, so the
  // size alone sets the byte count.
  exact.fill(Qt::white);
  QImage over(48, 2729, QImage::Format_RGB32);
  over.fill(Qt::white);
  struct Case {
    const char* name;
    PrintContext context;
    bool logo;
  } cases[] = {
      {"exactly 16384 bytes", withLogoPicture(exact), true},
      {"16385 bytes", withLogoPicture(over), false},
      {"the switch off",
       [&] {
         // The picture stays in the context, so only the switch can keep it off the receipt.
         PrintContext context = withLogoPicture(exact);
         context.configuration->printLogoOnOrder = false;
         return context;
       }(),
       false},
      {"no logo",
       [&] {
         PrintContext context = withLogoPicture(exact);
         context.logoPicture.reset();
         return context;
       }(),
       false},
      {"bytes that are no picture",
       [&] {
         PrintContext context = withLogoPicture(exact);
         context.logoPicture.reset();
         // The PNG signature is right but the rest is not, so the bytes look like a PNG and fail
         // only when decoded.
         context.logo = QByteArray("\x89PNG\r\n\x1a\nnot a picture");
         return context;
       }(),
       false},
      {"an empty file",
       [&] {
         PrintContext context = withLogoPicture(exact);
         context.logoPicture.reset();
         context.logo = QByteArray();
         return context;
       }(),
       false},
      {"a 1 × 10,000 file",
       [&] {
         // With no ready picture, the receipt prepares one from the raw file bytes in the logo
         // field. This case proves that this path can print, so the two failing files above are
         // left out because of their content.
         PrintContext context = withLogoPicture(exact);
         context.logoPicture.reset();
         QImage thin(1, 10000, QImage::Format_RGB32);
         thin.fill(Qt::black);
         context.logo = pngOf(thin);
         return context;
       }(),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto document =
        OrderDocuments::generateReceipt(pizzaAndBurger(), printerOf(), false, c.context);
    EXPECT_TRUE(document.errorToasts.isEmpty());
    EXPECT_TRUE(document.warningToasts.isEmpty());
    const auto read = decoded(document);
    // The receipt has no other feed command, so the feed count must follow the logo too: leaving
    // the picture out must also leave out the space below it.
    ASSERT_EQ(read.of(Kind::rasterImage).size(), c.logo ? 1u : 0u);
    EXPECT_EQ(read.of(Kind::feed).size(), c.logo ? 1u : 0u);
    // The company name follows either way.
    EXPECT_EQ(read.lines().value(0), QStringLiteral("RESTAURANTE DEMONSTRACAO"));
    if (c.logo) {
      // Opening bytes, the picture, ESC d 1, then ESC a 1.
      const qsizetype feed = document.bytes.indexOf(QByteArray("\x1b\x64\x01\x1b\x61\x01", 6));
      // 83 bytes of opening commands come before the logo, so the feed starts at 83 plus the
      // logo's length. For the largest logo that is 83 + 16384 = 16467.
      EXPECT_GT(feed, 83);
      // The thin file is skipped here: its picture is made inside the receipt and is far smaller
      // than the limit.
      if (c.context.logoPicture) {
        EXPECT_EQ(feed - 83, ReceiptLogo::kMaxBytes);
      }
    }
  }
}

// The receipt's logo fetched through the logo cache from the stand-in.
class ReceiptLogoFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server must be listening before a test builds an address from its origin, and the store
    // must exist before the cache that is built on it.
    ASSERT_TRUE(server.listen());
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    logos = std::make_unique<zunaro::LogoCacheService>(*store, std::chrono::seconds(5));
  }

  // Runs the whole path for one printer: fetch through the cache, fit to that printer's paper,
  // generate and decode. The toasts are counted right after the fetch, so they do not include what
  // the document itself reports.
  testing_support::DecodedEscPos receiptWith(const QString& path, zunaro::Printer printer,
                                             int* toasts) {
    Configuration config = serverConfiguration();
    config.printLogoOnOrder = true;
    PrintContext context = signedIn(config);
    testing_support::FakeFeedback feedback;
    std::optional<QImage> picture = testing_support::drive(zunaro::TextToPrint::_downloadLogo(
        logos.get(), server.origin() + path, zunaro::OrderPrintFormat::is80mm(printer)));
    // A failed fetch gives an empty optional, which the receipt treats as having no logo.
    context.logoPicture = picture;
    *toasts = int(feedback.toasts.size());
    return decoded(OrderDocuments::generateReceipt(pizzaAndBurger(), printer, false, context));
  }

  // Members are destroyed in reverse order: the cache goes before its store, and the folder that
  // holds the preferences file goes last.
  testing_support::TempDir dir;
  standin::StandinServer server;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::LogoCacheService> logos;
};

TEST_F(ReceiptLogoFetch, TheStandInsLogoPrintsAndMissingOrBrokenOnesLeaveItOut) {
  Portuguese l10n;
  struct Case {
    const char* path;
    QString type;
    Kind kind;
    size_t count;
  } cases[] = {
      {"/images/company/logo.png", QStringLiteral("network"), Kind::rasterImage, 1},
      {"/images/company/logo.png", QStringLiteral("local"), Kind::columnImage, 6},
      {"/images/missing.png", QStringLiteral("network"), Kind::rasterImage, 0},
      {"/images/broken.png", QStringLiteral("network"), Kind::rasterImage, 0},
      {"/images/page.png", QStringLiteral("network"), Kind::rasterImage, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int toasts = 0;
    const auto read = receiptWith(QString::fromLatin1(c.path),
                                  printerOf(QStringLiteral("80mm"), c.type), &toasts);
    EXPECT_EQ(read.of(c.kind).size(), c.count);
    EXPECT_EQ(toasts, 0);
    EXPECT_EQ(read.lines().value(c.kind == Kind::columnImage ? int(c.count) : 0),
              QStringLiteral("RESTAURANTE DEMONSTRACAO"));
  }
  // 300 × 120 with transparent corners: 360 × 144 on 80 mm, corners white.
  int toasts = 0;
  const auto read = receiptWith(QStringLiteral("/images/company/logo.png"), printerOf(), &toasts);
  const auto raster = read.of(Kind::rasterImage);
  ASSERT_EQ(raster.size(), 1u);
  EXPECT_EQ(raster[0].data.size(), 45 * 144);
  EXPECT_EQ(quint8(raster[0].data[0]), 0);              // top-left corner
  // Row 143 and byte 44 are the last of each, offset 6479 of 6480, covering dots 352 to 359.
  EXPECT_EQ(quint8(raster[0].data[45 * 143 + 44]), 0);  // bottom-right corner
  EXPECT_NE(quint8(raster[0].data[45 * 72 + 5]), 0);    // the orange block
}

// ---- Pix ---------------------------------------------------------------------

// CRC-16/CCITT-FALSE through a lookup table, apart from the app's.
quint16 crcOf(const QByteArray& bytes) {
  return testing_support::crc16ByTable(bytes);
}

// The payload's top-level fields by id.
QMap<QString, QString> fieldsOf(const QString& payload) {
  QMap<QString, QString> fields;
  for (qsizetype at = 0; at + 4 <= payload.size();) {
    const QString id = payload.mid(at, 2);
    const int length = payload.mid(at + 2, 2).toInt();
    fields.insert(id, payload.mid(at + 4, length));
    at += 4 + length;
  }
  return fields;
}

PrintContext pixContext(const QString& key) {
  Configuration config = serverConfiguration();
  config.pixPrintQrcode = true;
  config.pixKey = key;
  return signedIn(config);
}

TEST(ReceiptPix, ThePayloadOfTheAmountDueWithItsChecksumInOneStoreCommand) {
  Portuguese l10n;
  Order order = pizzaAndBurger();
  // The order comes to 130, so a payment of 30 leaves the 100.00 expected in field 54. The key
  // below has blanks and a line break around it, which must not reach the payload.
  order.payments = {paymentOf(30, QStringLiteral("Dinheiro"))};
  const auto document = OrderDocuments::generateReceipt(
      order, printerOf(), false, pixContext(QStringLiteral("  11222333000181\r\n")));
  EXPECT_TRUE(document.warningToasts.isEmpty());
  const auto read = decoded(document);
  const auto qr = read.of(Kind::qrCode);
  // The four commands set the module size, set the error correction, store the data and print it.
  // The order matters, since the last one prints what was stored before it.
  ASSERT_EQ(qr.size(), 4u);
  EXPECT_EQ(qr[0].value, 0x43);
  EXPECT_EQ(qr[0].data, QByteArray("\x06"));
  EXPECT_EQ(qr[1].value, 0x45);
  EXPECT_EQ(qr[1].data, QByteArray("0"));
  EXPECT_EQ(qr[2].value, 0x50);
  EXPECT_EQ(qr[3].value, 0x51);
  EXPECT_EQ(qr[3].data, QByteArray("0"));
  // The first data byte of the store command is a fixed parameter, the 0x30 in the bytes below,
  // and not part of the payload.
  const QByteArray stored = qr[2].data.mid(1);
  const QString payload = QString::fromUtf8(stored);
  ASSERT_GT(payload.size(), 8);
  // The checksum covers everything before its own four digits, including its field's id and
  // length. It is padded to four upper-case digits, so 0xA3F would read 0A3F.
  EXPECT_EQ(payload.right(4),
            QStringLiteral("%1").arg(crcOf(stored.chopped(4)), 4, 16, QLatin1Char('0')).toUpper());
  const auto fields = fieldsOf(payload);
  EXPECT_EQ(fields.value(QStringLiteral("54")), QStringLiteral("100.00"));
  // Cut to 25 UTF-8 bytes ("ç" and "ã" take two each), then normalised.
  EXPECT_EQ(fields.value(QStringLiteral("59")), QStringLiteral("RESTAURANTE DEMONSTRACA"));
  EXPECT_EQ(fields.value(QStringLiteral("60")), QStringLiteral("SAO PAULO"));
  EXPECT_EQ(fields.value(QStringLiteral("61")), QStringLiteral("01310100"));
  // Inside field 26 the key is sub-field 01 with length 14, which proves the trimming: with its
  // blanks and line break the key would be 18 long.
  EXPECT_TRUE(fields.value(QStringLiteral("26"))
                  .contains(QStringLiteral("0114") + QStringLiteral("11222333000181")));
  EXPECT_TRUE(
      fields.value(QStringLiteral("62"))
          .contains(QStringLiteral("1") + QString::number(printedAt().toMSecsSinceEpoch())));

  // The bytes as the Part gives them, centred, with pL and pH of n + 3.
  const qsizetype n = stored.size();
  // The length counts the three bytes 31 50 30 as well as the payload, hence n + 3, low byte
  // first. As one unbroken run, the match also proves that nothing is sent between the commands.
  const QByteArray commands = QByteArray::fromHex("1b6101 1d286b0300314306 1d286b0300314530") +
                              QByteArray("\x1d\x28\x6b", 3) + char((n + 3) & 0xFF) +
                              char((n + 3) >> 8) + QByteArray("\x31\x50\x30", 3) + stored +
                              QByteArray::fromHex("1d286b0300315130");
  EXPECT_TRUE(document.bytes.contains(commands));
  // Then an empty line and the instruction, centred, before the cut.
  const QStringList lines = read.lines();
  const qsizetype instruction =
      lines.indexOf(QStringLiteral("LEIA O QR CODE NO SEU APP DE BANCO PARA PAGAR"));
  // A missing instruction gives -1 and stops the test here, before the line above it is read.
  ASSERT_GT(instruction, 0);
  EXPECT_EQ(lines[instruction - 1], QString());
}

// The sizes sit on both sides of the carry into the high byte: 252 + 3 = 255 is FF 00, 253 + 3 =
// 256 is 00 01, and 300 + 3 = 303 is 2F 01.
TEST(ReceiptPix, LengthBytesAboveOneByte) {
  for (const int n : {252, 253, 300}) {
    SCOPED_TRACE(n);
    zunaro::EscPos pos;
    ASSERT_TRUE(pos.qrcode(QByteArray(n, 'A')));
    const QByteArray store = QByteArray("\x1d\x28\x6b", 3) + char((n + 3) & 0xFF) +
                             char((n + 3) >> 8) + QByteArray("\x31\x50\x30", 3);
    EXPECT_TRUE(pos.bytes().contains(store));
    const auto read = testing_support::decodeEscPos(pos.bytes());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.of(Kind::qrCode).size(), 4u);
    EXPECT_EQ(read.of(Kind::qrCode)[2].data.size(), n + 1);
  }
  zunaro::EscPos empty;
  // An empty payload is refused before anything is written, so no half-finished sequence of
  // commands reaches the printer.
  EXPECT_FALSE(empty.qrcode(QByteArray()));
  EXPECT_TRUE(empty.bytes().isEmpty());
}

TEST(ReceiptPix, WhenTheCodePrints) {
  Portuguese l10n;
  // The limit counts UTF-8 bytes: 70 letters and the 10 bytes of the ending, where "ç" takes two,
  // make 80.
  const QString tooLong = QStringLiteral("a").repeated(70) + QStringLiteral("@ç.com.br");
  struct Case {
    const char* name;
    std::optional<QString> key;
    bool on;
    double paid;
    bool qr;
    bool warning;
  } cases[] = {
      {"a key and an amount due", QStringLiteral("pix@restaurante.com.br"), true, 0, true, false},
      {"nothing due", QStringLiteral("pix@restaurante.com.br"), true, 130, false, false},
      {"the switch off", QStringLiteral("pix@restaurante.com.br"), false, 0, false, false},
      {"no key", std::nullopt, true, 0, false, false},
      {"a key of blanks", QStringLiteral(" \r\n "), true, 0, false, false},
      {"a key over 77 bytes", tooLong, true, 0, false, true},
  };
  ASSERT_GT(tooLong.toUtf8().size(), zunaro::PixGenerator::kMaxKeyBytes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintContext context = pixContext(c.key.value_or(QString()));
    // Set again because the helper takes a plain string: only this keeps a missing key apart from
    // an empty one.
    context.configuration->pixKey = c.key;
    context.configuration->pixPrintQrcode = c.on;
    Order order = pizzaAndBurger();
    // The 130 of the "nothing due" case is the order's full total. With 0 the order keeps no
    // payment at all, not a payment of zero.
    if (c.paid > 0) order.payments = {paymentOf(c.paid, QStringLiteral("Dinheiro"))};
    const auto document = OrderDocuments::generateReceipt(order, printerOf(), false, context);
    const auto read = decoded(document);
    EXPECT_EQ(read.of(Kind::qrCode).size(), c.qr ? 4u : 0u);
    EXPECT_EQ(
        read.lines().contains(QStringLiteral("LEIA O QR CODE NO SEU APP DE BANCO PARA PAGAR")),
        c.qr);
    // Only a key that is present but cannot be used earns a warning. A missing or blank key, the
    // switch off or nothing due leaves the code out without a word.
    ASSERT_EQ(document.warningToasts.size(), c.warning ? 1 : 0);
    if (c.warning) {
      EXPECT_EQ(document.warningToasts[0], QStringLiteral("NAO FOI POSSIVEL IMPRIMIR PIX QR Code"));
    }
    // Printed and cut in every case.
    EXPECT_EQ(read.of(Kind::cut).size(), 1u);
  }
}

}  // namespace
}  // namespace order_documents_test
