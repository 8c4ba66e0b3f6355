// The till's screens driven as a user drives them: the current shift in its
// four views, pull to refresh, opening and closing handed back by their
// screens, the history page by page, a closed shift's detail in one or two
// columns, and the shift report printed on a printer listening on loopback.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QApplication>
#include <QTest>

#include <functional>

#include "cash_screen_fixture.h"
#include "pages/cash_register/cash_register_history_detail_screen.h"
#include "pages/cash_register/cash_register_summary_card.h"
#include "pages/cash_register/closing_result_card.h"
#include "pages/cash_register/shift_info_card.h"
#include "provider/cash_register_history_detail_screen_provider.h"
#include "provider/cash_register_screen_provider.h"
#include "standin_fault.h"
#include "support/esc_pos_decoder.h"
#include "support/fake_esc_pos_printer.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/pull_to_refresh.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/print/card_list_printers_to_print.h"
#include "widgets/print/printer_selection_modal_widget.h"

namespace cash_test {
namespace {

using standin::StandinFault;
using testing_support::waitUntil;
using zunaro::CashRegister;
using zunaro::CashRegisterHistoryDetailScreen;
using zunaro::CashRegisterScreen;
using zunaro::HistoryCard;

// Collects the texts of the labels under `root` that would show if `root` itself were shown.
// Labels on a hidden page or in a hidden block are left out, so a test cannot pass on a text the
// user would not see.
QStringList labelTexts(const QWidget* root) {
  QStringList out;
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    // Visibility is asked relative to `root` and not to the screen, so the answer does not depend
    // on whether the window or an ancestor of `root` is showing at that moment.
    if (label->isVisibleTo(root)) out << label->text();
  }
  return out;
}

// True when none of the provider's four loading flags is set. The state and the history page are
// separate requests, so waiting on one flag alone could let a test go on while the other is still
// under way.
bool idle(const CashRegisterScreen& screen) {
  const auto& state = screen.provider();
  return !state.isLoading() && !state.isLoadingState() && !state.isLoadingHistory() &&
         !state.isLoadingMore();
}

// Parses the body of the request at zero-based index `at` among those recorded for `path`. An
// index past the end gives an empty object, so a caller reading "page" gets 0 and its comparison
// fails instead of the test crashing. The index counts from the last `clearRequests()`.
QJsonObject firstBody(const standin::StandinServer& server, const QString& path, int at) {
  const auto requests = server.requests(path);
  if (at >= requests.size()) return {};
  return QJsonDocument::fromJson(requests[at].body).object();
}

class CashScreenTest : public CashScreenFixture {
 protected:
  // Shows a new screen and returns once its first load has settled, whether it succeeded or
  // failed. The wait is an EXPECT because ASSERT cannot be used in a function that returns a
  // value. The screen becomes a child of the fixture's window, so a test that does not delete it
  // leaves that to the window.
  CashRegisterScreen* openScreen(int width = 1000) {
    auto* screen = show(new CashRegisterScreen(deps()), width);
    EXPECT_TRUE(waitUntil([&] { return idle(*screen); }));
    QCoreApplication::processEvents();
    return screen;
  }
};

// Runs each state through a newly built screen and checks the view together with the two buttons.
// Print follows the figures and close follows the shift: a summary without a shift can be printed
// but not closed.
TEST_F(CashScreenTest, TheCurrentShiftShowsTheViewTheServerStateCallsFor) {
  const Portuguese l10n;
  struct Case {
    const char* name;
    std::function<void(CashScreenTest&)> arrange;
    // Either the object name of the expected view or the word "error", which stands for the error
    // page and is compared by pointer below.
    const char* view;  // the current tab's view
    bool print;
    bool close;
  };
  const Case cases[] = {
      {"no shift open", [](CashScreenTest&) {}, "_NoOpenRegister", false, false},
      {"a shift open with its figures", [](CashScreenTest& t) { t.cash->openShift(1, 150.0); },
       "_OpenRegisterView", true, true},
      {"no shift, yet a summary map: printed without a shift",
       [](CashScreenTest& t) {
         // Figures arrive although no shift is open. The view stays the one for no open register,
         // yet the print button shows because there is something to print.
         t.cash->setSummaryOverride(QJsonObject{{"cash_sales", 10}, {"opening_amount", 5}});
       },
       "_NoOpenRegister", true, false},
      {"the state refused",
       [](CashScreenTest& t) {
         t.server.setFault(QStringLiteral("GET cash-register/summary"),
                           StandinFault::error(500, QJsonObject{{"message", "Falhou"}}));
       },
       "error", false, false},
      {"a success whose data is no map",
       [](CashScreenTest& t) {
         // The HTTP status is a success here, but `data` is a number. The provider has to treat
         // that as a failed load and not as a till without an open shift.
         t.server.setFault(QStringLiteral("GET cash-register/summary"),
                           StandinFault::error(200, QJsonObject{{"code", 200}, {"data", 5}}));
       },
       "error", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cash->reset();
    server.clearFaults();
    feedback->errorAlerts.clear();
    c.arrange(*this);
    auto* screen = openScreen();
    QWidget* shown = screen->currentTab()->views()->currentWidget();
    // The error page is recognised by its pointer and the other views by their object name, so
    // both kinds of expectation fit in one table column.
    if (QLatin1String(c.view) == QLatin1String("error")) {
      EXPECT_EQ(shown, static_cast<QWidget*>(screen->currentTab()->errorPage()));
    } else {
      EXPECT_EQ(shown->objectName(), QLatin1String(c.view));
    }
    EXPECT_EQ(screen->printButton()->isVisibleTo(screen), c.print);
    EXPECT_EQ(screen->closeButton()->isVisibleTo(screen), c.close);
    // A failed first load is told by the error page alone.
    EXPECT_TRUE(feedback->errorAlerts.empty());
    if (QLatin1String(c.view) == QLatin1String("_NoOpenRegister")) {
      const QStringList texts = labelTexts(screen->currentTab()->noOpenRegister());
      EXPECT_TRUE(texts.contains(QStringLiteral("Nenhum caixa aberto")))
          << texts.join('|').toStdString();
      EXPECT_TRUE(texts.contains(
          QStringLiteral("* O caixa fica sob a responsabilidade do usuário que o abriu")));
      EXPECT_NE(screen->currentTab()->noOpenRegister()->findChild<zunaro::AutoCloseWarningChip*>(),
                nullptr);
    }
    if (QLatin1String(c.view) == QLatin1String("_OpenRegisterView")) {
      QWidget* view = screen->currentTab()->openRegisterView();
      EXPECT_NE(view->findChild<zunaro::ShiftInfoCard*>(), nullptr);
      EXPECT_NE(view->findChild<zunaro::CashRegisterSummaryCard*>(), nullptr);
      EXPECT_TRUE(labelTexts(view).contains(QStringLiteral("CAIXA ABERTO")));
      picture(*screen, QStringLiteral("register_open"));
    }
    // All cases use the same window. Deleting the screen here takes it out of that window before
    // the next case adds its own.
    delete screen;
  }
}

// Holds the history request open so that the moment between the two answers can be inspected. The
// current tab keeps its skeleton until both requests are through, not just its own.
TEST_F(CashScreenTest, LoadingRowsShowUntilTheStateAndThePageAnswer) {
  server.setFault(QStringLiteral("POST cash-register/list"), StandinFault::hang());
  auto* screen = show(new CashRegisterScreen(deps()));
  ASSERT_TRUE(waitUntil([&] { return server.hungCount() == 1; }));
  QCoreApplication::processEvents();
  // The state has answered; the history page has not.
  EXPECT_EQ(screen->currentTab()->views()->currentWidget(),
            static_cast<QWidget*>(screen->currentTab()->skeleton()));
  EXPECT_EQ(screen->historyTab()->views()->currentWidget(),
            static_cast<QWidget*>(screen->historyTab()->skeleton()));
  // The fault goes before the release, so a list request that arrives afterwards is not held in
  // its turn.
  server.clearFaults();
  server.releaseHung();
  ASSERT_TRUE(waitUntil([&] { return idle(*screen); }));
  EXPECT_EQ(screen->currentTab()->views()->currentWidget()->objectName(),
            QStringLiteral("_NoOpenRegister"));
}

TEST_F(CashScreenTest, RetryRunsTheWholeInitialLoadAgain) {
  server.setFault(QStringLiteral("GET cash-register/summary"),
                  StandinFault::error(500, QJsonObject{{"message", "Falhou"}}).once());
  auto* screen = openScreen();
  ASSERT_EQ(screen->currentTab()->views()->currentWidget(),
            static_cast<QWidget*>(screen->currentTab()->errorPage()));
  // A history page that loads does not hide the failure.
  EXPECT_EQ(screen->historyTab()->cards().size(), 45);
  // The shift is opened between the failure and the retry. Finding it afterwards shows that the
  // retry read the server's state again.
  cash->openShift(1, 90.0);
  // Drops the requests of the first load, so the counts below belong to the retry alone.
  server.clearRequests();
  QTest::mouseClick(screen->currentTab()->errorPage()->button(), Qt::LeftButton);
  // `idle` on its own also holds before a reload has begun, so the wait asks for the shift as
  // well, which only a completed retry can bring.
  ASSERT_TRUE(
      waitUntil([&] { return idle(*screen) && screen->provider().currentRegister().has_value(); }));
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/summary")), 1);
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/list")), 1);
  // The history starts over at page 1 and replaces its rows. Had the retry appended them, the tab
  // would hold 90 cards and not the 45 checked below.
  EXPECT_EQ(firstBody(server, QStringLiteral("cash-register/list"), 0).value("page").toInt(), 1);
  EXPECT_EQ(screen->currentTab()->views()->currentWidget(),
            static_cast<QWidget*>(screen->currentTab()->openRegisterView()));
  EXPECT_EQ(screen->historyTab()->cards().size(), 45);
}

// A refresh that fails is told twice, by an alert and by the error page, even though a loaded
// shift was on show. This differs from a failed first load of the state, which raises no alert.
TEST_F(CashScreenTest, PullingDownWhileTheServerIsUnreachableReportsItAndShowsTheErrorPage) {
  const Portuguese l10n;
  cash->openShift(1, 150.0);
  auto* screen = openScreen();
  ASSERT_EQ(screen->currentTab()->views()->currentWidget(),
            static_cast<QWidget*>(screen->currentTab()->openRegisterView()));
  server.setFault(QStringLiteral("GET cash-register/summary"), StandinFault::drop());
  // A scroll area receives its mouse events through its viewport, so the drag is sent there and
  // not to the scroll area itself.
  QWidget* viewport = screen->currentTab()->openScroll()->viewport();
  // The drag starts at y 20, passes y 80 and ends at y 120: a pull of 100 pixels straight down,
  // with x unchanged.
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 20));
  QTest::mouseMove(viewport, QPoint(200, 80));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 20 + 100));
  ASSERT_TRUE(waitUntil([&] { return !feedback->errorAlerts.empty() && idle(*screen); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(feedback->errorAlerts.size(), 1u);
  EXPECT_EQ(screen->currentTab()->views()->currentWidget(),
            static_cast<QWidget*>(screen->currentTab()->errorPage()));
  // With the state unreadable, neither closing nor printing is offered, although both were
  // available before the pull.
  EXPECT_FALSE(screen->closeButton()->isVisibleTo(screen));
  EXPECT_FALSE(screen->printButton()->isVisibleTo(screen));
  // Back once the server answers.
  server.clearFaults();
  QTest::mouseClick(screen->currentTab()->errorPage()->button(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return idle(*screen) && screen->provider().summary(); }));
  EXPECT_EQ(screen->currentTab()->views()->currentWidget(),
            static_cast<QWidget*>(screen->currentTab()->openRegisterView()));
}

// Plays three returns from the opening and closing screens: a shift opened, a closing abandoned
// and a shift closed. Those screens are never shown. The recording feedback notes the route and
// hands back `routeResult`, so that value has to be set before each click.
TEST_F(CashScreenTest, OpeningAndClosingTakeTheResultsTheirScreensHandBack) {
  const Portuguese l10n;
  auto* screen = openScreen();
  ASSERT_EQ(screen->currentTab()->views()->currentWidget()->objectName(),
            QStringLiteral("_NoOpenRegister"));

  // The opening screen opened a shift and hands it back.
  const QJsonObject opened = cash->openShift(1, 80.0);
  feedback->routeResult = QVariant::fromValue(
      CashRegister::fromMap(parsed(QJsonDocument(opened).toJson().constData())));
  QTest::mouseClick(screen->currentTab()->openButton(), Qt::LeftButton);
  ASSERT_EQ(feedback->routes.size(), 1u);
  EXPECT_EQ(feedback->routes[0].name, QStringLiteral("/cash-flow/register/open"));
  // The handed-back shift alone is not enough for this wait: it also asks for the summary, which
  // has to be there before the figures can be shown.
  ASSERT_TRUE(waitUntil([&] { return idle(*screen) && screen->provider().summary(); }));
  EXPECT_EQ(screen->currentTab()->views()->currentWidget(),
            static_cast<QWidget*>(screen->currentTab()->openRegisterView()));
  EXPECT_EQ(screen->provider().currentRegister()->id, opened.value("id").toInteger());

  // Left without closing: the state is read again.
  feedback->routeResult = QVariant();
  server.clearRequests();
  QTest::mouseClick(screen->currentTab()->closeButton(), Qt::LeftButton);
  // Waits for the request first and for `idle` second. In the other order, `idle` could be
  // satisfied by the quiet moment before the re-read starts.
  ASSERT_TRUE(
      waitUntil([&] { return server.requestCount(QStringLiteral("cash-register/summary")) == 1; }));
  ASSERT_TRUE(waitUntil([&] { return idle(*screen); }));
  EXPECT_TRUE(screen->provider().currentRegister().has_value());

  // Closed: the shift heads the history at once, without a request.
  CashRegister closed = *screen->provider().currentRegister();
  closed.closedAt = QDateTime::currentDateTime();
  closed.countedAmount = 77.0;
  closed.difference = -3.0;
  feedback->routeResult = QVariant::fromValue(closed);
  server.clearRequests();
  // This is the screen's own close button, while the abandoned closing above used the one inside
  // the current tab. Both ways in are thereby covered.
  auto* barClose = qobject_cast<QAbstractButton*>(screen->closeButton());
  ASSERT_NE(barClose, nullptr);
  QTest::mouseClick(barClose, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !screen->provider().currentRegister(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(feedback->routes.back().name, QStringLiteral("/cash-flow/register/close"));
  // The request list was cleared just before the click, so an empty list shows that the closed
  // shift was taken from the result itself, for the current tab and the history alike.
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(screen->currentTab()->views()->currentWidget()->objectName(),
            QStringLiteral("_NoOpenRegister"));
  EXPECT_FALSE(screen->printButton()->isVisibleTo(screen));
  // The 45 cards of the first page plus the shift just closed, which is put in front and not at
  // the end.
  ASSERT_EQ(screen->historyTab()->cards().size(), 46);
  EXPECT_EQ(screen->historyTab()->cards()[0]->shift().id, closed.id);
  EXPECT_EQ(screen->historyTab()->cards()[0]->pillText(), QStringLiteral("Falta de R$\u00a03,00"));
}

// Scrolls through the pages and counts cards: 45, then 90, then 92. The third page comes from a
// fault reply, so its mix of rows and its page numbers are fixed by the test.
TEST_F(CashScreenTest, TheHistoryPagesOnScrollAndKeepsOnlyTheRowsThatAreMaps) {
  const Portuguese l10n;
  cash->generate(1, 31);  // 91 shifts: three pages, the third played below
  auto* screen = openScreen();
  screen->tabs()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  zunaro::HistoryTab* tab = screen->historyTab();
  ASSERT_EQ(tab->cards().size(), 45);
  QScrollBar* bar = tab->list()->verticalScrollBar();
  // Reaching the end of the scroll range is what asks for the next page.
  bar->setValue(bar->maximum());
  ASSERT_TRUE(waitUntil([&] { return tab->cards().size() == 90 && idle(*screen); }));
  // Index 0 is the page loaded when the screen opened, so index 1 is the one the scroll asked for.
  EXPECT_EQ(firstBody(server, QStringLiteral("cash-register/list"), 1),
            (QJsonObject{{"page", 2}, {"per_page", 45}}));

  // A page whose rows are not all maps.
  const QJsonObject page{
      {"code", 200},
      {"data", QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 9001}, {"difference", 2}}, "x", 7,
                                               QJsonValue(), QJsonObject{{"id", 9002}}}},
                           {"pagination", QJsonObject{{"current_page", 3}, {"last_page", 3}}}}}};
  server.setFault(QStringLiteral("POST cash-register/list"), StandinFault::error(200, page));
  bar->setValue(bar->maximum());
  ASSERT_TRUE(waitUntil([&] { return tab->cards().size() == 92 && idle(*screen); }));
  EXPECT_EQ(tab->cards()[90]->shift().id, 9001);
  EXPECT_EQ(tab->cards()[91]->shift().id, 9002);
  // The last page is in: nothing more is asked for.
  const int asked = server.requestCount(QStringLiteral("cash-register/list"));
  // A scroll bar reports a change only when its value really changes. Stepping one off the end and
  // back makes sure the end is reached anew, even if the bar already stood there.
  bar->setValue(bar->maximum() - 1);
  bar->setValue(bar->maximum());
  // A request that must not happen cannot be waited for, so the test leaves a short time in which
  // a stray one would arrive and be counted.
  QTest::qWait(50);
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/list")), asked);
}

// A failed further page leaves the loaded rows, the list view and the current shift as they were,
// and does not use up its page number.
TEST_F(CashScreenTest, AFailedHistoryPageShowsItsErrorsAndKeepsWhatWasLoaded) {
  const Portuguese l10n;
  auto* screen = openScreen();
  screen->tabs()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  zunaro::HistoryTab* tab = screen->historyTab();
  ASSERT_EQ(tab->cards().size(), 45);
  // The fault is set after the first page is in and holds for one request, so it hits page 2 and
  // leaves the second attempt at that page alone.
  server.setFault(
      QStringLiteral("POST cash-register/list"),
      StandinFault::error(422, QJsonObject{{"code", 422},
                                           {"message", "Página inválida"},
                                           {"data", QJsonObject{{"errors", QJsonArray{"x"}}}}})
          .once());
  QScrollBar* bar = tab->list()->verticalScrollBar();
  bar->setValue(bar->maximum());
  ASSERT_TRUE(waitUntil([&] { return feedback->errorAlerts.size() == 1 && idle(*screen); }));
  EXPECT_EQ(QString::fromStdString(
                std::string(feedback->errorAlerts[0].as_object().at("message").as_string())),
            QStringLiteral("Página inválida"));
  EXPECT_EQ(tab->cards().size(), 45);
  EXPECT_EQ(tab->views()->currentWidget(), static_cast<QWidget*>(tab->list()));
  EXPECT_EQ(screen->currentTab()->views()->currentWidget()->objectName(),
            QStringLiteral("_NoOpenRegister"));
  // The same page is asked for again.
  bar->setValue(bar->maximum() - 1);
  bar->setValue(bar->maximum());
  // The 45 cards kept plus the 15 of the second page, which is the last of the 60 seeded shifts.
  ASSERT_TRUE(waitUntil([&] { return tab->cards().size() == 60 && idle(*screen); }));
  // The list requests are page 1 at index 0, the refused page 2 at index 1 and this one at index
  // 2. It asks for page 2 again, so a failure does not move the page count on.
  EXPECT_EQ(firstBody(server, QStringLiteral("cash-register/list"), 2).value("page").toInt(), 2);
}

// The history is empty here because its only page is refused. With no rows to keep, the tab falls
// back to its empty view and the failure is told by an alert, unlike a failed first read of the
// state.
TEST_F(CashScreenTest, AnEmptyHistoryShowsItsEmptyView) {
  const Portuguese l10n;
  server.setFault(QStringLiteral("POST cash-register/list"),
                  StandinFault::error(500, QJsonObject{{"message", "Fora do ar"}}));
  auto* screen = openScreen();
  zunaro::HistoryTab* tab = screen->historyTab();
  EXPECT_EQ(tab->views()->currentWidget(), static_cast<QWidget*>(tab->emptyView()));
  EXPECT_TRUE(labelTexts(tab->emptyView()).contains(QStringLiteral("Nenhum histórico de caixa")));
  EXPECT_EQ(feedback->errorAlerts.size(), 1u);
  // The history's failure is not the current shift's.
  EXPECT_EQ(screen->currentTab()->views()->currentWidget()->objectName(),
            QStringLiteral("_NoOpenRegister"));
}

// Needs no server: each card is built from a shift filled in by hand. The table covers the
// period's forms, the sign of the difference and the optional fields left empty. The sign picks
// the wording and the colour, and the amount is shown without it: -12.5 reads "Falta de R$ 12,50".
TEST(CashHistoryCard, ShowsPeriodOpenerCountedCashAndResult) {
  const Portuguese l10n;
  const QDateTime morning(QDate(2025, 2, 3), QTime(8, 0));
  const QDateTime evening(QDate(2025, 2, 3), QTime(17, 30));
  const QDateTime night(QDate(2025, 2, 3), QTime(22, 0));
  const QDateTime early(QDate(2025, 2, 4), QTime(2, 10));
  struct Case {
    const char* name;
    // Without an opening time the period is empty, even if a closing time is known. With an
    // opening time alone, it shows just that moment.
    std::optional<QDateTime> opened;
    std::optional<QDateTime> closed;
    // An empty QString and `nullopt` are different inputs: the first makes an opener with an empty
    // name, the second leaves the shift without an opener. Both are shown as an empty text.
    std::optional<QString> opener;
    // A missing difference is shown as matched, and so is 0.001, which is below one cent.
    std::optional<double> difference;
    // A missing counted amount is shown as zero.
    std::optional<double> counted;
    const char* period;
    const char* openerShown;
    const char* counted_;
    const char* pill;
    QRgb colour;
  };
  const Case cases[] = {
      {"one day, matched", morning, evening, QStringLiteral("Maria"), 0.0, 150.0,
       "03/02/2025 · 08:00–17:30", "Maria", "R$\u00a0150,00", "Caixa bateu", 0xFF33AF03},
      {"across midnight, a shortage", night, early, QStringLiteral("João"), -12.5, 80.0,
       "03/02 22:00 → 04/02 02:10", "João", "R$\u00a080,00", "Falta de R$\u00a012,50", 0xFFC42033},
      {"not closed, a surplus", morning, std::nullopt, QString(), 3.0, std::nullopt,
       "03/02/2025 08:00", "", "R$\u00a00,00", "Sobra de R$\u00a03,00", 0xFF3399CB},
      {"no opening, no difference, no opener", std::nullopt, evening, std::nullopt, std::nullopt,
       10.0, "", "", "R$\u00a010,00", "Caixa bateu", 0xFF33AF03},
      {"a thousandth is matched", morning, evening, QStringLiteral("Ana"), 0.001, 1.0,
       "03/02/2025 · 08:00–17:30", "Ana", "R$\u00a01,00", "Caixa bateu", 0xFF33AF03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CashRegister shift;
    shift.id = 4;
    shift.openedAt = c.opened;
    shift.closedAt = c.closed;
    if (c.opener) shift.openedBy = zunaro::CashRegisterUserRef{1, *c.opener};
    shift.difference = c.difference;
    shift.countedAmount = c.counted;
    HistoryCard card(shift);
    EXPECT_EQ(card.periodText(), QString::fromUtf8(c.period));
    EXPECT_EQ(card.openerText(), QString::fromUtf8(c.openerShown));
    EXPECT_EQ(card.countedText(), QString::fromUtf8(c.counted_));
    EXPECT_EQ(card.pillText(), QString::fromUtf8(c.pill));
    EXPECT_EQ(card.resultColor().rgba(), c.colour);
    // The pill is painted in its colour.
    card.resize(420, HistoryCard::kHeight);
    const QImage image = card.grab().toImage();
    bool coloured = false;
    // Looks for one pixel of the expected colour in the right half of the 420-pixel card, from y
    // 70 down. Each channel may be off by up to 9, so a slightly blended pixel still counts.
    for (int x = 210; x < 420 && !coloured; ++x) {
      for (int y = 70; y < HistoryCard::kHeight && !coloured; ++y) {
        const QColor pixel = image.pixelColor(x, y);
        coloured = std::abs(pixel.red() - qRed(c.colour)) < 10 &&
                   std::abs(pixel.green() - qGreen(c.colour)) < 10 &&
                   std::abs(pixel.blue() - qBlue(c.colour)) < 10;
      }
    }
    EXPECT_TRUE(coloured);
  }
}

TEST_F(CashScreenTest, TappingAHistoryCardOpensItsDetail) {
  auto* screen = openScreen();
  screen->tabs()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  // `value(2)` gives a null pointer if there are fewer than three cards, which the next line turns
  // into a plain failure instead of an access out of range.
  HistoryCard* card = screen->historyTab()->cards().value(2);
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, 30));
  ASSERT_EQ(feedback->routes.size(), 1u);
  EXPECT_EQ(feedback->routes[0].name, QStringLiteral("/cash-flow/register/history/detail"));
  const QVariant handed = feedback->routes[0].arguments.toMap().value(QStringLiteral("register"));
  // The type is checked before the value is read, because `value<CashRegister>()` on a variant of
  // another type could quietly give a default shift.
  ASSERT_EQ(handed.metaType(), QMetaType::fromType<CashRegister>());
  EXPECT_EQ(handed.value<CashRegister>().id, card->shift().id);
}

// Walks the focus down the cards, opening each newly focused one with a different key: Space on
// card 1, Return on card 2 and Enter on card 3. Shift+Tab then goes back to card 2.
TEST_F(CashScreenTest, TabReachesTheHistoryCardsAndTheirKeysOpenTheFocusedOne) {
  auto* screen = openScreen();
  screen->tabs()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  window->activateWindow();
  // Widgets get keyboard focus only in an active window, so without this wait `hasFocus()` and
  // `focusWidget()` below would not be reliable.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const QList<HistoryCard*>& cards = screen->historyTab()->cards();
  // The loop makes three steps from card 0 and so reaches index 3, which takes four cards.
  ASSERT_GE(cards.size(), 4);
  const struct {
    const char* name;
    Qt::Key key;
  } cases[] = {{"space", Qt::Key_Space}, {"return", Qt::Key_Return}, {"enter", Qt::Key_Enter}};
  int from = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the route opened by the previous key, so that the single route expected below
    // belongs to this one.
    feedback->routes.clear();
    cards[from]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(cards[from]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(cards[from + 1]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), c.key);
    ASSERT_EQ(feedback->routes.size(), 1u);
    EXPECT_EQ(feedback->routes[0].name, QStringLiteral("/cash-flow/register/history/detail"));
    const QVariant handed = feedback->routes[0].arguments.toMap().value(QStringLiteral("register"));
    EXPECT_EQ(handed.value<CashRegister>().id, cards[from + 1]->shift().id);
    ++from;
  }
  // And back.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  // After three steps `from` is 3 and card 3 has the focus, so going back must land on card 2.
  EXPECT_TRUE(cards[from - 1]->hasFocus());
}

// ---------------------------------------------------------------------------

class CashDetailTest : public CashScreenFixture {
 protected:
  CashRegister seeded(int at = 0) {
    const QJsonObject shift = cash->closedShifts(1).at(at).toObject();
    return CashRegister::fromMap(parsed(QJsonDocument(shift).toJson().constData()));
  }
  // Returns once loading has ended, whichever way it went, so the same helper serves the cases
  // that end on the error page.
  CashRegisterHistoryDetailScreen* openDetail(const CashRegister& shift, int width = 1000) {
    auto* screen = show(new CashRegisterHistoryDetailScreen(deps(), shift), width);
    EXPECT_TRUE(waitUntil([&] { return !screen->provider().isLoading(); }));
    QCoreApplication::processEvents();
    return screen;
  }
};

TEST_F(CashDetailTest, TheDetailStandsInOneColumnBelow900PixelsAndInTwoFrom900) {
  const Portuguese l10n;
  const CashRegister shift = seeded(1);
  // The widths on both sides of the switch: 899 is the last with one column and 900 the first with
  // two.
  for (const int width : {899, 900}) {
    SCOPED_TRACE(width);
    auto* screen = openDetail(shift, width);
    ASSERT_EQ(screen->views()->currentWidget(), static_cast<QWidget*>(screen->loadedView()));
    ASSERT_NE(screen->columns(), nullptr);
    EXPECT_EQ(screen->columns()->isWide(), width >= 900);
    QWidget* shiftBlock = screen->findChild<QWidget*>(QStringLiteral("shiftBlock"));
    QWidget* summaryBlock = screen->findChild<QWidget*>(QStringLiteral("summaryBlock"));
    ASSERT_TRUE(shiftBlock && summaryBlock);
    if (width >= 900) {
      // Side by side, the blocks share their top edge and the shift's column is the narrower one.
      EXPECT_EQ(shiftBlock->y(), summaryBlock->y());
      EXPECT_LT(shiftBlock->width(), summaryBlock->width());
    } else {
      // In whole pixels this means that the shift block ends at or above the summary's top edge:
      // the blocks may touch but not overlap.
      EXPECT_LT(shiftBlock->y() + shiftBlock->height(), summaryBlock->y() + 1);
    }
    EXPECT_NE(screen->findChild<zunaro::ClosingResultCard*>(), nullptr);
    EXPECT_NE(screen->findChild<zunaro::ShiftInfoCard*>(), nullptr);
    EXPECT_NE(screen->findChild<zunaro::CashRegisterSummaryCard*>(), nullptr);
    EXPECT_TRUE(screen->printButton()->isVisibleTo(screen));
    EXPECT_EQ(server.lastRequest().path, QStringLiteral("cash-register/%1/summary").arg(shift.id));
    picture(*screen, QStringLiteral("detail_%1").arg(width));
    delete screen;
  }
}

// Serves fixed replies to the detail's request and checks which parts are taken: the summary from
// its key or from the data itself, and the shift from the reply or else the one handed over.
TEST_F(CashDetailTest, TheDetailReadsWhatTheReplyHolds) {
  const Portuguese l10n;
  CashRegister handed = seeded(0);
  // The handed shift gets a difference of 0, so the -4 in the first case's reply can only have
  // come from the reply.
  handed.difference = 0.0;
  struct Case {
    const char* name;
    int status;
    QJsonObject reply;
    bool loaded;
    double cashSales;        // of the summary shown
    double shownDifference;  // of the shift shown
  };
  const Case cases[] = {
      {"summary and shift", 200,
       QJsonObject{{"code", 200},
                   {"data", QJsonObject{{"summary", QJsonObject{{"cash_sales", 12.5}}},
                                        {"cash_register",
                                         QJsonObject{{"id", handed.id}, {"difference", -4}}}}}},
       true, 12.5, -4.0},
      {"no summary key: the data is the summary; no shift: the one handed over", 200,
       QJsonObject{{"code", 200}, {"data", QJsonObject{{"cash_sales", 7}}}}, true, 7.0, 0.0},
      {"a shift that is no map is not taken", 200,
       QJsonObject{{"code", 200},
                   {"data", QJsonObject{{"summary", QJsonObject{{"cash_sales", 1}}},
                                        {"cash_register", "x"}}}},
       true, 1.0, 0.0},
      {"data that is no map", 200, QJsonObject{{"code", 200}, {"data", QJsonArray{1, 2}}}, false, 0,
       0},
      {"refused", 404, QJsonObject{{"code", 404}, {"message", "Caixa não encontrado"}}, false, 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback->errorAlerts.clear();
    // The fault is set on the route's pattern with `{id}`, so it does not need the id of the shift
    // being opened.
    server.setFault(QStringLiteral("GET cash-register/{id}/summary"),
                    StandinFault::error(c.status, c.reply));
    auto* screen = openDetail(handed);
    if (c.loaded) {
      EXPECT_EQ(screen->views()->currentWidget(), static_cast<QWidget*>(screen->loadedView()));
      ASSERT_TRUE(screen->provider().summary().has_value());
      EXPECT_DOUBLE_EQ(screen->provider().summary()->cashSales, c.cashSales);
      EXPECT_DOUBLE_EQ(screen->provider().cashRegister().difference.value_or(0), c.shownDifference);
      // The provider keeps two shifts. `cashRegister()` is the one shown and may be replaced by
      // the reply, while `registerShift()` stays as handed over: in the first case they give -4
      // and 0.
      EXPECT_DOUBLE_EQ(screen->provider().registerShift().difference.value_or(0), 0.0);
      EXPECT_TRUE(feedback->errorAlerts.empty());
    } else {
      EXPECT_EQ(screen->views()->currentWidget(), static_cast<QWidget*>(screen->errorPage()));
      EXPECT_EQ(feedback->errorAlerts.size(), 1u);
      EXPECT_FALSE(screen->printButton()->isVisibleTo(screen));
      // The error page's retry loads again.
      server.clearFaults();
      QTest::mouseClick(screen->errorPage()->button(), Qt::LeftButton);
      ASSERT_TRUE(waitUntil([&] { return screen->provider().summary().has_value(); }));
      QCoreApplication::processEvents();
      EXPECT_EQ(screen->views()->currentWidget(), static_cast<QWidget*>(screen->loadedView()));
    }
    delete screen;
  }
}

// ---------------------------------------------------------------------------

class CashPrintTest : public CashScreenFixture {
 protected:
  // The device has to listen before it is registered, because the session is given the host and
  // port it listens on.
  void SetUp() override {
    CashScreenFixture::SetUp();
    ASSERT_TRUE(device.listen());
    testing_support::useOneNetworkPrinter(*auth, device.host(), device.port());
  }

  // Picks the one printer in the sheet; answers the lines printed.
  QStringList pickAndRead(zunaro::BottomSheetDialog* sheet) {
    // No failure is recorded here for a missing sheet. The empty list makes the caller's check for
    // a printed line fail instead.
    if (sheet == nullptr) return {};
    auto* body = sheet->findChild<zunaro::PrinterSelectionModalWidget*>();
    EXPECT_NE(body, nullptr);
    if (!body) return {};
    EXPECT_TRUE(waitUntil([&] { return !body->provider().isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(body->cards().size(), 1);
    if (body->cards().isEmpty()) return {};
    QTest::mouseClick(body->cards()[0]->printButton(), Qt::LeftButton);
    // Waits for the job to be complete and not merely begun, since a report read too early would
    // lack its last lines. Only the first job is read, so this helper suits one print per test.
    EXPECT_TRUE(waitUntil([&] { return !device.jobs().empty() && device.jobs()[0].complete; }));
    if (device.jobs().empty()) return {};
    const auto decoded = testing_support::decodeEscPos(device.jobs()[0].bytes);
    EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
    return decoded.lines();
  }

  // As a member it outlives TearDown, so the printer is still there while the fixture closes any
  // sheet left open.
  testing_support::FakeEscPosPrinter device;
};

TEST_F(CashPrintTest, TheOpenShiftsReportGoesToThePrinterChosen) {
  const Portuguese l10n;
  cash->openShift(1, 150.0);
  auto* screen = show(new CashRegisterScreen(deps()));
  // The summary is part of the wait because printing needs the figures; without them no sheet
  // would open.
  ASSERT_TRUE(waitUntil([&] { return idle(*screen) && screen->provider().summary(); }));
  QCoreApplication::processEvents();
  auto* print = qobject_cast<QAbstractButton*>(screen->printButton());
  ASSERT_NE(print, nullptr);
  QTest::mouseClick(print, Qt::LeftButton);
  zunaro::BottomSheetDialog* sheet = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    // The sheet is a window of its own, so it is looked for among the application's top-level
    // widgets and must be visible to count.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<zunaro::BottomSheetDialog*>(top);
          found && found->isVisible()) {
        sheet = found;
      }
    }
    return sheet != nullptr;
  }));
  const QStringList lines = pickAndRead(sheet);
  EXPECT_TRUE(lines.contains(QStringLiteral("RESUMO DO CAIXA"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("USUARIO: ") + auth->user().name.toUpper()))
      << lines.join('|').toStdString();
}

TEST_F(CashPrintTest, AClosedShiftsReportPrintsFromItsDetail) {
  const Portuguese l10n;
  const QJsonObject seededShift = cash->closedShifts(1).at(0).toObject();
  auto* screen = show(new CashRegisterHistoryDetailScreen(
      deps(), CashRegister::fromMap(parsed(QJsonDocument(seededShift).toJson().constData()))));
  ASSERT_TRUE(waitUntil([&] { return screen->provider().summary().has_value(); }));
  // Here the screen's method is called directly and returns the sheet, so there is no need to
  // search for it. Loading had to finish first, as the report is made from the summary.
  const QStringList lines = pickAndRead(screen->showPrintDialog());
  EXPECT_TRUE(lines.contains(QStringLiteral("RESUMO DO CAIXA"))) << lines.join('|').toStdString();
}

// Printing needs both the figures and a session. If either is missing, no sheet opens, the user
// gets one error toast and nothing reaches the printer.
TEST_F(CashPrintTest, WithoutFiguresOrASessionNothingIsPrinted) {
  const Portuguese l10n;
  struct Case {
    const char* name;
    bool openShift;
    bool session;
  };
  const Case cases[] = {{"no figures", false, true}, {"no session", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cash->reset();
    if (c.openShift) cash->openShift(1, 10.0);
    feedback->toasts.clear();
    zunaro::CashRegisterScreenDeps made = deps();
    // Only the printing side loses its session. The API client is untouched, so the figures still
    // load and the missing session is the sole reason for the refusal.
    if (!c.session) made.print.auth = nullptr;
    auto* screen = show(new CashRegisterScreen(made));
    ASSERT_TRUE(waitUntil([&] { return idle(*screen); }));
    EXPECT_EQ(screen->showPrintDialog(), nullptr);
    ASSERT_EQ(feedback->toasts.size(), 1u);
    EXPECT_EQ(feedback->toasts[0].message, QStringLiteral("Não foi possível carregar"));
    EXPECT_EQ(feedback->toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);
    delete screen;
  }
  // Checked after the loop, so it covers both cases at once.
  EXPECT_TRUE(device.jobs().empty());
}

}  // namespace
}  // namespace cash_test
