// The coupon card: status by precedence at a fixed clock, the status
// colours and labels, the benefit and usage labels, the bar, the dimming,
// the permission's controls and the pill's painted colour.
#include "coupons_support.h"

#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/coupon/coupon_card_list.h"
#include "widgets/kit/painted_row.h"

namespace coupons_test {
namespace {

using zunaro::Coupon;
using zunaro::CouponCardList;
using zunaro::CouponStatusEnum;

// Noon UTC on 10 March 2026. The JSON dates below are placed around this instant: 11:59:59Z the
// same day is one second past, and midnight UTC on the 11th is twelve hours ahead.
const QDateTime kCardNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
// Hands the card the same instant expressed in local time, so the status cases come out alike
// whatever zone the machine runs in.
zunaro::Clock cardClock() {
  return [] { return kCardNow.toLocalTime(); };
}

// One row of the status table. The label is kept as a translation key and looked up in the test
// body, so the rows hold plain pointers to literals and no translated text.
struct StatusCase {
  const char* name;
  const char* json;
  CouponStatusEnum status;
  QRgb colour;
  const char* labelKey;
  bool dimmed;
};

// Carries no state of its own; it exists so the table can be bound to the test by suite name.
class CouponCardStatus : public ::testing::TestWithParam<StatusCase> {};

// The card is built from parsed JSON, as a coupon from the server would be, and works out its
// status from the coupon and the clock. The colour is then asked for by status alone, with no
// coupon involved.
TEST_P(CouponCardStatus, ShowsTheStatusByPrecedence) {
  const StatusCase& c = GetParam();
  CouponCardList card(Coupon::fromMap(catalog_test::parsed(c.json)), 0, true, cardClock());
  EXPECT_EQ(card.status(), c.status);
  EXPECT_EQ(CouponCardList::statusColor(card.status()).rgba(), c.colour);
  EXPECT_EQ(card.statusText(), tr(c.labelKey));
  EXPECT_EQ(card.dimmed(), c.dimmed);
}

// Rows pile up conditions to prove the order inactive, scheduled, expired, exhausted, active. The
// switched-off row also has a future start and 1 of 1 uses, yet reads inactive. A missing
// is_active counts as on. Dimming follows inactive and expired but not exhausted. The case names
// become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, CouponCardStatus,
    ::testing::Values(
        StatusCase{"active", R"({"code":"A","is_active":true})", CouponStatusEnum::active,
                   0xFF33AF03, "ativo", false},
        StatusCase{"switchedOffWinsOverEverything",
                   R"({"code":"A","is_active":false,"starts_at":"2030-01-01T00:00:00Z",
                       "usage_limit":1,"usages_count":1})",
                   CouponStatusEnum::inactive, 0xFF717171, "inativo", true},
        StatusCase{
            "notStartedWinsOverEnded",
            R"({"code":"A","starts_at":"2026-03-11T00:00:00Z","ends_at":"2026-03-01T00:00:00Z"})",
            CouponStatusEnum::scheduled, 0xFF5083C6, "cupom_agendado", false},
        StatusCase{
            "endedWinsOverUsedUp",
            R"({"code":"A","ends_at":"2026-03-10T11:59:59Z","usage_limit":2,"usages_count":2})",
            CouponStatusEnum::expired, 0xFFFF6D04, "cupom_expirado", true},
        StatusCase{"usedUp", R"({"code":"A","usage_limit":10,"usages_count":10})",
                   CouponStatusEnum::exhausted, 0xFFBC4C09, "cupom_esgotado", false},
        StatusCase{"limitZeroIsNoLimit", R"({"code":"A","usage_limit":0,"usages_count":4})",
                   CouponStatusEnum::active, 0xFF33AF03, "ativo", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The share is uses over limit, capped at 1: 8 of 10 gives 0.8, while 9 of 4 stays at 1.0 although
// the label still says 9/4. With no limit there is no share and the label shows the bare count.
TEST(CouponCardLabels, BenefitUsageAndBar) {
  struct Case {
    const char* name;
    const char* json;
    QString benefit;
    QString usage;
    std::optional<double> share;
    // Zero can serve as the marker because it is a fully transparent colour, which no expected bar
    // uses.
    QRgb bar;  // 0: the primary colour
  };
  const QString uses = tr("usos").toLower();
  // Built with the application's own money formatter, so the expected label follows its currency
  // text instead of repeating it here.
  const QString tenMoney = zunaro::CurrencyInputMask::formatDouble(10);
  const std::vector<Case> cases = {
      {"percentWhole", R"({"benefit_type":"percent","benefit_value":10.0,"usages_count":3})",
       "10% OFF", "3 " + uses, std::nullopt, 0},
      {"percentFraction",
       R"({"benefit_type":"percent","benefit_value":12.5,"usage_limit":10,"usages_count":8})",
       "12,5% OFF", "8/10 " + uses, 0.8, 0xFFFF6D04},
      {"fixedUsedUp",
       R"({"benefit_type":"fixed","benefit_value":10,"usage_limit":10,"usages_count":10})",
       tenMoney + " OFF", "10/10 " + uses, 1.0, 0xFFBC4C09},
      {"overTheLimitIsClamped",
       R"({"benefit_type":"fixed","benefit_value":10,"usage_limit":4,"usages_count":9})",
       tenMoney + " OFF", "9/4 " + uses, 1.0, 0xFFBC4C09},
      {"underEightyPercent",
       R"({"benefit_type":"percent","benefit_value":5,"usage_limit":10,"usages_count":7})",
       "5% OFF", "7/10 " + uses, 0.7, 0},
      {"freeShippingNoValue", R"({"benefit_type":"free_shipping"})", tr("cupom_frete_gratis"),
       "0 " + uses, std::nullopt, 0},
      {"unknownTypeIsPercent", R"({"benefit_type":"xyz"})", "0% OFF", "0 " + uses, std::nullopt, 0},
  };
  // An arbitrary colour unlike the two warning colours, so finding it again shows that the
  // caller's colour was handed back. It is expected at 7 of 10 uses, and gives way to orange at 8
  // of 10.
  const QColor primary = QColor::fromRgba(0xFF112233);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Coupon coupon = Coupon::fromMap(catalog_test::parsed(c.json));
    EXPECT_EQ(CouponCardList::benefitLabel(coupon), c.benefit);
    EXPECT_EQ(CouponCardList::usageLabel(coupon), c.usage);
    // Compared exactly, with no tolerance. Dividing 8.0 by 10.0 once yields the same double as the
    // literal 0.8; a share reached through several rounded steps could miss it by a bit.
    EXPECT_EQ(CouponCardList::usageFraction(coupon), c.share);
    EXPECT_EQ(CouponCardList::usageBarColor(coupon, primary).rgba(),
              c.bar ? c.bar : primary.rgba());
    CouponCardList card(coupon, 0, false, cardClock());
    // The rectangles are read without showing the card, so it needs its size first.
    card.resize(600, CouponCardList::kHeight);
    EXPECT_EQ(card.barRect().isEmpty(), !c.share.has_value());
    if (c.share) {
      // This is the whole track, not the filled part: it measures 140 at a share of 0.7 as well as
      // at 1.0.
      EXPECT_EQ(card.barRect().width(), 140);
      EXPECT_EQ(card.barRect().height(), 6);
    }
  }
}

TEST(CouponCardLabels, MenuAndSwitchOnlyWithThePermission) {
  // Starts in 2030, long after the fixed clock, and has no is_active key. That makes it switched
  // on and scheduled at once, which tells the switch apart from the status.
  const Coupon scheduledOn = Coupon::fromMap(
      catalog_test::parsed(R"({"id":4,"code":"FUTURO","starts_at":"2030-01-01T00:00:00Z"})"));
  // Without the permission the controls are absent, not disabled: no targets, empty rectangles and
  // a null menu. Code that reaches for the menu must allow for that null.
  CouponCardList viewer(scheduledOn, 0, false, cardClock());
  viewer.resize(600, CouponCardList::kHeight);
  EXPECT_TRUE(viewer.targets().isEmpty());
  EXPECT_TRUE(viewer.menuButtonRect().isEmpty());
  EXPECT_TRUE(viewer.switchRect().isEmpty());
  EXPECT_EQ(viewer.menu(), nullptr);
  // Nothing on the card takes the keyboard.
  EXPECT_EQ(viewer.focusPolicy(), Qt::NoFocus);

  CouponCardList manager(scheduledOn, 2, true, cardClock());
  // At this width the options button, 34 wide from x 556, ends at 590 and leaves 10 pixels to the
  // right edge.
  manager.resize(600, CouponCardList::kHeight);
  const QList<zunaro::PaintedRow::Target> targets = manager.targets();
  // Stops the test here on a wrong count, since the lines below index the list by target.
  ASSERT_EQ(targets.size(), 2);
  EXPECT_EQ(targets[CouponCardList::menuTarget].name, tr("abrir_opcoes"));
  EXPECT_EQ(targets[CouponCardList::menuTarget].toolTip, tr("abrir_opcoes"));
  EXPECT_EQ(targets[CouponCardList::switchTarget].rect, manager.switchRect());
  // The options button at the top right, beside the code; the switch on
  // the bottom row.
  EXPECT_EQ(manager.menuButtonRect(), QRect(556, 20, 34, 34));
  EXPECT_GT(manager.switchRect().top(), 72);
  // The switch shows is_active, not the status.
  EXPECT_TRUE(manager.switchOn());
  EXPECT_EQ(manager.status(), CouponStatusEnum::scheduled);
  QStringList chosen;
  QObject::connect(&manager, &CouponCardList::menuChosen,
                   [&](const QString& choice) { chosen << choice; });
  std::optional<bool> switched;
  QObject::connect(&manager, &CouponCardList::switched, [&](bool value) { switched = value; });
  int taps = 0;
  QObject::connect(&manager, &CouponCardList::tapped, [&] { ++taps; });
  const QList<QAction*> entries = manager.menu()->actions();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0]->text(), tr("editar_cupom"));
  EXPECT_EQ(entries[1]->text(), tr("excluir_cupom"));
  // Triggering the actions directly reaches the same signal as picking them, with no popup to
  // open. The signal carries the fixed words update and delete, not the translated text.
  for (QAction* entry : entries) entry->trigger();
  EXPECT_EQ(chosen, (QStringList{"update", "delete"}));
  manager.show();
  QTest::mouseClick(&manager, Qt::LeftButton, {}, manager.switchTrackRect().center().toPoint());
  // The signal carries the state being asked for, not the present one: the coupon is on, so a
  // click asks for false.
  EXPECT_EQ(switched, std::optional<bool>(false));
  EXPECT_EQ(taps, 0);
}

// A click anywhere off the controls taps the card; on a control, only the
// control acts. The keyboard reaches the options and the switch, and
// Space on the switch asks for the other state.
TEST(CouponCardLabels, ClicksAndKeysReachTheCardAndItsControls) {
  const Coupon on = Coupon::fromMap(catalog_test::parsed(R"({"id":5,"code":"LIGADO"})"));
  for (const bool canManage : {true, false}) {
    SCOPED_TRACE(canManage);
    CouponCardList card(on, 0, canManage, cardClock());
    card.resize(600, CouponCardList::kHeight);
    card.show();
    int taps = 0;
    QObject::connect(&card, &CouponCardList::tapped, [&] { ++taps; });
    std::optional<bool> switched;
    QObject::connect(&card, &CouponCardList::switched, [&](bool value) { switched = value; });
    // Three spots clear of both controls, tried with and without the permission, so managing a
    // coupon must not cost the card its tap area.
    for (const QPoint at : {QPoint(200, 20), QPoint(300, 100), QPoint(20, 110)}) {
      QTest::mouseClick(&card, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(taps, 3);
    EXPECT_FALSE(switched.has_value());
    if (!canManage) continue;
    // Pressed on the switch and let go off it: nothing.
    QTest::mousePress(&card, Qt::LeftButton, {}, card.switchTrackRect().center().toPoint());
    // The release lands on a point that tapped the card a moment ago. The count staying at 3 shows
    // that a press begun on the switch does not turn into a tap.
    QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(taps, 3);
    EXPECT_FALSE(switched.has_value());
    // Key focus needs an active window, so the test waits for it before moving focus between
    // targets.
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    card.focusTarget(CouponCardList::menuTarget, Qt::TabFocusReason);
    ASSERT_EQ(card.focusedTarget(), int(CouponCardList::menuTarget));
    QTest::keyClick(&card, Qt::Key_Tab);
    ASSERT_EQ(card.focusedTarget(), int(CouponCardList::switchTarget));
    QTest::keyClick(&card, Qt::Key_Space);
    EXPECT_EQ(switched, std::optional<bool>(false));
    EXPECT_EQ(taps, 3);
  }
}

TEST(CouponCardLabels, PaintsThePillInItsStatusColour) {
  struct Case {
    const char* json;
    QRgb colour;
  };
  for (const Case& c : {Case{R"({"code":"ATIVO"})", 0xFF33AF03},
                        Case{R"({"code":"PARADO","is_active":false})", 0xFF717171},
                        Case{R"({"code":"VELHO","ends_at":"2020-01-01T00:00:00Z"})", 0xFFFF6D04}}) {
    CouponCardList card(Coupon::fromMap(catalog_test::parsed(c.json)), 0, true, cardClock());
    card.resize(640, CouponCardList::kHeight);
    // The grab is in device pixels while the pill's rectangle is in logical ones, hence the
    // scaling below: at a ratio of 2, an offset of 14 becomes 28.
    const QImage image = card.grab().toImage();
    const QRectF pill = card.pillRect();
    // The dot's centre is drawn in the status colour itself.
    const QColor dot = image.pixelColor(int((pill.x() + 14) * image.devicePixelRatio()),
                                        int(pill.center().y() * image.devicePixelRatio()));
    // An exact match, even though the last two coupons are of the dimmed kinds: dimming must leave
    // the pill's dot at full colour.
    EXPECT_EQ(dot.rgba(), c.colour) << c.json;
    // The colour in hex keeps the file names apart, as in coupon_card_ff33af03.
    saveShot(card, QStringLiteral("coupon_card_%1").arg(QString::number(c.colour, 16)));
  }
}

}  // namespace
}  // namespace coupons_test
