// Sending lines to the kitchen display: which lines the sheet lists and
// switches on, what the fire call sends, how the reply's kitchen fields land
// on the lines, what a refusal says, and the sheet itself against the
// stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

#include "models/order.h"
#include "order_view_fixture.h"
#include "pages/order/order_view_screen.h"
#include "provider/dashboard_streams.h"
#include "provider/order_view_screen_provider.h"
#include "provider/send_to_kitchen_modal_provider.h"
#include "service/api/api.h"
#include "service/api/api_reply.h"
#include "singleton/preferences_store.h"
#include "service/api/order_service.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "support/kit_pair.h"
#include "support/fake_feedback.h"
#include "support/test_support.h"
#include "translations/translations.h"
#include "utils/convert.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/switch_app.h"
#include "widgets/order_editing/order_item_badges.h"
#include "widgets/order_view/send_to_kitchen_modal.h"

namespace send_to_kitchen_test {
namespace {

using testing_support::drive;
using zunaro::Order;
using zunaro::OrderItem;
using zunaro::SendToKitchenModalProvider;

// Expected texts are looked up by key, so the tests do not depend on the wording of a translation.
QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// The parse result is dereferenced unchecked, so the text must be valid JSON.
zunaro::Json json(const char* text) {
  return *zunaro::parseJson(QByteArray(text));
}

// A line: its id, whether it was fired, its product's switch (none: no
// product) and whether it was delivered.
OrderItem line(qint64 id, bool fired = false, std::optional<bool> sendToKitchen = true,
               bool delivered = false) {
  OrderItem item;
  item.id = id;
  item.name = QStringLiteral("Linha %1").arg(id);
  item.amount = 1;
  if (fired) {
    item.ticketId = 500 + id;
    item.kdsStatus = QStringLiteral("pending");
  }
  // Three cases: no value leaves the line without a product, which is not the same as a product
  // whose switch is off. The selection test expects the first to be on and the second off.
  if (sendToKitchen) {
    zunaro::Product product;
    product.sendToKitchen = *sendToKitchen;
    item.product = product;
  }
  if (delivered) item.deliveryDate = QDateTime::currentDateTimeUtc();
  return item;
}

// An Api that is never called: the holder's pure parts need one to exist.
struct IdleApi {
  // Members are built in the order they are declared: the directory first, as the store and the
  // logger take paths inside it, then the Api, which takes both. Destruction runs backwards, so
  // the directory goes last. Reordering the fields would break this.
  IdleApi()
      : store([this] {
          // The options are filled in a lambda because the path is known only once the directory
          // exists, and the store needs them in its initializer.
          zunaro::PreferencesStore::Options options;
          options.filePath = dir.filePath(QStringLiteral("prefs.json"));
          return options;
        }()),
        logger(dir.filePath(QStringLiteral("logs"))),
        api(store, logger) {}
  testing_support::TempDir dir;
  zunaro::PreferencesStore store;
  zunaro::ErrorLogger logger;
  zunaro::Api api;
};

// Answers a dialog request as if the dialog had closed without an order.
QCoro::Task<std::optional<Order>> noDialog() {
  co_return std::nullopt;
}

// ---- selection ----------------------------------------------------------------

TEST(SendToKitchenSelection, UnsentLinesAreListedInOrderAndSwitchedByProductAndDelivery) {
  Order order;
  order.items = {line(1),
                 line(2, true),
                 line(3, false, false),
                 line(4, false, std::nullopt),
                 line(5, false, true, true),
                 line(6)};
  struct Row {
    const char* name;
    qint64 id;
    bool on;
  } const expected[] = {
      {"plain line", 1, true}, {"product not sent to the kitchen", 3, false},
      {"no product", 4, true}, {"delivered", 5, false},
      {"last line", 6, true},
  };
  IdleApi idle;
  SendToKitchenModalProvider holder(idle.api, nullptr);
  holder.initSelection(order);
  // ASSERT, because the loop below indexes five entries.
  ASSERT_EQ(holder.selection().size(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(holder.selection()[i].first, expected[i].id);
    EXPECT_EQ(holder.selection()[i].second, expected[i].on);
    EXPECT_EQ(holder.isSelected(expected[i].id), expected[i].on);
  }
  EXPECT_FALSE(holder.isSelected(2));   // fired: never listed
  EXPECT_FALSE(holder.isSelected(99));  // not a line
  EXPECT_EQ(holder.selectedCount(), 3);

  // The user's switches survive every later build.
  int notified = 0;
  QObject::connect(&holder, &zunaro::NotifierDefault::changed, [&] { ++notified; });
  holder.toggle(1, false);
  holder.toggle(3, true);
  holder.initSelection(order);
  // One notification per toggle; building the selection again adds none.
  EXPECT_EQ(notified, 2);
  EXPECT_FALSE(holder.isSelected(1));
  EXPECT_TRUE(holder.isSelected(3));
  EXPECT_EQ(holder.selectedCount(), 3);
}

TEST(SendToKitchenSelection, OnlyUnsentLinesSwitchedOnAreFiredInLineOrder) {
  Order order;
  // The ids are deliberately out of numeric order, so a result sorted by id would differ from one
  // in line order.
  order.items = {line(7), line(3), line(5, true), line(9)};
  struct Case {
    const char* name;
    SendToKitchenModalProvider::Selection selection;
    QList<qint64> fired;
  } cases[] = {
      {"line order, not selection order", {{9, true}, {3, true}, {7, true}}, {7, 3, 9}},
      {"switched off left out", {{7, false}, {3, true}, {9, false}}, {3}},
      {"a fired line never goes, even when on", {{5, true}, {9, true}}, {9}},
      {"unknown ids ignored", {{42, true}}, {}},
      {"nothing on", {{7, false}, {3, false}, {9, false}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendToKitchenModalProvider::idsToFire(order, c.selection), c.fired);
  }
}

TEST(SendToKitchenSelection, RowTextsWriteTheAmountAsTheServerSentIt) {
  struct Case {
    double amount;
    const char* text;
  } cases[] = {{2, "2x  Suco"}, {1.5, "1.5x  Suco"}, {0.25, "0.25x  Suco"}, {10, "10x  Suco"}};
  for (const Case& c : cases) {
    OrderItem item;
    item.name = QStringLiteral("Suco");
    item.amount = c.amount;
    // Whole amounts lose their decimals, so 2 gives "2x" and not "2.0x". Fractions keep a point
    // whatever the language, and two spaces separate the amount from the name.
    EXPECT_EQ(SendToKitchenModalProvider::lineLabel(item), QString::fromLatin1(c.text));
  }
}

// ---- the reply ------------------------------------------------------------------

TEST(SendToKitchenReply, KitchenFieldsLandOnTheMatchingLines) {
  struct Case {
    const char* name;
    const char* data;
    std::optional<qint64> ticket1;
    std::optional<QString> status1;
    bool started1;
    std::optional<qint64> ticket2;
  } cases[] = {
      {"two lines", R"({"items":[{"id":1,"ticket_id":70,"kds_status":"pending"},
                                  {"id":2,"ticket_id":71,"kds_status":"preparing",
                                   "kds_started_at":"2026-12-15T10:00:00.000000Z"}]})",
       70, QStringLiteral("pending"), false, 71},
      {"unknown id skipped, the rest applied",
       R"({"items":[{"id":99,"ticket_id":1},{"id":2,"ticket_id":72,"kds_status":"pending"}]})",
       std::nullopt, std::nullopt, true, 72},
      {"ticket id as text", R"({"items":[{"id":"1","ticket_id":"73","kds_status":"pending"}]})", 73,
       QStringLiteral("pending"), false, std::nullopt},
      {"null clears", R"({"items":[{"id":1,"ticket_id":null,"kds_status":null,
                                     "kds_started_at":null}]})",
       std::nullopt, std::nullopt, false, std::nullopt},
      {"unknown state kept as sent", R"({"items":[{"id":1,"ticket_id":74,"kds_status":"frozen"}]})",
       74, QStringLiteral("frozen"), false, std::nullopt},
      {"entries that are no map skipped", R"({"items":[3,"x",null,{"id":1,"ticket_id":75}]})", 75,
       std::nullopt, false, std::nullopt},
      {"items not a list", R"({"items":{"id":1,"ticket_id":76}})", std::nullopt, std::nullopt, true,
       std::nullopt},
      {"no items", R"({"message":"ok"})", std::nullopt, std::nullopt, true, std::nullopt},
      {"data not a map", R"([1,2,3])", std::nullopt, std::nullopt, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Order order;
    OrderItem first = line(1);
    // Without a value here, a reply that clears the time could not be told from one that leaves
    // the line alone.
    first.kdsStartedAt = QDateTime::currentDateTimeUtc();
    order.items = {first, line(2)};
    // Changes the order in place. Malformed data, such as a list at the top or items that are a
    // map, must leave both lines as they were.
    SendToKitchenModalProvider::applyFireReply(order, json(c.data));
    EXPECT_EQ(order.items[0].ticketId, c.ticket1);
    EXPECT_EQ(order.items[0].kdsStatus, c.status1);
    EXPECT_EQ(order.items[0].kdsStartedAt.has_value(), c.started1);
    EXPECT_EQ(order.items[1].ticketId, c.ticket2);
  }
  Order order;
  order.items = {line(2)};
  SendToKitchenModalProvider::applyFireReply(
      order, json(R"({"items":[{"id":2,"ticket_id":1,"kds_started_at":"2026-12-15T10:00:00Z",
                                "kds_ready_at":"2026-12-15T10:05:30.250Z"}]})"));
  ASSERT_TRUE(order.items[0].kdsReadyAt.has_value());
  // Compared in UTC so that the time zone of the machine does not matter. The fraction .250 must
  // survive as 250 milliseconds.
  EXPECT_EQ(order.items[0].kdsReadyAt->toUTC(),
            QDateTime(QDate(2026, 12, 15), QTime(10, 5, 30, 250), Qt::UTC));
}

TEST(SendToKitchenReply, RefusalsSayWhatWentWrong) {
  struct Case {
    const char* name;
    zunaro::ApiErrorKind kind;
    const char* body;
    QString message;
    // Whether the message came from the server. When it is false on a refusal, as for "Erro", the
    // general text is shown in its place.
    bool serverMessage;
    QString shown;
  } cases[] = {
      {"no items", zunaro::ApiErrorKind::Refused,
       R"({"code":422,"message":"x","error":{"code":"kds_fire_no_items"}})", "x", true,
       tr("nenhum_item_para_enviar")},
      {"some already sent", zunaro::ApiErrorKind::Refused,
       R"({"code":422,"message":"x","error":{"code":"kds_fire_invalid_items"}})", "x", true,
       tr("alguns_itens_ja_foram_enviados")},
      {"another code: the server's text", zunaro::ApiErrorKind::Refused,
       R"({"code":422,"message":"Cozinha fechada","error":{"code":"kds_closed"}})",
       "Cozinha fechada", true, QStringLiteral("Cozinha fechada")},
      {"no message", zunaro::ApiErrorKind::Refused, R"({"code":500})", "Erro", false,
       tr("erro_ao_enviar_para_cozinha")},
      {"error that is no map", zunaro::ApiErrorKind::Refused,
       R"({"code":422,"message":"Recusado","error":"kds_fire_no_items"})", "Recusado", true,
       QStringLiteral("Recusado")},
      {"transport", zunaro::ApiErrorKind::Transport, "null", "Sem conexão com o servidor", false,
       QStringLiteral("Sem conexão com o servidor")},
      {"nothing sent", zunaro::ApiErrorKind::NotSent, "null", "Não inicializado", false,
       tr("erro_ao_enviar_para_cozinha")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::ApiError error;
    error.kind = c.kind;
    error.body = json(c.body);
    error.message = c.message;
    error.serverMessage = c.serverMessage;
    // A known code wins over the server's own message, so "x" is never shown. The code is read
    // only from an error that is a map: the same code as a bare string falls back to the message.
    // A transport failure shows its message although the server did not write it, while a call
    // that was not sent gets the general text.
    EXPECT_EQ(SendToKitchenModalProvider::fireFailureText(error), c.shown);
  }
}

// ---- against the stand-in --------------------------------------------------------

class SendToKitchenFixture : public order_view_support::StandinClientFixture {
 protected:
  void SetUp() override {
    StandinClientFixture::SetUp();
    kitchenId = server.orders().addKitchenOrder(1);
    ASSERT_FALSE(kitchenId.isEmpty());
    firePath = QStringLiteral("kds/orders/") + kitchenId + QStringLiteral("/fire");
  }

  Order load() {
    zunaro::ApiReply<Order> reply = drive(zunaro::OrderService::getById(*api, kitchenId));
    EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
    return reply.ok() ? reply.value() : Order();
  }

  // Returns the first line with that name, or null. The pointer leads into the order passed in, so
  // it is valid only while that order lives and its list of items is unchanged.
  const OrderItem* named(const Order& order, const QString& name) {
    for (const OrderItem& item : order.items) {
      if (item.name == name) return &item;
    }
    return nullptr;
  }

  QString kitchenId;
  QString firePath;
  testing_support::FakeFeedback feedback;
};

TEST_F(SendToKitchenFixture, TheSwitchedOnLinesAreFiredAndTheirTicketsLand) {
  Order order = load();
  // Eight lines, two of them holding tickets already, which leaves the six listed below.
  ASSERT_EQ(order.items.size(), 8u);
  SendToKitchenModalProvider holder(*api, &feedback);
  holder.initSelection(order);
  // Six lines were not sent: four go by default, water and the delivered
  // pudding do not.
  EXPECT_EQ(holder.selection().size(), 6);
  EXPECT_EQ(holder.selectedCount(), 4);
  // Water is off by default, so switching it on shows that the user's choice overrules the
  // product's switch.
  const qint64 water = named(order, QStringLiteral("Água mineral"))->id;
  holder.toggle(water, true);

  std::vector<bool> sending;
  // Connected after the toggle, so only the changes made by sending are recorded: one as it starts
  // and one as it ends.
  QObject::connect(&holder, &zunaro::NotifierDefault::changed,
                   [&] { sending.push_back(holder.sending()); });
  std::optional<Order> sent = drive(holder.sendToKitchen(order));
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sending, (std::vector<bool>{true, false}));

  ASSERT_EQ(server.requestCount(firePath), 1);
  const QJsonArray ids = server.requests(firePath)[0].field(QStringLiteral("item_ids")).toArray();
  QList<qint64> expected;
  for (const OrderItem& item : order.items) {
    // Built from the order as loaded, after the send. This relies on the send returning a new
    // order and leaving the one passed in alone; otherwise the fired lines would hold tickets and
    // drop out of the list.
    if (!item.ticketId && item.name != QStringLiteral("Pudim")) expected.append(item.id);
  }
  ASSERT_EQ(ids.size(), expected.size());
  for (int i = 0; i < ids.size(); ++i) {
    // The ids must travel as JSON numbers and not as text.
    EXPECT_TRUE(ids[i].isDouble());
    EXPECT_EQ(ids[i].toInteger(), expected[i]);
  }

  // Fired lines are queued, not locked; the rest kept their state.
  for (const OrderItem& item : sent->items) {
    SCOPED_TRACE(item.name.toStdString());
    if (expected.contains(item.id)) {
      EXPECT_TRUE(item.ticketId.has_value());
      EXPECT_EQ(item.kdsStatus, QStringLiteral("pending"));
      // A ticket alone does not lock a line. While it is pending it can still be changed; the next
      // test covers the state that locks it.
      EXPECT_FALSE(item.isBlockedByKds());
    }
  }
  EXPECT_FALSE(named(*sent, QStringLiteral("Pudim"))->ticketId.has_value());
  EXPECT_EQ(named(*sent, QStringLiteral("Chopp"))->kdsPrintLocale, QStringLiteral("bar"));
  // This line held a ticket before the send: without one it would be among the expected ids and
  // read pending.
  EXPECT_EQ(named(*sent, QStringLiteral("Picanha na chapa"))->kdsStatus,
            QStringLiteral("preparing"));
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, tr("itens_enviados_com_sucesso"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::ok);
  // The server holds the same.
  EXPECT_EQ(named(load(), QStringLiteral("Chopp"))->ticketId,
            named(*sent, QStringLiteral("Chopp"))->ticketId);
}

TEST_F(SendToKitchenFixture, ALinePreparedAtOnceLocksItsCard) {
  server.orders().setKdsFireStatus(QStringLiteral("preparing"));
  Order order = load();
  SendToKitchenModalProvider holder(*api, &feedback);
  holder.initSelection(order);
  std::optional<Order> sent = drive(holder.sendToKitchen(order));
  ASSERT_TRUE(sent.has_value());
  const OrderItem* burger = named(*sent, QStringLiteral("X-Burguer"));
  ASSERT_NE(burger, nullptr);
  EXPECT_EQ(burger->kdsStatus, QStringLiteral("preparing"));
  EXPECT_TRUE(burger->kdsStartedAt.has_value());
  EXPECT_TRUE(burger->isBlockedByKds());
  // The card: "preparando", and no delete without the locked-line right.
  EXPECT_EQ(zunaro::OrderViewScreen::mayDelete(*sent, *burger, true,
                                               [](const QString&) { return false; }),
            false);
  // The same arguments give the opposite answer for water. It was off by default and stayed
  // unsent, so the lock on the burger is what makes the difference.
  const OrderItem* water = named(*sent, QStringLiteral("Água mineral"));
  EXPECT_TRUE(zunaro::OrderViewScreen::mayDelete(*sent, *water, true,
                                                 [](const QString&) { return false; }));
}

TEST_F(SendToKitchenFixture, RefusalsAndFailuresKeepTheSheetsSelection) {
  // Loaded once and shared by the cases, so it grows stale: after the first case the server holds
  // a ticket for the burger while this copy still lists it as unsent.
  Order order = load();
  const qint64 burger = named(order, QStringLiteral("X-Burguer"))->id;
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString toast;
  } cases[] = {
      {"fired meanwhile from another device",
       [&] {
         // This holder plays the other device. It gets no feedback, so the single toast expected
         // below can only come from the holder under test.
         SendToKitchenModalProvider other(*api, nullptr);
         // Toggled without building a selection first, which must be enough to send the line.
         other.toggle(burger, true);
         Order only = order;
         only.items = {*named(order, QStringLiteral("X-Burguer"))};
         // In a lambda, a failed ASSERT leaves only the lambda; the case itself goes on.
         ASSERT_TRUE(drive(other.sendToKitchen(only)).has_value());
       },
       tr("alguns_itens_ja_foram_enviados")},
      {"server error without a message",
       [&] {
         server.setFault(QStringLiteral("POST kds/orders/{id}/fire"),
                         standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
       },
       tr("erro_ao_enviar_para_cozinha")},
      {"connection dropped",
       [&] {
         server.setFault(QStringLiteral("POST kds/orders/{id}/fire"),
                         standin::StandinFault::drop().once());
       },
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The feedback is shared by the cases, so without this the count of one toast would fail from
    // the second case on.
    feedback.toasts.clear();
    c.arrange();
    SendToKitchenModalProvider holder(*api, &feedback);
    holder.initSelection(order);
    holder.toggle(burger, true);
    // A copy, not a reference, so the comparison after the failure is against the old switches.
    const auto before = holder.selection();
    EXPECT_FALSE(drive(holder.sendToKitchen(order)).has_value());
    EXPECT_FALSE(holder.sending());
    // The switches are kept, so the user can try again without choosing the lines anew.
    EXPECT_EQ(holder.selection(), before);
    ASSERT_EQ(feedback.toasts.size(), 1u);
    EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(feedback.toasts[0].message, c.toast);
    }
    EXPECT_FALSE(feedback.toasts[0].message.isEmpty());
  }
}

TEST_F(SendToKitchenFixture, NothingSwitchedOnSendsNothing) {
  Order order = load();
  SendToKitchenModalProvider holder(*api, &feedback);
  holder.initSelection(order);
  // Walks a copy, because toggling changes the holder's own selection while the loop runs.
  for (const auto& [id, on] : SendToKitchenModalProvider::Selection(holder.selection())) {
    holder.toggle(id, false);
  }
  EXPECT_FALSE(drive(holder.sendToKitchen(order)).has_value());
  // The check happens before the network: no request goes out, and the toast is a warning rather
  // than an error.
  EXPECT_EQ(server.requestCount(firePath), 0);
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts[0].message, tr("nenhum_item_selecionado_para_enviar"));
  EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::warn);
  EXPECT_FALSE(holder.sending());
}

TEST_F(SendToKitchenFixture, TheStandinRefusesWhatTheKitchenWouldNot) {
  Order order = load();
  // Ends up as the id of the last line holding a ticket. It is needed for the last case below.
  qint64 fired = 0;
  for (const OrderItem& item : order.items) {
    if (item.ticketId) fired = item.id;
  }
  struct Case {
    const char* name;
    // Raw JSON, so that a case can also send something that is not a list.
    zunaro::Json ids;
    const char* code;
  } cases[] = {
      {"empty list", json("[]"), "kds_fire_no_items"},
      {"no list", json("\"1\""), "kds_fire_no_items"},
      {"an id of another order", json("[1001]"), "kds_fire_invalid_items"},
      {"a line fired already", zunaro::JsonArray{fired}, "kds_fire_invalid_items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::JsonObject body;
    body["item_ids"] = c.ids;
    // Posted directly, since the holder would filter out fired and unknown ids and stop at an
    // empty selection.
    zunaro::ApiResult result = drive(api->post(firePath, zunaro::Json(std::move(body))));
    ASSERT_TRUE(result.body.has_value());
    // Refers into the result, which lives until the end of this pass.
    const zunaro::Json& error = zunaro::Convert::valueAt(*result.body, "error");
    EXPECT_EQ(zunaro::Convert::toStringOrEmpty(zunaro::Convert::valueAt(error, "code")),
              QString::fromLatin1(c.code));
  }
  // Nothing was fired by any of them.
  int withTicket = 0;
  // Binding the loop to a member of the returned order keeps the whole temporary alive while it
  // runs.
  for (const OrderItem& item : load().items) withTicket += item.ticketId ? 1 : 0;
  // The two tickets the order had from the start.
  EXPECT_EQ(withTicket, 2);
}

// ---- the sheet -------------------------------------------------------------------

class SendToKitchenSheetFixture : public SendToKitchenFixture {
 protected:
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top)) sheet->reject();
    }
    QCoreApplication::processEvents();
    window.reset();
    SendToKitchenFixture::TearDown();
  }

  // Polls the top-level windows until a visible sheet appears. Returns null if none does in time,
  // so callers must check it before use.
  zunaro::BottomSheetDialog* shownSheet() {
    zunaro::BottomSheetDialog* found = nullptr;
    testing_support::waitUntil([&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top);
        if (sheet && sheet->isVisible()) found = sheet;
      }
      return found != nullptr;
    });
    return found;
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(SendToKitchenSheetFixture, TheSheetSendsTheSwitchedLinesThenClosesWithTheOrder) {
  window = std::make_unique<QWidget>();
  window->resize(1100, 800);
  window->show();
  Order order = load();
  // A QCoro task starts running when it is called, so the sheet opens without being awaited. The
  // task is kept and awaited only after the taps; awaiting it here would wait for a sheet nobody
  // closes.
  QCoro::Task<std::optional<Order>> shown =
      zunaro::SendToKitchenModal::open(QPointer<QWidget>(window.get()), *api, feedback, order);
  zunaro::BottomSheetDialog* sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  auto* content = sheet->findChild<zunaro::SendToKitchenModalContent*>();
  ASSERT_NE(content, nullptr);
  const QList<zunaro::SwitchApp*> rows = content->rows();
  // One row per unsent line, in the order of the lines.
  ASSERT_EQ(rows.size(), 6);
  EXPECT_EQ(rows[0]->options().label, QStringLiteral("2x  X-Burguer"));
  EXPECT_EQ(rows[1]->options().label, QStringLiteral("1.5x  Porção de fritas"));
  EXPECT_FALSE(rows[3]->options().value);  // water: not for the kitchen
  // Six rows less water and the delivered pudding.
  EXPECT_EQ(content->sendButton()->options().text, tr("enviar") + QStringLiteral(" (4)"));

  // Leaves a picture in the temporary directory for looking at; nothing is checked against it.
  sheet->grab().save(QDir::temp().filePath(QStringLiteral("send_to_kitchen_sheet.png")));
  // Its cancel and send are the kit's pair.
  EXPECT_TRUE(testing_support::isKitPair(content->cancelButton(), content->sendButton()));

  // A tap on a row switches it; the count follows.
  QTest::mouseClick(rows[0], Qt::LeftButton, {}, QPoint(20, rows[0]->height() / 2));
  EXPECT_FALSE(rows[0]->options().value);
  EXPECT_EQ(content->sendButton()->options().text, tr("enviar") + QStringLiteral(" (3)"));

  QTest::mouseClick(content->sendButton(), Qt::LeftButton);
  // The tap on send closes the sheet once the reply is in, and the task then yields the updated
  // order.
  const std::optional<Order> sent = drive(std::move(shown));
  ASSERT_TRUE(sent.has_value());
  EXPECT_FALSE(sheet->isVisible());
  // The burger was switched off by the tap above, so it comes back without a ticket.
  EXPECT_FALSE(named(*sent, QStringLiteral("X-Burguer"))->ticketId.has_value());
  EXPECT_TRUE(named(*sent, QStringLiteral("Chopp"))->ticketId.has_value());
  EXPECT_EQ(server.requests(firePath)[0].field(QStringLiteral("item_ids")).toArray().size(), 3);
}

TEST_F(SendToKitchenSheetFixture, AllSwitchedOffDisablesSendingAndCancelClosesWithNothing) {
  window = std::make_unique<QWidget>();
  window->resize(1100, 800);
  window->show();
  Order order = load();
  QCoro::Task<std::optional<Order>> shown =
      zunaro::SendToKitchenModal::open(QPointer<QWidget>(window.get()), *api, feedback, order);
  zunaro::BottomSheetDialog* sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  auto* content = sheet->findChild<zunaro::SendToKitchenModalContent*>();
  ASSERT_NE(content, nullptr);
  for (zunaro::SwitchApp* row : content->rows()) {
    // Only rows that are on are tapped, since a tap on one that is off would switch it on.
    if (row->options().value) QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 10));
  }
  EXPECT_EQ(content->sendButton()->options().text, tr("enviar") + QStringLiteral(" (0)"));
  EXPECT_FALSE(content->sendButton()->isActive());
  // A tap on the inactive button must do nothing: no request goes out and the sheet stays open for
  // cancel.
  QTest::mouseClick(content->sendButton(), Qt::LeftButton);
  EXPECT_EQ(server.requestCount(firePath), 0);
  QTest::mouseClick(content->cancelButton(), Qt::LeftButton);
  // Cancel gives no order, the same result as a send that failed.
  EXPECT_FALSE(drive(std::move(shown)).has_value());
}

TEST_F(SendToKitchenSheetFixture, TheOrderViewTakesTheSentOrderAndItsCardsShowTheKitchen) {
  window = std::make_unique<QWidget>();
  window->resize(1100, 800);
  window->show();
  // Declared before the view so that it is destroyed after it, as the view's dependencies are
  // built on it.
  zunaro::DashboardStreams streams;
  zunaro::OrderViewDeps deps{*api, streams, feedback, {}};
  QPointer<QWidget> context(window.get());
  zunaro::Api* client = api.get();
  auto* shown = &feedback;
  // Opens the real sheet for the kitchen request and answers the other dialogs with nothing. The
  // lambda is a plain function that returns the task, not a coroutine itself, so no suspended
  // frame depends on its captures.
  deps.dialogs = [context, client, shown](
                     zunaro::OrderViewDialogRequest request) -> QCoro::Task<std::optional<Order>> {
    if (request.which != zunaro::OrderViewDialog::sendToKitchen) return noDialog();
    return zunaro::SendToKitchenModal::open(context, *client, *shown, std::move(request.order));
  };
  deps.useKds = [] { return true; };
  zunaro::OrderViewScreenProvider view(std::move(deps), kitchenId, std::nullopt, false);
  // The view loads its order by itself, so the test waits up to 8 seconds before touching the
  // lines.
  ASSERT_TRUE(testing_support::waitUntil([&] { return view.loaded() && !view.isLoading(); }, 8000));
  // Marks a line so that the end of the test can show that taking the sent order clears the marks.
  view.checkItem(0, true);
  ASSERT_TRUE(view.hasMarkedItems());

  // Runs as far as the open sheet and waits there. The tap on send has to come before the task is
  // driven to its end.
  QCoro::Task<void> sending = view.orderActions().sendToKitchen();
  zunaro::BottomSheetDialog* sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  auto* content = sheet->findChild<zunaro::SendToKitchenModalContent*>();
  ASSERT_NE(content, nullptr);
  QTest::mouseClick(content->sendButton(), Qt::LeftButton);
  drive(std::move(sending));

  EXPECT_FALSE(view.hasMarkedItems());
  const OrderItem* burger = named(view.order(), QStringLiteral("X-Burguer"));
  ASSERT_NE(burger, nullptr);
  ASSERT_TRUE(burger->ticketId.has_value());
  // A pending ticket shows as queued, and a queued line can still be edited or deleted.
  const auto chip = zunaro::KdsStatusBadge::chipFor(*burger, true);
  ASSERT_TRUE(chip.has_value());
  EXPECT_EQ(chip->text, tr("na_fila"));
  EXPECT_TRUE(burger->canEditOrDelete());
  // Lines left unsent keep waiting.
  const auto waiting =
      zunaro::KdsStatusBadge::chipFor(*named(view.order(), QStringLiteral("Pudim")), true);
  EXPECT_FALSE(waiting.has_value());  // delivered: no kitchen chip
  // Water was never switched on, so it has no ticket and its chip says that it waits to be sent.
  const auto water =
      zunaro::KdsStatusBadge::chipFor(*named(view.order(), QStringLiteral("Água mineral")), true);
  ASSERT_TRUE(water.has_value());
  EXPECT_EQ(water->text, tr("aguardando_envio"));
}

}  // namespace
}  // namespace send_to_kitchen_test
