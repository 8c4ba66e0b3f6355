// The order sheet, driven as a user would, against the stand-in's order
// routes; the bodies are read as the server received them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "order_api_fixture.h"
#include "support/fake_feedback.h"
#include "support/kit_pair.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "widgets/clients/client_list_widget.h"
#include "widgets/clients/client_addresses_list_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/switch_app.h"
#include "widgets/orders/card_order_type.h"
#include "widgets/orders/new_order_widget.h"

namespace orders_test {
namespace {

using zunaro::CardOrderType;
using zunaro::Client;
using zunaro::ClientAddress;
using zunaro::NewOrderWidget;
using zunaro::NewOrderWidgetProvider;
using zunaro::Order;
using zunaro::OrderTypeEnum;
using zunaro::PaymentMethod;

// The sheet's opener arguments and the session it reads.
struct SheetSetup {
  // The cases below fill this struct by position, so moving a field or adding one in the middle
  // changes what their braces mean.
  bool canChangeType{true};
  std::optional<Order> order;
  // Without a value the sheet starts on the local type, as the type card cases show.
  std::optional<OrderTypeEnum> initialType;
  std::optional<bool> tableDisabled;
  bool randomOrder{false};
  bool sequentialOrder{false};
  // The one permission these tests use is granted unless a case passes an empty list.
  QStringList permissions{QStringLiteral("set_fixed_table")};
  // The form's own address picker (the client's addresses from the server).
  bool realAddressPicker{false};
};

// Opens the real sheet in a window with its pickers, clock and callbacks replaced by ones the test
// controls. What the sheet does is read from three places: the request body at the server, the
// saves it reports, and the toasts and error counter.
class NewOrderSheetTest : public OrderApiFixture {
 protected:
  void SetUp() override {
    OrderApiFixture::SetUp();
    api->initialize();
    // One handler answers both creating and editing. The flags are read when a request arrives, so
    // a test may set them before or after opening the sheet.
    const auto answer = [this](const standin::StandinRequest& request) {
      // Counted before the flags are looked at, so refused requests count as well.
      ++received;
      if (refuse) {
        return standin::StandinReply::validation(QStringLiteral("Não foi possível salvar"),
                                                 {QStringLiteral("Nome já usado")});
      }
      if (noOrderInReply) return standin::StandinReply::envelope(QJsonValue());
      // The create route has no path argument and answers with ord-new; an edit sent to
      // orders/ord-9 gets ord-9 back.
      return standin::StandinReply::envelope(QJsonObject{
          {"id", request.args.isEmpty() ? QStringLiteral("ord-new") : request.args.value(0)},
          {"name", "Pedido salvo"},
          {"order_type", "local"},
          {"status", "open"},
          {"is_open", true}});
    };
    server.route("POST", QStringLiteral("orders/"), answer);
    server.route("PUT", QStringLiteral("orders/{id}"), answer);
    window.resize(1100, 760);
    window.show();
    // Local time. The expected texts in UTC are three hours later, 00:30 on the 6th for this
    // moment, so these tests rely on a local zone three hours behind UTC.
    now = QDateTime(QDate(2026, 1, 5), QTime(21, 30, 0));
  }
  // The pointer turns null by itself if the sheet has already been destroyed, so nothing is
  // deleted twice.
  void TearDown() override {
    if (sheet) delete sheet.data();
  }

  // Builds the services from the setup, opens the sheet and waits until the form is visible. The
  // setup is taken by value, so moving the order out of it leaves the caller's copy whole.
  void open(SheetSetup setup = {}) {
    NewOrderWidgetProvider::Services services;
    services.api = api.get();
    services.feedback = &feedback;
    services.preferences = store.get();
    services.session.configuration.useRandomOrder = setup.randomOrder;
    services.session.configuration.useSequentialOrder = setup.sequentialOrder;
    // The fee that the delivery cases expect to find in the body.
    services.session.configuration.fixedShippingCost = 7.5;
    services.session.configuration.useFixedDeliveryPrice = true;
    // Only the fixed fee: the fee field asks no server.
    services.session.configuration.useDynamicDeliveryPrice = false;
    // The list is copied into the lambda because the setup is gone once this method returns, while
    // the sheet can still ask.
    services.session.hasAdminPermission = [granted = setup.permissions](const QString& alias) {
      return granted.contains(alias);
    };
    // Reads the field at each call, so the sheet sees the test's current time.
    services.clock = [this] { return now; };
    // Answers within the call, without a dialog, so the client is already chosen when the tap on
    // the field returns.
    services.clientPicker = [this](QWidget*, std::function<void(const Client&)> onPick) {
      onPick(pickedClient);
    };
    // Unless a test asks for the real picker, the address picker is left unset.
    if (setup.realAddressPicker) {
      services.addressPicker = [addresses = zunaro::ClientAddressDeps{api.get(), &feedback}](
                                   QWidget* context, const Client& client, auto onPick) {
        zunaro::ClientAddressesListWidget::pick(context, addresses, client, std::move(onPick));
      };
    }
    services.paymentMethodPicker = [](QWidget*,
                                      std::function<void(const QList<PaymentMethod>&)> onPick) {
      PaymentMethod pix;
      pix.id = 2;
      pix.name = QStringLiteral("Pix");
      onPick({pix});
    };
    auto* provider = new NewOrderWidgetProvider(
        std::move(services), setup.canChangeType,
        [this](std::optional<Order> order, bool openOrder) {
          // An entry without an order means the save was reported but the reply brought no order
          // back.
          saves.push_back({std::move(order), openOrder});
        },
        std::move(setup.order), setup.initialType, setup.tableDisabled);
    // Errors handed to the presenter are counted here instead of being shown, so no alert has to
    // be closed by the test.
    provider->setErrorPresenter([this](const zunaro::Json&) { ++errorAlerts; });
    sheet = NewOrderWidget::open(&window, QStringLiteral("Novo pedido"), provider);
    widget = sheet->findChild<NewOrderWidget*>();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return widget->isVisible(); }));
  }

  // Deletes the sheet at once rather than waiting for a close. The sheet pointer clears itself,
  // but widget is a plain pointer and has to be reset by hand.
  void close() {
    delete sheet.data();
    widget = nullptr;
  }

  // Looks by object name at any depth below the form and gives null if nothing matches. It needs
  // an open sheet, since it goes through widget.
  template <class W>
  W* find(const QString& name) const {
    return widget->findChild<W*>(name);
  }
  void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }
  void tapType(const char* wire) {
    click(find<CardOrderType>(QStringLiteral("type_") + QLatin1String(wire)));
  }
  // Clears the old text first, which matters for an edited order, then sends real key presses so
  // the field's own input handling takes part.
  void typeName(const QString& text) {
    QLineEdit* line = find<zunaro::InputApp>(QStringLiteral("name"))->lineEdit();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->clear();
    QTest::keyClicks(line, text);
  }
  // The address is a field of several lines, so it is reached through textEdit and not through
  // lineEdit as the name is.
  void typeAddress(const QString& text) {
    auto* field = find<zunaro::InputApp>(QStringLiteral("address"));
    ASSERT_NE(field, nullptr);
    QPlainTextEdit* edit = field->textEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  void pressSave() {
    auto* button = find<zunaro::ButtonApp>(QStringLiteral("salvar"));
    click(button);
  }
  // Tap on the field that shows the chosen client or payment method.
  void tapClicable(const QString& name) {
    auto* field = find<zunaro::InputClicable>(name);
    ASSERT_NE(field, nullptr);
    // The click goes to the field's box, because the field as a whole can also hold a clear
    // button.
    click(field->box());
  }
  // The count runs on until a test resets it, so a second wait in the same test needs received set
  // back to 0. It rises when the server handles the request, which is before the sheet has dealt
  // with the reply.
  bool waitForRequest(int count = 1) {
    return testing_support::waitUntil([&] { return received >= count; });
  }
  // The body as the stand-in received it, keys in their sent order.
  zunaro::JsonObject lastBody() const {
    // A body that does not parse, or is not an object, becomes an empty object, which then fails
    // the comparison of keys.
    std::optional<zunaro::Json> parsed = zunaro::parseJson(server.lastRequest().body);
    if (!parsed || !parsed->is_object()) return {};
    return parsed->as_object();
  }
  static std::vector<std::string> keysOf(const zunaro::JsonObject& body) {
    std::vector<std::string> keys;
    for (const auto& entry : body) keys.emplace_back(entry.key());
    return keys;
  }

  // The principal address is deliberately second in the list, so taking simply the first one would
  // give Avenida Paulista and fail.
  static Client clientWithAddress() {
    Client client;
    client.uuid = QStringLiteral("c-41");
    client.name = QStringLiteral("Ana Souza");
    ClientAddress other;
    other.street = QStringLiteral("Avenida Paulista");
    other.number = QStringLiteral("1000");
    ClientAddress main;
    main.street = QStringLiteral("Rua das Flores");
    main.number = QStringLiteral("120");
    main.principal = true;
    client.addresses = {other, main};
    return client;
  }
  static Order editedOrder(OrderTypeEnum type) {
    Order order;
    order.id = QStringLiteral("ord-9");
    order.name = QStringLiteral("Mesa 4");
    order.orderType = type;
    order.createdAt = QDateTime(QDate(2026, 1, 5), QTime(20, 0, 0));
    // Thirty seconds after creation: close enough that the sheet does not treat it as a launch
    // date of its own.
    order.eventDate = order.createdAt.addSecs(30);
    return order;
  }

  struct Saved {
    std::optional<Order> order;
    bool openOrder;
  };

  testing_support::FakeFeedback feedback;
  QWidget window;
  // After a successful save the sheet can go away by itself, so tests check this pointer before
  // they use it.
  QPointer<zunaro::BottomSheetDialog> sheet;
  NewOrderWidget* widget{};
  Client pickedClient = clientWithAddress();
  QDateTime now;
  std::vector<Saved> saves;
  int errorAlerts{0};
  int received{0};
  bool refuse{false};
  bool noOrderInReply{false};
};

using Keys = std::vector<std::string>;
// Compared as ordered lists, so the order of the keys counts as well as their presence. Delivery
// adds payment_method_id between the fee and is_table.
const Keys kPlainKeys{"name", "order_type", "address", "delivery_value", "is_table", "client_id"};
const Keys kDeliveryKeys{"name",     "order_type", "address", "delivery_value", "payment_method_id",
                         "is_table", "client_id"};

// Saves one order per case and compares the whole body: the keys in order, then each value. Only
// delivery carries an address, a fee and a payment method, while is_table depends on what the
// order was before the edit, not on the type chosen now.
TEST_F(NewOrderSheetTest, TheBodyFollowsTheChosenType) {
  struct Case {
    const char* name;
    SheetSetup setup;
    const char* tap;  // the card tapped before saving, none to keep the first
    bool pickClient;
    bool pickMethod;
    Keys keys;
    const char* orderType;
    const char* address;
    double deliveryValue;
    std::optional<qint64> paymentMethod;  // checked only for delivery keys
    bool isTable;
    const char* clientId;  // null: no client
  } cases[] = {
      {"local: no address, fee 0, no payment key",
       {},
       "local",
       false,
       false,
       kPlainKeys,
       "local",
       "",
       0,
       std::nullopt,
       false,
       nullptr},
      {"withdrawal",
       {},
       "withdrawal",
       false,
       false,
       kPlainKeys,
       "withdrawal",
       "",
       0,
       std::nullopt,
       false,
       nullptr},
      {"delivery without a method: payment null, fixed fee",
       {},
       "delivery",
       false,
       false,
       kDeliveryKeys,
       "delivery",
       "Rua Augusta 50",
       7.5,
       std::nullopt,
       false,
       nullptr},
      {"delivery with client and method",
       {},
       "delivery",
       true,
       true,
       kDeliveryKeys,
       "delivery",
       "Rua das Flores, 120",
       7.5,
       2,
       false,
       "c-41"},
      {"a new table from the tables tab",
       {false, std::nullopt, OrderTypeEnum::table, std::nullopt},
       nullptr,
       false,
       false,
       kPlainKeys,
       "table",
       "",
       0,
       std::nullopt,
       false,
       nullptr},
      {"an edited table keeps is_table after a type change",
       {true, editedOrder(OrderTypeEnum::table), std::nullopt, std::nullopt},
       "local",
       false,
       false,
       kPlainKeys,
       "local",
       "",
       0,
       std::nullopt,
       true,
       nullptr},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to zero so that the wait below is for this case's request and not met by the one
    // before.
    received = 0;
    open(c.setup);
    // Without a tap the sheet keeps the type it was opened with, as in the case for a new table.
    if (c.tap) tapType(c.tap);
    if (c.pickClient) tapClicable(QStringLiteral("client"));
    if (c.pickMethod) tapClicable(QStringLiteral("paymentMethod"));
    // With a client chosen the address is filled from the client. Otherwise it is typed with
    // spaces around it, and the case expects Rua Augusta 50 without them.
    if (!c.pickClient && QString::fromLatin1(c.orderType) == QLatin1String("delivery")) {
      typeAddress(QStringLiteral("  Rua Augusta 50 "));
    }
    // The empty string stands in for a null tap, which must not be passed to the comparison. The
    // edited table also taps local but is left out here because it has an order.
    if (QLatin1String(c.tap ? c.tap : "") == QLatin1String("local") && !c.setup.order) {
      // Typed while delivery was chosen, then left: not sent.
      tapType("delivery");
      typeAddress(QStringLiteral("Rua Augusta 50"));
      tapType("local");
    }
    typeName(QStringLiteral("Pedido 7"));
    pressSave();
    ASSERT_TRUE(waitForRequest());
    const zunaro::JsonObject body = lastBody();
    EXPECT_EQ(keysOf(body), c.keys);
    EXPECT_EQ(body.at("name"), zunaro::Json("Pedido 7"));
    EXPECT_EQ(body.at("order_type"), zunaro::Json(c.orderType));
    EXPECT_EQ(body.at("address").as_string(), c.address);
    if (c.keys == kPlainKeys) {
      // Outside delivery the fee has to be sent as the integer 0, not as 0.0, which is why the
      // kind of number is checked before its value.
      EXPECT_TRUE(body.at("delivery_value").is_int64());
      EXPECT_EQ(body.at("delivery_value").to_number<double>(), 0);
    } else {
      EXPECT_DOUBLE_EQ(body.at("delivery_value").to_number<double>(), c.deliveryValue);
      if (c.paymentMethod) {
        EXPECT_EQ(body.at("payment_method_id"), zunaro::Json(*c.paymentMethod));
      } else {
        // The key is there even without a method, and its value is null.
        EXPECT_TRUE(body.at("payment_method_id").is_null());
      }
    }
    EXPECT_EQ(body.at("is_table"), zunaro::Json(c.isTable));
    if (c.clientId) {
      EXPECT_EQ(body.at("client_id"), zunaro::Json(c.clientId));
    } else {
      EXPECT_TRUE(body.at("client_id").is_null());
    }
    // A new order goes to the collection's path with its trailing slash; an edited one goes to the
    // path with its id.
    const QString path = c.setup.order ? QStringLiteral("orders/ord-9") : QStringLiteral("orders/");
    EXPECT_EQ(server.lastRequest().path, path);
    close();
  }
}

// Goes through the cases where an empty name may be sent and the one where it may not. Spaces
// count as empty, and a name of 51 characters is sent as its first 50.
TEST_F(NewOrderSheetTest, TheNameIsRequiredOnlyWithoutNumberingOrClient) {
  struct Case {
    const char* name;
    bool random;
    bool sequential;
    bool pickClient;
    QString typed;
    // An empty text here means that a request with an empty name is expected, which is not the
    // same as having no value.
    std::optional<QString> sent;  // none: refused before any request
  } cases[] = {
      {"random numbering: no field, empty name sent", true, false, false, QString(), QString()},
      {"sequential numbering accepts an empty name", false, true, false, QString(), QString()},
      {"a client makes the name optional", false, false, true, QStringLiteral("   "), QString()},
      {"blank name without numbering or client", false, false, false, QStringLiteral("   "),
       std::nullopt},
      {"trimmed", false, false, false, QStringLiteral("  Mesa 3 "), QStringLiteral("Mesa 3")},
      {"cut at fifty characters", false, false, false, QString(51, u'x'), QString(50, u'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received = 0;
    saves.clear();
    server.clearRequests();
    SheetSetup setup;
    setup.randomOrder = c.random;
    setup.sequentialOrder = c.sequential;
    open(setup);
    auto* name = find<zunaro::InputApp>(QStringLiteral("name"));
    // With random numbering the name field still exists but is hidden, so nothing is typed into
    // it.
    EXPECT_EQ(name->isVisible(), !c.random);
    if (c.pickClient) tapClicable(QStringLiteral("client"));
    if (!c.random) typeName(c.typed);
    pressSave();
    if (!c.sent) {
      EXPECT_EQ(widget->provider()->nameError(),
                zunaro::Translations::tr(QStringLiteral("informe_um_nome_valido")));
      // Asks the window which of its widgets has the focus, which works even when the window is
      // not the active one on the desktop.
      EXPECT_EQ(name->lineEdit()->window()->focusWidget(), name->lineEdit());
      EXPECT_EQ(name->options().error, widget->provider()->nameError());
      // Lets pending events run before the count is read, so a request already on its way would
      // have a chance to show up.
      QTest::qWait(0);
      EXPECT_EQ(received, 0);
      EXPECT_FALSE(widget->provider()->isLoading());
    } else {
      ASSERT_TRUE(waitForRequest());
      EXPECT_EQ(lastBody().at("name"), zunaro::Json(c.sent->toStdString()));
      // The reply lands after the request: wait for the sheet's report.
      EXPECT_TRUE(testing_support::waitUntil([&] { return !saves.empty(); }));
    }
    // A successful save may already have closed the sheet, so it is closed here only if it is
    // still there.
    if (sheet) close();
  }
}

// Checks which cards are disabled, what a tap then does and whether the user is told why. A
// disabled card can be silent or can warn: only the open orders tab gives a reason, while a
// missing permission gives none.
TEST_F(NewOrderSheetTest, TypeCardsFollowTheOpenerAndThePermission) {
  using T = OrderTypeEnum;
  struct Case {
    const char* name;
    SheetSetup setup;
    std::vector<bool> disabled;  // table, local, withdrawal, delivery
    const char* tapped;          // a card tapped
    OrderTypeEnum chosenAfter;
    QStringList warnings;
  } cases[] = {
      {"type change not allowed: all disabled, taps do nothing",
       {false, std::nullopt, T::table, std::nullopt},
       {true, true, true, true},
       "local",
       T::table,
       {}},
      {"open orders tab: table disabled with its reason",
       {true, std::nullopt, T::local, true},
       {true, false, false, false},
       "table",
       T::local,
       {zunaro::Translations::tr(QStringLiteral("para_criar_mesa_va_aba"))}},
      {"without set_fixed_table the table card is disabled, silently",
       {true, std::nullopt, std::nullopt, std::nullopt, false, false, {}},
       {true, false, false, false},
       "table",
       T::local,
       {}},
      {"without set_fixed_table an edited table cannot change type",
       {true, editedOrder(T::table), std::nullopt, std::nullopt, false, false, {}},
       {true, true, true, true},
       "delivery",
       T::table,
       {}},
      {"with set_fixed_table every type is open",
       {true, std::nullopt, std::nullopt, std::nullopt},
       {false, false, false, false},
       "table",
       T::table,
       {}},
  };
  // Same order as the disabled flags of each case, since both are read with one index.
  const char* wires[] = {"table", "local", "withdrawal", "delivery"};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    open(c.setup);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(wires[i]);
      auto* card = find<CardOrderType>(QStringLiteral("type_") + QLatin1String(wires[i]));
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->options().disabled, c.disabled[i]);
    }
    tapType(c.tapped);
    EXPECT_EQ(widget->provider()->initialType(), c.chosenAfter);
    // The whole list is compared, so a case with no warnings also fails if a tap brings up a
    // toast.
    EXPECT_EQ(feedback.toastTexts(), c.warnings);
    for (const auto& toast : feedback.toasts) {
      EXPECT_EQ(toast.options.type, zunaro::ToastOverlayTypeEnum::warn);
    }
    // The table note shows with the table type only.
    EXPECT_EQ(find<QWidget>(QStringLiteral("tableNote"))->isVisible(), c.chosenAfter == T::table);
    close();
  }
}

// The window runs from seven days before the moment of saving, 604800 seconds, to sixty seconds
// after it. One second beyond either end the order is still sent, but without event_date.
TEST_F(NewOrderSheetTest, TheLaunchWindowIncludesBothEnds) {
  struct Case {
    const char* name;
    qint64 offsetSeconds;  // launch date minus the moment of saving
    std::optional<std::string> sent;
  } cases[] = {
      {"seven days before", -604800, "2025-12-30 00:30:00"},
      {"one second more", -604801, std::nullopt},
      {"sixty seconds after", 60, "2026-01-06 00:31:00"},
      {"sixty-one seconds after", 61, std::nullopt},
      {"now", 0, "2026-01-06 00:30:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received = 0;
    open();
    typeName(QStringLiteral("Pedido 8"));
    // Set on the provider directly, without the date dialog. The test's clock stands still, so the
    // distance is the same when the order is saved.
    widget->provider()->setLaunchDate(now.addSecs(c.offsetSeconds));
    pressSave();
    ASSERT_TRUE(waitForRequest());
    const zunaro::JsonObject body = lastBody();
    if (c.sent) {
      ASSERT_TRUE(body.contains("event_date"));
      EXPECT_EQ(body.at("event_date").as_string(), *c.sent);
      // The date is added after the usual keys, so it has to be the last one.
      EXPECT_EQ(keysOf(body).back(), "event_date");
    } else {
      EXPECT_FALSE(body.contains("event_date"));
    }
    // A date outside the window is left out without a message to the user.
    EXPECT_TRUE(feedback.toasts.empty());
    close();
  }
}

// Three hours are added in each case, which moves 21:30 into the next day and 22:00 on 31 December
// into the next year. The 08:05:09 case checks that single digits keep their leading zero.
TEST_F(NewOrderSheetTest, TheLaunchDateIsSentInUtc) {
  struct Case {
    QDateTime local;
    const char* utc;
  } cases[] = {
      {QDateTime(QDate(2026, 1, 5), QTime(21, 30, 0)), "2026-01-06 00:30:00"},
      {QDateTime(QDate(2026, 3, 1), QTime(8, 5, 9)), "2026-03-01 11:05:09"},
      {QDateTime(QDate(2025, 12, 31), QTime(22, 0, 0)), "2026-01-01 01:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NewOrderWidgetProvider::_formatRetroactiveDate(c.local), QLatin1String(c.utc));
  }
}

// Opens an edit twice: first with an event thirty seconds after creation, which counts as no
// launch date, then with one two hours before creation, which is kept and sent again.
TEST_F(NewOrderSheetTest, AnEditWithoutAPastLaunchStartsWithoutOne) {
  Order order = editedOrder(OrderTypeEnum::local);
  SheetSetup setup;
  setup.order = order;
  open(setup);
  EXPECT_FALSE(widget->provider()->launchDate().isValid());
  pressSave();
  ASSERT_TRUE(waitForRequest());
  EXPECT_FALSE(lastBody().contains("event_date"));
  close();

  // Two hours between creation and event: a launch in the past, kept.
  order.eventDate = order.createdAt.addSecs(-7200);
  // Creation was at 20:00, so the event is at 18:00 local time, sent as 21:00 UTC. That is well
  // within seven days of the test's clock, so it is not dropped.
  setup.order = order;
  // The first save has already been counted; without this the next wait would end at once and read
  // the old body.
  received = 0;
  open(setup);
  EXPECT_EQ(widget->provider()->launchDate(), order.eventDate);
  pressSave();
  ASSERT_TRUE(waitForRequest());
  EXPECT_EQ(lastBody().at("event_date").as_string(), "2026-01-05 21:00:00");
}

// The switch writes its value to the preferences as soon as it is clicked, so closing the sheet
// without saving does not lose it and sends nothing.
TEST_F(NewOrderSheetTest, TheOpenAfterSavingChoiceIsKeptWithoutSaving) {
  open();
  auto* toggle = find<zunaro::SwitchApp>(QStringLiteral("openOrder"));
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->options().value);
  click(toggle);
  EXPECT_TRUE(toggle->options().value);
  EXPECT_EQ(store->getBool(QStringLiteral("openOrderAfterCreating")), std::optional<bool>(true));
  close();
  EXPECT_EQ(received, 0);

  // The next sheet starts with it and hands it to the opener.
  open();
  EXPECT_TRUE(find<zunaro::SwitchApp>(QStringLiteral("openOrder"))->options().value);
  typeName(QStringLiteral("Balcao"));
  pressSave();
  // The save is reported after the reply has been handled, so waiting for the request alone would
  // be too early to read it.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !saves.empty(); }));
  EXPECT_TRUE(saves.back().openOrder);
  ASSERT_TRUE(saves.back().order.has_value());
  EXPECT_EQ(saves.back().order->id, QStringLiteral("ord-new"));
  // The sheet may be hidden or already destroyed at this point; both count as closed.
  EXPECT_TRUE(testing_support::waitUntil([&] { return !sheet || !sheet->isVisible(); }));

  // An edit shows no switch.
  SheetSetup edit;
  edit.order = editedOrder(OrderTypeEnum::local);
  open(edit);
  // In an edit the switch is still among the form's children, only hidden.
  EXPECT_FALSE(find<zunaro::SwitchApp>(QStringLiteral("openOrder"))->isVisible());
}

// The sheet's save is painted as the kit pair's confirm (one look for a
// form's save), not in the brand's primary, and still posts the order.
TEST_F(NewOrderSheetTest, TheSaveIsThePairsConfirmAndStillPosts) {
  open();
  auto* save = find<zunaro::ButtonApp>(QStringLiteral("salvar"));
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(save->isVisible());
  const QColor pairConfirm = testing_support::referencePairFills().confirm;
  // If the two colours were nearly the same, the check of the fill below could not tell which of
  // them was used, so the test stops here.
  ASSERT_FALSE(testing_support::nearColour(pairConfirm, zunaro::KitTheme::current().primary, 3));
  const testing_support::PaintedButton shown = testing_support::paintedButton(save);
  EXPECT_TRUE(testing_support::nearColour(shown.fill, pairConfirm, 3))
      << "filled " << shown.fill.name().toStdString() << ", the pair's confirm is "
      << pairConfirm.name().toStdString();
  EXPECT_GE(testing_support::pairContrast(shown.caption, shown.fill), 4.5);
  EXPECT_EQ(save->height(), 50);

  typeName(QStringLiteral("Balcao"));
  pressSave();
  ASSERT_TRUE(waitForRequest());
  EXPECT_EQ(server.lastRequest().method, QStringLiteral("POST"));
  ASSERT_TRUE(testing_support::waitUntil([&] { return !saves.empty(); }));
  ASSERT_TRUE(saves.back().order.has_value());
  EXPECT_EQ(saves.back().order->id, QStringLiteral("ord-new"));
}

// The server accepts the order but returns null in place of it. The sheet closes as after any save
// and reports no order, and the request is not repeated.
TEST_F(NewOrderSheetTest, ASaveWithoutAnOrderInTheReplyClosesAndAsksForAReload) {
  noOrderInReply = true;
  open();
  typeName(QStringLiteral("Pedido 10"));
  pressSave();
  ASSERT_TRUE(testing_support::waitUntil([&] { return !saves.empty(); }));
  EXPECT_FALSE(saves.front().order.has_value());
  EXPECT_TRUE(testing_support::waitUntil([&] { return !sheet || !sheet->isVisible(); }));
  EXPECT_EQ(received, 1);
}

TEST_F(NewOrderSheetTest, ALostReplySaysTheOrderMayExistClosesAndAsksForAReload) {
  // The server creates the order, then the connection closes before any
  // reply byte: sent once, never a second order for one press.
  server.setFault(QStringLiteral("POST orders/"), standin::StandinFault::applyThenDrop().once());
  open();
  typeName(QStringLiteral("Pedido 13"));
  pressSave();
  ASSERT_TRUE(testing_support::waitUntil([&] { return !saves.empty(); }));
  EXPECT_FALSE(saves.front().order.has_value()) << "the opener reloads its list";
  EXPECT_TRUE(testing_support::waitUntil([&] { return !sheet || !sheet->isVisible(); }));
  // One means both that the server did handle the order before the connection closed and that the
  // sheet did not send it again.
  EXPECT_EQ(received, 1);
  EXPECT_TRUE(feedback.toastTexts().contains(
      zunaro::Translations::tr(QStringLiteral("pedido_pode_ter_sido_criado"))));
}

// After a refusal the sheet stays open with the typed name and chosen type, reports no save and
// lets the user press the button again.
TEST_F(NewOrderSheetTest, ARefusalShowsItsErrorsAndKeepsTheInput) {
  refuse = true;
  open();
  tapType("withdrawal");
  typeName(QStringLiteral("Pedido 11"));
  pressSave();
  ASSERT_TRUE(testing_support::waitUntil([&] { return errorAlerts == 1; }));
  // Awaited separately, because the alert can come before the sheet has left its loading state.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !widget->provider()->isLoading(); }));
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(widget->provider()->name().text(), QStringLiteral("Pedido 11"));
  EXPECT_EQ(widget->provider()->initialType(), OrderTypeEnum::withdrawal);
  EXPECT_TRUE(find<zunaro::ButtonApp>(QStringLiteral("salvar"))->isActive());
}

TEST_F(NewOrderSheetTest, ADoubleClickOnSaveSendsOneRequest) {
  // The delay of 300 ms keeps the first request open while the other clicks arrive, so they meet a
  // sheet that is still saving.
  server.setFault(QStringLiteral("POST orders/"), standin::StandinFault::delay(300));
  open();
  typeName(QStringLiteral("Pedido 12"));
  auto* button = find<zunaro::ButtonApp>(QStringLiteral("salvar"));
  QTest::mouseDClick(button, Qt::LeftButton, {}, button->rect().center());
  // A further press on top of the double click, also while the first request is pending.
  pressSave();
  ASSERT_TRUE(testing_support::waitUntil([&] { return !saves.empty(); }));
  QTest::qWait(0);
  EXPECT_EQ(server.requestCount(QStringLiteral("orders/")), 1);
  EXPECT_EQ(saves.size(), 1u);
}

// The address button depends on a client: it is hidden until one is chosen. Clearing the client
// also empties the address that came from it.
TEST_F(NewOrderSheetTest, AClientFillsTheAddressFromItsPrincipalOne) {
  open();
  tapType("delivery");
  EXPECT_FALSE(find<QWidget>(QStringLiteral("searchAddress"))->isVisible());
  tapClicable(QStringLiteral("client"));
  // Street and number joined by a comma, taken from the principal address although it is second in
  // the client's list.
  EXPECT_EQ(widget->provider()->address().text(), QStringLiteral("Rua das Flores, 120"));
  EXPECT_TRUE(find<QWidget>(QStringLiteral("searchAddress"))->isVisible());
  auto* client = find<zunaro::InputClicable>(QStringLiteral("client"));
  ASSERT_NE(client->clearButton(), nullptr);
  click(client->clearButton());
  EXPECT_FALSE(widget->provider()->selectedClient().has_value());
  EXPECT_TRUE(widget->provider()->address().text().isEmpty());
}

// The address button opens the form's own picker: the client's addresses as
// the server keeps them; a tapped card fills the address field.
TEST_F(NewOrderSheetTest, TheAddressButtonPicksOneOfTheClientsStoredAddresses) {
  // A client of the stand-in's seed with two addresses, Casa the principal.
  pickedClient = Client();
  // The id must be the seed's, since the picker asks the server by it. This client carries no
  // addresses itself, so the two cards below can come only from the server.
  pickedClient.uuid = QStringLiteral("0b7c3a52-1d7e-4c61-9a55-3f1f6f0c2a01");
  pickedClient.name = QStringLiteral("Cliente do Seed");
  SheetSetup setup;
  setup.realAddressPicker = true;
  open(setup);
  tapType("delivery");
  tapClicable(QStringLiteral("client"));
  click(find<QWidget>(QStringLiteral("searchAddress")));
  zunaro::ClientAddressesListWidget* list = nullptr;
  ASSERT_TRUE(testing_support::waitUntil([&] {
    // Searched from the outer window and not from the form. Waiting for two cards, and not just
    // for a visible list, makes sure the server's answer has arrived.
    for (auto* found : window.findChildren<zunaro::ClientAddressesListWidget*>()) {
      if (found->isVisible() && found->cards().size() == 2) list = found;
    }
    return list != nullptr;
  }));
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/address/") + pickedClient.uuid), 1);
  zunaro::ClientCardListAddress* work = nullptr;
  for (auto* card : list->cards()) {
    // Takes the address that is not the principal one, so filling in the principal address
    // whatever was tapped would fail.
    if (card->address().description.value_or(QString()) == QStringLiteral("Trabalho")) work = card;
  }
  ASSERT_NE(work, nullptr);
  click(work);
  ASSERT_TRUE(testing_support::waitUntil([&] {
    return widget->provider()->address().text().startsWith(
        QStringLiteral("Avenida Brigadeiro Faria Lima, 3477"));
  }));
  // The picker has to be gone after the choice; hidden and destroyed both pass.
  EXPECT_TRUE(testing_support::waitUntil([&] {
    for (auto* found : window.findChildren<zunaro::ClientAddressesListWidget*>()) {
      if (found->isVisible()) return false;
    }
    return true;
  }));
}

// The stop a Tab reached, named as the sheet names its controls: a type card,
// the client or payment field (their box or clear button), the name or
// address field, "salvar"; "" for any other.
QString stopName(QWidget* focused) {
  // The focus is often on an inner part, such as the line edit of the name field, so the search
  // goes up through the parents until one has a known name.
  for (QWidget* at = focused; at != nullptr; at = at->parentWidget()) {
    const QString name = at->objectName();
    if (name.startsWith(QLatin1String("type_")) || name == QLatin1String("client") ||
        name == QLatin1String("paymentMethod") || name == QLatin1String("name") ||
        name == QLatin1String("address") || name == QLatin1String("salvar")) {
      return name;
    }
    // Stops at the form itself, so a widget around it with one of these names is not taken for a
    // stop. No focus at all gives an empty text.
    if (qobject_cast<NewOrderWidget*>(at)) break;
  }
  return QString();
}

// Tab, key by key, until `target` holds the keyboard; the stops passed on the
// way (each named once, in the order reached).
QStringList tabUntil(const QString& target, int most = 40) {
  QStringList passed;
  // The limit ends the loop when the target is not in the tab order; the caller then sees a list
  // that does not end with the target.
  for (int i = 0; i < most; ++i) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) break;
    QTest::keyClick(focused, Qt::Key_Tab);
    const QString name = stopName(QApplication::focusWidget());
    // Stops in a row with the same name are noted once, so a field whose box and clear button both
    // take the focus appears as one. Stops without a known name are passed over.
    if (!name.isEmpty() && (passed.isEmpty() || passed.last() != name)) passed << name;
    if (name == target) break;
  }
  return passed;
}

// A cashier who never leaves the keyboard: the name, then Tab to each
// choice in reading order, Space or Enter to make it, and Enter on "salvar".
TEST_F(NewOrderSheetTest, EveryChoiceIsMadeFromTheKeyboardInReadingOrder) {
  open();
  // Key focus needs an active window: without one the application has no focus widget and tabUntil
  // would stop at once.
  ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
  QLineEdit* nameLine = find<zunaro::InputApp>(QStringLiteral("name"))->lineEdit();
  ASSERT_TRUE(testing_support::waitUntil([&] { return nameLine->hasFocus(); }));
  QTest::keyClicks(nameLine, QStringLiteral("Entrega 5"));

  const QStringList toDelivery = tabUntil(QStringLiteral("type_delivery"));
  // The four cards are separate stops, so Tab passes three of them on the way to delivery.
  EXPECT_EQ(toDelivery,
            (QStringList{"type_table", "type_local", "type_withdrawal", "type_delivery"}));
  ASSERT_EQ(stopName(QApplication::focusWidget()), QStringLiteral("type_delivery"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(widget->provider()->initialType(), OrderTypeEnum::delivery);

  EXPECT_EQ(tabUntil(QStringLiteral("client")), QStringList{QStringLiteral("client")});
  ASSERT_EQ(stopName(QApplication::focusWidget()), QStringLiteral("client"));
  // The picker answers within the key press, so the field can be checked right after it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(find<zunaro::InputClicable>(QStringLiteral("client"))->options().value,
            std::optional<QString>(QStringLiteral("Ana Souza")));
  // The field made for the choice keeps the keyboard where it was.
  EXPECT_EQ(stopName(QApplication::focusWidget()), QStringLiteral("client"));

  // The list starts with the address, so the first named stop after the choice is no longer the
  // client field. The address is a stop here because delivery was chosen.
  EXPECT_EQ(tabUntil(QStringLiteral("paymentMethod")), (QStringList{"address", "paymentMethod"}));
  ASSERT_EQ(stopName(QApplication::focusWidget()), QStringLiteral("paymentMethod"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_TRUE(widget->provider()->selectedPaymentMethod().has_value());

  // Only the last stop is compared, so other named stops between the payment field and the button
  // would not fail the test.
  EXPECT_EQ(tabUntil(QStringLiteral("salvar")).last(), QStringLiteral("salvar"));
  ASSERT_EQ(stopName(QApplication::focusWidget()), QStringLiteral("salvar"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(waitForRequest());
  const zunaro::JsonObject body = lastBody();
  EXPECT_EQ(body.at("name"), zunaro::Json("Entrega 5"));
  EXPECT_EQ(body.at("order_type"), zunaro::Json("delivery"));
  EXPECT_EQ(body.at("client_id"), zunaro::Json("c-41"));
  EXPECT_EQ(body.at("payment_method_id"), zunaro::Json(qint64{2}));
}

// The whole rectangle of `widget` as the user sees it: cut by every widget
// around it up to its window.
QRect shownPart(QWidget* widget) {
  QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
    shown &= QRect(up->mapToGlobal(QPoint(0, 0)), up->size());
    // The window itself still cuts the rectangle, but nothing beyond it does.
    if (up->isWindow()) break;
  }
  return shown;
}

// The delivery sheet is the tallest: its fields give way on a short window,
// "salvar" stays whole in view without any scrolling.
TEST_F(NewOrderSheetTest, TheSaveStaysInViewOnEveryWindowSize) {
  // Lifts any minimum size the window has, so that it can shrink to 800 by 600.
  window.setMinimumSize(0, 0);
  open();
  tapType("delivery");
  tapClicable(QStringLiteral("client"));
  for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    QTest::qWait(0);
    // The sheet follows the window's size, so measuring the button earlier could give its place
    // from the previous size.
    ASSERT_TRUE(testing_support::waitUntil([&] { return sheet->size() == window.size(); }));
    QApplication::processEvents();
    auto* save = find<zunaro::ButtonApp>(QStringLiteral("salvar"));
    const QRect whole(save->mapToGlobal(QPoint(0, 0)), save->size());
    // Equal rectangles mean that no parent, such as a scroll area, cuts off any part of the
    // button.
    EXPECT_EQ(shownPart(save), whole);
    // Checked against the outer window as well, because shownPart stops at the button's own window
    // and that may be the sheet.
    EXPECT_TRUE(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()).contains(whole));
  }
}

}  // namespace
}  // namespace orders_test
