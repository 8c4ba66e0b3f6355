// The painted drop shadow against the graphics effect it stands in for: the
// same rounded rectangle, once under QGraphicsDropShadowEffect and once over
// KitPainting::paintDropShadow, must come out the same pixel for pixel (to a
// rounding step), for rectangles larger and smaller than the nine-patch.
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "widgets/kit/kit_painting.h"

namespace {

using zunaro::KitDropShadow;
using zunaro::KitPainting;

// An opaque white rounded rectangle, the shape that casts the shadow.
class KitShadowCaster : public QWidget {
 public:
  KitShadowCaster(double radius, QWidget* parent) : QWidget(parent), radius_(radius) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintFace(painter, QRectF(rect()), radius_);
  }

 public:
  static void paintFace(QPainter& painter, const QRectF& face, double radius) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(face, radius, radius);
  }

 private:
  double radius_;
};

struct KitShadowCase {
  const char* name;
  QSize size;
  KitDropShadow shadow;
};

class KitDropShadowTest : public ::testing::TestWithParam<KitShadowCase> {};

TEST_P(KitDropShadowTest, MatchesTheGraphicsEffect) {
  const KitShadowCase& row = GetParam();
  const int room = int(row.shadow.blur) + 20;
  const QSize canvas = row.size + QSize(2 * room, 2 * room);
  const QRect face(QPoint(room, room), row.size);

  QWidget parent;
  parent.resize(canvas);
  auto* caster = new KitShadowCaster(row.shadow.radius, &parent);
  caster->setGeometry(face);
  auto* effect = new QGraphicsDropShadowEffect(caster);
  effect->setBlurRadius(row.shadow.blur);
  effect->setOffset(row.shadow.offset);
  effect->setColor(row.shadow.color);
  caster->setGraphicsEffect(effect);
  QImage expected(canvas, QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  parent.render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);

  QImage painted(canvas, QImage::Format_ARGB32_Premultiplied);
  painted.fill(Qt::transparent);
  {
    QPainter painter(&painted);
    KitPainting::paintDropShadow(painter, face, row.shadow);
    KitShadowCaster::paintFace(painter, face, row.shadow.radius);
  }

  int worst = 0;
  QPoint where;
  int shaded = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const QRgb a = expected.pixel(x, y);
      const QRgb b = painted.pixel(x, y);
      const int gap = std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      if (gap > worst) {
        worst = gap;
        where = {x, y};
      }
      if (!face.contains(x, y) && qAlpha(b) > 8) ++shaded;
    }
  }
  EXPECT_LE(worst, 2) << "at " << where.x() << "," << where.y();
  // Not two empty pictures: the shadow is there around the face.
  EXPECT_GT(shaded, 2 * (row.size.width() + row.size.height()));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KitDropShadowTest,
    ::testing::Values(
        KitShadowCase{"LoginCard", {420, 560}, {28, 36, QPointF(0, 9), QColor(0, 0, 0, 80)}},
        KitShadowCase{"WideBar", {600, 60}, {12, 18, QPointF(0, 4), QColor(0, 0, 0, 70)}},
        KitShadowCase{"SmallButton", {90, 40}, {8, 12, QPointF(0, 2), QColor(0, 0, 0, 70)}},
        KitShadowCase{
            "TintedSquare", {140, 140}, {20, 10, QPointF(3, -2), QColor(30, 72, 123, 120)}}),
    [](const ::testing::TestParamInfo<KitShadowCase>& info) { return info.param.name; });

// A repaint inside the rectangle (a caret, a key) draws no shadow; one over
// the edge draws only there.
TEST(KitDropShadow, PaintsOnlyWhereExposedAndNotCovered) {
  const KitDropShadow shadow{28, 36, QPointF(0, 9), QColor(0, 0, 0, 80)};
  const QRect face(60, 60, 400, 500);
  QImage canvas(520, 640, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    KitPainting::paintDropShadow(painter, face, shadow, QRegion(100, 200, 10, 30));
  }
  EXPECT_EQ(canvas, [&] {
    QImage empty(canvas.size(), canvas.format());
    empty.fill(Qt::transparent);
    return empty;
  }());

  const QRect band(240, 540, 40, 60);  // across the bottom edge
  {
    QPainter painter(&canvas);
    KitPainting::paintDropShadow(painter, face, shadow, QRegion(band));
  }
  int outside = 0;
  int inBand = 0;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (qAlpha(canvas.pixel(x, y)) == 0) continue;
      if (band.contains(x, y))
        ++inBand;
      else
        ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inBand, 0);
}

}  // namespace
