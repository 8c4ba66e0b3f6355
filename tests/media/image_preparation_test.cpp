// Preparing a picture for upload: the 800-pixel rule, the white background,
// and bytes that are no picture or announce an enormous one.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "media_fixture.h"
#include "utils/files/dimensions.h"
#include "utils/files/file_utils.h"
#include "utils/images/image_decoding.h"

namespace media_test {
namespace {

using zunaro::FileUtils;
using zunaro::ImageDecoding;

// One row of the size table. The input is drawn as a solid PNG, and the expected size must match
// exactly, so the rows also pin down rounding. The name becomes part of the test's name, where
// GoogleTest accepts only letters, digits and underscores and wants no duplicates.
struct SizeCase {
  const char* name;
  QSize input;
  QSize expected;
};

class CompressImageSizes : public ::testing::TestWithParam<SizeCase> {};

// The bytes are decoded explicitly as PNG, so a result in another format would give a null image
// and fail the size check too.
TEST_P(CompressImageSizes, ScalesTheLongerSideTo800) {
  const SizeCase& c = GetParam();
  const std::optional<QByteArray> out =
      FileUtils::compressImage(solidPng(c.input.width(), c.input.height()));
  ASSERT_TRUE(out.has_value());
  const QImage image = QImage::fromData(*out, "PNG");
  EXPECT_EQ(image.size(), c.expected);
}

// The shorter side is divided by the aspect ratio and rounded to the nearest pixel: 1600 × 1200
// has the ratio 1.333, so 800 / 1.333 = 600. Pictures whose longer side is 800 or less are
// expected back at their own size, never enlarged.
INSTANTIATE_TEST_SUITE_P(Sizes, CompressImageSizes,
                         ::testing::Values(SizeCase{"landscape", {1600, 1200}, {800, 600}},
                                           SizeCase{"portrait", {1200, 1600}, {600, 800}},
                                           SizeCase{"small_kept", {500, 300}, {500, 300}},
                                           SizeCase{"square", {1000, 1000}, {800, 800}},
                                           SizeCase{"exactly_800_kept", {800, 450}, {800, 450}},
                                           // 800 / (1000 / 333) = 266.4 → 266
                                           SizeCase{"rounded_down", {1000, 333}, {800, 266}},
                                           // 800 × (999 / 1000) = 799.2 → 799
                                           SizeCase{"tall_rounded", {999, 1000}, {799, 800}},
                                           // 800 / (3000 / 1001) = 266.93 → 267
                                           SizeCase{"rounded_up", {3000, 1001}, {800, 267}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImagePreparation, TransparentAreasBecomeWhite) {
  QImage logo(40, 20, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  // Ten opaque blue pixels in row 5 give the test one spot that must survive, (3, 5), while (30,
  // 15) lies in the transparent part that must turn white.
  for (int x = 0; x < 10; ++x) logo.setPixelColor(x, 5, QColor(0, 0, 255));
  const std::optional<QByteArray> out = FileUtils::addWhiteBackground(pngBytes(logo));
  ASSERT_TRUE(out.has_value());
  const QImage image = QImage::fromData(*out, "PNG");
  ASSERT_EQ(image.size(), QSize(40, 20));
  EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(30, 15).alpha(), 255);
  EXPECT_EQ(image.pixelColor(3, 5), QColor(0, 0, 255));
}

TEST(ImagePreparation, BadBytesGiveNone) {
  const QByteArray png = solidPng(300, 200);
  // A BMP header announcing 100,000 × 100,000 pixels: refused before any
  // pixel is allocated.
  QByteArray bomb("BM", 2);
  // Appends a 32-bit value with its lowest byte first, as BMP stores numbers: 100000 is 0x000186A0
  // and goes out as A0 86 01 00.
  auto le32 = [&bomb](quint32 v) {
    for (int i = 0; i < 4; ++i) bomb.append(char((v >> (8 * i)) & 0xFF));
  };
  auto le16 = [&bomb](quint16 v) {
    bomb.append(char(v & 0xFF));
    bomb.append(char(v >> 8));
  };
  // The size of the whole file: 14 bytes of file header and 40 of picture header make 54, and 16
  // bytes of pixel data follow. The fields must be appended in this order, since the header has no
  // names, only positions.
  le32(54 + 16);
  le32(0);
  le32(54);
  le32(40);
  le32(100000);
  le32(100000);
  le16(1);
  le16(24);
  // The picture header has 16 of its 40 bytes so far (its own size, width, height, planes and bit
  // depth); six zero fields of 4 bytes supply the other 24.
  for (int i = 0; i < 6; ++i) le32(0);
  // Keeps the file as long as the header says, 54 + 16 bytes, so it is the announced dimensions
  // that stand out and not a wrong length.
  bomb.append(QByteArray(16, '\0'));

  const struct {
    const char* name;
    std::optional<QByteArray> bytes;
  } cases[] = {
      {"none", std::nullopt},
      {"empty", QByteArray()},
      {"text", QByteArray("<!DOCTYPE html><html></html>")},
      {"png_signature_only", QByteArray("\x89PNG\r\n\x1a\n", 8)},
      {"enormous_header", bomb},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(FileUtils::compressImage(c.bytes).has_value());
    // addWhiteBackground takes plain bytes, so the "none" row can only go through compressImage,
    // which accepts an absent value.
    if (c.bytes) {
      EXPECT_FALSE(FileUtils::addWhiteBackground(*c.bytes).has_value());
    }
  }
  EXPECT_TRUE(ImageDecoding::decode(bomb).isNull());
  // A truncated picture never crashes; whatever decodes keeps its size.
  const std::optional<QByteArray> cut = FileUtils::compressImage(png.left(png.size() / 2));
  // Both outcomes are accepted, none or a picture. If one comes back it must measure 300 × 200,
  // because that is under 800 and so is not scaled.
  if (cut) {
    EXPECT_EQ(QImage::fromData(*cut).size(), QSize(300, 200));
  }
}

TEST(ImagePreparation, PrepareRunsBothStepsOffTheUiThread) {
  // Fully transparent and too large at once, so one call has to show both effects: the size falls
  // to 800 × 600 and the middle pixel, (400, 300), is white.
  QImage photo(1600, 1200, QImage::Format_ARGB32);
  photo.fill(Qt::transparent);
  const std::optional<QByteArray> out =
      testing_support::drive(FileUtils::prepareImage(pngBytes(photo)));
  ASSERT_TRUE(out.has_value());
  const QImage image = QImage::fromData(*out, "PNG");
  EXPECT_EQ(image.size(), QSize(800, 600));
  EXPECT_EQ(image.pixelColor(400, 300), QColor(Qt::white));

  // A camera photo (JPEG) follows the same size rule.
  for (const auto& [in, out] :
       {std::pair{QSize(1600, 1200), QSize(800, 600)}, std::pair{QSize(1000, 333), QSize(800, 266)},
        std::pair{QSize(640, 480), QSize(640, 480)}}) {
    QImage camera(in, QImage::Format_RGB32);
    camera.fill(QColor(90, 140, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(camera.save(&buffer, "JPG"));
    const std::optional<QByteArray> prepared =
        testing_support::drive(FileUtils::prepareImage(jpeg));
    ASSERT_TRUE(prepared.has_value());
    // The input was JPEG but the result is read strictly as PNG, so this also checks that the
    // output format does not follow the input's.
    EXPECT_EQ(QImage::fromData(*prepared, "PNG").size(), out);
  }

  // The same pixels as the two steps one after the other.
  QImage logo(1200, 900, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  // A half-transparent rectangle on a transparent ground makes blending and scaling meet along its
  // edges, where a different order or method of the two steps could change the pixels. At 1200 ×
  // 900 the picture is also large enough to be scaled, to 800 × 600.
  for (int y = 100; y < 500; ++y)
    for (int x = 200; x < 700; ++x) logo.setPixelColor(x, y, QColor(20, 120, 60, 128));
  const std::optional<QByteArray> oneGo =
      testing_support::drive(FileUtils::prepareImage(pngBytes(logo)));
  // compressImage takes the optional straight from addWhiteBackground, so a failure in the first
  // step would reach it as "none" and come out as none.
  const std::optional<QByteArray> twoSteps =
      FileUtils::compressImage(FileUtils::addWhiteBackground(pngBytes(logo)));
  ASSERT_TRUE(oneGo && twoSteps);
  // Both pictures are brought to one pixel format first, so the comparison is about their pixels
  // and not about how each PNG was stored.
  EXPECT_EQ(QImage::fromData(*oneGo).convertToFormat(QImage::Format_RGB32),
            QImage::fromData(*twoSteps).convertToFormat(QImage::Format_RGB32));
}

// The limit itself does not count as a tablet: 600 is still narrow and 601 is the first wide
// value.
TEST(Dimensions, TabletIsWiderThan600) {
  EXPECT_FALSE(zunaro::Dimensions::isTabletWidth(600));
  EXPECT_TRUE(zunaro::Dimensions::isTabletWidth(601));
  EXPECT_GT(zunaro::Dimensions::width(), 0);
}

}  // namespace
}  // namespace media_test
