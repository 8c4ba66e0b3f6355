#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "utils/money.h"

namespace {

TEST(RoundMoney, Table) {
  struct Case {
    const char* name;
    double in;
    double expected;
  };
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
    EXPECT_FALSE(std::signbit(got) && got == 0.0) << c.name << ": negative zero";
  }
  EXPECT_TRUE(std::isnan(zunaro::roundMoney(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
