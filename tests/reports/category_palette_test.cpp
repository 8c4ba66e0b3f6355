/*
 * Tests the colours given to chart categories: the hues must look different from one another, stay
 * with their category and carry readable labels. To judge likeness, the helpers convert colours to
 * L*a*b* and measure the distance there, since distances between raw RGB values follow the eye
 * poorly. The stability tests ask the palette for colours twice under one family name and compare
 * the answers by category.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QSet>
#include <QStringList>

#include <cmath>

#include "utils/charts/report_chart_data.h"

namespace {

using zunaro::CategoryPalette;

// CIE L*a*b* of an sRGB colour (D65), for the distance the eye sees.
struct Lab {
  double l, a, b;
};

// Undoes the sRGB gamma, converts to XYZ scaled so that D65 white is about 1 on each axis, then
// applies the Lab curve. White therefore comes out near l = 100 with a and b near 0, and black at
// 0 for all three.
Lab labOf(const QColor& colour) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(colour.redF());
  const double g = linear(colour.greenF());
  const double b = linear(colour.blueF());
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(const QColor& first, const QColor& second) {
  const Lab p = labOf(first);
  const Lab q = labOf(second);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

TEST(CategoryPalette, NoTwoHuesLookAlike) {
  const QList<QColor>& hues = CategoryPalette::hues();
  // Also keeps the pair loop from passing on an empty or tiny palette.
  ASSERT_GE(hues.size(), 10);
  for (qsizetype i = 0; i < hues.size(); ++i) {
    for (qsizetype j = i + 1; j < hues.size(); ++j) {
      // Two greens or two blues a user could mix up are closer than this.
      EXPECT_GT(distance(hues[i], hues[j]), 20.0)
          << hues[i].name().toStdString() << " " << hues[j].name().toStdString();
    }
  }
}

TEST(CategoryPalette, ACategoryKeepsItsColourWhateverTheOrder) {
  struct Case {
    const char* name;
    QStringList first;
    QStringList second;
  };
  const Case cases[] = {
      {"reversed",
       {"Pix", "Dinheiro", "Crédito", "Débito"},
       {"Débito", "Crédito", "Dinheiro", "Pix"}},
      {"shuffled", {"delivery", "withdrawal", "local"}, {"local", "delivery", "withdrawal"}},
      {"caseAndSpaces", {"Pix", "Vale"}, {" vale ", "PIX"}},
      // Pix and Crédito prefer the same hue: Pix keeps the one it got
      // first even when Crédito is gone and others came.
      {"partlyNew",
       {"Pix", "Dinheiro", "Crédito", "Débito"},
       {"Débito", "Vale", "Pix", "Dinheiro"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A family of its own for each case, so the hue Pix received in one case cannot decide the
    // result of the next.
    const QString family = QStringLiteral("order.") + QString::fromLatin1(c.name);
    const QList<QColor> first = CategoryPalette::colours(c.first, family);
    const QList<QColor> second = CategoryPalette::colours(c.second, family);
    ASSERT_EQ(first.size(), c.first.size());
    QSet<QRgb> distinct;
    for (const QColor& colour : first) distinct.insert(colour.rgb());
    EXPECT_EQ(distinct.size(), c.first.size());
    ASSERT_EQ(second.size(), c.second.size());
    for (qsizetype i = 0; i < c.first.size(); ++i) {
      // Names are matched here by trimmed, case-folded text, so "Vale" and " vale " are one
      // category. A name missing from the second list, like Crédito in partlyNew, finds no partner
      // and is not compared.
      const QString key = c.first[i].trimmed().toCaseFolded();
      for (qsizetype j = 0; j < c.second.size(); ++j) {
        if (c.second[j].trimmed().toCaseFolded() == key) {
          EXPECT_EQ(first[i], second[j]) << i;
        }
      }
    }
  }
}

TEST(CategoryPalette, EveryCategoryOfAChartHasItsOwnHue) {
  // As many keys as there are hues, so each hue must be used exactly once. Any repeat would leave
  // the set smaller than the palette.
  QStringList keys;
  for (int hour = 0; hour < CategoryPalette::hues().size(); ++hour) keys << QString::number(hour);
  QSet<QRgb> seen;
  for (const QColor& colour : CategoryPalette::colours(keys, QStringLiteral("own.hours"))) {
    seen.insert(colour.rgb());
  }
  EXPECT_EQ(seen.size(), CategoryPalette::hues().size());
  // The same key twice is one category.
  const QList<QColor> twice = CategoryPalette::colours({"Pix", "Pix"}, QStringLiteral("own.twice"));
  EXPECT_EQ(twice[0], twice[1]);
}

TEST(CategoryPalette, LabelsReadOnEveryHue) {
  for (const QColor& hue : CategoryPalette::hues()) {
    const QColor label = CategoryPalette::labelOn(hue);
    // 4.5:1 is the minimum contrast WCAG level AA asks of normal-sized text.
    EXPECT_GE(CategoryPalette::contrast(hue, label), 4.5) << hue.name().toStdString();
  }
  // The ratio itself: black on white is 21:1, a colour on itself 1:1.
  EXPECT_NEAR(CategoryPalette::contrast(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(CategoryPalette::contrast(Qt::red, Qt::red), 1.0, 1e-9);
}

}  // namespace
