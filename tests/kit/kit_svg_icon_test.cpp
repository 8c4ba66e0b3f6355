/*
 * Checks the kit's icon loader against Qt's own SVG icons by painting both into images and
 * comparing them channel by channel. One helper paints an icon on a transparent square, the other
 * reduces two such images to their worst channel difference. A difference of up to 2 out of 255
 * passes, so rounding may vary while shape and tint may not.
 */
#include "kit2_fixture.h"
#include "widgets/kit/kit_painting.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

using namespace zunaro;

namespace {

QImage painted(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels. Without this clearing, a null icon, which paints nothing,
  // would leave random content to compare.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(0, 0, side, side), Qt::AlignCenter, mode);
  return image;
}

// Largest difference of one channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      worst = std::max({worst, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                        std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
    }
  }
  return worst;
}

}  // namespace

// The kit's icons draw what Qt's own SVG icons drew, at every size a screen
// asks for, and tinted the same way.
TEST(KitSvgIconTest, DrawsAsQtsSvgIconDid) {
  for (const char* name : {"add", "account_balance", "app_registration", "query_stats"}) {
    const QString path = QStringLiteral(":/assets/icons/kit/%1.svg").arg(QLatin1String(name));
    const QIcon qts(path);
    const QIcon ours = KitPainting::icon(QLatin1String(name));
    ASSERT_FALSE(ours.isNull()) << name;
    for (int side : {16, 24, 35, 48}) {
      EXPECT_LE(largestDifference(painted(qts, side), painted(ours, side)), 2)
          << name << " at " << side;
    }
    // Both icons go through the same tinting, so a difference here comes from how the icon itself
    // renders.
    const QImage tintedQts = KitPainting::tinted(qts, 24, Qt::red, 2.0).toImage();
    const QImage tintedOurs = KitPainting::tinted(ours, 24, Qt::red, 2.0).toImage();
    EXPECT_LE(largestDifference(tintedQts, tintedOurs), 2) << name;
  }
}

TEST(KitSvgIconTest, MissingFileIsNullAndDisabledIsGreyed) {
  EXPECT_TRUE(KitPainting::icon(QStringLiteral("no_such_icon")).isNull());
  EXPECT_TRUE(painted(KitPainting::icon(QStringLiteral("no_such_icon")), 24) == [] {
    QImage empty(24, 24, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    return empty;
  }());
  const QIcon add = KitPainting::icon(QStringLiteral("add"));
  const QImage normal = painted(add, 24);
  const QImage disabled = painted(add, 24, QIcon::Disabled);
  // More than 20 apart, far past the tolerance of 2, so a disabled icon painted like the normal
  // one fails.
  EXPECT_GT(largestDifference(normal, disabled), 20);
  EXPECT_LE(largestDifference(disabled, painted(QIcon(QStringLiteral(":/assets/icons/kit/add.svg")),
                                                24, QIcon::Disabled)),
            2);
}
