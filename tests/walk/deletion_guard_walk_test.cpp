// Every question that deletes, refunds or cannot be undone, opened in the
// assembled application as the user opens it (the row's delete action on
// its screen) against the stand-in: the question opens on cancel, Enter
// there cancels it, Enter on the confirm button reached with Tab does
// nothing, and only a click on the confirm button deletes. Until then the
// stand-in is asked nothing and holds the record as it was.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

#include "models/printer.h"
#include "row_actions.h"
#include "standin_cash_routes.h"
#include "standin_catalog.h"
#include "standin_orders.h"
#include "walk_app.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/painted_row.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"
#include "widgets/products/product_cards.h"

namespace deletion_guard_walk_test {

using walk_test::clickAt;
using walk_test::DeleteInMenu;
using walk_test::namedWidget;
using walk_test::questionPair;
using walk_test::Role;
using walk_test::rowTarget;
using walk_test::same;
using walk_test::searchRoots;
using walk_test::targetOf;
using walk_test::WalkApp;
using zunaro::AlertButtons;
using zunaro::PaintedRow;

constexpr qint64 kCompany = 1;
const QString kLinesOrder = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");
const QString kOnlineTableOrder = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000115");
const QString kOnlinePaidOrder = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000116");

QByteArray jsonText(const QJsonValue& value) {
  if (value.isArray()) return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
  return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

standin::StandinCatalog& catalog(WalkApp& app) {
  return *app.server.findChild<standin::StandinCatalog*>();
}
standin::StandinOrders& orders(WalkApp& app) {
  return app.server.orders();
}

// What the stand-in holds of one kind of record.
using Held = std::function<QByteArray(WalkApp&)>;

Held storeRows(const char* collection) {
  return [collection](WalkApp& app) {
    return jsonText(app.server.store().rows(QString::fromLatin1(collection)));
  };
}

Held heldOrder(const QString& id) {
  return [id](WalkApp& app) { return jsonText(orders(app).order(id)); };
}

// The open order of the lines with a cash payment of its own, taken in
// part: one the user may delete.
void addPartialPayment(WalkApp& app) {
  QJsonObject order = orders(app).order(kLinesOrder);
  QJsonArray payments = order.value(QStringLiteral("payments")).toArray();
  for (const QJsonValue& payment : std::as_const(payments)) {
    if (payment.toObject().value(QStringLiteral("id")).toInteger() == 9901) return;
  }
  payments.append(
      QJsonObject{{"id", 9901},
                  {"value", 5.0},
                  {"payment_method_id", 1},
                  {"is_online", false},
                  {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
  order.insert(QStringLiteral("payments"), payments);
  orders(app).replace(order);
}

// A Bluetooth printer paired with this machine, once.
void addCounterPrinter(WalkApp& app) {
  if (!app.auth().printersIos().isEmpty()) return;
  zunaro::Printer printer;
  printer.printerName = QStringLiteral("Balcão BT");
  printer.printerAddress = QStringLiteral("00:11:22:33:44:55");
  printer.printerType = QStringLiteral("bluetooth");
  printer.printerSize = QStringLiteral("58mm");
  app.auth().addPrinterIos(printer);
}

QByteArray heldMachinePrinters(WalkApp& app) {
  QByteArray all;
  for (const zunaro::Printer& printer : app.auth().printersIos()) {
    all += printer.printerName.toUtf8() + ';';
  }
  return all;
}

// Every group is in use: the first one's permissions move to the second,
// so the first may go.
void freeFirstGroup(WalkApp& app) {
  auto& store = app.server.store();
  for (const QJsonValue& value : store.rows(QStringLiteral("permissions"))) {
    QJsonObject permission = value.toObject();
    if (permission.value(QStringLiteral("permission_group_id")).toInteger() != 1) continue;
    permission.insert(QStringLiteral("permission_group_id"), 2);
    store.replaceRow(QStringLiteral("permissions"), permission);
  }
}

// The board's open orders marked as the user marks them: a press held on
// the first card, once.
void markFirstOrder(WalkApp& app) {
  QWidget* remove = nullptr;
  for (auto* bar : app.screen()->findChildren<QWidget*>(QStringLiteral("batchModeBar"))) {
    if (bar->isVisible()) remove = bar->findChild<QWidget*>(QStringLiteral("excluir"));
  }
  if (remove && remove->isEnabled()) return;
  zunaro::OrderGridView* grid = nullptr;
  testing_support::waitUntil([&] {
    for (auto* candidate : app.screen()->findChildren<zunaro::OrderGridView*>()) {
      if (candidate->isVisible() && candidate->orders()->rowCount() > 0) grid = candidate;
    }
    return grid != nullptr;
  });
  ASSERT_NE(grid, nullptr);
  const QPoint card = grid->visualRect(grid->orders()->index(0)).center();
  grid->setLongPressInterval(7);
  QTimer* held = nullptr;
  for (QTimer* candidate : grid->findChildren<QTimer*>()) {
    if (candidate->interval() == 7) held = candidate;
  }
  ASSERT_NE(held, nullptr);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, card);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !held->isActive(); }, 2000));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, card);
  app.settle();
}

// The form of the first half-and-half product on its variations tab, as
// the product list's "alterar" opens it.
void openVariations(WalkApp& app) {
  if (namedWidget(app, QStringLiteral("flavorMenu"))) return;
  zunaro::ProductCardList* pizza = nullptr;
  testing_support::waitUntil([&] {
    for (auto* row : app.screen()->findChildren<zunaro::ProductCardList*>()) {
      if (row->isVisible() && row->product().halfAndHalfProduct && !pizza) pizza = row;
    }
    return pizza != nullptr;
  });
  ASSERT_NE(pizza, nullptr);
  const auto edit = targetOf(pizza, "alterar");
  ASSERT_TRUE(edit);
  clickAt(pizza, edit->center());
  QWidget* tab = nullptr;
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return (tab = namedWidget(app, QStringLiteral("tab_variations"))) != nullptr; }));
  clickAt(tab, tab->rect().center());
  app.settle();
}

QByteArray heldFlavors(WalkApp& app) {
  QByteArray all;
  for (const QJsonValue& product : catalog(app).products()) {
    all += jsonText(
        catalog(app).flavorsOf(product.toObject().value(QStringLiteral("id")).toInteger()));
  }
  return all;
}

QByteArray heldOpenOrders(WalkApp& app) {
  QByteArray all;
  for (const QString& id : orders(app).ids(kCompany)) all += jsonText(orders(app).order(id));
  return all;
}

struct GuardCase {
  const char* name;
  const char* route;
  // The record's id for the route (an order's), or none.
  QString orderId{};
  // Done before the route opens.
  std::function<void(WalkApp&)> prepare{};
  // Asked of the maker's support staff rather than the owner.
  bool staff{false};
  // Pressed first on the screen, then looked for in the dialog it opens
  // (the order's payments).
  const char* opener{""};
  // Done on the screen before the delete is looked for, in place of the
  // opener.
  std::function<void(WalkApp&)> reach{};
  // The name of the row's delete control; empty: the row's "excluir", or
  // "excluir" in the menu its options open.
  const char* control{""};
  // The start of the request that deletes (or refunds); empty for a record
  // of this machine, which no request changes.
  const char* write{""};
  Held held{};
};

std::ostream& operator<<(std::ostream& out, const GuardCase& c) {
  return out << c.name;
}

class DeletionGuard : public ::testing::TestWithParam<GuardCase> {
 protected:
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    if (!app_) app_ = std::make_unique<WalkApp>();
    app().signInAs(Role::owner);
    app().backToBoard();
    if (GetParam().staff) signInAsSupport();
    if (GetParam().prepare) GetParam().prepare(app());
  }
  void TearDown() override {
    if (!app_) return;
    app().backToBoard();
    // Signed in as someone else for the case: the next one signs in again.
    if (GetParam().staff) testing_support::drive(app().auth().signOut(false));
  }

  WalkApp& app() { return *app_; }

  void signInAsSupport() {
    testing_support::drive(app().auth().signOut(false));
    app().settle();
    zunaro::JsonObject body;
    body["email"] = "suporte@zunaro.test";
    body["password"] = "Suporte123";
    testing_support::drive(app().auth().login(zunaro::Json(body)));
    ASSERT_TRUE(app().auth().isSignedIn());
    app().speakPortuguese();
    app().settle();
  }

  void open() {
    const GuardCase& c = GetParam();
    if (*c.route == '\0') return;  // the board
    QVariantMap arguments;
    if (!c.orderId.isEmpty()) arguments.insert(QStringLiteral("id"), c.orderId);
    app().navigation().navigateTo(QString::fromLatin1(c.route), arguments);
    app().settle();
    ASSERT_EQ(app().navigation().currentRouteName(), QString::fromLatin1(c.route));
    if (c.reach) c.reach(app());
  }

  // Presses the row's delete as the user does; the question it opens, or
  // null.
  AlertButtons* ask() {
    const GuardCase& c = GetParam();
    if (c.reach) c.reach(app());
    if (*c.opener && !namedWidget(app(), QString::fromLatin1(c.control))) {
      QWidget* opener = nullptr;
      testing_support::waitUntil(
          [&] { return (opener = namedWidget(app(), QString::fromLatin1(c.opener))) != nullptr; });
      if (!opener) {
        ADD_FAILURE() << "no " << c.opener;
        return nullptr;
      }
      clickAt(opener, opener->rect().center());
      app().settle();
    }
    const QList<QDialog*> before = WalkApp::openDialogs();
    DeleteInMenu menuPick;
    bool pressed = false;
    testing_support::waitUntil([&] {
      if (*c.control) {
        if (QWidget* control = namedWidget(app(), QString::fromLatin1(c.control))) {
          clickAt(control, control->rect().center());
          return pressed = true;
        }
        return false;
      }
      for (QWidget* root : searchRoots(app())) {
        if (auto target = rowTarget(root, "excluir")) {
          clickAt(target->first, target->second.center());
          return pressed = true;
        }
        if (auto target = rowTarget(root, "abrir_opcoes")) {
          clickAt(target->first, target->second.center());
          return pressed = true;
        }
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
          if (!button->isVisible() || !button->isEnabled()) continue;
          const QString label = walk_test::labelOf(button);
          if (same(label, "excluir") || same(label, "abrir_opcoes")) {
            clickAt(button, button->rect().center());
            return pressed = true;
          }
        }
      }
      return false;
    });
    if (!pressed) {
      // What the screen shows instead, by name.
      QStringList shown;
      for (QWidget* root : searchRoots(app())) {
        for (QWidget* widget : root->findChildren<QWidget*>()) {
          if (widget->isVisible() && !widget->objectName().startsWith(QStringLiteral("qt_")))
            shown << widget->objectName();
        }
      }
      shown.removeAll(QString());
      ADD_FAILURE() << "no delete on " << app().navigation().currentRouteName().toStdString()
                    << ", which shows " << shown.join(u' ').toStdString();
      return nullptr;
    }
    AlertButtons* pair = nullptr;
    testing_support::waitUntil([&] { return (pair = questionPair(before)) != nullptr; });
    if (!pair) {
      QStringList told;
      for (const walk_test::Told& message : app().told) told << message.text;
      ADD_FAILURE() << "no question asked; told: "
                    << told.join(QStringLiteral(" | ")).toStdString();
    }
    return pair;
  }

  // Waits until the question's window has the keyboard.
  bool focusIn(AlertButtons* pair) {
    QWidget* window = pair->window();
    window->activateWindow();
    return testing_support::waitUntil([&] {
      QWidget* focus = QApplication::focusWidget();
      return focus && focus->window() == window;
    });
  }

  void pressEnter() {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &app().window, Qt::Key_Return);
    app().settle();
  }

  // The requests since `from` that delete (or refund) the record.
  QStringList deletes(qsizetype from) {
    QStringList out;
    if (*GetParam().write == '\0') return out;
    for (const QString& write : app().writesSince(from)) {
      if (write.startsWith(QString::fromLatin1(GetParam().write))) out << write;
    }
    return out;
  }

  static inline std::unique_ptr<WalkApp> app_;
};

TEST_P(DeletionGuard, EnterLeavesTheRecordAndAClickOnTheConfirmDeletesIt) {
  const GuardCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(open());
  const QByteArray before = c.held(app());
  ASSERT_FALSE(before.isEmpty());
  qsizetype from = app().server.requests().size();

  // Enter where the question opens: on cancel, which it presses.
  QPointer<AlertButtons> pair = ask();
  ASSERT_TRUE(pair);
  ASSERT_TRUE(focusIn(pair));
  EXPECT_EQ(QApplication::focusWidget(), pair->cancelButton())
      << "the focus is on " << QApplication::focusWidget()->metaObject()->className() << " "
      << QApplication::focusWidget()->objectName().toStdString() << " in "
      << pair->window()->metaObject()->className() << ", whose confirm reads "
      << walk_test::labelOf(pair->confirmButton()).toStdString();
  pressEnter();
  EXPECT_EQ(deletes(from), QStringList());
  EXPECT_EQ(c.held(app()), before) << "the stand-in no longer holds it after Enter";
  app().closeDialogs();
  ASSERT_EQ(deletes(from), QStringList());

  // Enter on the confirm button itself, reached with Tab: nothing.
  pair = ask();
  ASSERT_TRUE(pair);
  ASSERT_TRUE(focusIn(pair));
  QWidget* confirm = pair->confirmButton();
  for (int i = 0; i < 8 && QApplication::focusWidget() != confirm; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), confirm);
  pressEnter();
  EXPECT_TRUE(pair && pair->isVisible()) << "Enter on the confirm button closed the question";
  EXPECT_EQ(deletes(from), QStringList());
  EXPECT_EQ(c.held(app()), before);

  // A click on it deletes.
  if (!pair || !pair->isVisible()) {
    app().closeDialogs();
    pair = ask();
    ASSERT_TRUE(pair);
  }
  from = app().server.requests().size();
  QTest::mouseClick(pair->confirmButton(), Qt::LeftButton, {},
                    pair->confirmButton()->rect().center());
  EXPECT_TRUE(testing_support::waitUntil(
      [&] { return *c.write ? !deletes(from).isEmpty() : c.held(app()) != before; }, 5000))
      << "the click on the confirm button deleted nothing";
  app().settle();
  EXPECT_NE(c.held(app()), before);
}

const GuardCase kQuestions[] = {
    {.name = "client",
     .route = "/clients/list",
     .write = "DELETE clients/",
     .held = storeRows("clients")},
    {.name = "order_add_on",
     .route = "/order",
     .orderId = kLinesOrder,
     .control = "deleteAdditional",
     .write = "DELETE order-items-additionals/",
     .held = heldOrder(kLinesOrder)},
    {.name = "order_line",
     .route = "/order",
     .orderId = kLinesOrder,
     .control = "deleteItem",
     .write = "DELETE order-items/",
     .held = heldOrder(kLinesOrder)},
    {.name = "payment",
     .route = "/order",
     .orderId = kLinesOrder,
     .prepare = addPartialPayment,
     .opener = "payOrder",
     .control = "deletePayment",
     .write = "DELETE payments/9901",
     .held = heldOrder(kLinesOrder)},
    {.name = "refund",
     .route = "/order",
     .orderId = kOnlinePaidOrder,
     .opener = "payOrder",
     .control = "refundPayment",
     .write = "POST payments/9001/refund",
     .held = heldOrder(kOnlinePaidOrder)},
    {.name = "refusing_an_order",
     .route = "/order",
     .orderId = kOnlineTableOrder,
     .control = "declineOnlineOrder",
     .write = "POST orders/9b1c0d3e-0000-4000-8000-000000000115/decline",
     .held = heldOrder(kOnlineTableOrder)},
    {.name = "payment_method",
     .route = "/paymentMethod/list",
     .write = "DELETE payment-method/",
     .held = storeRows("payment_methods")},
    {.name = "employee",
     .route = "/employee/list",
     .write = "DELETE users/employee/",
     .held = storeRows("users")},
    {.name = "category",
     .route = "/category/list",
     .write = "DELETE categories/",
     .held = [](WalkApp& app) { return jsonText(catalog(app).categories()); }},
    {.name = "add_on",
     .route = "/additionals/list",
     .write = "DELETE additionals/",
     .held = [](WalkApp& app) { return jsonText(catalog(app).additionals()); }},
    {.name = "option_group",
     .route = "/product-option-groups/list",
     .write = "DELETE product-option-groups/",
     .held = [](WalkApp& app) { return jsonText(catalog(app).optionGroups()); }},
    // A printer of this machine: the record is the session's, not the
    // stand-in's.
    {.name = "printer",
     .route = "/printers/my-printers",
     .prepare = addCounterPrinter,
     .control = "printerMenu",
     .held = heldMachinePrinters},
    {.name = "cash_entry",
     .route = "/cash-flow/deposit",
     .write = "DELETE cash-deposit/",
     .held =
         [](WalkApp& app) {
           return jsonText(app.server.findChild<standin::StandinCash*>()->entries(
               kCompany, standin::StandinCash::Kind::Deposit));
         }},
    {.name = "delivery_price",
     .route = "settings/neighborhoodPriceList",
     .write = "DELETE delivery-neighborhood-prices/",
     .held = storeRows("delivery-neighborhood-prices")},
    {.name = "batch_of_orders",
     .route = "",
     .reach = markFirstOrder,
     .control = "excluir",
     .write = "DELETE orders/batch/delete",
     .held = heldOpenOrders},
    {.name = "version",
     .route = "/versions",
     .staff = true,
     .write = "DELETE versions/",
     .held = storeRows("versions")},
    {.name = "variation",
     .route = "/products/list",
     .reach = openVariations,
     .control = "flavorMenu",
     .write = "DELETE products/flavors/",
     .held = heldFlavors},
    {.name = "permission_group",
     .route = "/permission-groups",
     .prepare = freeFirstGroup,
     .staff = true,
     .control = "deleteRecord",
     .write = "DELETE permission-groups/",
     .held = storeRows("permission_groups")},
    {.name = "permission",
     .route = "/permissions",
     .staff = true,
     .control = "deleteRecord",
     .write = "DELETE permissions/",
     .held = storeRows("permissions")},
    // Already guarded: a product, a coupon, an order of the board.
    {.name = "product",
     .route = "/products/list",
     .write = "DELETE products/",
     .held = [](WalkApp& app) { return jsonText(catalog(app).products()); }},
    {.name = "coupon",
     .route = "/coupons/list",
     .write = "DELETE coupons/",
     .held = storeRows("coupons")},
};

INSTANTIATE_TEST_SUITE_P(EveryDeletion, DeletionGuard, ::testing::ValuesIn(kQuestions),
                         [](const ::testing::TestParamInfo<GuardCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace deletion_guard_walk_test
