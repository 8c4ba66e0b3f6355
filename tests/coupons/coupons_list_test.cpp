// The coupon list: pages, the typed search after its wait, the chips, the
// optimistic switch and delete (put back when refused or on an exception,
// replies found by id), the form's saves and the permission, through the
// holder and through the screen's clicks.
#include "coupons_support.h"

#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTest>

#include "pages/coupons/coupons_list_screen.h"
#include "provider/coupons_list_screen_provider.h"
#include "translations/translations.h"
#include "widgets/coupon/coupon_card_list.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/search_box.h"

namespace coupons_test {
namespace {

using zunaro::AlertAnswer;
using zunaro::Coupon;
using zunaro::CouponCardList;
using zunaro::CouponsListDeps;
using zunaro::CouponsListScreen;
using zunaro::CouponsListScreenProvider;

// Runs the list's holder with its form, timer and permission check replaced by recorders, so a
// test can play the form's save or end the search wait itself.
class CouponsListTest : public CouponFixture {
 protected:
  // The lambdas capture the fixture, so a holder built from these deps must not outlive it; as
  // locals of the test body, or used through one, they stay within that limit.
  CouponsListDeps listDeps(bool manager = true) {
    CouponsListDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.can = manager ? owner() : nobody();
    // Stands in for the form: it notes which coupon was opened, with 0 for a new one, and keeps
    // the save callback so that the test can call it as the form would.
    deps.openForm = [this](const std::optional<Coupon>& coupon, zunaro::CouponOnSave onSave) {
      formFor = coupon ? coupon->id : 0;
      this->onSave = std::move(onSave);
    };
    // The holder owns the timer object, but the timer works on the state shared with the fixture,
    // which is how the test can read its starts and fire it.
    deps.makeTimer = [this] { return std::make_unique<ManualTimer>(timer); };
    return deps;
  }
  // Counts from the last clearRequests(), so a test either clears first or compares with a count
  // taken before.
  int listCount() const { return server.requestCount(QStringLiteral("coupons/list")); }
  // The first page and further pages load under separate flags, so both must be down. Waits
  // usually add a size or request count, because the flags alone do not show that a new load took
  // place.
  static bool idle(const CouponsListScreenProvider& list) {
    return !list.isLoading() && !list.isLoadingMore();
  }

  std::shared_ptr<ManualTimer::State> timer{std::make_shared<ManualTimer::State>()};
  // Three meanings: -1 while no form was opened, 0 for a new coupon, otherwise the id of the
  // coupon being edited.
  qint64 formFor{-1};
  // Replaced at each opening, so it belongs to the form opened last.
  zunaro::CouponOnSave onSave;
};

TEST_F(CouponsListTest, PagesOf45AndARefusedPageTwoKeepsPageOne) {
  // Has to come before the holder is built, which loads its first page without being told to.
  addCoupons(50);
  CouponsListScreenProvider list(listDeps());
  ASSERT_TRUE(waitUntil([&] { return list.coupons().size() == 45 && idle(list); }));
  EXPECT_EQ(lastBody(QStringLiteral("coupons/list")), jsonObject(R"({"page":1,"per_page":45})"));
  EXPECT_EQ(list.coupons().first().code, QStringLiteral("LOTE050"));  // newest first

  // The fault is set only once page one has arrived, and it is used up by a single request, so the
  // second loadMore() gets a real answer.
  server.setFault(QStringLiteral("POST coupons/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  list.loadMore();
  ASSERT_TRUE(waitUntil([&] { return listCount() == 2 && idle(list); }));
  EXPECT_EQ(list.coupons().size(), 45);
  // A failed further page gives a toast only; the error state would hide the 45 coupons already
  // listed.
  EXPECT_FALSE(list.hasError());
  EXPECT_EQ(feedback.toastTexts(), QStringList{tr("erro_nao_foi_possivel_carregar")});
  list.loadMore();
  ASSERT_TRUE(waitUntil([&] { return list.coupons().size() == 57 && idle(list); }));
  // The refused attempt must not advance the page number: the retry asks for page 2 again, not 3,
  // and 45 + 12 makes the 57.
  EXPECT_EQ(lastBody(QStringLiteral("coupons/list"))["page"].toInt(), 2);
}

TEST_F(CouponsListTest, SearchWaitsForTheLastKeyAndChipsFilter) {
  CouponsListScreenProvider list(listDeps());
  ASSERT_TRUE(waitUntil([&] { return !list.coupons().isEmpty() && idle(list); }));
  server.clearRequests();
  // Each key starts the wait afresh, so three keys give three starts of 700 ms and still no
  // request. When the timer fires, only the last text, "bem", is sent.
  for (const char* text : {"b", "be", "bem"}) list.onSearchChanged(QString::fromLatin1(text));
  EXPECT_EQ(timer->starts, 3);
  EXPECT_EQ(timer->lastMs, 700);
  EXPECT_EQ(listCount(), 0);
  timer->fire();
  ASSERT_TRUE(waitUntil([&] { return listCount() == 1 && idle(list); }));
  EXPECT_EQ(lastBody(QStringLiteral("coupons/list")),
            jsonObject(R"({"page":1,"per_page":45,"code":"bem"})"));
  EXPECT_EQ(codes(list.coupons()), QStringList{"BEMVINDO10"});

  // Text of spaces alone counts as no search: the code key is left out of the body, not sent
  // blank.
  list.onSearchChanged(QStringLiteral("   "));
  timer->fire();
  ASSERT_TRUE(waitUntil([&] { return listCount() == 2 && idle(list); }));
  EXPECT_EQ(lastBody(QStringLiteral("coupons/list")), jsonObject(R"({"page":1,"per_page":45})"));

  struct Chip {
    std::optional<bool> value;
    const char* body;
  };
  // The same chip comes twice on purpose: choosing the active filter again must still send a
  // request. The empty value stands for every coupon and drops is_active from the body.
  for (const Chip& chip : {Chip{true, R"({"page":1,"per_page":45,"is_active":true})"},
                           Chip{true, R"({"page":1,"per_page":45,"is_active":true})"},
                           Chip{false, R"({"page":1,"per_page":45,"is_active":false})"},
                           Chip{std::nullopt, R"({"page":1,"per_page":45})"}}) {
    const int before = listCount();
    list.setActiveFilter(chip.value);
    ASSERT_TRUE(waitUntil([&] { return listCount() == before + 1 && idle(list); }));
    EXPECT_EQ(lastBody(QStringLiteral("coupons/list")), jsonObject(chip.body));
  }
  // Typing after dispose() must not start the timer, or it could later fire for a screen that is
  // gone.
  list.dispose();
  list.onSearchChanged(QStringLiteral("x"));
  EXPECT_FALSE(timer->pending);  // no search after the screen closed
}

TEST_F(CouponsListTest, ARefusedSwitchOrDeleteIsPutBack) {
  CouponsListScreenProvider list(listDeps());
  ASSERT_TRUE(waitUntil([&] { return list.coupons().size() == 7 && idle(list); }));
  const QStringList before = codes(list.coupons());

  // Switching off, refused: the switch comes back on with the alert.
  const int at = int(before.indexOf("DESC5"));
  // The {id} pattern covers the PUT of whichever coupon is switched.
  server.setFault(QStringLiteral("PUT coupons/{id}"),
                  standin::StandinFault::error(
                      422, QJsonObject{{"code", 422},
                                       {"message", "Não pode"},
                                       {"data", QJsonObject{{"errors", QJsonArray{"Não pode"}}}}})
                      .once());
  // The task is kept instead of being driven at once, so the list can be checked between the
  // immediate change and the server's reply.
  auto switching = list.toggleActive(list.coupons().at(at), at, false);
  EXPECT_FALSE(list.coupons().at(at).isActive);  // at once
  drive(std::move(switching));
  EXPECT_TRUE(list.coupons().at(at).isActive);
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);

  // Accepted: the entry takes the server's answer, found by id although a
  // new coupon went on top meanwhile.
  auto accepted = list.toggleActive(list.coupons().at(at), at, false);
  // With no position given, the coupon goes on top and pushes DESC5 from at to at + 1 while its
  // reply is under way. A reply applied by position would land on the neighbour.
  list.onSaved(couponFrom(R"({"id":90,"code":"NOVO"})"), std::nullopt);
  drive(std::move(accepted));
  EXPECT_EQ(list.coupons().first().code, QStringLiteral("NOVO"));
  EXPECT_FALSE(list.coupons().at(at + 1).isActive);
  EXPECT_FALSE(storedCoupon(3)["is_active"].toBool());
  // The switch sends the whole coupon, so an unset minimum has to travel as null; a 0 in its place
  // would be stored as a real value.
  EXPECT_EQ(storedCoupon(3)["min_order_value"], QJsonValue(QJsonValue::Null));

  // Deleting the third, refused, then dropped: back as the third both times.
  const QStringList now = codes(list.coupons());
  // The second pass can start from the same list only because the first one put the coupon back in
  // its place.
  for (const auto& fault : {standin::StandinFault::error(400, QJsonObject{{"code", 400}}),
                            standin::StandinFault::drop()}) {
    // Cleared on each pass, so that the wait below ends on this pass's toast and not on the
    // previous one.
    feedback.toasts.clear();
    // Not once: Qt sends a dropped request a second time by itself.
    server.setFault(QStringLiteral("DELETE coupons/{id}"), fault);
    // The answer is queued before the click, because the confirmation is asked and answered inside
    // popUpMenuClick(); the entry is already gone on the next line.
    feedback.alertAnswers = {AlertAnswer::Confirmed};
    list.popUpMenuClick(list.coupons().at(2), 2, QStringLiteral("delete"));
    EXPECT_EQ(list.coupons().size(), now.size() - 1);  // gone at once
    ASSERT_TRUE(waitUntil([&] { return !feedback.toasts.empty(); }));
    EXPECT_EQ(codes(list.coupons()), now);
    server.clearFault(QStringLiteral("DELETE coupons/{id}"));
  }
  // Only the dropped request's toast can be in front, since the loop cleared the earlier ones.
  EXPECT_EQ(feedback.toasts.front().options.type, zunaro::ToastOverlayTypeEnum::warn);
  EXPECT_EQ(feedback.alerts.back().message,
            tr("confirmar_exclusao_cupom").replace(u'#', now.at(2)));
  // Asked as a deletion: the alert opens on its cancel button.
  EXPECT_TRUE(feedback.alerts.back().options.destructive);

  // With the faults cleared this deletion goes through. It takes the third entry again; the first,
  // NOVO, exists only in the list and has no row on the server.
  feedback.alertAnswers = {AlertAnswer::Confirmed};
  list.popUpMenuClick(list.coupons().at(2), 2, QStringLiteral("delete"));
  EXPECT_EQ(list.coupons().size(), now.size() - 1);
  ASSERT_TRUE(waitUntil([&] { return !storedCodes().contains(now.at(2)); }));
  // The expected list is the first two codes followed by everything from the fourth on, so just
  // the third has gone.
  EXPECT_EQ(codes(list.coupons()), QStringList(now).mid(0, 2) + QStringList(now).mid(3));

  list.popUpMenuClick(list.coupons().at(0), 0, QStringLiteral("copy"));
  EXPECT_EQ(feedback.toasts.back().message, tr("metodo_nao_implementado_ainda"));
}

TEST_F(CouponsListTest, ASwitchReplyAfterAReloadChangesOnlyItsOwnCoupon) {
  CouponsListScreenProvider list(listDeps());
  ASSERT_TRUE(waitUntil([&] { return list.coupons().size() == 7 && idle(list); }));
  const int at = int(codes(list.coupons()).indexOf("DESC5"));
  // The delay holds the PUT reply back for 300 ms, long enough for the search below to replace the
  // list first.
  server.setFault(QStringLiteral("PUT coupons/{id}"), standin::StandinFault::delay(300).once());
  auto switching = list.toggleActive(list.coupons().at(at), at, false);
  // A search lands first: DESC5 is no longer listed when the reply comes.
  list.onSearchChanged(QStringLiteral("BEM"));
  timer->fire();
  ASSERT_TRUE(waitUntil([&] { return list.coupons().size() == 1 && idle(list); }));
  drive(std::move(switching));
  EXPECT_EQ(codes(list.coupons()), QStringList{"BEMVINDO10"});
  // The reply's id is no longer in the list, so it must change nothing; BEMVINDO10, the one coupon
  // now shown, stays active.
  EXPECT_TRUE(list.coupons().first().isActive);
  EXPECT_FALSE(storedCoupon(3)["is_active"].toBool());  // the server did switch it off
}

TEST_F(CouponsListTest, SavesGoOnTopOrInPlaceAndASaveWithoutACouponReloads) {
  CouponsListScreenProvider list(listDeps());
  ASSERT_TRUE(waitUntil([&] { return list.coupons().size() == 7 && idle(list); }));
  // Without a coupon the form opens for a new one, and its save goes on top; opened with a coupon
  // and its position, the save replaces that entry.
  list.openRegister();
  EXPECT_EQ(formFor, 0);
  onSave(couponFrom(R"({"id":50,"code":"NOVO50"})"));
  EXPECT_EQ(list.coupons().first().code, QStringLiteral("NOVO50"));
  list.openRegister(list.coupons().at(3), 3);
  EXPECT_EQ(formFor, list.coupons().at(3).id);
  // Read before the save, because the entry at position 3 is about to be replaced.
  const qint64 edited = list.coupons().at(3).id;
  onSave(
      couponFrom(QStringLiteral(R"({"id":%1,"code":"EDITADO"})").arg(edited).toUtf8().constData()));
  EXPECT_EQ(list.coupons().at(3).code, QStringLiteral("EDITADO"));
  // Seven seeded plus NOVO50 makes eight; the edit adds none.
  EXPECT_EQ(list.coupons().size(), 8);
  const int before = listCount();
  // A save that brings no coupon leaves nothing to insert, so the holder fetches the list again.
  // NOVO50 was never stored on the server, which is why eight entries become seven.
  onSave(std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return listCount() == before + 1 && idle(list); }));
  EXPECT_EQ(list.coupons().size(), 7);  // what the server holds
}

TEST_F(CouponsListTest, TheScreenDrivenByClicks) {
  // The pointer is kept so that the test can wait on the holder's loading flags while the input
  // goes through the screen's widgets.
  auto* holder = new CouponsListScreenProvider(listDeps());
  CouponsListScreen screen(holder, {});
  screen.resize(1200, 800);
  screen.show();
  ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 7 && idle(*holder); }));
  EXPECT_EQ(screen.body()->stack()->currentWidget(), screen.body()->scrollArea());
  // The window is 1200 wide, so this shows that the content is held to 1000 and does not stretch
  // with it.
  EXPECT_LE(screen.body()->scrollArea()->width(), 1000);
  ASSERT_NE(screen.body()->addButton(), nullptr);

  // Three keys in the wait: one request, with all three.
  server.clearRequests();
  QTest::keyClicks(screen.searchBox()->input()->lineEdit(), QStringLiteral("FRE"));
  timer->fire();
  ASSERT_TRUE(waitUntil([&] { return listCount() == 1 && idle(*holder); }));
  EXPECT_EQ(lastBody(QStringLiteral("coupons/list"))["code"].toString(), QStringLiteral("FRE"));
  // The cards get a wait of their own, as the holder being idle does not by itself say that the
  // screen has rebuilt its rows.
  ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 1; }));
  EXPECT_EQ(screen.rows().first()->coupon().code, QStringLiteral("FRETEGRATIS"));

  // The search text stays in force, so this asks for coupons that are inactive and also match FRE.
  QTest::mouseClick(screen.chip(2), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return listCount() == 2 && idle(*holder); }));
  EXPECT_TRUE(screen.chip(2)->text().startsWith(QStringLiteral("✓")));
  EXPECT_EQ(screen.body()->stack()->currentWidget(),
            screen.body()->emptyPage());  // no inactive FRE…

  QTest::keyClick(&screen, Qt::Key_F5);
  ASSERT_TRUE(waitUntil([&] { return listCount() == 3 && idle(*holder); }));

  // Back to every coupon: the chip, then the search emptied key by key.
  QTest::mouseClick(screen.chip(0), Qt::LeftButton);
  // One backspace for each letter of FRE. The manual timer is not fired here, so the full list has
  // to come back without it.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(screen.searchBox()->input()->lineEdit(), Qt::Key_Backspace);
  }
  ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 7 && idle(*holder); }));
  EXPECT_FALSE(lastBody(QStringLiteral("coupons/list")).contains("code"));

  // A tap on a card opens the form; its switch sends the whole coupon.
  CouponCardList* card = screen.rows().at(1);
  // A copy, since the checks below compare against the state from before the switch was clicked.
  const Coupon tapped = card->coupon();
  // This point lies on the card but off its switch, so the click opens the form and does not
  // toggle the coupon.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(200, 20));
  EXPECT_EQ(formFor, tapped.id);
  server.clearRequests();
  QTest::mouseClick(card, Qt::LeftButton, {}, card->switchTrackRect().center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1 && idle(*holder); }));
  EXPECT_EQ(server.lastRequest().method, QByteArray("PUT"));
  EXPECT_EQ(server.lastRequest().path, QStringLiteral("coupons/%1").arg(tapped.id));
  const QJsonObject sent = lastBody(server.lastRequest().path);
  EXPECT_EQ(sent["is_active"].toBool(), !tapped.isActive);
  EXPECT_EQ(sent["code"].toString(), tapped.code);
  // Read again through rows() and not through card, because the screen may have replaced its cards
  // after the reply.
  ASSERT_TRUE(waitUntil([&] { return screen.rows().at(1)->coupon().isActive != tapped.isActive; }));

  QTest::mouseClick(screen.reportButton(), Qt::LeftButton);
  ASSERT_FALSE(feedback.routes.empty());
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/coupons/report"));
  saveShot(screen, QStringLiteral("coupons_list"));
}

// Whatever each card's status, the switches stand one under the other,
// clear of every status pill.
TEST_F(CouponsListTest, TheSwitchesLineUpWhateverTheStatus) {
  auto* holder = new CouponsListScreenProvider(listDeps());
  CouponsListScreen screen(holder, {});
  screen.resize(1000, 800);
  screen.show();
  ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 7 && idle(*holder); }));
  // Lets pending layout work finish, so that the rectangles read below are final.
  QCoreApplication::processEvents();
  QSet<QString> statuses;
  QSet<int> lefts;
  for (CouponCardList* card : screen.rows()) {
    ASSERT_FALSE(card->switchRect().isEmpty());
    statuses.insert(card->statusText());
    // A switch's rectangle is in its own card's coordinates; mapping it to the screen makes the
    // left edges comparable. The set keeps equal values once, so a single entry at the end means
    // that all seven line up.
    lefts.insert(card->mapTo(&screen, card->switchRect().topLeft()).x());
    EXPECT_GE(card->switchRect().x(), card->pillRect().right())
        << card->coupon().code.toStdString();
  }
  // Guards the test itself: with fewer than three different statuses, aligned switches would prove
  // little.
  ASSERT_GE(statuses.size(), 3) << QStringList(statuses.values()).join('|').toStdString();
  EXPECT_EQ(lefts.size(), 1);
}

TEST_F(CouponsListTest, WithoutThePermissionNothingOpensTheForm) {
  auto* holder = new CouponsListScreenProvider(listDeps(false));
  CouponsListScreen screen(holder, {});
  screen.resize(900, 700);
  screen.show();
  ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 7 && idle(*holder); }));
  EXPECT_EQ(screen.body()->addButton(), nullptr);
  EXPECT_TRUE(screen.rows().first()->menuButtonRect().isEmpty());
  EXPECT_TRUE(screen.rows().first()->switchRect().isEmpty());
  EXPECT_TRUE(screen.rows().first()->targets().isEmpty());
  // The same point opens the form for a manager, so formFor staying at -1 shows that the click was
  // ignored for want of the permission.
  QTest::mouseClick(screen.rows().first(), Qt::LeftButton, {}, QPoint(200, 20));
  EXPECT_EQ(formFor, -1);
  holder->setActiveFilter(false);
  // Emptied before refresh(), so that the reload finds no coupons and the empty page comes up.
  server.store().set(QStringLiteral("coupons"), QJsonArray());
  holder->refresh();
  ASSERT_TRUE(waitUntil([&] { return holder->coupons().isEmpty() && idle(*holder); }));
  EXPECT_EQ(screen.body()->stack()->currentWidget(), screen.body()->emptyPage());
  // The empty page must not offer a way round the missing add button either.
  EXPECT_TRUE(screen.body()->emptyPage()->findChildren<QPushButton*>().isEmpty());
}

// The report in the top bar is offered to those who may read reports, who
// manage coupons or not; a coupon manager without the reports permission
// gets no button that would end on the access-denied page.
TEST_F(CouponsListTest, TheReportButtonFollowsTheReportsPermission) {
  struct Case {
    const char* name;
    QStringList granted;
    bool offered;
  };
  const Case cases[] = {
      {"coupons and reports", {"manage_registrations", "access_reports"}, true},
      {"coupons without reports", {"manage_registrations"}, false},
      {"reports without coupons", {"access_reports"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CouponsListDeps deps = listDeps();
    // Replaces the fixture's permission check with one that grants just the listed aliases; it
    // holds its own copy of the list.
    deps.can = [granted = c.granted](const QString& alias) { return granted.contains(alias); };
    auto* holder = new CouponsListScreenProvider(std::move(deps));
    CouponsListScreen screen(holder, {});
    screen.resize(900, 700);
    screen.show();
    // Waiting for idle is enough, since this test does not look at the coupons.
    ASSERT_TRUE(waitUntil([&] { return idle(*holder); }));
    EXPECT_EQ(screen.reportButton() != nullptr, c.offered);
    // Routes pile up over the three cases, so each one is measured by its growth: the totals go 1,
    // 1, 2.
    const size_t before = feedback.routes.size();
    // Called on the holder directly, because a missing button alone would not show that the holder
    // itself refuses to open the report.
    holder->openReport();
    EXPECT_EQ(feedback.routes.size(), before + (c.offered ? 1 : 0));
  }
}

}  // namespace
}  // namespace coupons_test
