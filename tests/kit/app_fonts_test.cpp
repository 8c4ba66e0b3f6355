#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "widgets/kit/app_fonts.h"

namespace zunaro {
namespace {

// Every shipped weight is registered and is what a widget asking for it
// gets: Poppins itself, not the system's family with a made-up bold.
TEST(AppFonts, EveryShippedWeightResolvesToPoppins) {
  ASSERT_TRUE(AppFonts::install());
  EXPECT_EQ(QApplication::font().families().value(0), AppFonts::family());
  const struct {
    QFont::Weight weight;
    const char* style;
  } weights[] = {{QFont::Normal, "Regular"},      {QFont::Medium, "Medium"},
                 {QFont::DemiBold, "SemiBold"},   {QFont::Bold, "Bold"},
                 {QFont::ExtraBold, "ExtraBold"}, {QFont::Black, "Black"}};
  const QStringList styles = QFontDatabase::styles(AppFonts::family());
  for (const auto& row : weights) {
    SCOPED_TRACE(row.style);
    EXPECT_TRUE(styles.contains(QLatin1String(row.style)))
        << styles.join(QLatin1Char(',')).toStdString();
    QFont font(AppFonts::family(), 16, row.weight);
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), AppFonts::family());
    EXPECT_EQ(info.weight(), row.weight);
    EXPECT_GT(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Entrar")), 0);
  }
  // A second call adds nothing twice.
  EXPECT_TRUE(AppFonts::install());
  EXPECT_EQ(QFontDatabase::styles(AppFonts::family()).size(), styles.size());
}

}  // namespace
}  // namespace zunaro
