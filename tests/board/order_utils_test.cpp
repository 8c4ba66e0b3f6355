// The board helpers: column count, the order view's arguments, the address
// links, the delete confirmation and the colour legend.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "board_fixture.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "interface/plugin_registrar.h"
#include "pages/dashboard/dashboard_sheets.h"
#include "support/fake_feedback.h"
#include "support/fake_plugins.h"
#include "support/kit_pair.h"
#include "support/test_support.h"
#include "utils/order_utils/order_axis_utils.h"
#include "utils/order_utils/order_utils.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/button_app.h"
#include "widgets/orders/modal_delete_table.h"

namespace board_test {
namespace utils_cases {

using testing_support::drive;
using testing_support::waitUntil;
using zunaro::ModalDeleteTable;
using zunaro::OrderUtils;

// Checks the order helpers at three levels: plain functions through tables of rows, routes through
// a fake feedback that records them, and dialogs through clicks and keys on the real widgets. Each
// table row carries a name that becomes the suffix of its test, so names must be unique within a
// table and fit for an identifier. Dialogs are found through the one DialogService instance, which
// all tests in the process share, so a dialog left open by one test would be picked up by the
// next. That is why the dialog tests end by waiting for its list to empty or by checking that
// nothing was opened.
struct AxisRow {
  const char* name;
  double width;
  int expected;
};

class AxisCount : public ::testing::TestWithParam<AxisRow> {};

TEST_P(AxisCount, WidthOverOneHundredFiftyHeldToOneToEighteen) {
  EXPECT_EQ(zunaro::OrderAxisUtils::axisCount(GetParam().width), GetParam().expected);
}

// The rows sit on both sides of a step: 299 gives 1 and 300 gives 2. 2700 / 150 reaches the upper
// limit of 18 exactly, and 5000 / 150 would be 33 but is held there. Zero and negative widths are
// raised to 1, so a caller can divide by the result.
INSTANTIATE_TEST_SUITE_P(Rows, AxisCount,
                         ::testing::Values(AxisRow{"Zero", 0, 1}, AxisRow{"Negative", -20, 1},
                                           AxisRow{"W149", 149, 1}, AxisRow{"W150", 150, 1},
                                           AxisRow{"W299", 299, 1}, AxisRow{"W300", 300, 2},
                                           AxisRow{"W449", 449, 2}, AxisRow{"W450", 450, 3},
                                           AxisRow{"W2699", 2699, 17}, AxisRow{"W2700", 2700, 18},
                                           AxisRow{"W5000", 5000, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkRow {
  const char* name;
  const char* address;
  // Null means that no links are expected at all; navigation is then not read.
  const char* mapSearch;
  const char* navigation;
};

class MapLinks : public ::testing::TestWithParam<LinkRow> {};

TEST_P(MapLinks, AddressIsTrimmedAndPercentEncoded) {
  const LinkRow& row = GetParam();
  // The origins are passed in as arguments, so these rows do not depend on the environment
  // variables that the address dialog test sets.
  const auto links = OrderUtils::mapLinks(QString::fromUtf8(row.address),
                                          QStringLiteral("https://maps.example.com"),
                                          QStringLiteral("https://nav.example.com"));
  if (!row.mapSearch) {
    EXPECT_FALSE(links.has_value());
    return;
  }
  ASSERT_TRUE(links.has_value());
  // FullyEncoded is needed because the default form of QUrl::toString() decodes part of the text
  // for display and would hide whether the address was escaped.
  EXPECT_EQ(links->mapSearch.toString(QUrl::FullyEncoded), QString::fromUtf8(row.mapSearch));
  EXPECT_EQ(links->navigation.toString(QUrl::FullyEncoded), QString::fromUtf8(row.navigation));
}

// The characters chosen would change the meaning of the link if left bare: "&" would start another
// parameter and "#" would cut off the rest as a fragment. They must arrive as %26 and %23, and "ç"
// as its two UTF-8 bytes, %C3%A7. An address of spaces alone counts as empty after trimming.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapLinks,
    ::testing::Values(
        LinkRow{"Blank", "   ", nullptr, nullptr}, LinkRow{"Empty", "", nullptr, nullptr},
        LinkRow{"SpacesAndComma", "  Rua A, 10  ",
                "https://maps.example.com/maps/search/?api=1&query=Rua%20A%2C%2010",
                "https://nav.example.com/ul?q=Rua%20A%2C%2010&navigate=yes"},
        LinkRow{"Ampersand", "Praça X & Y",
                "https://maps.example.com/maps/search/?api=1&query=Pra%C3%A7a%20X%20%26%20Y",
                "https://nav.example.com/ul?q=Pra%C3%A7a%20X%20%26%20Y&navigate=yes"},
        LinkRow{"HashAndSlash", "Av. Brasil 5/7 #2",
                "https://maps.example.com/maps/search/?api=1&query=Av.%20Brasil%205%2F7%20%232",
                "https://nav.example.com/ul?q=Av.%20Brasil%205%2F7%20%232&navigate=yes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenOrder, OpenOrderPassesIdAndOrderAndHandsBackTheReturnedOne) {
  testing_support::FakeFeedback feedback;
  Order order = baseOrder();
  Order returned = order;
  returned.name = QStringLiteral("Devolvido");
  // The result has another name than the order sent, so the callback can only pass with the order
  // that came back.
  feedback.routeResult = QVariant::fromValue(returned);
  std::vector<std::pair<QString, int>> updates;
  // The 7 is the position of the order on the board. It is not among the route's arguments; the
  // helper has to keep it and hand it to the callback.
  drive(OrderUtils::openOrder(feedback, 7, order, [&](const Order& o, int position) {
    updates.emplace_back(o.name, position);
  }));
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes[0].name, QStringLiteral("/order"));
  const QVariantMap arguments = feedback.routes[0].arguments.toMap();
  // QVariantMap sorts its keys, so the list is alphabetical whatever the order of insertion.
  // Comparing the whole list also shows that "readOnly" is absent for an order that is not
  // deleted.
  EXPECT_EQ(arguments.keys(), (QStringList{QStringLiteral("id"), QStringLiteral("order")}));
  EXPECT_EQ(arguments.value(QStringLiteral("id")).toString(), order.id);
  EXPECT_EQ(arguments.value(QStringLiteral("order")).value<Order>().name, order.name);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], (std::pair<QString, int>{QStringLiteral("Devolvido"), 7}));
}

TEST(OpenOrder, DeletedOrderOpensReadOnlyWithoutId) {
  testing_support::FakeFeedback feedback;
  Order order = baseOrder();
  // The deletion time alone switches the arguments: the id is left out, "readOnly" is added, and
  // the order itself still travels so that the view has something to show.
  order.deletedAt = boardNow();
  drive(OrderUtils::openOrder(feedback, 0, order));
  ASSERT_EQ(feedback.routes.size(), 1u);
  const QVariantMap arguments = feedback.routes[0].arguments.toMap();
  EXPECT_FALSE(arguments.contains(QStringLiteral("id")));
  EXPECT_EQ(arguments.value(QStringLiteral("readOnly")), QVariant(true));
  EXPECT_EQ(arguments.value(QStringLiteral("order")).value<Order>().id, order.id);
}

TEST(OpenOrder, ClosingWithoutAnOrderRunsNothing) {
  testing_support::FakeFeedback feedback;
  // The route closes with a value that is not an Order, and the callback must tell this apart from
  // a returned order.
  feedback.routeResult = QVariant(true);
  int updates = 0;
  drive(OrderUtils::openOrder(feedback, 0, baseOrder(), [&](const Order&, int) { ++updates; }));
  EXPECT_EQ(updates, 0);
}

class BoardDialogs : public ::testing::Test {
 protected:
  void SetUp() override { kit.window(); }
  // Waits for a dialog to be listed and returns the newest, or null when the wait runs out. As
  // qobject_cast passes null through, callers need a single check after casting.
  QDialog* openDialog() {
    if (!waitUntil([] { return !zunaro::DialogService::instance().openDialogs().isEmpty(); })) {
      return nullptr;
    }
    return zunaro::DialogService::instance().openDialogs().last();
  }
  // True once no dialog is listed at all, not just the one a test opened; false when the wait runs
  // out.
  bool closed() {
    return waitUntil([] { return zunaro::DialogService::instance().openDialogs().isEmpty(); });
  }
  kit2::KitScope kit;
  testing_support::FakeFeedback feedback;
};

TEST_F(BoardDialogs, AlertDeleteWithoutANavigatorDoesNothing) {
  // Stands for a feedback with no navigator to open a dialog on; the call must return quietly,
  // without a dialog and without confirming.
  feedback.context = false;
  int confirmed = 0;
  OrderUtils::alertDelete(feedback, 3, baseOrder(), [&](int) { ++confirmed; });
  EXPECT_TRUE(zunaro::DialogService::instance().openDialogs().isEmpty());
  EXPECT_EQ(confirmed, 0);
}

TEST_F(BoardDialogs, DeleteRunsTheCallbackOnceAfterTheDialogIsGone) {
  std::vector<int> confirmed;
  // Starts as true so that the test also fails if the callback never runs.
  bool visibleWhenConfirmed = true;
  OrderUtils::alertDelete(feedback, 3, baseOrder(), [&](int position) {
    confirmed.push_back(position);
    // Read inside the callback, because only there can the order of closing and confirming be
    // seen.
    const auto open = zunaro::DialogService::instance().openDialogs();
    visibleWhenConfirmed = !open.isEmpty();
  });
  auto* dialog = qobject_cast<ModalDeleteTable*>(openDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->barrierDismissible());
  QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
  // Checked right after the click without a wait, so the callback has to run within the click.
  // Comparing the whole vector proves both the position and that it ran once.
  EXPECT_EQ(confirmed, std::vector<int>{3});
  EXPECT_FALSE(visibleWhenConfirmed);
  EXPECT_TRUE(closed());
}

TEST_F(BoardDialogs, CancelNeverRunsTheCallback) {
  int confirmed = 0;
  OrderUtils::alertDelete(feedback, 1, baseOrder(), [&](int) { ++confirmed; });
  auto* dialog = qobject_cast<ModalDeleteTable*>(openDialog());
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
  // Waiting for the dialog to go before counting gives a late callback time to show up.
  EXPECT_TRUE(closed());
  EXPECT_EQ(confirmed, 0);
}

struct WordingRow {
  const char* name;
  OrderTypeEnum type;
  const char* tableRef;
  bool fixed;
};

class DeleteWording : public ::testing::TestWithParam<WordingRow> {
 protected:
  kit2::KitScope kit;
};

TEST_P(DeleteWording, FixedTablesGetTheRedWarning) {
  const WordingRow& row = GetParam();
  Order order = baseOrder();
  order.orderType = row.type;
  order.tableRef = QString::fromUtf8(row.tableRef);
  // Built directly with an empty callback and never shown: only the texts and colours are read, so
  // DialogService plays no part.
  ModalDeleteTable dialog(order, {});
  EXPECT_EQ(dialog.titleLabel()->text(), QStringLiteral("ATENÇÃO"));
  EXPECT_EQ(dialog.questionLabel()->text(),
            row.fixed ? QStringLiteral("Deseja realmente excluir o pedido desta mesa?")
                      : QStringLiteral("Deseja realmente excluir este pedido?"));
  // The style sheet is searched for the colour as text, so writing the same colour in another
  // notation would fail this check.
  EXPECT_EQ(dialog.titleLabel()->styleSheet().contains(QStringLiteral("#d32f2f")), row.fixed);
  EXPECT_EQ(dialog.explanationLabel()->styleSheet().contains(QStringLiteral("#ffebee")), row.fixed);
  if (row.fixed) {
    EXPECT_EQ(dialog.deleteColor().rgba(), 0xFFC42033u);
  } else {
    // The kit pair's own confirm colour.
    EXPECT_EQ(dialog.deleteColor(), zunaro::KitTheme::current().secondary);
  }
  EXPECT_EQ(dialog.deleteButton()->text(), QStringLiteral("Excluir"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancelar"));
}

// A table counts as fixed only with both the table type and a reference: a delivery with "abc" and
// a table without a reference keep the ordinary wording.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteWording,
    ::testing::Values(WordingRow{"Counter", OrderTypeEnum::local, "", false},
                      WordingRow{"DeliveryWithRef", OrderTypeEnum::delivery, "abc", false},
                      WordingRow{"TableWithoutRef", OrderTypeEnum::table, "", false},
                      WordingRow{"TableWithRef", OrderTypeEnum::table, "mesa-4-qr", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The confirmation ends in the kit's pair (a fixed table's delete keeps its
// red), opens with the focus on cancel so that Enter does not delete, and
// Esc closes it like cancel.
struct DeletePairRow {
  // Also goes into the file name of the screenshot, so it must suit a path.
  const char* name;
  const char* tableRef;
  std::optional<QRgb> deleteFill;  // none: the pair's own confirm colour
  Qt::Key key;
};

// BoardDialogs is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class DeleteTablePair : public BoardDialogs, public ::testing::WithParamInterface<DeletePairRow> {};

TEST_P(DeleteTablePair, ThePairWithCancelFocusedAndKeysThatNeverDelete) {
  const DeletePairRow& row = GetParam();
  kit.window().resize(1100, 700);
  Order order = baseOrder();
  order.orderType = OrderTypeEnum::table;
  order.tableRef = QString::fromUtf8(row.tableRef);
  int confirmed = 0;
  OrderUtils::alertDelete(feedback, 2, order, [&](int) { ++confirmed; });
  auto* dialog = qobject_cast<ModalDeleteTable*>(openDialog());
  ASSERT_NE(dialog, nullptr);
  // A dialog can be listed by the service before it is on screen; its look and focus are checked
  // only once it is visible.
  ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
  // Left empty for an ordinary order, which tells isKitPair() to expect the pair's own confirm
  // colour.
  std::optional<QColor> warning;
  if (row.deleteFill) warning = QColor::fromRgba(*row.deleteFill);
  EXPECT_TRUE(testing_support::isKitPair(dialog->cancelButton(), dialog->deleteButton(), warning));
  // Saves a picture only when the variable names a folder; the outcome of the test does not depend
  // on it.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    dialog->grab().save(out + QStringLiteral("/delete_table_%1.png").arg(QLatin1String(row.name)));
  }
  dialog->activateWindow();
  // Keyboard focus needs an active window, hence the activation and the wait. Once this holds, the
  // focus widget is not null and the key below goes to the cancel button.
  ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == dialog->cancelButton(); }))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("no focus"));
  QTest::keyClick(QApplication::focusWidget(), row.key);
  EXPECT_TRUE(closed());
  EXPECT_EQ(confirmed, 0);
}

// All four orders are of the table type, so the reference alone makes the last two fixed. Enter is
// tried on both kinds, Escape and Space on one each.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteTablePair,
    ::testing::Values(DeletePairRow{"OrdinaryEnter", "", std::nullopt, Qt::Key_Return},
                      DeletePairRow{"OrdinaryEscape", "", std::nullopt, Qt::Key_Escape},
                      DeletePairRow{"FixedEnter", "mesa-4-qr", 0xFFC42033u, Qt::Key_Return},
                      DeletePairRow{"FixedSpace", "mesa-4-qr", 0xFFC42033u, Qt::Key_Space}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardDialogs, AddressDialogOpensEachLinkAfterClosing) {
  zunaro::PluginRegistrar registrar;
  auto owned = std::make_unique<testing_support::FakeUrlLauncher>();
  // Taken before the launcher is moved into the registrar, which owns it from then on; the
  // reference stays usable while the registrar lives.
  auto& launcher = *owned;
  registrar.registerPlugin(zunaro::UrlLauncherPlugin::kRegistrationName, std::move(owned));
  kit.scope.get<zunaro::PluginDirectory>().setRegistrar(&registrar);
  testing_support::ScopedEnv env;
  env.set("ZUNARO_MAP_SEARCH_ORIGIN", "https://maps.example.com/");
  env.set("ZUNARO_NAVIGATION_ORIGIN", "https://nav.example.com");

  // The blank address comes first, while the list is still empty, so the dialog found later can
  // only belong to the second call.
  OrderUtils::openAddressInMap(feedback, &launcher, QStringLiteral("   "));
  EXPECT_TRUE(zunaro::DialogService::instance().openDialogs().isEmpty());

  OrderUtils::openAddressInMap(feedback, &launcher, QStringLiteral("Rua A, 10"));
  QDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("title"))->text(),
            QStringLiteral("Abrir no mapa"));
  QTest::mouseClick(dialog->findChild<zunaro::ButtonApp*>(QStringLiteral("navigationButton")),
                    Qt::LeftButton);
  EXPECT_TRUE(closed());
  // One launch shows that only the clicked link opened and not the map search as well.
  ASSERT_EQ(launcher.launched.size(), 1);
  EXPECT_EQ(launcher.launched[0].toString(QUrl::FullyEncoded),
            QStringLiteral("https://nav.example.com/ul?q=Rua%20A%2C%2010&navigate=yes"));
  // The directory holds a plain pointer to the registrar, a local of this test, so it is cleared
  // before the registrar is destroyed.
  kit.scope.get<zunaro::PluginDirectory>().setRegistrar(nullptr);
}

TEST(Legend, ThreeRowsOrFourWhenUndeliveredOrdersAreFlagged) {
  kit2::KitScope kit;
  struct Expected {
    QRgb color;
    QString title;
  };
  // Returns void so that ASSERT_EQ can be used: a wrong number of rows stops here, before the loop
  // could read past the end.
  const auto check = [](const zunaro::OrderSubtitleModal& legend,
                        const std::vector<Expected>& expected) {
    ASSERT_EQ(legend.rows().size(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(legend.rows()[static_cast<int>(i)]->color().rgba(), expected[i].color) << i;
      EXPECT_EQ(legend.rows()[static_cast<int>(i)]->title(), expected[i].title) << i;
    }
  };
  check(zunaro::OrderSubtitleModal(false),
        {{0xFF5083C6, QStringLiteral("Mesa vazia")},
         {0xFFFF697A, QStringLiteral("Pedido sem produtos adicionados")},
         {0xFF50C6B1, QStringLiteral("Pedido realizado")}});
  // The flag does more than insert the third row: the last one keeps its colour but takes another
  // title.
  check(zunaro::OrderSubtitleModal(true),
        {{0xFF5083C6, QStringLiteral("Mesa vazia")},
         {0xFFFF697A, QStringLiteral("Pedido sem produtos adicionados")},
         {0xFFFFAE71, QStringLiteral("Pendência de entrega")},
         {0xFF50C6B1, QStringLiteral("Pedido com produtos já entregues")}});
}

TEST(Legend, ShowOpensTheSheetForTheSignedInCompany) {
  kit2::KitScope kit;
  zunaro::User user;
  user.id = 7;
  user.companyId = 3;
  user.company.id = 3;
  // Set before the user is signed in, since show() gets only the session to read it from. The four
  // rows checked below prove that the flag was followed.
  user.company.configuration.notifyUndeliveredOrders = true;
  kit.auth().setUser(user);
  zunaro::BottomSheetDialog* sheet = zunaro::OrderSubtitleModal::show(&kit.auth(), &kit.window());
  ASSERT_NE(sheet, nullptr);
  auto* legend = sheet->findChild<zunaro::OrderSubtitleModal*>();
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->rows().size(), 4);
  QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return !sheet->isVisible(); }));
}

}  // namespace utils_cases
}  // namespace board_test
