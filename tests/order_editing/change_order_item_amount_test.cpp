// The line edit sheet: the validation order and its messages, the quantity
// pattern, what the copy carries (hidden fields, untouched value, launch
// date rules), and saving through the order line update against the
// stand-in, refused and accepted, with the busy button meanwhile.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>

#include <chrono>
#include <memory>

#include "service/api/api.h"
#include "service/api/order_service.h"
#include "singleton/preferences_store.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "support/standin_api_fixture.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/order_editing/change_order_item_amount_widget.h"
#include "provider/change_order_item_amount_widget_provider.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "order_line_test_support.h"

namespace order_editing_test {
namespace {

using namespace std::chrono_literals;
using testing_support::drive;
using zunaro::ChangeOrderItemAmountWidget;
using zunaro::ChangeOrderItemAmountWidgetProvider;
using zunaro::OrderItem;

// The sheets built by Sheet read this fixed moment as the present, so the launch date window
// doesn't move with the day the tests run. It is local time, while the dates in the lines below
// are UTC.
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 0, 0));

// A saved line: 2 × 10.125 (an unrounded price), 1 paid, not back-dated.
const char* const kLine =
    R"({"id":1001,"name":"X-Burguer","value":10.125,"amount":2,"amount_paid":1,
        "observations":"sem cebola","created_at":"2026-12-15T12:00:00.000000Z",
        "updated_at":"2026-12-15T12:00:00.000000Z"})";
// Back-dated: launched two days before it was recorded.
const char* const kBackDated =
    R"({"id":1002,"name":"Caipirinha","value":19,"amount":1,
        "created_at":"2026-12-15T12:00:00.000000Z","event_date":"2026-12-13T12:00:00.000000Z"})";

// A sheet's state holder whose opener records the copies it gets.
struct Sheet {
  // The session is completed before the provider is built from it: whatever the caller passed, its
  // feedback and clock are replaced by the test's own. The opener and the session point into this
  // object, so it must stay where it was made.
  explicit Sheet(const char* line, zunaro::OrderLineSession session = everything()) {
    session.feedback = &feedback;
    session.clock = [] { return kNow; };
    provider = std::make_unique<ChangeOrderItemAmountWidgetProvider>(
        lineFrom(line), [this](OrderItem copy) { return receive(std::move(copy)); }, session);
  }
  // Finishes without waiting for anything and has no way to refuse, so a copy counts as accepted
  // once it is recorded. Refusals are covered by the server fixture, whose opener returns a bool.
  QCoro::Task<void> receive(OrderItem copy) {
    handed.push_back(std::move(copy));
    co_return;
  }
  // Runs the save to its end, so a test can look at handed and at the errors right after it.
  void save() { drive(provider->save()); }

  // Declared before the provider, and so destroyed after it, because the session given to the
  // provider points here.
  testing_support::FakeFeedback feedback;
  std::unique_ptr<ChangeOrderItemAmountWidgetProvider> provider;
  std::vector<OrderItem> handed;
};

TEST(EditSheet, StartsFromTheLine) {
  Sheet sheet(kLine);
  auto& p = *sheet.provider;
  EXPECT_EQ(p.description().controller.text(), QStringLiteral("X-Burguer"));
  EXPECT_EQ(p.quantity().controller.text(), QStringLiteral("2"));
  // The field shows the price as formatted money, which can't hold all of 10.125. That is why an
  // untouched price has to be taken from the line and not read back from this text.
  EXPECT_EQ(p.value().controller.text(), money(10.125));
  EXPECT_EQ(p.observations().controller.text(), QStringLiteral("sem cebola"));
  // An invalid date stands for a line that was not back-dated; this line has no event_date.
  EXPECT_FALSE(p.launchDate().isValid());
  Sheet backDated(kBackDated);
  EXPECT_EQ(backDated.provider->launchDate(),
            QDateTime(QDate(2026, 12, 13), QTime(12, 0), QTimeZone::utc()));
  EXPECT_TRUE(backDated.provider->observations().controller.text().isEmpty());
}

// One attempt to save over kLine, which already has one unit paid. At most one of the three error
// keys is filled, since checking stops at the first field that fails.
struct ValidationCase {
  const char* name;
  const char* description;
  const char* value;
  const char* quantity;
  const char* descriptionError;  // translation keys; "" none
  const char* valueError;
  const char* quantityError;
};

class EditSheetValidation : public ::testing::TestWithParam<ValidationCase> {};

// The fields are checked in the order description, value, quantity. Each case compares all three
// errors, so a message that appears too early or on the wrong field fails as well.
TEST_P(EditSheetValidation, FirstFailingFieldOnly) {
  const ValidationCase& c = GetParam();
  Sheet sheet(kLine);
  auto& p = *sheet.provider;
  p.description().controller.setText(QString::fromUtf8(c.description));
  p.value().controller.setText(QString::fromUtf8(c.value));
  p.quantity().controller.setText(QString::fromUtf8(c.quantity));
  sheet.save();
  // An empty key means no message, and it is turned into an empty text without going through the
  // translations.
  auto expected = [](const char* key) { return *key ? tr(key) : QString(); };
  EXPECT_EQ(p.description().error, expected(c.descriptionError)) << c.name;
  EXPECT_EQ(p.value().error, expected(c.valueError)) << c.name;
  EXPECT_EQ(p.quantity().error, expected(c.quantityError)) << c.name;
  // True when at least one key has a first character. The copy must be handed on exactly when no
  // error is expected.
  const bool refused = *c.descriptionError || *c.valueError || *c.quantityError;
  EXPECT_EQ(sheet.handed.empty(), refused) << c.name;
  EXPECT_FALSE(p.isLoading()) << c.name;
  // Nothing typed is lost.
  EXPECT_EQ(p.quantity().controller.text(), QString::fromUtf8(c.quantity)) << c.name;
}

// The quantities are measured against the one unit paid: 0,5 is refused and 1 is accepted. The
// description is counted after trimming, so "  X " has one character and fails while " Xa " has
// two and passes. A price of zero is a valid value, but a quantity of zero is not.
INSTANTIATE_TEST_SUITE_P(
    EditSheet, EditSheetValidation,
    ::testing::Values(
        ValidationCase{"accepted", "Xis", "R$ 12,00", "3", "", "", ""},
        ValidationCase{"one_character", "  X ", "R$ 12,00", "3", "informe_descricao_valida", "",
                       ""},
        ValidationCase{"two_characters", " Xa ", "R$ 12,00", "3", "", "", ""},
        // Description first: the empty value and quantity are not reported.
        ValidationCase{"description_before_value", "X", "", "", "informe_descricao_valida", "", ""},
        ValidationCase{"empty_value", "Xis", "  ", "3", "", "informe_um_valor_valido", ""},
        ValidationCase{"value_before_quantity", "Xis", "", "0", "", "informe_um_valor_valido", ""},
        ValidationCase{"zero_money_is_a_value", "Xis", "R$ 0,00", "3", "", "", ""},
        ValidationCase{"empty_quantity", "Xis", "R$ 12,00", "", "", "", "informe_a_quantidade"},
        ValidationCase{"lone_separator", "Xis", "R$ 12,00", ",", "", "", "informe_a_quantidade"},
        ValidationCase{"zero_quantity", "Xis", "R$ 12,00", "0,000", "", "", "informe_a_quantidade"},
        ValidationCase{"below_paid", "Xis", "R$ 12,00", "0,5", "", "", "informe_a_quantidade"},
        ValidationCase{"equal_to_paid", "Xis", "R$ 12,00", "1", "", "", ""}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) {
      // The case name becomes part of the test's name, so it may hold only letters, digits and
      // underscores and must not repeat.
      return std::string(info.param.name);
    });

// The pattern takes a comma or a dot and at most three decimals, and cuts what follows instead of
// rounding: "1,2345" becomes "1,234". A second separator ends the number, so "1,2,3" gives "1,2".
// A lone separator is kept, as someone may still be typing, but it reads as 0.
TEST(EditSheet, QuantityPatternAndReading) {
  for (const auto& [typed, kept, read] :
       std::initializer_list<std::tuple<const char*, const char*, double>>{
           {"1,5", "1,5", 1.5},
           {"1.25", "1.25", 1.25},
           {"1,2345", "1,234", 1.234},
           {"1,2,3", "1,2", 1.2},
           {"12a", "12", 12},
           {"abc", "", 0},
           {",", ",", 0},
           {".5", ".5", 0.5}}) {
    const QString accepted =
        ChangeOrderItemAmountWidgetProvider::quantityAccepted(QString::fromUtf8(typed));
    EXPECT_EQ(accepted, QLatin1String(kept)) << typed;
    // Reads the text the pattern kept, not the typed one, so the two steps are checked in
    // sequence.
    EXPECT_DOUBLE_EQ(ChangeOrderItemAmountWidgetProvider::parseQuantity(accepted), read) << typed;
  }
}

TEST(EditSheet, CopyCarriesTheEditsAndNotTheOriginal) {
  Sheet sheet(kLine);
  auto& p = *sheet.provider;
  p.description().controller.setText(QStringLiteral("  X-Salada  "));
  p.quantity().controller.setText(QStringLiteral("1,5"));
  // A price that was edited replaces the line's unrounded 10.125 with what the text says, here
  // 12.34.
  p.value().controller.setText(QStringLiteral("R$ 12,34"));
  p.observations().controller.setText(QStringLiteral("  bem passado "));
  sheet.save();
  ASSERT_EQ(sheet.handed.size(), 1u);
  const OrderItem& copy = sheet.handed[0];
  EXPECT_EQ(copy.id, 1001);
  EXPECT_EQ(copy.name, QStringLiteral("X-Salada"));
  EXPECT_DOUBLE_EQ(copy.amount, 1.5);
  EXPECT_DOUBLE_EQ(copy.value, 12.34);
  EXPECT_EQ(copy.observations, QStringLiteral("bem passado"));
  // The sheet has no field for the paid amount, so it must travel from the line into the copy
  // unchanged.
  EXPECT_DOUBLE_EQ(copy.amountPaid, 1);
  // The given line never changes.
  EXPECT_EQ(p.item().name, QStringLiteral("X-Burguer"));
  // The edits live only in the copy, so a refused save leaves the provider with the line it was
  // given.
  EXPECT_DOUBLE_EQ(p.item().amount, 2);
}

TEST(EditSheet, HiddenOrUntouchedFieldsKeepTheLine) {
  // Without both rights: only observations and the launch date are shown,
  // and the unrounded price and the quantity go back as they were.
  zunaro::OrderLineSession session = everything();
  // The session's rights decide which fields the widget builds; a field that isn't built is a null
  // pointer here.
  session.editOrderItem = false;
  session.changeOrderItemPrice = false;
  Sheet sheet(kLine, session);
  // The widget takes over the provider, so sheet.provider is null from here on and the saves go
  // through widget.provider(). The copies still reach sheet.handed, since the opener captured the
  // sheet and not the provider.
  ChangeOrderItemAmountWidget widget(sheet.provider.release());
  EXPECT_EQ(widget.descriptionField(), nullptr);
  EXPECT_EQ(widget.quantityField(), nullptr);
  EXPECT_EQ(widget.valueField(), nullptr);
  ASSERT_NE(widget.observationsField(), nullptr);
  widget.provider()->observations().controller.setText(QStringLiteral("para viagem"));
  drive(widget.provider()->save());
  ASSERT_EQ(sheet.handed.size(), 1u);
  EXPECT_EQ(sheet.handed[0].name, QStringLiteral("X-Burguer"));
  // The exact 10.125 shows that the price came from the line, as the money text would have given a
  // rounded one.
  EXPECT_DOUBLE_EQ(sheet.handed[0].value, 10.125);
  EXPECT_DOUBLE_EQ(sheet.handed[0].amount, 2);
  EXPECT_EQ(sheet.handed[0].observations, QStringLiteral("para viagem"));
  // An emptied observation is an empty text.
  widget.provider()->observations().controller.setText(QString());
  drive(widget.provider()->save());
  // The second save adds a second copy, and the first one stays at index 0.
  EXPECT_EQ(sheet.handed[1].observations, QString());
}

TEST(EditSheet, LaunchDateRules) {
  // Cleared on a back-dated line: launched when recorded, null on the wire.
  Sheet cleared(kBackDated);
  // An empty QDateTime is invalid, which is how the provider is told that there is no launch date.
  cleared.provider->setLaunchDate({});
  cleared.save();
  ASSERT_EQ(cleared.handed.size(), 1u);
  EXPECT_EQ(cleared.handed[0].eventDate, cleared.handed[0].createdAt);
  EXPECT_TRUE(cleared.handed[0].toMap().as_object().at("event_date").is_null());

  // Chosen inside the window: carried, as UTC.
  Sheet chosen(kLine);
  chosen.provider->setLaunchDate(QDateTime(QDate(2026, 12, 14), QTime(18, 30)));
  chosen.save();
  ASSERT_EQ(chosen.handed.size(), 1u);
  EXPECT_EQ(chosen.handed[0].eventDate, QDateTime(QDate(2026, 12, 14), QTime(18, 30)));
  const QString wire = QString::fromStdString(
      std::string(chosen.handed[0].toMap().as_object().at("event_date").as_string()));
  // The date was chosen as 18:30 local time and is written as 21:30 UTC, so this holds in a time
  // zone three hours behind UTC.
  EXPECT_TRUE(wire.startsWith(QStringLiteral("2026-12-14T21:30:00"))) << wire.toStdString();

  // Eight days ago (the sheet left open): refused with the toast, nothing
  // handed on, the date kept for correction.
  Sheet stale(kLine);
  // Counted from the sheet's own clock: 15 December less eight days is 7 December at 10:00.
  const QDateTime eightDays = kNow.addDays(-8);
  stale.provider->setLaunchDate(eightDays);
  stale.save();
  EXPECT_TRUE(stale.handed.empty());
  ASSERT_EQ(stale.feedback.toasts.size(), 1u);
  EXPECT_EQ(stale.feedback.toasts[0].message, tr("data_lancamento_fora_janela"));
  EXPECT_EQ(stale.provider->launchDate(), eightDays);
  EXPECT_FALSE(stale.provider->isLoading());

  // A back-dated line's own date, untouched, is kept whatever its age.
  Sheet kept(kBackDated);
  kept.provider->observations().controller.setText(QStringLiteral("com limão"));
  kept.save();
  ASSERT_EQ(kept.handed.size(), 1u);
  // Only the observation was edited and setLaunchDate was never called, so the date must leave
  // exactly as it was loaded.
  EXPECT_EQ(kept.handed[0].eventDate, kept.provider->item().eventDate);
}

// The sheet over a window, saving through the line update against the
// stand-in, as the order view does.
class EditSheetServer : public testing_support::StandinApiFixture {
 protected:
  // Set in the constructor, and so in place before SetUp runs. Three seconds leave ample room for
  // the 300 ms delay used below.
  EditSheetServer() { options.timeout = 3000ms; }

  void SetUp() override {
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here to stop this one from going on.
    ASSERT_NO_FATAL_FAILURE(StandinApiFixture::SetUp());
    window.resize(900, 700);
    window.show();
  }

  // What the order view's line update does with the copy: PUT it, take the
  // reply's line, or warn and take the refusal's line; true closes.
  QCoro::Task<bool> update(OrderItem copy) {
    // Counted on entry, so refused attempts are included and a second tap that got through would
    // show.
    ++updates;
    const qint64 id = copy.id;
    QCoro::Task<zunaro::ApiReply<OrderItem>> sent =
        zunaro::OrderItemService::update(*api, copy.toMap(), id);
    zunaro::ApiReply<OrderItem> reply = co_await std::move(sent);
    if (reply) {
      line = reply.value();
      co_return true;
    }
    // Refers into reply, which lives in this coroutine until it returns.
    const zunaro::Json& body = reply.error().body;
    // The order of the checks matters: as_object needs an object and at needs the key to be there.
    // A refusal without a usable line leaves the last known one alone.
    if (body.is_object() && body.as_object().contains("data") &&
        body.as_object().at("data").is_object()) {
      line = OrderItem::fromMap(body.as_object().at("data"));
    }
    feedback.toast(reply.message(), zunaro::ToastOverlayTypeEnum::warn);
    // False keeps the sheet open with what was typed, so the user can correct it and save again.
    co_return false;
  }

  // The sheet may be deleted once it closes, so the tests keep the result in a QPointer. Only the
  // feedback is replaced in this session; its clock is not fixed to kNow.
  zunaro::BottomSheetDialog* open(OrderItem item) {
    zunaro::OrderLineSession session = everything();
    session.feedback = &feedback;
    return ChangeOrderItemAmountWidget::openSheet(
        &window, std::move(item), [this](OrderItem copy) { return update(std::move(copy)); },
        session);
  }

  // Reads the line from the server's own order and not from a reply, so it shows what was really
  // stored. An id the order doesn't have gives a default OrderItem.
  OrderItem storedLine(qint64 id) {
    const QJsonObject order =
        server.orders().order(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
    for (const auto& value : order.value(QStringLiteral("items")).toArray()) {
      if (value.toObject().value(QStringLiteral("id")).toInteger() == id) {
        return OrderItem::fromMap(*zunaro::parseJson(QJsonDocument(value.toObject()).toJson()));
      }
    }
    return {};
  }

  // Replaces the whole text in one insertion, as a paste over a selection does, so the field
  // judges the complete text and not one character after another.
  static void type(zunaro::InputApp* field, const QString& text) {
    field->lineEdit()->selectAll();
    field->lineEdit()->insert(text);
  }

  testing_support::FakeFeedback feedback;
  QWidget window;
  OrderItem line;
  int updates{0};
};

TEST_F(EditSheetServer, SavedLineClosesTheSheet) {
  QPointer<zunaro::BottomSheetDialog> sheet = open(storedLine(1001));
  ASSERT_TRUE(sheet);
  auto* content = sheet->findChild<ChangeOrderItemAmountWidget*>();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->quantityField()->lineEdit()->text(), QStringLiteral("2"));
  type(content->quantityField(), QStringLiteral("3,25"));
  EXPECT_EQ(content->quantityField()->lineEdit()->text(), QStringLiteral("3,25"));
  type(content->descriptionField(), QStringLiteral("X-Burguer duplo"));
  // The delay keeps the request under way long enough for the busy state and the second tap to be
  // checked before the answer comes.
  server.setFault(QStringLiteral("PUT order-items/{itemId}"), standin::StandinFault::delay(300));
  QTest::mouseClick(content->saveButton(), Qt::LeftButton);
  // Busy while the server works; a second tap sends nothing more.
  EXPECT_TRUE(content->saveButton()->options().isLoading);
  QTest::mouseClick(content->saveButton(), Qt::LeftButton);
  // The pointer turns null if the dialog has been deleted, so it has to be tested before isHidden
  // is called.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !sheet || sheet->isHidden(); }));
  // The two counts look at different ends: the first says the sheet called its opener once, the
  // second that a single request reached the server.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/1001")), 1);
  const QJsonObject sent = server.lastRequest().json().toObject();
  EXPECT_DOUBLE_EQ(sent.value(QStringLiteral("amount")).toDouble(), 3.25);
  EXPECT_EQ(sent.value(QStringLiteral("name")).toString(), QStringLiteral("X-Burguer duplo"));
  // The unit price went back untouched.
  EXPECT_DOUBLE_EQ(sent.value(QStringLiteral("value")).toDouble(), 28.5);
  // This line comes from the server's reply, while the next check reads the server's own order, so
  // both sides must agree on the edit.
  EXPECT_EQ(line.name, QStringLiteral("X-Burguer duplo"));
  EXPECT_DOUBLE_EQ(storedLine(1001).amount, 3.25);
}

TEST_F(EditSheetServer, RefusedLineKeepsTheSheetOpen) {
  // Stays in force for every line edit until it is cleared further down.
  server.orders().setRefuseLineEdits(QStringLiteral("Item já enviado para a cozinha"));
  QPointer<zunaro::BottomSheetDialog> sheet = open(storedLine(1001));
  auto* content = sheet->findChild<ChangeOrderItemAmountWidget*>();
  type(content->quantityField(), QStringLiteral("5"));
  QTest::mouseClick(content->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return updates == 1 && !feedback.toasts.empty(); }));
  // The toast is shown before the opener returns false, and the button leaves its busy state only
  // after that, so a second wait is needed.
  ASSERT_TRUE(
      testing_support::waitUntil([&] { return !content->saveButton()->options().isLoading; }));
  EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("Item já enviado para a cozinha"));
  // The refusal's line came back; the sheet stays with what was typed.
  EXPECT_EQ(line.id, 1001);
  // The member started out as a default item, so the id shows that the refusal's line was read.
  // Its amount is the 2 still held by the server, not the 5 that was typed.
  EXPECT_DOUBLE_EQ(line.amount, 2);
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(sheet->isHidden());
  EXPECT_EQ(content->quantityField()->lineEdit()->text(), QStringLiteral("5"));
  EXPECT_DOUBLE_EQ(storedLine(1001).amount, 2);

  // Corrected and saved again once the server accepts.
  server.orders().setRefuseLineEdits({});
  // The 5 is still in the field, so saving again takes no more than another tap.
  QTest::mouseClick(content->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !sheet || sheet->isHidden(); }));
  EXPECT_DOUBLE_EQ(storedLine(1001).amount, 5);
}

TEST_F(EditSheetServer, InvalidQuantitySendsNothing) {
  QPointer<zunaro::BottomSheetDialog> sheet = open(storedLine(1001));
  auto* content = sheet->findChild<ChangeOrderItemAmountWidget*>();
  type(content->quantityField(), QStringLiteral("0"));
  QTest::mouseClick(content->saveButton(), Qt::LeftButton);
  // Checked straight after the click, because the refusal comes from the sheet's own validation
  // and no request is waited for.
  ASSERT_NE(content->quantityField()->errorText(), nullptr);
  EXPECT_EQ(content->quantityField()->errorText()->fullText(), tr("informe_a_quantidade"));
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/1001")), 0);
  EXPECT_FALSE(content->saveButton()->options().isLoading);
  // "1,2,3" pasted would lose a character, which would make another number:
  // the paste is refused with the message and the field keeps what it held.
  type(content->quantityField(), QStringLiteral("1,2,3"));
  // The pattern alone would have cut the text to "1,2", as the test of quantityAccepted shows. The
  // field turns the whole insertion down instead, and the 0 that was selected comes back.
  EXPECT_EQ(content->quantityField()->lineEdit()->text(), QStringLiteral("0"));
  ASSERT_NE(content->quantityField()->errorText(), nullptr);
  EXPECT_EQ(content->quantityField()->errorText()->fullText(), tr("informe_um_numero_valido"));
  const QImage shot = sheet->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  // With the variable unset the path is empty and no file is written; the check above still proves
  // that the sheet can be painted.
  const QByteArray path = qgetenv("ZUNARO_SHEET_PNG");
  if (!path.isEmpty()) shot.save(QString::fromLocal8Bit(path));
}

}  // namespace
}  // namespace order_editing_test
