// The order's details panel: which rows show for each order shape and user,
// the stay-time texts, and what each tap does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "models/order.h"
#include "translations/translations.h"
#include "utils/json.h"
#include "widgets/order_view/order_view_details.h"

namespace order_view_details_test {
namespace {

using zunaro::Order;
using zunaro::OrderViewDetails;

// The instant that makeDetails hands to each panel as its clock. The readable dates in the test
// orders are offsets from it, so the row texts and stay times come out the same whenever the suite
// runs.
const QDateTime kDetailsNow(QDate(2026, 3, 10), QTime(20, 0), Qt::LocalTime);

// Converts to UTC before formatting, because Qt::ISODate writes the Z suffix for a UTC time and no
// zone at all for a local one. Without the conversion the text would not say which zone it belongs
// to.
QString utc(const QDateTime& local) {
  return local.toUTC().toString(Qt::ISODate);
}

// Builds the order through JSON text and Order::fromMap rather than by setting fields, so the
// tests also cover how the panel's data is parsed. The base is an open local order created and
// dated one hour before kDetailsNow; equal dates keep it from counting as retroactive.
Order detailsOrder(QJsonObject extra) {
  QJsonObject map{{"id", "o-1"},
                  {"name", "Pedido"},
                  {"status", "opened"},
                  {"order_type", "local"},
                  {"is_open", true},
                  {"created_at", utc(kDetailsNow.addSecs(-3600))},
                  {"event_date", utc(kDetailsNow.addSecs(-3600))}};
  // Runs after the base values are in place, since insert replaces the value of an existing key. A
  // case passing order_type "table" therefore overrides "local" instead of adding a second entry.
  for (auto it = extra.begin(); it != extra.end(); ++it) map.insert(it.key(), it.value());
  return Order::fromMap(*zunaro::parseJson(QJsonDocument(map).toJson()));
}

// Probes the panel by row name and keeps the names that give a row. The result follows the order
// of this list, not the position on screen, and a row missing from the list goes unnoticed by the
// tests, so a new row has to be added here too.
QStringList shownRows(const OrderViewDetails& details) {
  QStringList rows;
  for (const char* name : {"type", "payment", "coupon", "address", "eventDate", "closeDate", "stay",
                           "client", "chat", "attendantLink", "attendant"}) {
    if (details.row(QString::fromUtf8(name))) rows.append(QString::fromUtf8(name));
  }
  return rows;
}

// Leaving out onAttendant passes an empty std::function, which is how the tests build a panel that
// has no attendant action.
std::unique_ptr<OrderViewDetails> makeDetails(const Order& order, bool admin,
                                              std::function<void()> onAttendant = {}) {
  OrderViewDetails::Options options;
  options.order = order;
  options.isAdmin = admin;
  options.onAttendantTap = std::move(onAttendant);
  options.clock = [] { return kDetailsNow; };
  return std::make_unique<OrderViewDetails>(std::move(options));
}

const QJsonObject kClientWithPhone{{"uuid", "c-1"}, {"name", "Maria"}, {"phone", "11988887777"}};
const QJsonObject kAttendant{{"id", 4}, {"name", "Carlos"}};

TEST(OrderViewDetailsRows, RowsFollowTheOrderAndTheUser) {
  struct Case {
    const char* name;
    QJsonObject order;
    bool admin;
    // Compared position by position with shownRows, so the names must be written in the order of
    // its list.
    QStringList rows;
  } cases[] = {
      {"plain local order, owner: dates, stay and the attendant link",
       {},
       true,
       {"type", "eventDate", "stay", "attendantLink"}},
      {"the same for a waiter: no attendant link", {}, false, {"type", "eventDate", "stay"}},
      {"closed table (is_open false): no dates, no stay",
       {{"order_type", "table"}, {"is_open", false}},
       true,
       {"type"}},
      {"delivery with everything: no stay time for deliveries",
       {{"order_type", "delivery"},
        {"coupon_code", "BEMVINDO10"},
        {"address", "Rua A, 1"},
        {"payment_method_delivery",
         QJsonObject{{"id", 3}, {"name", "Dinheiro"}, {"is_cash", true}}},
        {"client", kClientWithPhone},
        {"attendant", kAttendant}},
       false,
       {"type", "payment", "coupon", "address", "eventDate", "client", "chat", "attendant"}},
      {"closed order: close date, no attendant link",
       {{"close_date", utc(kDetailsNow)}, {"status", "closed"}},
       true,
       {"type", "eventDate", "closeDate", "stay"}},
      {"client without phone: no chat row",
       {{"client", QJsonObject{{"uuid", "c-2"}, {"name", "Ana"}, {"phone", ""}}}},
       false,
       {"type", "eventDate", "stay", "client"}},
      {"unreadable event date: the creation date stands in",
       {{"event_date", "not a date"}},
       false,
       {"type", "eventDate", "stay"}},
  };
  for (const Case& c : cases) {
    auto details = makeDetails(detailsOrder(c.order), c.admin);
    EXPECT_EQ(shownRows(*details), c.rows) << c.name;
  }
}

// The change appears only when both conditions hold. Cash without a change value gives the bare
// name, cash with 50.0 adds the change, and a card with the same 50.0 gives the bare name again.
TEST(OrderViewDetailsRows, PaymentTextCarriesTheChangeOnlyForCashAboveZero) {
  const QJsonObject cash{{"id", 3}, {"name", "Dinheiro"}, {"is_cash", true}};
  const QJsonObject card{{"id", 4}, {"name", "Crédito"}, {"is_cash", false}};
  EXPECT_EQ(OrderViewDetails::paymentText(detailsOrder({{"payment_method_delivery", cash}})),
            QStringLiteral("Dinheiro"));
  const QString withChange = OrderViewDetails::paymentText(
      detailsOrder({{"payment_method_delivery", cash}, {"cash_change_value", 50.0}}));
  // Only the start and the end of the text are pinned, which leaves the currency symbol between
  // them free to vary with the configuration.
  EXPECT_TRUE(withChange.startsWith(QStringLiteral("Dinheiro - ") +
                                    zunaro::Translations::tr(QStringLiteral("troco")) + " "))
      << withChange.toStdString();
  EXPECT_TRUE(withChange.endsWith(QStringLiteral("50,00"))) << withChange.toStdString();
  EXPECT_EQ(OrderViewDetails::paymentText(
                detailsOrder({{"payment_method_delivery", card}, {"cash_change_value", 50.0}})),
            QStringLiteral("Crédito"));
}

// The two cases lie on either side of the limit: 120 seconds back counts as retroactive and 30
// seconds back does not.
TEST(OrderViewDetailsRows, RetroactiveDatesShowOrangeHistoryFromSixtyOneSeconds) {
  struct Case {
    const char* name;
    int backSeconds;
    bool retroactive;
  } cases[] = {{"two minutes back", 120, true}, {"thirty seconds back", 30, false}};
  for (const Case& c : cases) {
    // The creation date is moved to now, so the gap between the two dates is exactly backSeconds.
    // With the base order's creation date, one hour earlier, the event would come after the
    // creation instead.
    const Order order = detailsOrder({{"created_at", utc(kDetailsNow)},
                                      {"event_date", utc(kDetailsNow.addSecs(-c.backSeconds))}});
    auto details = makeDetails(order, false);
    auto* row = details->row(QStringLiteral("eventDate"));
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->iconName(),
              c.retroactive ? QStringLiteral("history") : QStringLiteral("calendar"))
        << c.name;
    EXPECT_EQ(row->isBold(), c.retroactive) << c.name;
    // Comparing the match with the flag checks both directions: a retroactive row must be orange,
    // and an ordinary one must not be.
    EXPECT_EQ(row->color() == QColor::fromRgba(0xFFFF9800), c.retroactive) << c.name;
    // The row shows the event date in local time and drops the seconds. 120 seconds back reads
    // 10/03/26 19:58, and 30 seconds back, at 19:59:30, reads 10/03/26 19:59.
    EXPECT_EQ(row->text(), kDetailsNow.addSecs(-c.backSeconds).toString("dd/MM/yy HH:mm"))
        << c.name;
  }
}

TEST(OrderViewDetailsStay, StayTimeTexts) {
  const QString word = zunaro::Translations::tr(QStringLiteral("permanencia"));
  const QString joint =
      QLatin1Char(' ') + zunaro::Translations::tr(QStringLiteral("conjuncao_e")) + QLatin1Char(' ');
  struct Case {
    const char* name;
    qint64 minutes;
    QString expected;
  } cases[] = {
      {"26 hours and 3 minutes", 26 * 60 + 3, "1d 02h" + joint + "03m"},
      {"an hour", 60, "01h" + joint + "00m"},
      {"24 hours is a day, no extra hour", 24 * 60, "1d 00h" + joint + "00m"},
      {"49 hours 30 minutes", 49 * 60 + 30, "2d 01h" + joint + "30m"},
  };
  // Whole days are taken out first, then hours, then minutes. 26 hours and 3 minutes are 1563
  // minutes; less 1440 for the day leaves 123, which is 02h and 03m. Hours and minutes are padded
  // to two digits, the day is not, and below 24 hours the day part is left out.
  for (const Case& c : cases) {
    EXPECT_EQ(OrderViewDetails::stayText(kDetailsNow.addSecs(-c.minutes * 60), kDetailsNow),
              word + " " + c.expected)
        << c.name;
  }
  // An open order measures to the injected now; a closed one to its close.
  auto open =
      makeDetails(detailsOrder({{"event_date", utc(kDetailsNow.addSecs(-(26 * 60 + 3) * 60))},
                                {"created_at", utc(kDetailsNow.addSecs(-(26 * 60 + 3) * 60))}}),
                  false);
  EXPECT_EQ(open->row("stay")->text(), word + " 1d 02h" + joint + "03m");
  // The event is 60 minutes before now and the close 30 minutes before, so the stay is 30 minutes;
  // measuring to now would give 01h 00m. The status is still "opened" here, so the close date
  // alone ends the stay.
  auto closed = makeDetails(detailsOrder({{"close_date", utc(kDetailsNow.addSecs(-1800))}}), false);
  EXPECT_EQ(closed->row("stay")->text(), word + " 00h" + joint + "30m");
}

TEST(OrderViewDetailsTaps, AttendantRulesByUserAndOrder) {
  struct Case {
    const char* name;
    QJsonObject order;
    bool admin;
    bool withCallback;
    const char* row;
    int calls;
  } cases[] = {
      {"owner taps the link of an open order", {}, true, true, "attendantLink", 1},
      {"owner taps the attendant of an open order",
       {{"attendant", kAttendant}},
       true,
       true,
       "attendant",
       1},
      {"owner taps the attendant of a closed order: nothing",
       {{"attendant", kAttendant}, {"close_date", utc(kDetailsNow)}},
       true,
       true,
       "attendant",
       0},
      {"waiter taps the attendant: nothing",
       {{"attendant", kAttendant}},
       false,
       true,
       "attendant",
       0},
      {"waiter-call view: the link shows but does nothing", {}, true, false, "attendantLink", 0},
  };
  for (const Case& c : cases) {
    int calls = 0;
    std::function<void()> callback;
    // Without withCallback the function stays empty, and the tap must then pass without calling
    // it.
    if (c.withCallback) callback = [&calls] { ++calls; };
    auto details = makeDetails(detailsOrder(c.order), c.admin, callback);
    // The panel is not shown, so it gets its size by hand before the click position is taken from
    // the row's rectangle.
    details->resize(360, details->sizeHint().height());
    auto* row = details->row(QString::fromUtf8(c.row));
    // The row has to exist even where no call is expected; otherwise a missing row would pass for
    // one that ignores the tap.
    ASSERT_NE(row, nullptr) << c.name;
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

TEST(OrderViewDetailsTaps, CouponAddressMapClientAndChatGoOutAsSignals) {
  auto details = makeDetails(detailsOrder({{"coupon_code", "BEMVINDO10"},
                                           {"address", "Rua Augusta, 1500 - apto 42\nBloco B"},
                                           {"client", kClientWithPhone}}),
                             false);
  details->resize(360, details->sizeHint().height());
  // The spies are connected before the first click, because a QSignalSpy records only what is
  // emitted after it was made.
  QSignalSpy coupon(details.get(), &OrderViewDetails::couponTapped);
  QSignalSpy address(details.get(), &OrderViewDetails::addressTapped);
  QSignalSpy map(details.get(), &OrderViewDetails::mapTapped);
  QSignalSpy client(details.get(), &OrderViewDetails::clientTapped);
  QSignalSpy chat(details.get(), &OrderViewDetails::chatTapped);
  for (const char* name : {"coupon", "address", "client", "chat"}) {
    auto* row = details->row(QString::fromUtf8(name));
    ASSERT_NE(row, nullptr) << name;
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, 4));
  }
  QTest::mouseClick(details->mapButton(), Qt::LeftButton, {},
                    details->mapButton()->rect().center());
  EXPECT_EQ(coupon.count(), 1);
  // By now both the address row and the map button have been clicked. A count of one shows that
  // the button's click does not also count as a tap on the address.
  EXPECT_EQ(address.count(), 1);
  EXPECT_EQ(map.count(), 1);
  // Fatal on purpose, since the next line reads the first recorded emission and its uuid argument.
  ASSERT_EQ(client.count(), 1);
  EXPECT_EQ(client.at(0).at(0).toString(), QStringLiteral("c-1"));
  EXPECT_EQ(chat.count(), 1);
  EXPECT_EQ(details->row("coupon")->text(),
            zunaro::Translations::tr(QStringLiteral("cupom")) + QStringLiteral(": BEMVINDO10"));
  // A client without uuid opens no profile.
  auto noUuid =
      makeDetails(detailsOrder({{"client", QJsonObject{{"uuid", ""}, {"name", ""}}}}), false);
  QSignalSpy none(noUuid.get(), &OrderViewDetails::clientTapped);
  auto* row = noUuid->row("client");
  // The row is still there for a client with an empty uuid and name; only its tap is without
  // effect.
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(none.count(), 0);
}

}  // namespace
}  // namespace order_view_details_test
