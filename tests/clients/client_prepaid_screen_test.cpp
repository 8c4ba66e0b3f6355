// The prepaid screens as a user sees them: the profile's last twelve
// movements beside the balance, the debit screen's result box turning to
// the error colour above the balance, and the statement appending a page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>

#include <memory>

#include "client_fixture.h"
#include "provider/client_prepaid_change_provider.h"
#include "provider/client_prepaid_profile_screen_provider.h"
#include "provider/client_prepaid_statement_screen_provider.h"
#include "provider/prepaid_balances_list_screen_provider.h"
#include "standin_credit.h"
#include "support/cut_texts.h"
#include "translations/translations.h"
#include "widgets/kit/error_page.h"
#include "standin_fault.h"
#include "translations/localization_scope.h"
#include "utils/currency_input_mask.h"
#include "widgets/clients/client_prepaid_change_screen.h"
#include "widgets/clients/client_prepaid_profile_screen.h"
#include "widgets/clients/client_prepaid_statement_screen.h"
#include "widgets/clients/prepaid_balance_card.h"
#include "widgets/clients/prepaid_balances_list_screen.h"
#include "widgets/clients/prepaid_movement_tile.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/search_box.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::Client;

const QString kScreenCarla = QStringLiteral("7a1e4c20-3b5d-4f6a-8c9e-0d1f2a3b4c03");  // 80

Client carla() {
  Client c;
  c.uuid = kScreenCarla;
  c.name = QStringLiteral("Carla Mendes");
  c.prepaidBalance = 1;
  return c;
}

class PrepaidScreenTest : public ClientFixture {
 protected:
  standin::StandinCredit& credit() { return *server.findChild<standin::StandinCredit*>(); }
  void save(QWidget& widget, const QString& name) {
    widget.grab().save(qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) + u'/' + name);
  }
};

struct MovementIconCase {
  const char* name;
  zunaro::PrepaidMovementTypeEnum type;
  const char* icon;
};

class MovementIcon : public testing::TestWithParam<MovementIconCase> {};

// Each kind of movement has its own icon at the tile's left.
TEST_P(MovementIcon, ByType) {
  EXPECT_EQ(zunaro::PrepaidMovementTile::iconFor(GetParam().type),
            QString::fromLatin1(GetParam().icon));
}

INSTANTIATE_TEST_SUITE_P(
    Types, MovementIcon,
    testing::Values(MovementIconCase{"deposit", zunaro::PrepaidMovementTypeEnum::deposit, "add"},
                    MovementIconCase{"consumption", zunaro::PrepaidMovementTypeEnum::consumption,
                                     "shopping_bag"},
                    MovementIconCase{"debit", zunaro::PrepaidMovementTypeEnum::debit, "remove"},
                    MovementIconCase{"reversal", zunaro::PrepaidMovementTypeEnum::reversal,
                                     "history"},
                    MovementIconCase{"other", zunaro::PrepaidMovementTypeEnum::other, "receipt"}),
    [](const testing::TestParamInfo<MovementIconCase>& info) { return info.param.name; });

// The profile at 1100 pixels: the summary pane and, beside it, twelve of
// thirteen movements; the balance card shows the server's balance.
TEST_F(PrepaidScreenTest, ProfileShowsTwelveMovementsBesideTheBalance) {
  credit().addMovements(kScreenCarla, 12);
  zunaro::ClientPrepaidProfileScreen screen(
      new zunaro::ClientPrepaidProfileScreenProvider(api.get(), &feedback, carla()),
      zunaro::ToolbarDeps{});
  screen.resize(1100, 900);
  screen.show();
  ASSERT_TRUE(waitUntil(
      [&] { return !screen.provider().isLoading() && screen.provider().methodsChecked(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(screen.tiles().size(), 12);
  EXPECT_DOUBLE_EQ(screen.balanceCard()->balance(), 92.0);
  EXPECT_FALSE(screen.missingMethodWarning()->isVisible());
  // Two columns: the statement pane starts to the right of the balance.
  EXPECT_GT(screen.tiles().first()->mapTo(&screen, QPoint(0, 0)).x(),
            screen.balanceCard()->mapTo(&screen, QPoint(0, 0)).x() + 300);
  save(screen, QStringLiteral("prepaid_profile.png"));

  QTest::mouseClick(screen.depositButton(), Qt::LeftButton);
  ASSERT_FALSE(feedback.routes.empty());
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/clients/prepaid-deposit"));
}

// Typing a debit: the result box follows the typing and turns to the error
// colour one cent above the balance.
TEST_F(PrepaidScreenTest, DebitResultBoxFollowsTheTyping) {
  auto* holder = new zunaro::ClientPrepaidDebitScreenProvider(api.get(), &feedback, carla(), 80.0);
  zunaro::ClientPrepaidChangeScreen screen(holder, zunaro::ToolbarDeps{}, [](double) {});
  screen.resize(800, 900);
  screen.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(screen.resultBox()->isVisible());
  QLineEdit* value = screen.valueField()->lineEdit();
  ASSERT_NE(value, nullptr);
  value->setFocus();
  QTest::keyClicks(value, QStringLiteral("8000"));
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(holder->value(), 80.0);
  EXPECT_TRUE(screen.resultBox()->isVisible());
  EXPECT_EQ(screen.resultLabel()->text(), zunaro::CurrencyInputMask::formatDouble(0));
  EXPECT_FALSE(screen.resultLabel()->styleSheet().contains(QStringLiteral("#d32f2f")));
  QTest::keyClick(value, Qt::Key_Backspace);
  QTest::keyClicks(value, QStringLiteral("1"));
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(holder->value(), 80.01);
  EXPECT_TRUE(screen.resultLabel()->styleSheet().contains(QStringLiteral("#d32f2f")));
  QTest::mouseClick(screen.confirmButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(holder->valueError());
  ASSERT_TRUE(holder->reasonError());
  ASSERT_TRUE(holder->methodError());
  save(screen, QStringLiteral("prepaid_debit.png"));
}

struct MovementTextsCase {
  const char* name;
  const char* json;
  bool withTap;
  // The type's key, then the texts as shown (money as sign and amount).
  const char* type;
  const char* details;
  const char* observations;
  const char* sign;
  double value;
  double balance;
  bool link;
};

// A movement's row shows its texts as the user reads them: the type's
// label, method · user · local date, the observations, the signed value and
// the balance after it, and "ver_pedido" only where it opens an order. Only
// a row that opens an order takes the keyboard: Tab reaches it and Return
// opens it, once.
TEST(PrepaidMovementRow, ShowsItsTextsAndOnlyAnOrderTakesTheKeyboard) {
  const MovementTextsCase cases[] = {
      {"top-up with everything",
       R"({"type":"deposit","value":50,"balance_after":130,"is_credit":true,
           "event_date":"2026-03-05T17:30:00Z","payment_method":{"name":"Pix"},
           "user":{"name":"Ana"},"observations":"Troco guardado"})",
       false, "carga_de_credito", "Pix · Ana · 05/03/26 14:30", "Troco guardado", "+", 50, 130,
       false},
      {"consumption of an order",
       R"({"type":"consumption","value":12.5,"balance_after":117.5,"is_credit":false,
           "order_id":"o-9","user":{"name":"Bruno"}})",
       true, "consumo", "Bruno", "", "-", 12.5, 117.5, true},
      {"order without a callback",
       R"({"type":"consumption","value":3,"balance_after":0,"is_credit":false,"order_id":"o-2"})",
       false, "consumo", "", "", "-", 3, 0, false},
      {"blank observations and method",
       R"({"type":"reversal","value":1,"balance_after":-1,"is_credit":false,
           "observations":"   ","payment_method":{"name":""}})",
       false, "estorno", "", "", "-", 1, -1, false},
  };
  const auto money = [](double value) { return zunaro::CurrencyInputMask::formatDouble(value); };
  for (const MovementTextsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const zunaro::ClientPrepaidMovement movement =
        zunaro::ClientPrepaidMovement::fromMap(*zunaro::parseJson(std::string_view(c.json)));
    int taps = 0;
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* tile = new zunaro::PrepaidMovementTile(
        movement, c.withTap ? std::function<void()>([&taps] { ++taps; }) : std::function<void()>(),
        &window);
    tile->setGeometry(0, 40, 600, tile->heightForWidth(600));
    window.resize(600, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(tile->typeText(), zunaro::Translations::tr(QString::fromLatin1(c.type)));
    EXPECT_EQ(tile->detailsText(), QString::fromUtf8(c.details));
    EXPECT_EQ(tile->observationsText(), QString::fromUtf8(c.observations));
    EXPECT_EQ(tile->valueText(), QString::fromLatin1(c.sign) + money(c.value));
    EXPECT_EQ(tile->balanceText(),
              zunaro::Translations::tr(QStringLiteral("saldo")) + u' ' + money(c.balance));
    EXPECT_EQ(tile->orderLinkText(),
              c.link ? zunaro::Translations::tr(QStringLiteral("ver_pedido")) : QString());
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget() == tile, c.withTap);
    if (QApplication::focusWidget() == tile) QTest::keyClick(tile, Qt::Key_Return);
    EXPECT_EQ(taps, c.withTap ? 1 : 0);
  }
}

// Observations of many lines show three of them, the last cut with an
// ellipsis, and the whole text over them; the row grows with them.
TEST(PrepaidMovementRow, LongObservationsShowThreeLinesAndTheWholeTextOverThem) {
  const QString words = QStringLiteral("palavra ").repeated(60).trimmed();
  zunaro::ClientPrepaidMovement movement;
  movement.value = 5;
  movement.observations = words;
  zunaro::PrepaidMovementTile tile(movement);
  zunaro::ClientPrepaidMovement longer = movement;
  longer.observations = words.repeated(3);
  zunaro::ClientPrepaidMovement plain;
  plain.value = 5;
  const int lineSpacing = QFontMetrics(zunaro::KitPainting::font(13)).lineSpacing();
  // The type's line, then three of the observations under it.
  EXPECT_EQ(tile.heightForWidth(500),
            10 + QFontMetrics(zunaro::KitPainting::font(15, 600)).lineSpacing() + 2 +
                3 * lineSpacing + 10);
  EXPECT_EQ(zunaro::PrepaidMovementTile(longer).heightForWidth(500), tile.heightForWidth(500));
  EXPECT_LT(zunaro::PrepaidMovementTile(plain).heightForWidth(500), tile.heightForWidth(500));
  tile.resize(500, tile.heightForWidth(500));
  tile.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
  // Over the observations' second line (type line, details none).
  const int y = 10 + QFontMetrics(zunaro::KitPainting::font(15, 600)).lineSpacing() + 2 +
                lineSpacing + lineSpacing / 2;
  QHelpEvent help(QEvent::ToolTip, QPoint(80, y), tile.mapToGlobal(QPoint(80, y)));
  QApplication::sendEvent(&tile, &help);
  EXPECT_EQ(QToolTip::text(), words);
}

// The statement's later page is appended under the first.
TEST_F(PrepaidScreenTest, StatementAppendsALaterPage) {
  credit().addMovements(kScreenCarla, 60);
  auto* holder = new zunaro::ClientPrepaidStatementScreenProvider(api.get(), &feedback, carla());
  zunaro::ClientPrepaidStatementScreen screen(holder, zunaro::ToolbarDeps{});
  screen.resize(1100, 700);
  screen.show();
  ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 45; }));
  EXPECT_DOUBLE_EQ(screen.balanceCard()->balance(), 140.0);
  save(screen, QStringLiteral("prepaid_statement.png"));
  QScrollBar* bar = screen.body()->scrollArea()->verticalScrollBar();
  bar->setValue(bar->maximum());
  ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 61; }));
}

// The balances list with its totals card, and a search that finds nobody.
TEST_F(PrepaidScreenTest, BalancesListShowsTotals) {
  zunaro::PrepaidBalancesListScreen screen(
      new zunaro::PrepaidBalancesListScreenProvider(api.get(), &feedback), zunaro::ToolbarDeps{});
  screen.resize(1000, 700);
  screen.show();
  ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 2; }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(screen.totalsCard()->isVisible());
  EXPECT_EQ(screen.totalsCount()->text(), QStringLiteral("2"));
  EXPECT_EQ(screen.totalsBalance()->text(), zunaro::CurrencyInputMask::formatDouble(130));
  save(screen, QStringLiteral("prepaid_balances.png"));
  QTest::keyClicks(screen.searchField(), QStringLiteral("ninguem"));
  ASSERT_TRUE(waitUntil([&] { return screen.body()->stack()->currentIndex() == 2; }, 3000));
  EXPECT_FALSE(screen.totalsCard()->isVisible());
  // The clear icon inside the box brings everybody back, asked without a name.
  zunaro::KitIconButton* clear = screen.searchBox()->input()->clearButton();
  ASSERT_NE(clear, nullptr);
  ASSERT_TRUE(clear->isVisible());
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_TRUE(screen.searchField()->text().isEmpty());
  ASSERT_TRUE(waitUntil([&] { return screen.body()->stack()->currentIndex() == 3; }, 3000));
  EXPECT_EQ(screen.rows().size(), 2);
  EXPECT_TRUE(screen.totalsCard()->isVisible());
  EXPECT_FALSE(server.lastRequest().json().toObject().contains(QStringLiteral("name")));
}

// The empty list at each width: its message whole, under its icon, and no
// text cut where its row has room.
TEST_F(PrepaidScreenTest, TheEmptyListShowsItsMessageWholeUnderItsIcon) {
  zunaro::LocalizationScope portuguese;
  portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  portuguese.setContextProbe([] { return true; });
  zunaro::Translations::setLocalization(&portuguese);
  struct Restore {
    ~Restore() { zunaro::Translations::setLocalization(nullptr); }
  } restore;
  for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)}) {
    SCOPED_TRACE(size.width());
    zunaro::PrepaidBalancesListScreen screen(
        new zunaro::PrepaidBalancesListScreenProvider(api.get(), &feedback), zunaro::ToolbarDeps{});
    screen.resize(size);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return screen.rows().size() == 2; }));
    QTest::keyClicks(screen.searchField(), QStringLiteral("ninguem"));
    ASSERT_TRUE(waitUntil([&] { return screen.body()->stack()->currentIndex() == 2; }, 3000));
    QCoreApplication::processEvents();
    auto* empty = screen.findChild<zunaro::ErrorPage*>(QStringLiteral("listEmpty"));
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->isVisible());
    QWidget* message = empty->messageLabel();
    QWidget* icon = nullptr;
    for (QWidget* child : empty->column()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child != message && child != empty->titleLabel()) icon = child;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_GE(message->geometry().top(), icon->geometry().bottom());
    QString shown;
    for (const testing_support::DrawnText& line : testing_support::textsDrawnBy(message)) {
      EXPECT_LE(line.box.bottom(), message->height() + 1) << line.text.toStdString();
      shown += line.text;
    }
    EXPECT_EQ(shown.simplified(), QStringLiteral("Nenhum cliente com saldo"));
    // The screen fits the window: nothing in it asks for more height.
    EXPECT_EQ(screen.size(), size);
    const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(&screen);
    EXPECT_TRUE(cuts.isEmpty()) << testing_support::describe(cuts).toStdString();
    screen.grab().save(QStringLiteral("/tmp/keys97_prepaid_empty_%1.png").arg(size.width()));
  }
}

// A statement without movements at each width: "Nenhum movimento de
// pré-pago" whole, under its icon, the screen no taller than the window.
TEST_F(PrepaidScreenTest, TheEmptyStatementShowsItsMessageWholeUnderItsIcon) {
  zunaro::LocalizationScope portuguese;
  portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  portuguese.setContextProbe([] { return true; });
  zunaro::Translations::setLocalization(&portuguese);
  struct Restore {
    ~Restore() { zunaro::Translations::setLocalization(nullptr); }
  } restore;
  Client ana;
  ana.uuid = QStringLiteral("0b7c3a52-1d7e-4c61-9a55-3f1f6f0c2a01");  // no movements
  ana.name = QStringLiteral("Ana Souza");
  for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)}) {
    SCOPED_TRACE(size.width());
    zunaro::ClientPrepaidStatementScreen screen(
        new zunaro::ClientPrepaidStatementScreenProvider(api.get(), &feedback, ana),
        zunaro::ToolbarDeps{});
    screen.resize(size);
    screen.show();
    auto* empty = screen.findChild<zunaro::ErrorPage*>(QStringLiteral("listEmpty"));
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(waitUntil([&] { return empty->isVisible(); }));
    QCoreApplication::processEvents();
    QWidget* message = empty->messageLabel();
    QWidget* icon = nullptr;
    for (QWidget* child : empty->column()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child != message && child != empty->titleLabel()) icon = child;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_GE(message->geometry().top(), icon->geometry().bottom());
    // Seen whole: inside the page, which is inside the screen.
    const QRect onScreen(message->mapTo(&screen, QPoint(0, 0)), message->size());
    EXPECT_TRUE(screen.rect().contains(onScreen)) << onScreen.y() << '+' << onScreen.height();
    const QRect inPage(message->mapTo(empty, QPoint(0, 0)), message->size());
    EXPECT_TRUE(empty->rect().contains(inPage)) << inPage.y() << " in " << empty->height();
    QString shown;
    for (const testing_support::DrawnText& line : testing_support::textsDrawnBy(message)) {
      EXPECT_LE(line.box.bottom(), message->height() + 1) << line.text.toStdString();
      shown += line.text;
    }
    EXPECT_EQ(shown.simplified(), QStringLiteral("Nenhum movimento de pré-pago"));
    EXPECT_EQ(screen.size(), size);
    const QList<testing_support::CutText> cuts = testing_support::cutTextsWithRoom(&screen);
    EXPECT_TRUE(cuts.isEmpty()) << testing_support::describe(cuts).toStdString();
    save(screen, QStringLiteral("prepaid_statement_empty_%1.png").arg(size.width()));
  }
}

// Enter in the debit's value goes on to the reason, the next thing to fill.
TEST_F(PrepaidScreenTest, DebitValueEnterMovesToTheReason) {
  auto* holder = new zunaro::ClientPrepaidDebitScreenProvider(api.get(), &feedback, carla(), 80.0);
  zunaro::ClientPrepaidChangeScreen screen(holder, zunaro::ToolbarDeps{}, [](double) {});
  screen.resize(800, 900);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  QLineEdit* value = screen.valueField()->lineEdit();
  value->setFocus();
  QTest::keyClicks(value, QStringLiteral("500"));
  QTest::keyClick(value, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), screen.secondField()->editor());
}

// In a window too short for the form, the confirm stays in view under the
// fields scrolled to their end, and a refused confirm brings the first
// refused field, the value, back into view with its error.
TEST_F(PrepaidScreenTest, ARefusedConfirmBringsTheValueBackIntoView) {
  for (const bool debit : {false, true}) {
    SCOPED_TRACE(debit ? "debit" : "deposit");
    zunaro::ClientPrepaidChangeProvider* holder =
        debit
            ? static_cast<zunaro::ClientPrepaidChangeProvider*>(
                  new zunaro::ClientPrepaidDebitScreenProvider(api.get(), &feedback, carla(), 80.0))
            : new zunaro::ClientPrepaidDepositScreenProvider(api.get(), &feedback, carla());
    zunaro::ClientPrepaidChangeScreen screen(holder, zunaro::ToolbarDeps{}, [](double) {});
    screen.resize(800, 380);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    auto* area = screen.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(testing_support::waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    const auto inView = [&](QWidget* widget) {
      const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
      return area->viewport()->rect().contains(shown);
    };
    // The confirm stands under the scrolling fields, whole on screen.
    QWidget* confirm = screen.confirmButton();
    ASSERT_FALSE(area->isAncestorOf(confirm));
    ASSERT_TRUE(
        screen.rect().contains(QRect(confirm->mapTo(&screen, QPoint(0, 0)), confirm->size())));
    ASSERT_FALSE(inView(screen.valueField()));

    QTest::mouseClick(screen.confirmButton(), Qt::LeftButton);

    ASSERT_TRUE(holder->valueError());
    EXPECT_TRUE(inView(screen.valueField()));
    EXPECT_LT(bar->value(), bar->maximum());
  }
}

// A top-up or debit the server applied but whose reply was lost: one press
// stores one movement; the statement read back lists it, so the screen
// says it was done with the server's balance and clears its form; pressing
// again is refused by the empty form and sends nothing.
TEST_F(PrepaidScreenTest, ALostReplyFoundInTheStatementIsShownDoneOnce) {
  struct Row {
    const char* name;
    bool debit;
    const char* reason;
    double balance;  // on the server afterwards
    const char* done;
  };
  const Row rows[] = {
      {"top-up", false, "", 100.0, "Crédito adicionado. Novo saldo: "},
      {"debit", true, "Devolvido em dinheiro", 80.0, "Saldo debitado. Novo saldo: "},
  };
  zunaro::LocalizationScope language;
  language.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  language.setContextProbe([] { return true; });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double before = row.debit ? 100.0 : 80.0;
    zunaro::ClientPrepaidChangeProvider* holder =
        row.debit ? static_cast<zunaro::ClientPrepaidChangeProvider*>(
                        new zunaro::ClientPrepaidDebitScreenProvider(api.get(), &feedback, carla(),
                                                                     before))
                  : new zunaro::ClientPrepaidDepositScreenProvider(api.get(), &feedback, carla());
    int closed = 0;
    zunaro::ClientPrepaidChangeScreen screen(holder, zunaro::ToolbarDeps{},
                                             [&](double) { ++closed; });
    holder->setPickMethod([](std::function<void(const zunaro::PaymentMethod&)> picked) {
      zunaro::PaymentMethod method;
      method.id = 1;
      method.name = QStringLiteral("Dinheiro");
      picked(method);
    });
    screen.resize(800, 900);
    screen.show();
    QLineEdit* value = screen.valueField()->lineEdit();
    value->setFocus();
    QTest::keyClicks(value, QStringLiteral("2000"));
    if (row.debit) QTest::keyClicks(screen.secondField()->editor(), QString::fromUtf8(row.reason));
    QTest::mouseClick(screen.methodField()->box(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(holder->selectedPaymentMethod().has_value());
    const QString path =
        QStringLiteral("clients/") + kScreenCarla +
        (row.debit ? QStringLiteral("/prepaid/debit") : QStringLiteral("/prepaid/deposit"));
    const qsizetype movements = credit().movements(kScreenCarla).size();
    server.setFault(QStringLiteral("POST ") + path, standin::StandinFault::applyThenDrop().once());
    feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    QTest::mouseClick(screen.confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return holder->wasRecorded() && !holder->isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requestCount(path), 1);
    EXPECT_EQ(credit().movements(kScreenCarla).size(), movements + 1);
    EXPECT_EQ(feedback.toastTexts().last(),
              QString::fromUtf8(row.done) + zunaro::CurrencyInputMask::formatDouble(row.balance));
    EXPECT_DOUBLE_EQ(screen.balanceCard()->balance(), row.balance);
    EXPECT_TRUE(value->text().isEmpty());
    zunaro::InputApp* second = screen.secondField();
    EXPECT_TRUE(second->lineEdit() ? second->lineEdit()->text().isEmpty()
                                   : second->textEdit()->toPlainText().isEmpty());
    EXPECT_FALSE(screen.resultBox()->isVisible());
    EXPECT_EQ(closed, 0);
    // Pressed again: refused by the empty form; nothing more is stored.
    QTest::mouseClick(screen.confirmButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(holder->valueError().has_value());
    EXPECT_EQ(server.requestCount(path), 1);
    EXPECT_EQ(credit().movements(kScreenCarla).size(), movements + 1);
  }
}

// The balance shrinks into a narrow card instead of being cut, and keeps its
// full size where it fits.
TEST_F(PrepaidScreenTest, BalanceShrinksToFitItsCard) {
  struct Row {
    const char* name;
    double balance;
    int width;
    bool shrunk;
  };
  for (const Row& row : {Row{"small balance, wide card", 12.5, 600, false},
                         Row{"large balance, wide card", 987654321.99, 600, false},
                         Row{"large balance, narrow card", 987654321.99, 200, true}}) {
    SCOPED_TRACE(row.name);
    zunaro::PrepaidBalanceCard card(row.balance, QStringLiteral("Carla Mendes"));
    card.resize(row.width, 140);
    card.show();
    QCoreApplication::processEvents();
    QLabel* amount = card.amountLabel();
    EXPECT_EQ(amount->text(), zunaro::CurrencyInputMask::formatDouble(row.balance));
    EXPECT_EQ(amount->font().pixelSize() < 28, row.shrunk);
    EXPECT_LE(QFontMetrics(amount->font()).horizontalAdvance(amount->text()),
              amount->contentsRect().width());
    EXPECT_LE(amount->geometry().right(), card.contentsRect().right());
    if (row.shrunk) save(card, QStringLiteral("prepaid_card_narrow.png"));
  }
}

}  // namespace
}  // namespace clients_test
