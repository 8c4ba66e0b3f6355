/*
 * Sends taps, a drag and a key press to SwitchApp and checks which state it asks its owner for and
 * which colours it reports. SwitchRow holds the row and records the requests in order, so a test
 * compares the whole history and an extra request fails as surely as a missing one. Requests are
 * not fed back to the row, which keeps the value it was built with. Each test creates its KitScope
 * first, so the rows are destroyed before it.
 */
#include "kit2_fixture.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/switch_app.h"

#include <vector>

using namespace zunaro;

namespace {

// The callback captures this, so the object has to stay where it was built. asked is declared
// before row and therefore outlives it.
struct SwitchRow {
  std::vector<bool> asked;
  SwitchApp row;
  SwitchRow(bool value, bool disabled)
      : row({.label = QStringLiteral("Imprimir automaticamente"),
             .value = value,
             .onChanged = [this](bool v) { asked.push_back(v); },
             .isDisabled = disabled}) {
    row.resize(420, row.sizeHint().height());
    row.show();
  }
  QPoint onSwitch() const { return row.switchRect().center().toPoint(); }
  QPoint onLabel() const { return QPoint(20, row.height() / 2); }
};

TEST(SwitchApp, TapOnTheRowOrTheSwitchAsksForTheOppositeState) {
  kit2::KitScope kit;
  SwitchRow off(false, false);
  kit2::clickAt(&off.row, off.onLabel());
  kit2::clickAt(&off.row, off.onSwitch());
  EXPECT_EQ(off.asked, (std::vector<bool>{true, true}));
  SwitchRow on(true, false);
  kit2::clickAt(&on.row, on.onLabel());
  EXPECT_EQ(on.asked, std::vector<bool>{false});
}

TEST(SwitchApp, TheRowOnlyReflectsTheOwnersValue) {
  kit2::KitScope kit;
  SwitchRow row(false, false);
  // The owner does not store the new state: two taps ask for true twice.
  kit2::clickAt(&row.row, row.onLabel());
  kit2::clickAt(&row.row, row.onLabel());
  EXPECT_EQ(row.asked, (std::vector<bool>{true, true}));
  EXPECT_FALSE(row.row.options().value);
}

TEST(SwitchApp, DraggingTheThumbAcrossAsksForThatSide) {
  kit2::KitScope kit;
  SwitchRow row(false, false);
  const QRectF track = row.row.switchRect();
  // Both points share one height, so the thumb is moved sideways only, from 6 px inside the left
  // end to 2 px inside the right end.
  const QPoint from(qRound(track.left() + 6), qRound(track.center().y()));
  const QPoint to(qRound(track.right() - 2), from.y());
  QTest::mousePress(&row.row, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, to, row.row.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&row.row, &move);
  QTest::mouseRelease(&row.row, Qt::LeftButton, Qt::NoModifier, to);
  // Exactly one request: the release that ends the drag must not count as a tap as well.
  EXPECT_EQ(row.asked, std::vector<bool>{true});
}

TEST(SwitchApp, DisabledRowIgnoresTapsAndShowsAPaleThumb) {
  kit2::KitScope kit;
  // Built switched on, so a tap that got through would record false.
  SwitchRow row(true, true);
  kit2::clickAt(&row.row, row.onLabel());
  kit2::clickAt(&row.row, row.onSwitch());
  QTest::keyClick(&row.row, Qt::Key_Space);
  EXPECT_TRUE(row.asked.empty());
  EXPECT_EQ(row.row.thumbColor(), kit.theme().themePalette().l90);
}

TEST(SwitchApp, ColoursFollowTheState) {
  kit2::KitScope kit;
  // The theme's primary colour is the signed-in company's.
  kit.signIn(QStringLiteral("Ana"), QStringLiteral("Verde"), QStringLiteral("#2E7D32"));
  SwitchRow on(true, false);
  SwitchRow off(false, false);
  EXPECT_EQ(on.row.thumbColor(), QColor::fromRgba(0xFF2E7D32));
  EXPECT_EQ(on.row.outlineColor(), QColor::fromRgba(0xFF2E7D32));
  EXPECT_EQ(off.row.thumbColor(), kit::kUnselected);
  EXPECT_EQ(off.row.outlineColor(), kit::kHint);
  EXPECT_EQ(on.row.trackColor(), kit::kFieldFill);
  EXPECT_EQ(off.row.trackColor(), kit::kFieldFill);
  // QRectF::right() is left plus width, without the minus one of QRect: 420 - 10 gives 410.
  EXPECT_EQ(qRound(on.row.switchRect().right()), on.row.width() - 10);
}

}  // namespace
