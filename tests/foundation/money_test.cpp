/*
 * Checks rounding to two decimals in two ways: a short table of cases with known answers, and a
 * large set of values compared with a slower reference that goes through text. Both rest on the
 * same rule: the exact stored double is rounded, not the decimal someone typed, and amounts under
 * a cent become plain zero. Results are compared without tolerance.
 */
#include <gtest/gtest.h>

#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "utils/money.h"

namespace {

TEST(RoundMoney, Table) {
  struct Case {
    const char* name;
    double in;
    double expected;
  };
  // 1.005 is stored slightly below its decimal form, so it gives 1.0, whereas 0.125 is stored
  // exactly and is a true tie. Anything smaller than a cent drops to zero, even 0.009, which
  // ordinary rounding would turn into 0.01.
  const Case cases[] = {
      {"zero", 0.0, 0.0},
      {"exact half rounds away from zero", 0.125, 0.13},
      {"1.005 lies below the half", 1.005, 1.0},
      {"-2.675 lies above the half", -2.675, -2.67},
      {"tiny negative becomes zero", -0.004, 0.0},
      {"0.005 is under a cent", 0.005, 0.0},
      {"0.009 is under a cent", 0.009, 0.0},
      {"minus one cent stays", -0.01, -0.01},
      {"sum noise", 0.1 + 0.2, 0.3},
      {"large", 1234567.891, 1234567.89},
  };
  for (const auto& c : cases) {
    const double got = zunaro::roundMoney(c.in);
    EXPECT_EQ(got, c.expected) << c.name;
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(got) && got == 0.0) << c.name << ": negative zero";
  }
  EXPECT_TRUE(std::isnan(zunaro::roundMoney(std::numeric_limits<double>::quiet_NaN())));
}

// The rule as first written: the two-decimal text of the exact value, read
// back. Kept as the reference for the arithmetic form.
double roundThroughText(double value) {
  if (!std::isfinite(value)) return value;
  // Strictly below a cent, so ±0.01 itself stays. Returning a positive zero here also keeps -0.004
  // from becoming "-0.00" and reading back as negative zero.
  if (std::fabs(value) < 0.01) return 0.0;
  return QString::number(value, 'f', 2).toDouble();
}

std::vector<double> trickyAndRandomValues() {
  // 9007199254740993 is 2^53 + 1, which no double can hold, so it is stored as 9007199254740992.
  std::vector<double> values = {0.01,
                                0.005,
                                0.015,
                                0.125,
                                0.375,
                                1.005,
                                2.675,
                                1.115,
                                8.345,
                                1e13,
                                std::nextafter(1e13, 0.0),
                                9.999999999999e12,
                                4503599627370495.5,
                                9007199254740993.0,
                                1e300,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::denorm_min()};
  // Every cent, every exact half cent and their neighbours, across sizes.
  for (double scale : {1.0, 1e3, 1e6, 1e9, 1e12}) {
    for (int k = 0; k < 1000; ++k) {
      // With scale 1 and k = 1 this gives 1.01, 1.005 and 0.000005. The neighbours are one
      // representable step down and up, where a rounding decision is most likely to tip.
      for (double v : {scale + k / 100.0, scale + k / 200.0, k / 200.0 * scale / 1e3}) {
        values.push_back(v);
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1e300));
      }
    }
  }
  // Binary halves of a cent: exact ties.
  for (int k = 1; k < 4000; ++k) values.push_back(k * 0.125);
  // The seed is fixed so that a failing value turns up again on the next run.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> money(0.0, 100000.0);
  // Drawing the exponent spreads values evenly over magnitudes from 0.001 to 1e16; the uniform
  // draw up to 100000 rarely gives small amounts.
  std::uniform_real_distribution<double> exponent(-3.0, 16.0);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(money(random));
    values.push_back(std::pow(10.0, exponent(random)));
  }
  // Any bit pattern: all sizes, not-a-number included (few: the text of a
  // huge double is slow to write).
  for (int i = 0; i < 3000; ++i) values.push_back(std::bit_cast<double>(random()));
  // Read once before the loop, because the vector grows inside it and a live size() would never be
  // reached.
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

TEST(RoundMoney, SameAsTheTwoDecimalText) {
  for (const double v : trickyAndRandomValues()) {
    const double expected = roundThroughText(v);
    const double got = zunaro::roundMoney(v);
    // Not-a-number differs even from itself and has many bit patterns, so only its kind is
    // compared.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got)) << v;
      continue;
    }
    // Bit for bit: the sign of a zero counts too.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
        << QString::number(v, 'g', 17).toStdString() << " gave " << got << " instead of "
        << expected;
  }
}

}  // namespace
