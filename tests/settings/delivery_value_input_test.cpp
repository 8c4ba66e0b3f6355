// The delivery fee field of the order sheet against the stand-in: which
// request each fee setting makes, what the field and the sheet end up with,
// failures that keep the field, and replies that arrive late.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <vector>

#include "provider/auth_provider.h"
#include "provider/delivery_value_input_provider.h"
#include "provider/new_order_widget_provider.h"
#include "settings_fixture.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/company/delivery_value_input.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/orders/card_order_type.h"
#include "widgets/orders/new_order_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"

namespace {

using namespace settings_test;
using zunaro::ClientAddress;
using zunaro::CurrencyInputMask;
using zunaro::DeliveryValueInput;
using zunaro::DeliveryValueInputProvider;

// The path under which requests are counted and read. Faults are set with the method in front, as
// in "POST delivery/calculate".
const QString kCalculate = QStringLiteral("delivery/calculate");

// Street and number are filled in but must not appear in the request, which the whole-body
// comparisons with bodyOf() check.
ClientAddress address(const char* neighborhood, const char* city, const char* uf = "SP",
                      const char* country = "BR") {
  ClientAddress made;
  made.street = QStringLiteral("Rua Augusta");
  made.number = QStringLiteral("50");
  made.neighborhood = QString::fromUtf8(neighborhood);
  made.city = QString::fromUtf8(city);
  made.uf = QString::fromLatin1(uf);
  made.country = QString::fromLatin1(country);
  return made;
}

// The fee settings a case turns on; every other fee setting is off.
struct FeeSettings {
  // The modes can be on together. With neighbourhood and fixed both on, the fixed fee steps in
  // when the address is incomplete or its neighbourhood has no price.
  bool neighborhood{false};
  bool perKm{false};
  bool fixed{false};
  bool withoutFreight{false};
  // The amounts go to the server even when their mode is off, so a fee of 8 in a row without the
  // fixed mode would show that the flag was ignored.
  double fixedCost{8};
  double perKmPrice{2};
  double minPrice{5};
  // 0 sets no limit: the per km rows that leave it alone are charged for 2.71 km.
  double maxKm{0};
};

// The provider in holder finds the fee, the widget in view shows it, and reported stands for the
// order sheet, collecting what the provider tells it. A test calls useFees() first and makeField()
// after it, because the provider gets its fee settings from the signed-in session.
class DeliveryValueInputTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    if (HasFatalFailure()) return;
  }
  void TearDown() override {
    // The view works on the holder through a plain pointer, so it goes first. Both go before the
    // base fixture takes down what they use.
    view.reset();
    holder.reset();
    SettingsFixture::TearDown();
  }

  // The same settings on the server and in the signed-in session.
  void useFees(const FeeSettings& fees, const char* email = "dono@zunaro.test",
               const char* password = "Dono123") {
    // Starts from the server's present configuration and replaces only the fee settings, so the
    // rest of the company stays as seeded.
    QJsonObject configuration = serverConfiguration();
    configuration.insert("use_neighborhood_delivery_price", fees.neighborhood);
    configuration.insert("use_dynamic_delivery_price", fees.perKm);
    configuration.insert("use_fixed_delivery_price", fees.fixed);
    configuration.insert("accept_order_without_freight", fees.withoutFreight);
    configuration.insert("fixed_shipping_cost", fees.fixedCost);
    configuration.insert("delivery_value_per_km", fees.perKmPrice);
    configuration.insert("delivery_min_price", fees.minPrice);
    configuration.insert("delivery_max_km_accept", fees.maxKm);
    setServerConfiguration(configuration);
    // The sign-in comes after the server has the new settings, so that the session is filled with
    // them. In the other order the field and the server would follow different rules.
    signIn(email, password);
    ASSERT_TRUE(auth->isSignedIn());
  }

  // The field as the order sheet makes it, shown in the window.
  void makeField(std::optional<ClientAddress> where, double start = 3) {
    // Made with an address, the provider starts looking up the fee at once. Made without one, it
    // sends no request until reload() is called.
    DeliveryValueInputProvider::Deps deps;
    deps.api = &api();
    deps.feedback = feedback;
    // Read from the session at this moment. A later useFees() does not reach a field that already
    // exists.
    deps.session = zunaro::NewOrderSession::from(*auth).deliveryFee;
    // Guards the callback below: once the session is gone, it answers that there is no permission.
    QPointer<zunaro::AuthProvider> session(auth);
    deps.hasAdminPermission = [session] { return session && session->hasAdminPermission(); };
    // The callback keeps every value instead of the last one, so a test can also prove that
    // nothing was reported.
    holder = std::make_unique<DeliveryValueInputProvider>(
        deps, std::move(where), [this](double value) { reported.push_back(value); }, start);
    view = std::make_unique<DeliveryValueInput>(holder.get(), &window);
    view->resize(420, 120);
    view->show();
  }
  // For lookups that the test did not start itself and so has no task to drive, such as those
  // begun by the constructor or the retry button. The events are processed so that the widget
  // catches up with the provider.
  void settle() {
    ASSERT_TRUE(waitUntil([this] { return !holder->isLoading(); }));
    QCoreApplication::processEvents();
  }
  QString shown() const { return view->field()->lineEdit()->text(); }
  // Expected texts come from the app's own formatter, so the tests do not depend on how it writes
  // the symbol and separators.
  static QString money(double value) { return CurrencyInputMask::formatDouble(value); }
  // Asks whether the label would show inside the view, whatever the state of the window around it.
  bool errorShown() const { return view->errorText()->isVisibleTo(view.get()); }

  std::unique_ptr<DeliveryValueInputProvider> holder;
  std::unique_ptr<DeliveryValueInput> view;
  // In the order told, so the last one is the fee the sheet holds now.
  std::vector<double> reported;
};

struct FeeCase {
  const char* name;
  FeeSettings fees;
  // None means there is no address at all, which the provider treats differently from an address
  // whose parts are blank.
  std::optional<ClientAddress> where;
  bool asks;                  // a request goes out
  QJsonObject body;           // what it carries, when it goes out
  std::optional<double> fee;  // none: the error, the field keeps its text
};

QJsonObject bodyOf(const QJsonValue& country, const QJsonValue& state, const QJsonValue& city,
                   const QJsonValue& neighborhood) {
  // Compared as a whole, so an extra or missing key fails as well as a wrong value. Parts without
  // a value are expected as null, not left out.
  return QJsonObject{{"company_id", 1},
                     {"country", country},
                     {"state", state},
                     {"city", city},
                     {"neighborhood", neighborhood}};
}

TEST_F(DeliveryValueInputTest, EachFeeSettingFindsItsFeeOrSaysItHasNone) {
  const QJsonValue null(QJsonValue::Null);
  const QJsonObject belaVista = bodyOf("BR", "SP", "São Paulo", "Bela Vista");
  const QJsonObject centro = bodyOf("BR", "SP", "São Paulo", "Centro");
  // Settings a row does not name keep their defaults. The first five rows are settled from the
  // session without asking the server. In the per km rows, 2.71 km counts as 3, and 3 times 2.00
  // gives 6, above the default minimum of 5; with the minimum at 10 the same trip costs 10.
  const FeeCase cases[] = {
      {"only the fixed fee: at once, no request",
       {.fixed = true},
       address("Centro", "São Paulo"),
       false,
       {},
       8},
      {"neighbourhood and fixed, address without a state: the fixed fee, no request",
       {.neighborhood = true, .fixed = true},
       address("Bela Vista", "São Paulo", ""),
       false,
       {},
       8},
      {"neighbourhood and fixed, address parts of blanks: the fixed fee, no request",
       {.neighborhood = true, .fixed = true},
       address("  ", " ", " ", " "),
       false,
       {},
       8},
      {"neighbourhood and per km, no neighbourhood, no fixed fee: the error, no request",
       {.neighborhood = true, .perKm = true},
       address("", "São Paulo"),
       false,
       {},
       std::nullopt},
      {"no mode on: the error, no request",
       {},
       address("Bela Vista", "São Paulo"),
       false,
       {},
       std::nullopt},
      {"neighbourhood registered: its price",
       {.neighborhood = true},
       address("Bela Vista", "São Paulo"),
       true,
       belaVista,
       6.5},
      {"neighbourhood as typed with other case and blanks: the same price",
       {.neighborhood = true},
       address(" bela vista ", "são paulo"),
       true,
       bodyOf("BR", "SP", "são paulo", "bela vista"),
       6.5},
      {"neighbourhood not registered, fixed on: the server charges the fixed fee",
       {.neighborhood = true, .fixed = true},
       address("Centro", "São Paulo"),
       true,
       centro,
       8},
      {"neighbourhood not registered, orders without a fee accepted: 0",
       {.neighborhood = true, .withoutFreight = true},
       address("Centro", "São Paulo"),
       true,
       centro,
       0},
      {"neighbourhood not registered, nothing else: refused, the error",
       {.neighborhood = true},
       address("Centro", "São Paulo"),
       true,
       centro,
       std::nullopt},
      {"per km: 2.71 km charged as 3 km at 2.00",
       {.perKm = true},
       address("Centro", "São Paulo"),
       true,
       centro,
       6},
      {"per km under the minimum fee: the minimum",
       {.perKm = true, .minPrice = 10},
       address("Centro", "São Paulo"),
       true,
       centro,
       10},
      {"per km beyond the radius: refused, the error",
       {.perKm = true, .maxKm = 20},
       address("Centro", "Campinas"),
       true,
       bodyOf("BR", "SP", "Campinas", "Centro"),
       std::nullopt},
      {"per km without an address: every place part null, no distance, the error",
       {.perKm = true},
       std::nullopt,
       true,
       bodyOf(null, null, null, null),
       std::nullopt},
  };
  for (const FeeCase& c : cases) {
    SCOPED_TRACE(c.name);
    useFees(c.fees);
    // Taken before the field is made, so a request sent by the constructor would be counted too.
    const int before = server.requestCount(kCalculate);
    reported.clear();
    // Made without an address and given the row's afterwards, so the reload below is the only
    // lookup. With the address in the constructor a second one would run beside it.
    makeField(std::nullopt);
    holder->setClientAddress(c.where);
    testing_support::drive(holder->reload());
    QCoreApplication::processEvents();
    // Fatal on purpose: the body check below reads the last request and needs one to exist.
    ASSERT_EQ(server.requestCount(kCalculate) - before, c.asks ? 1 : 0);
    if (c.asks) {
      EXPECT_EQ(server.requests(kCalculate).last().json().toObject(), c.body);
    }
    if (c.fee) {
      EXPECT_EQ(shown(), money(*c.fee));
      ASSERT_FALSE(reported.empty());
      EXPECT_DOUBLE_EQ(reported.back(), *c.fee);
      EXPECT_FALSE(holder->hasError());
      EXPECT_FALSE(errorShown());
      EXPECT_FALSE(view->refreshButton()->isVisibleTo(view.get()));
    } else {
      // 3 is the starting fee from makeField(). A lookup that finds nothing leaves it in place and
      // reports nothing to the sheet.
      EXPECT_EQ(shown(), money(3));
      EXPECT_TRUE(reported.empty());
      EXPECT_TRUE(holder->hasError());
      EXPECT_TRUE(errorShown());
      // The same text for every reason, whether no mode applies or the server refused the address.
      EXPECT_EQ(view->errorText()->fullText(),
                zunaro::Translations::tr(QStringLiteral("erro_sem_frete_configurado")));
      EXPECT_TRUE(view->refreshButton()->isVisibleTo(view.get()));
    }
    view.reset();
    holder.reset();
  }
}

TEST_F(DeliveryValueInputTest, TheFeeFoundAtConstructionReachesTheSheet) {
  // The sheet starts a new order with the fixed fee, the field with the
  // order's own fee: both end with what the settings give.
  useFees({.fixed = true, .fixedCost = 11.5});
  // The three amounts differ, 4 in the field, 11.5 in the settings and 8 as the usual default, so
  // the result can come from one place only.
  makeField(address("Centro", "São Paulo"), 4);
  settle();
  EXPECT_EQ(shown(), money(11.5));
  ASSERT_FALSE(reported.empty());
  EXPECT_DOUBLE_EQ(reported.back(), 11.5);
}

TEST_F(DeliveryValueInputTest, ARefusedRequestKeepsTheTypedFeeAndTriesNoOtherMode) {
  // With all three modes on, a failed neighbourhood request would have two others to fall back on,
  // and the fixed one would even succeed without the server.
  useFees({.neighborhood = true, .perKm = true, .fixed = true});
  makeField(std::nullopt);
  QLineEdit* line = view->field()->lineEdit();
  line->setFocus();
  line->selectAll();
  // Digits fill the amount from the cents up, so 950 becomes 9.50.
  QTest::keyClicks(line, QStringLiteral("950"));
  ASSERT_FALSE(reported.empty());
  EXPECT_DOUBLE_EQ(reported.back(), 9.5);
  // Typing reports along the way, so the number of reports is noted here and must not grow when
  // the request fails.
  const std::size_t told = reported.size();
  // Only the first request fails. The retry further down gets the real price of Bela Vista.
  server.setFault(QStringLiteral("POST delivery/calculate"),
                  standin::StandinFault::error(500, QJsonObject{{"message", "Falhou"}}).once());
  holder->setClientAddress(address("Bela Vista", "São Paulo"));
  testing_support::drive(holder->reload());
  QCoreApplication::processEvents();
  // A second request here would mean that another mode had been tried after the failure.
  EXPECT_EQ(server.requestCount(kCalculate), 1);
  EXPECT_EQ(shown(), money(9.5));
  EXPECT_EQ(reported.size(), told);
  EXPECT_TRUE(errorShown());
  // The server's own message is not what the field says.
  EXPECT_FALSE(view->errorText()->fullText().contains(QStringLiteral("Falhou")));

  // Fixed after a failure: the retry button finds the fee and goes away.
  QTest::mouseClick(view->refreshButton(), Qt::LeftButton);
  // The button starts the lookup on its own, so there is no task to drive, only its end to wait
  // for.
  settle();
  EXPECT_EQ(server.requestCount(kCalculate), 2);
  EXPECT_EQ(shown(), money(6.5));
  EXPECT_DOUBLE_EQ(reported.back(), 6.5);
  EXPECT_FALSE(errorShown());
  EXPECT_FALSE(view->refreshButton()->isVisibleTo(view.get()));
  // The shortcut to the settings goes away with the error, although the owner is allowed to use
  // it.
  EXPECT_FALSE(view->settingsButton()->isVisibleTo(view.get()));
}

// A reply that succeeds but has an unreadable price counts as a fee of 0, not as a failure: the
// field shows it, the sheet is told and no error appears.
TEST_F(DeliveryValueInputTest, TheReplysFeeIsReadTolerantly) {
  struct Case {
    const char* name;
    QJsonValue price;
    double fee;
  } cases[] = {
      {"a number", 12.25, 12.25},
      {"a numeric text", "7.5", 7.5},
      {"a text that is no number", "abc", 0},
      {"null", QJsonValue::Null, 0},
      {"a list", QJsonArray{1, 2}, 0},
  };
  useFees({.perKm = true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at 3 makes sure that a 0 in the field was put there by the reply.
    makeField(std::nullopt, 3);
    // Cleared once the field exists, so the reports checked below come from this row's reload.
    reported.clear();
    // error() serves to replace the reply, here with a successful one whose price is the row's
    // value.
    server.setFault(QStringLiteral("POST delivery/calculate"),
                    standin::StandinFault::error(
                        200, QJsonObject{{"code", 200},
                                         {"message", "ok"},
                                         {"data", QJsonObject{{"delivery_price", c.price}}}})
                        .once());
    holder->setClientAddress(address("Centro", "São Paulo"));
    testing_support::drive(holder->reload());
    EXPECT_EQ(shown(), money(c.fee));
    ASSERT_FALSE(reported.empty());
    EXPECT_DOUBLE_EQ(reported.back(), c.fee);
    EXPECT_FALSE(holder->hasError());
  }
}

TEST_F(DeliveryValueInputTest, TypedDigitsAreCentsAndTheSheetGetsTheValueShown) {
  // The fixed fee needs no server, so no late reply can write over what is typed.
  useFees({.fixed = true});
  makeField(std::nullopt, 0);
  struct Case {
    const char* name;
    QString typed;
    double value;
  } cases[] = {
      {"digits build the amount in cents", QStringLiteral("1234"), 12.34},
      {"a pasted amount with symbol and separators", QStringLiteral("R$ 1.234,56"), 1234.56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit* line = view->field()->lineEdit();
    line->setFocus();
    line->selectAll();
    // The field is emptied first, because digits typed after an existing amount would extend it.
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, c.typed);
    // Only digits count. From "R$ 1.234,56" they are 123456 cents, which is 1234.56, since the dot
    // marks thousands and the comma the cents.
    EXPECT_EQ(shown(), money(c.value));
    ASSERT_FALSE(reported.empty());
    EXPECT_DOUBLE_EQ(reported.back(), c.value);
  }
}

TEST_F(DeliveryValueInputTest, AnOlderReplyArrivingLastChangesNothing) {
  useFees({.neighborhood = true});
  makeField(std::nullopt);
  // Pinheiros is asked first and answered last.
  server.setFault(QStringLiteral("POST delivery/calculate"),
                  standin::StandinFault::delay(400).once());
  // The delay is used up by this request, so the one for Moema is answered at once and overtakes
  // it.
  holder->setClientAddress(address("Pinheiros", "São Paulo"));
  // The task is kept, not driven, so that it stays open while the second lookup runs.
  QCoro::Task<void> older = holder->reload();
  // The address may only change after the first request has reached the server. Otherwise it might
  // go out for Moema, or the delay might hit the wrong request.
  ASSERT_TRUE(waitUntil([this] { return server.requestCount(kCalculate) == 1; }));
  holder->setClientAddress(address("Moema", "São Paulo"));
  testing_support::drive(holder->reload());
  EXPECT_EQ(shown(), money(12));
  // Lets the late reply for Pinheiros come in. Its price must be dropped, leaving the 12 of Moema.
  testing_support::drive(std::move(older));
  QCoreApplication::processEvents();
  EXPECT_EQ(server.requestCount(kCalculate), 2);
  EXPECT_EQ(shown(), money(12));
  ASSERT_FALSE(reported.empty());
  EXPECT_DOUBLE_EQ(reported.back(), 12);
  // The overtaken lookup must not leave the field loading either.
  EXPECT_FALSE(holder->isLoading());
}

TEST_F(DeliveryValueInputTest, AHungRequestLeavesTheFieldEditableAndTheNextReloadWins) {
  useFees({.neighborhood = true});
  makeField(std::nullopt);
  server.setFault(QStringLiteral("POST delivery/calculate"), standin::StandinFault::hang().once());
  holder->setClientAddress(address("Pinheiros", "São Paulo"));
  // This request never gets a reply, so driving the task would block the test. It is started and
  // left alone.
  zunaro::fireAndForget(holder->reload());
  ASSERT_TRUE(waitUntil([this] { return server.requestCount(kCalculate) == 1; }));
  QLineEdit* line = view->field()->lineEdit();
  EXPECT_TRUE(line->isEnabled());
  line->setFocus();
  line->selectAll();
  QTest::keyClicks(line, QStringLiteral("700"));
  // The typed 7.00 reaches the sheet while the lookup is still open.
  EXPECT_DOUBLE_EQ(reported.back(), 7);
  holder->setClientAddress(address("Bela Vista", "São Paulo"));
  // The new lookup does not wait for the hung one, and its fee replaces the typed one.
  testing_support::drive(holder->reload());
  EXPECT_EQ(shown(), money(6.5));
  EXPECT_DOUBLE_EQ(reported.back(), 6.5);
}

TEST_F(DeliveryValueInputTest, TheSettingsShortcutIsOfferedToAdminsOnly) {
  struct Case {
    const char* name;
    const char* email;
    const char* password;
    bool offered;
  } cases[] = {
      {"the owner", "dono@zunaro.test", "Dono123", true},
      {"a waiter", "garcom@zunaro.test", "Garcom123", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no mode on, the lookup always ends in the error, the state in which the two buttons are
    // offered.
    useFees({}, c.email, c.password);
    makeField(address("Centro", "São Paulo"));
    settle();
    ASSERT_TRUE(holder->hasError());
    EXPECT_TRUE(view->refreshButton()->isVisibleTo(view.get()));
    EXPECT_EQ(view->settingsButton()->isVisibleTo(view.get()), c.offered);
    EXPECT_EQ(view->refreshButton()->size(), QSize(35, 35));
    const std::size_t routes = feedback->routes.size();
    // Called directly because the waiter has no button to press. The permission is checked in the
    // provider too, so hiding the button is not the only barrier.
    holder->openConfigurations();
    if (c.offered) {
      ASSERT_EQ(feedback->routes.size(), routes + 1);
      EXPECT_EQ(feedback->routes.back().name, QStringLiteral("/settings"));
      // The route carries the page to open, so the admin lands on the delivery settings and not on
      // the first page.
      EXPECT_EQ(zunaro::SettingsScreen::pageFrom(feedback->routes.back().arguments),
                zunaro::SettingsPageEnum::delivery);
    } else {
      EXPECT_EQ(feedback->routes.size(), routes);
    }
    view.reset();
    holder.reset();
  }
}

TEST_F(DeliveryValueInputTest, ANewDeliveryOrderIsSavedWithTheFeeTheFieldFound) {
  useFees({.neighborhood = true, .fixed = true, .fixedCost = 8});
  // A client of the seed whose main address is in Pinheiros (9.90).
  const QJsonObject seeded =
      server.store().value(QStringLiteral("clients")).toArray().first().toObject();
  // The seeded client passes through text, because the app's Client is read from its own JSON type
  // and not from Qt's.
  std::optional<zunaro::Json> row =
      zunaro::parseJson(QJsonDocument(seeded).toJson(QJsonDocument::Compact));
  ASSERT_TRUE(row.has_value());
  zunaro::Client client = zunaro::Client::fromMap(*row);
  ClientAddress home = address("Pinheiros", "São Paulo");
  home.principal = true;
  // Replaces all seeded addresses, so this one decides the fee whatever the seed holds.
  client.addresses = {home};

  zunaro::NewOrderWidgetProvider::Services services = zunaro::NewOrderWidget::services(scope);
  // Stands in for the client dialog: it hands over the client at once, so a click on the field is
  // the whole choice.
  services.clientPicker = [client](QWidget*, std::function<void(const zunaro::Client&)> onPick) {
    onPick(client);
  };
  std::vector<std::optional<zunaro::Order>> saved;
  auto* sheetHolder = new zunaro::NewOrderWidgetProvider(
      std::move(services), true,
      [&saved](std::optional<zunaro::Order> order, bool) { saved.push_back(std::move(order)); },
      std::nullopt);
  // Turns null when the sheet is deleted, which the last line of the test relies on.
  QPointer<zunaro::BottomSheetDialog> sheet =
      zunaro::NewOrderWidget::open(&window, QStringLiteral("Novo pedido"), sheetHolder);
  auto* form = sheet->findChild<zunaro::NewOrderWidget*>();
  ASSERT_NE(form, nullptr);
  // Mouse clicks need widgets that are shown and laid out, so nothing is pressed before the form
  // is visible.
  ASSERT_TRUE(waitUntil([form] { return form->isVisible(); }));
  const auto click = [](QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  };
  click(form->findChild<zunaro::CardOrderType*>(QStringLiteral("type_delivery")));
  // The new order starts with the fixed fee; the client's neighbourhood
  // then has its own.
  EXPECT_DOUBLE_EQ(sheetHolder->deliveryValue(), 8);
  auto* clientField = form->findChild<zunaro::InputClicable*>(QStringLiteral("client"));
  ASSERT_NE(clientField, nullptr);
  click(clientField->box());
  auto* fee = form->findChild<DeliveryValueInput*>();
  ASSERT_NE(fee, nullptr);
  // The lookup runs by itself once the client is chosen. The fee then moves from the fixed 8 to
  // the 9.90 of Pinheiros.
  ASSERT_TRUE(waitUntil([fee] { return fee->field()->lineEdit()->text() == money(9.9); }));
  EXPECT_EQ(server.requests(kCalculate).last().json().toObject().value("neighborhood"),
            QJsonValue("Pinheiros"));
  // The field and the sheet hold the fee separately, and the order is saved from the sheet, so
  // both are checked.
  EXPECT_DOUBLE_EQ(sheetHolder->deliveryValue(), 9.9);

  // The count before saving, so that the wait below ends on this order's request and not on an
  // earlier one.
  const int posts = server.requestCount(QStringLiteral("orders/"));
  QLineEdit* name = form->findChild<zunaro::InputApp*>(QStringLiteral("name"))->lineEdit();
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("Entrega Ana"));
  click(form->findChild<zunaro::ButtonApp*>(QStringLiteral("salvar")));
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(QStringLiteral("orders/")) > posts; }));
  const QJsonObject body = server.requests(QStringLiteral("orders/")).last().json().toObject();
  EXPECT_EQ(body.value("order_type"), QJsonValue("delivery"));
  // The end of the chain: the fee found by the field is the one sent with the order, not the fixed
  // fee it started with.
  EXPECT_DOUBLE_EQ(body.value("delivery_value").toDouble(), 9.9);
  // Saving may have closed the sheet already. If not, it is deleted here, while the list its
  // callback writes to still exists.
  if (sheet) delete sheet.data();
}

}  // namespace
