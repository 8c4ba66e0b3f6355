// The outlined card that widgets paint behind their content: the fill inside,
// a sharp one-pixel line on the edge when a border is asked for (and a soft
// half-covered edge without one), nothing in the rounded-off corner.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

#include "widgets/kit/kit_painting.h"

namespace {

using zunaro::KitPainting;

constexpr QRgb kFill = 0xFF2040A0;
constexpr QRgb kLine = 0xFFE0E0E0;

struct CardPixel {
  const char* name;
  bool bordered;
  QPoint at;
  // The colour expected there; with `soft`, only that it is partly covered.
  QRgb expected;
  bool soft;
};

class KitCardPaintTest : public ::testing::TestWithParam<CardPixel> {};

TEST_P(KitCardPaintTest, PaintsThePixel) {
  const CardPixel& row = GetParam();
  QImage image(60, 40, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    KitPainting::paintCard(painter, QRectF(0, 0, 60, 40), 10, QColor::fromRgba(kFill),
                           row.bordered ? QColor::fromRgba(kLine) : QColor());
  }
  const QRgb got = image.pixel(row.at);
  if (row.soft) {
    EXPECT_GT(qAlpha(got), 40) << row.name;
    EXPECT_LT(qAlpha(got), 220) << row.name;
  } else {
    EXPECT_EQ(got, row.expected) << row.name << " got " << std::hex << got;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, KitCardPaintTest,
    ::testing::Values(
        CardPixel{"centre_filled", true, {30, 20}, kFill, false},
        CardPixel{"centre_filled_without_border", false, {30, 20}, kFill, false},
        CardPixel{"left_edge_is_the_line", true, {0, 20}, kLine, false},
        CardPixel{"bottom_edge_is_the_line", true, {30, 39}, kLine, false},
        CardPixel{"inside_the_line_is_filled", true, {1, 20}, kFill, false},
        CardPixel{"edge_without_border_half_covered", false, {0, 20}, 0, true},
        CardPixel{"rounded_corner_left_empty", true, {0, 0}, 0x00000000, false},
        CardPixel{"rounded_corner_empty_without_border", false, {59, 39}, 0x00000000, false}),
    [](const ::testing::TestParamInfo<CardPixel>& info) { return std::string(info.param.name); });

}  // namespace
