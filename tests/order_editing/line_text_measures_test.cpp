// The line cards keep the widths of the texts they measured, per font: what
// they keep must be what Qt measures in the application's font of the
// moment, also after that font changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "widgets/kit/kit_painting.h"
#include "widgets/order_editing/order_line_parts.h"

namespace order_editing_test {
namespace {

struct MeasureCase {
  const char* text;
  double size;
  int weight;
  double letterSpacing;
};

const MeasureCase kMeasureCases[] = {
    {"Pão de queijo", 16, 600, 0},    {"R$ 12,50", 13, 500, 0}, {"Adicionais", 13, 600, 0},
    {"PONTO DA CARNE", 11, 700, 0.8}, {"iiii", 13, 400, 0},     {"", 12, 400, 0},
};

// Restores the application's font when a test ends.
class LineTextMeasures : public ::testing::Test {
 protected:
  void TearDown() override { QApplication::setFont(saved_); }

 private:
  QFont saved_{QApplication::font()};
};

TEST_F(LineTextMeasures, WidthsAreQtsInTheFontOfTheMoment) {
  double sansWidth = 0;
  for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono"}) {
    QFont application = QApplication::font();
    application.setFamilies({QString::fromLatin1(family)});
    QApplication::setFont(application);
    for (const MeasureCase& c : kMeasureCases) {
      const QString text = QString::fromUtf8(c.text);
      QFont expected = zunaro::KitPainting::font(c.size, c.weight);
      if (c.letterSpacing != 0) expected.setLetterSpacing(QFont::AbsoluteSpacing, c.letterSpacing);
      const QFontMetricsF metrics(expected);
      // Twice: the second answer is the kept one.
      for (int round = 0; round < 2; ++round) {
        zunaro::order_line::MeasuredFont& measured =
            zunaro::order_line::measuredFont(c.size, c.weight, c.letterSpacing);
        EXPECT_EQ(measured.font(), expected) << family << ' ' << c.text;
        EXPECT_DOUBLE_EQ(measured.advance(text), metrics.horizontalAdvance(text))
            << family << ' ' << c.text << " round " << round;
        EXPECT_EQ(measured.wholeAdvance(text), QFontMetrics(expected).horizontalAdvance(text))
            << family << ' ' << c.text << " round " << round;
        EXPECT_DOUBLE_EQ(measured.lineBox(),
                         std::max(std::ceil(c.size), std::ceil(metrics.height())))
            << family << ' ' << c.text;
      }
    }
    const double width = zunaro::order_line::measuredFont(13, 400).advance(QStringLiteral("iiii"));
    if (sansWidth == 0) {
      sansWidth = width;
    } else {
      // The two fonts do differ: the second round measured afresh.
      EXPECT_GT(width, sansWidth);
    }
  }
}

}  // namespace
}  // namespace order_editing_test
