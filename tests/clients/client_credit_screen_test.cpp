// The credit and prepaid screens as a user drives them: ticking order
// cards and settling with a surcharged method, the debt over its limit
// drawn as a full red bar, the balance card's colour at its threshold and
// the movement tiles' sign, colour and icon.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>

#include "client_fixture.h"
#include "provider/client_credit_profile_screen_provider.h"
#include "standin_credit.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_store.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "provider/credit_debtors_list_screen_provider.h"
#include "widgets/clients/client_credit_profile_screen.h"
#include "widgets/clients/credit_debtors_list_screen.h"
#include "widgets/clients/prepaid_balance_card.h"
#include "widgets/clients/prepaid_movement_tile.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/search_box.h"
#include "widgets/kit/switch_app.h"
#include "widgets/order_view/order_items_summary_widget.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::Client;
using zunaro::ClientCreditProfileScreen;
using zunaro::ClientCreditProfileScreenProvider;

// Must equal the uuid of a row in the server's clients table: setLimit looks the row up by it,
// seeded orders are booked on it, and the debtors search expects it back from the server.
const QString kElisaUuid = QStringLiteral("9c3a6e42-5d7f-4b8c-8e1a-2f3b4c5d6e05");

// Expected amounts go through the app's own formatter, so these tests compare values and do not
// pin down the currency format.
QString screenMoney(double value) {
  return zunaro::CurrencyInputMask::formatDouble(value);
}

// Clicks the centre of a widget. The ASSERT leaves only this helper when the pointer is null; the
// calling test is marked failed but carries on with its next line.
void clickOn(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Compares red, green and blue separately and ignores alpha. With the default tolerance of 40, the
// red (211, 47, 47) accepts a red channel from 171 up and green and blue from 7 to 87, so the grey
// (138, 138, 138) is rejected.
bool near(const QColor& a, const QColor& b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

class CreditScreenTest : public ClientFixture {
 protected:
  // Looked up among the server's children and dereferenced at once, so the server must own a
  // StandinCredit.
  standin::StandinCredit& credit() { return *server.findChild<standin::StandinCredit*>(); }

  // Changes one field by reading the row, editing the copy and writing the whole row back, which
  // keeps the other columns. A uuid that matches no row changes nothing and reports nothing. Call
  // it before openScreen, or the loaded profile still has the old limit.
  void setLimit(const QString& uuid, double limit) {
    for (const QJsonValue& value : server.store().rows(QStringLiteral("clients"))) {
      QJsonObject row = value.toObject();
      if (row.value("uuid").toString() != uuid) continue;
      row.insert(QStringLiteral("credit_limit"), limit);
      server.store().replaceRow(QStringLiteral("clients"), row);
    }
  }

  // Builds the profile screen for Elisa with every permission granted and a payment method
  // required, and returns once the first load has ended. The fixture keeps ownership, so the
  // returned pointer is valid until the fixture ends or openScreen is called again.
  ClientCreditProfileScreen* openScreen() {
    Client elisa;
    elisa.uuid = kElisaUuid;
    elisa.name = QStringLiteral("Elisa Prado");
    elisa.phone = QStringLiteral("11955550005");
    ClientCreditProfileScreenProvider::Deps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.can = [](const QString&) { return true; };
    deps.paymentMethodRequired = [] { return true; };
    // Stands in for the method picker and answers at once, inside the click, so tests need no wait
    // after choosing. The increase of 10 is a percentage: 50 ticked gives a tax of 5.
    deps.pickMethod = [this](std::function<void(const zunaro::PaymentMethod&)> picked) {
      zunaro::PaymentMethod method;
      method.id = 6;
      method.name = QStringLiteral("Vale-refeição");
      method.increase = 10;
      picked(method);
      ++picks;
    };
    screen = std::make_unique<ClientCreditProfileScreen>(
        new ClientCreditProfileScreenProvider(elisa, deps), zunaro::ToolbarDeps{});
    screen->resize(1100, 1000);
    screen->show();
    // Waiting for the provider is not enough for the widgets: the extra round of events lets
    // pending updates reach the cards and labels before a test reads them.
    EXPECT_TRUE(waitUntil([this] { return !screen->provider().isLoading(); }));
    QCoreApplication::processEvents();
    return screen.get();
  }

  // As a member of the derived fixture, the screen is destroyed before the members of
  // ClientFixture, which include the api and feedback its provider points to.
  std::unique_ptr<ClientCreditProfileScreen> screen;
  // Counts how often the picker was asked, so a test can tell that one click on the field opens it
  // once.
  int picks{0};
};

// Two cards ticked by clicks, a surcharged method, the summary read off the
// labels, and the settlement the server books: the debt drops.
TEST_F(CreditScreenTest, TickPayWithSurchargeAndTheDebtDrops) {
  const QString first =
      credit().addCreditOrder(1, kElisaUuid, QStringLiteral("Mesa 4"),
                              {QJsonObject{{"name", "Prato"}, {"value", 30.0}, {"amount", 1}}});
  const QString second =
      credit().addCreditOrder(1, kElisaUuid, QStringLiteral("Balcão"),
                              {QJsonObject{{"name", "Suco"}, {"value", 20.0}, {"amount", 1}}});
  ClientCreditProfileScreen* view = openScreen();
  ASSERT_EQ(view->orderCards().size(), 2);
  EXPECT_FALSE(view->paymentSection()->isVisible());
  // The two cards are ticked in different ways: this one by a click on its middle, the other by a
  // click on its check box. Both must select the order.
  clickOn(view->orderCards().at(1));
  QTest::mouseClick(view->orderCards().at(0), Qt::LeftButton, {},
                    view->orderCards().at(0)->checkRect().center());
  EXPECT_TRUE(view->orderCards().at(0)->isTicked());
  EXPECT_TRUE(view->paymentSection()->isVisible());
  // The ids come in the order of ticking, not of display: card 1 was clicked first, so the second
  // order leads.
  EXPECT_EQ(view->provider().selectedIds(), (QStringList{second, first}));
  clickOn(view->methodField()->box());
  EXPECT_EQ(picks, 1);
  // The orders of 30 and 20 make 50, the 10 percent increase adds 5, and the total is 55.
  EXPECT_EQ(view->valueLabel()->text(), screenMoney(50));
  EXPECT_EQ(view->taxLabel()->text(), screenMoney(5));
  EXPECT_EQ(view->totalLabel()->text(), screenMoney(55));
  // The waiver switch is shown here because the chosen method has a surcharge to waive.
  EXPECT_TRUE(view->waiverSwitch()->isVisible());
  EXPECT_TRUE(view->orderCards().at(1)->isTicked());
  view->grab().save(qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) +
                    QStringLiteral("/credit_ticked.png"));

  // The summary tab and back.
  clickOn(view->tabButton(1));
  EXPECT_EQ(view->provider().unpaidTab(), 1);
  auto* summary =
      view->findChild<zunaro::OrderItemsSummaryWidget*>(QStringLiteral("creditItemsSummary"));
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->isVisible());
  // One entry per product of the ticked orders: Prato and Suco.
  EXPECT_EQ(summary->entries().size(), 2);
  clickOn(view->tabButton(0));

  // The answer is queued before the click, as settling asks for confirmation and takes its reply
  // from this list.
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  clickOn(view->settleButton());
  // Waits for the payment and for the profile reload after it. An empty list of unpaid orders
  // comes from the reloaded profile, so it shows the server booked the settlement.
  ASSERT_TRUE(waitUntil([view] {
    return !view->provider().isPaying() && !view->provider().isLoading() &&
           view->provider().profile() && view->provider().profile()->unpaidOrders.empty();
  }));
  const QJsonObject body =
      server.requests(QStringLiteral("clients/") + kElisaUuid + QStringLiteral("/credit/pay"))
          .last()
          .json()
          .toObject();
  // The surcharge travels in its own field, beside the id of the method the picker returned.
  EXPECT_DOUBLE_EQ(body.value("tax_value").toDouble(), 5.0);
  EXPECT_EQ(body.value("payment_method_id").toInteger(), 6);
  QCoreApplication::processEvents();
  EXPECT_FALSE(view->paymentSection()->isVisible());
  auto* amount = view->findChild<QLabel*>(QStringLiteral("creditDebtAmount"));
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->text(), screenMoney(0));
}

// A debt above the limit: the bar is full and red, the available amount
// negative. The picture is kept beside the test's files.
TEST_F(CreditScreenTest, DebtOverLimitDrawsAFullRedBar) {
  // With a limit of 50 and a debt of 80, the ratio is 1.6, which the bar has to cap at full, and
  // the available amount is 50 - 80 = -30.
  setLimit(kElisaUuid, 50);
  credit().addCreditOrder(1, kElisaUuid, QStringLiteral("Mesa 9"),
                          {QJsonObject{{"name", "Rodízio"}, {"value", 80.0}, {"amount", 1}}});
  ClientCreditProfileScreen* view = openScreen();
  ASSERT_NE(view->limitBar(), nullptr);
  QCoreApplication::processEvents();
  const QImage shot = view->grab().toImage();
  const QString picture = qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) +
                          QStringLiteral("/credit_over_limit.png");
  shot.save(picture);
  // The picture shows the whole view, so the bar's position is mapped to the view's coordinates
  // first.
  const QRect bar(view->limitBar()->mapTo(view, QPoint(0, 0)), view->limitBar()->size());
  // Widget coordinates are logical while the image is in device pixels. At a ratio of 2, a point
  // at (100, 40) is read at pixel (200, 80).
  const qreal ratio = shot.devicePixelRatio();
  const int y = int((bar.center().y()) * ratio);
  // Samples near the left end, the middle and near the right end. The one at 0.95 proves the bar
  // is full; all three together prove it has one colour.
  for (const double at : {0.05, 0.5, 0.95}) {
    const QColor pixel = shot.pixelColor(int((bar.left() + bar.width() * at) * ratio), y);
    EXPECT_TRUE(near(pixel, QColor::fromRgba(0xFFD32F2F)))
        << at << " " << pixel.name().toStdString();
  }
  bool negative = false;
  // Searches the text of all labels, so the check holds wherever the screen places the available
  // amount.
  for (const QLabel* label : view->findChildren<QLabel*>()) {
    if (label->text() == screenMoney(-30)) negative = true;
  }
  EXPECT_TRUE(negative);
}

// A refused load before any profile shows the error page, not a debt of 0.
TEST_F(CreditScreenTest, RefusedLoadShowsTheErrorPage) {
  // The refusal is in the body, with code 422, while the response itself is a 200, so the client
  // has to read the body to notice it. The fault is set before the screen opens because the first
  // load happens there, and once() limits it to that request.
  server.setFault(QStringLiteral("GET clients/{uuid}/credit-profile"),
                  standin::StandinFault::error(
                      200, QJsonObject{{"code", 422},
                                       {"message", "Falha"},
                                       {"data", QJsonObject{{"errors", QJsonArray{"x"}}}}})
                      .once());
  ClientCreditProfileScreen* view = openScreen();
  EXPECT_EQ(view->body()->currentIndex(), 1);
  EXPECT_EQ(view->body()->shownPage(), zunaro::ListPage::error);
  // The amount label must not exist at all: a hidden or zero label would mean the profile page was
  // built without a profile.
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("creditDebtAmount")), nullptr);
}

// The debtors' rows are reached with Tab and opened with the keys a button
// takes; each opens its own client's profile.
TEST_F(CreditScreenTest, DebtorsRowsAreReachedWithTabAndOpenedWithTheKeys) {
  credit().addCreditDebts(1);
  zunaro::CreditDebtorsListScreen list(
      new zunaro::CreditDebtorsListScreenProvider(api.get(), &feedback), zunaro::ToolbarDeps{});
  list.resize(1000, 700);
  list.show();
  list.activateWindow();
  // Keyboard focus needs an active window; without this wait hasFocus() could be false for reasons
  // unrelated to the rows.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 2; }));
  const struct {
    const char* name;
    Qt::Key key;
  } cases[] = {{"return", Qt::Key_Return}, {"space", Qt::Key_Space}, {"enter", Qt::Key_Enter}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each key, so the count of one below belongs to this key alone.
    feedback.routes.clear();
    // Focus is placed on the first row and Tab is sent to whichever widget really holds it, so the
    // second row gets focus through the tab order and not by a direct call.
    list.rows().first()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The cast is unchecked and relies on the list's rows being CreditDebtorCard objects.
    auto* second = static_cast<zunaro::CreditDebtorCard*>(list.rows().at(1));
    ASSERT_TRUE(second->hasFocus());
    QTest::keyClick(second, c.key);
    ASSERT_EQ(feedback.routes.size(), 1u);
    EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/clients/credit-profile"));
    // The route carries the client inside a map. Comparing with the focused card's own client
    // catches a row that opens its neighbour's profile.
    EXPECT_EQ(feedback.routes.back().arguments.toMap().value("client").value<Client>().uuid,
              second->client().uuid);
  }
}

// A name longer than the row wraps and the row grows to show it whole.
TEST_F(CreditScreenTest, ADebtorsLongNameWrapsAndTheRowGrows) {
  Client shortName;
  shortName.name = QStringLiteral("Ana");
  shortName.unpaidCreditOrdersCount = 2;
  // Copied from the short one so that the name is the only difference; any gain in height then
  // comes from wrapping.
  Client longName = shortName;
  longName.name = QStringLiteral("Ana Beatriz dos Santos Figueiredo de Albuquerque Cavalcanti");
  // At 320 wide the long name must take more height than "Ana"; at 1000 it fits and both cards are
  // equally high.
  const struct {
    int width;
    bool grows;
  } cases[] = {{320, true}, {1000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    zunaro::CreditDebtorCard one(shortName);
    zunaro::CreditDebtorCard wrapped(longName);
    // The comparison is checked against the expected flag, so the wide case also fails if the card
    // grows without need.
    EXPECT_EQ(wrapped.heightForWidth(c.width) > one.heightForWidth(c.width), c.grows);
    // The whole name must be kept as the text of the first line, not a shortened form.
    EXPECT_EQ(wrapped.lines().first().text, longName.name);
  }
}

// The debtors list: a row per client who owes, a search typed into the
// box sent once with the trimmed name, and a tap that opens the profile.
TEST_F(CreditScreenTest, DebtorsListSearchesAndOpensAProfile) {
  credit().addCreditDebts(1);
  zunaro::CreditDebtorsListScreen list(
      new zunaro::CreditDebtorsListScreenProvider(api.get(), &feedback), zunaro::ToolbarDeps{});
  list.resize(1000, 700);
  list.show();
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 2; }));
  list.grab().save(qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) +
                   QStringLiteral("/credit_debtors.png"));
  // Taken after the first load, so the counts below measure only the requests that the search
  // causes.
  const int before = server.requestCount(QStringLiteral("clients/credit-debtors"));
  // Four keys are typed, the last a space, yet only one request may follow and its name must be
  // "eli". A request per key would raise the count by more than one.
  QTest::keyClicks(list.searchField(), QStringLiteral("eli "));
  // Both conditions are needed: the row count shows the new result has arrived, and the loading
  // flag shows nothing is still under way.
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 1 && !list.provider().isLoading(); }));
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/credit-debtors")), before + 1);
  EXPECT_EQ(server.lastRequest().json().toObject().value("name").toString(), QStringLiteral("eli"));
  // Cleared with the icon inside the box: everybody again, asked without a name.
  QTest::mouseClick(list.searchBox()->input()->clearButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 2 && !list.provider().isLoading(); }));
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/credit-debtors")), before + 2);
  // Without a search the name key is left out of the body, not sent as an empty string.
  EXPECT_FALSE(server.lastRequest().json().toObject().contains(QStringLiteral("name")));
  QTest::keyClicks(list.searchField(), QStringLiteral("eli"));
  ASSERT_TRUE(waitUntil([&] { return list.rows().size() == 1 && !list.provider().isLoading(); }));
  clickOn(list.rows().first());
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.back().name, QStringLiteral("/clients/credit-profile"));
  EXPECT_EQ(feedback.routes.back().arguments.toMap().value("client").value<Client>().uuid,
            kElisaUuid);
}

// The balance card is green from 0.005 up and grey below; read off its
// drawn border.
TEST(PrepaidBalanceCardColour, ThresholdAtHalfACent) {
  // A balance and the border colour expected for it, with a name for the failure message.
  struct Row {
    const char* name;
    double balance;
    QColor colour;
  };
  const QColor green = QColor::fromRgba(0xFF2E7D32);
  const QColor grey = QColor::fromRgba(0xFF8A8A8A);
  // 0.004 and 0.005 sit on either side of the threshold. The negative row shows that the sign
  // counts: -3 is grey, although its size is far above half a cent.
  for (const Row& row :
       {Row{"0.004 is no balance", 0.004, grey}, Row{"0.005 is a balance", 0.005, green},
        Row{"negative", -3, grey}, Row{"ten", 10, green}}) {
    SCOPED_TRACE(row.name);
    zunaro::PrepaidBalanceCard card(row.balance, QStringLiteral("Diego"));
    // The fixed size makes the sample point below meaningful: x = 1 and y = 70 lie on the left
    // border, halfway down a card 140 high.
    card.resize(360, 140);
    card.show();
    QCoreApplication::processEvents();
    const QImage shot = card.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QColor border = shot.pixelColor(int(1 * ratio), int(70 * ratio));
    // A tolerance of 30 still tells the two colours apart, since their red channels, 46 and 138,
    // differ by 92.
    EXPECT_TRUE(near(border, row.colour, 30)) << border.name().toStdString();
  }
}

// Sign and colour follow the credit flag, the icon the type; an unknown
// type is "outro"; a movement without an order shows no link.
TEST(PrepaidMovementTileLook, SignColourAndIcon) {
  // One movement as the JSON the server would send, followed by what the tile must show for it.
  // The label is a translation key, not the final text.
  struct Row {
    const char* name;
    const char* json;
    const char* sign;
    bool green;
    const char* icon;
    const char* label;
    bool link;
  };
  // The first row sets type against flag: a debit flagged as credit shows a plus in green but
  // keeps the "remove" icon and the debit label. In the second row a deposit without the flag
  // counts as credit. An empty order id is treated like a missing one.
  const Row rows[] = {
      {"debit flagged credit", R"({"type":"debit","value":5,"is_credit":true})", "+", true,
       "remove", "debito_manual", false},
      {"credit flag missing", R"({"type":"deposit","value":5})", "+", true, "add",
       "carga_de_credito", false},
      {"consumption with order",
       R"({"type":"consumption","value":5,"is_credit":false,"order_id":"o-1"})", "-", false,
       "shopping_bag", "consumo", true},
      {"empty order id", R"({"type":"reversal","value":5,"is_credit":false,"order_id":""})", "-",
       false, "history", "estorno", false},
      {"unknown type", R"({"type":"bonus","value":5,"is_credit":false})", "-", false, "receipt",
       "outro", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The parse result is dereferenced directly, so each JSON text in the table must be valid.
    const zunaro::ClientPrepaidMovement movement =
        zunaro::ClientPrepaidMovement::fromMap(*zunaro::parseJson(std::string_view(row.json)));
    // Only a movement with an order gets a callback; the others get an empty std::function, and
    // their link text must be empty.
    zunaro::PrepaidMovementTile tile(movement,
                                     movement.hasOrder() ? [] {} : std::function<void()>());
    EXPECT_TRUE(tile.valueText().startsWith(QString::fromLatin1(row.sign)));
    EXPECT_EQ(tile.accent(),
              row.green ? QColor::fromRgba(0xFF2E7D32) : QColor::fromRgba(0xFFD32F2F));
    EXPECT_EQ(tile.iconName(), QString::fromLatin1(row.icon));
    EXPECT_EQ(tile.typeText(), zunaro::Translations::tr(QString::fromLatin1(row.label)));
    EXPECT_EQ(!tile.orderLinkText().isEmpty(), row.link);
    // None of the rows has a description or similar extra data, so the details line stays empty in
    // each case.
    EXPECT_TRUE(tile.detailsText().isEmpty());
  }
}

// A part payment over two orders whose reply is lost. Where the server
// booked it, the profile read back shows its payments: the settlement is
// told done and the payment section cleared, so a second press sends
// nothing. Where it did not, the ticks and the amount stay, and the next
// press sends it once.
class LostSettlementTest : public CreditScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LostSettlementTest, FoundInTheProfileIsShownDoneAndNeverSentTwice) {
  // True when the server books the payment before the reply is lost, false when the request is
  // lost before booking. The screen sees the same failure either way and can only tell them apart
  // by reading the profile again.
  const bool applied = GetParam();
  const QString first =
      credit().addCreditOrder(1, kElisaUuid, QStringLiteral("Mesa 4"),
                              {QJsonObject{{"name", "Prato"}, {"value", 30.0}, {"amount", 1}}});
  const QString second =
      credit().addCreditOrder(1, kElisaUuid, QStringLiteral("Balcão"),
                              {QJsonObject{{"name", "Suco"}, {"value", 20.0}, {"amount", 1}}});
  ClientCreditProfileScreen* view = openScreen();
  ASSERT_EQ(view->orderCards().size(), 2);
  clickOn(view->orderCards().at(0));
  clickOn(view->orderCards().at(1));
  clickOn(view->methodField()->box());
  // 25,00 typed as cents, key by key, in place of the ticked total.
  QLineEdit* amount = view->amountField()->lineEdit();
  // Ticking has already filled in 50, so the field is selected and emptied first. The mask then
  // shifts the digits in as cents: 0.02, 0.25, 2.50, 25.00.
  amount->setFocus();
  QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(amount, Qt::Key_Backspace);
  QTest::keyClicks(amount, QStringLiteral("2500"));
  // An ASSERT, because the sums checked later mean nothing unless exactly 25 is about to be sent.
  ASSERT_DOUBLE_EQ(view->provider().paymentValue(), 25.0);
  const QString path = QStringLiteral("clients/") + kElisaUuid + QStringLiteral("/credit/pay");
  // once() limits the loss to the first attempt, so a second press reaches a working server.
  server.setFault(
      QStringLiteral("POST clients/{uuid}/credit/pay"),
      (applied ? standin::StandinFault::applyThenDrop() : standin::StandinFault::drop()).once());
  // Adds up the payments stored on both orders, so the total holds however the 25 is divided
  // between them. Paid twice, it would show 50.
  const auto paidOnServer = [&] {
    double sum = 0;
    for (const QString& id : {first, second}) {
      for (const QJsonValue& payment : server.orders().order(id).value("payments").toArray())
        sum += payment.toObject().value("value").toDouble();
    }
    return sum;
  };
  const auto idle = [view] {
    return !view->provider().isPaying() && !view->provider().isLoading();
  };
  feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  clickOn(view->settleButton());
  // Being idle is not enough, as that is also true before the click takes effect. The first
  // profile request came from opening the screen; the second is the read-back that decides whether
  // the payment was booked.
  ASSERT_TRUE(waitUntil([&] {
    return idle() && server.requestCount(QStringLiteral("clients/") + kElisaUuid +
                                         QStringLiteral("/credit-profile")) >= 2;
  }));
  QCoreApplication::processEvents();
  // One request even though its reply was lost: the payment is not repeated automatically.
  EXPECT_EQ(server.requestCount(path), 1);
  EXPECT_EQ(view->provider().wasRecorded(), applied);
  if (applied) {
    // Booked once and shown done: nothing ticked, the amount back to 0.
    EXPECT_DOUBLE_EQ(paidOnServer(), 25.0);
    EXPECT_TRUE(feedback.toastTexts().contains(
        zunaro::Translations::tr(QStringLiteral("pagamento_realizado_sucesso"))));
    EXPECT_FALSE(view->paymentSection()->isVisible());
    EXPECT_TRUE(view->provider().selectedIds().isEmpty());
    EXPECT_FALSE(view->provider().selectedPaymentMethod());
    EXPECT_FALSE(view->provider().useManualValue());
    EXPECT_FALSE(view->orderCards().at(0)->isTicked());
    // The same press again finds nothing to send.
    clickOn(view->settleButton());
    // No confirmation was queued for this press, and the request count must stay at one.
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_EQ(server.requestCount(path), 1);
    EXPECT_DOUBLE_EQ(paidOnServer(), 25.0);
  } else {
    // Nothing booked: the form as typed, and the next press sends it.
    EXPECT_DOUBLE_EQ(paidOnServer(), 0.0);
    // The ticks survive the failed attempt in the order they were clicked, here first and then
    // second.
    EXPECT_EQ(view->provider().selectedIds(), (QStringList{first, second}));
    EXPECT_DOUBLE_EQ(view->provider().paymentValue(), 25.0);
    EXPECT_TRUE(view->paymentSection()->isVisible());
    // The first press used up its answer, so the second confirmation needs one of its own.
    feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    clickOn(view->settleButton());
    // The request count proves that the press got through to the server, since the idle state
    // alone could still be the one from before it.
    ASSERT_TRUE(waitUntil([&] { return idle() && server.requestCount(path) == 2; }));
    ASSERT_TRUE(waitUntil(idle));
    // 25 in total: the lost attempt added nothing and the second was booked once.
    EXPECT_DOUBLE_EQ(paidOnServer(), 25.0);
  }
}

// Runs the test for false and true. The name generator labels the two runs NotBooked and Booked
// instead of numbering them, so a failure tells which case broke.
INSTANTIATE_TEST_SUITE_P(BookedOrNot, LostSettlementTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Booked") : std::string("NotBooked");
                         });

}  // namespace
}  // namespace clients_test
