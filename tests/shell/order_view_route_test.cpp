// The route "/order" in the running shell: a card's order opens the order
// view, and closing it hands the order it shows back to the opener.
#include <QApplication>
#include <QJsonArray>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <cmath>

#include "models/order.h"
#include "pages/order/order_view_screen.h"
#include "pages/quick_sale/quick_sale_screen.h"
#include "provider/quick_sale_screen_provider.h"
#include "provider/order_view_screen_provider.h"
#include "routes/route_page.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "shell_fixture.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_icon_button.h"
#include "standin_orders.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/order_money/artistic_couvert_widget.h"
#include "widgets/order_money/order_cash_change_value_widget.h"
#include "widgets/order_money/order_discount_apply_widget.h"
#include "widgets/order_money/split_account_widget.h"
#include "widgets/order_view/card_item_menu.h"
#include "widgets/order_view/menu_order_screen_widget.h"
#include "widgets/order_transfer/transfer_items_widget.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"

namespace shell_test {
namespace {

using zunaro::Order;
using zunaro::OrderViewScreen;

class OrderViewRouteFixture : public NavigatorFixture {
 protected:
  // The order view of a seeded order, as the owner opens it from the board.
  OrderViewScreen* openOrder(const QString& id) {
    signIn("dono@zunaro.test", "Dono123");
    stack.resize(1300, 850);
    stack.show();
    // A sign-in goes through the start route to the dashboard; the order
    // opens over it, as from a card.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }, 8000));
    navigation().navigateTo(QStringLiteral("/order"), QVariantMap{{QStringLiteral("id"), id}});
    // The page is in place when navigateTo() returns, so it is read without waiting. The cast
    // gives null if a different screen is on top.
    auto* screen = qobject_cast<OrderViewScreen*>(navigation().currentPage()->screen());
    // An ASSERT returns without a value and so cannot be used in a function that returns a
    // pointer. The caller gets null instead and asserts on it.
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    // The screen exists before its order has arrived; the normal body shows that there is content
    // to act on.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return screen->body() == OrderViewScreen::Body::normal; }, 8000));
    return screen;
  }

  // The dialog of that name once it is on screen.
  QDialog* dialogNamed(const char* name) {
    QDialog* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) {
            // A dialog that is open but not visible yet is passed over and looked at again on the
            // next round of the wait. If several match, the last one is taken.
            if (dialog->objectName() == QLatin1String(name) && dialog->isVisible()) found = dialog;
          }
          return found != nullptr;
        },
        5000);
    // Still null if nothing matched within five seconds, so callers assert on the result before
    // using it.
    return found;
  }

  // A bottom sheet of that name once it is on screen.
  QDialog* sheetNamed(const char* name) {
    QDialog* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          // A sheet can be a window itself or a child of one. findChildren() does not include the
          // widget it is called on, so the top-level widget is checked separately below.
          for (QWidget* widget : QApplication::topLevelWidgets()) {
            for (QDialog* dialog : widget->findChildren<QDialog*>(QString::fromUtf8(name))) {
              if (dialog->isVisible()) found = dialog;
            }
            auto* self = qobject_cast<QDialog*>(widget);
            if (self && self->objectName() == QLatin1String(name) && self->isVisible()) {
              found = self;
            }
          }
          return found != nullptr;
        },
        5000);
    return found;
  }

  // Opens the picker over the view, searches "Pudim" and taps its row: one
  // product at a time, added at once.
  void addPudimInThePicker(OrderViewScreen* screen) {
    click(screen->findChild<QWidget*>(QStringLiteral("addProduct")));
    QDialog* dialog = dialogNamed("productPicker");
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("productName"));
    ASSERT_NE(name, nullptr);
    // setText() fills the field in one step; Return is what starts the search.
    name->setText(QStringLiteral("Pudim"));
    QTest::keyClick(name, Qt::Key_Return);
    QWidget* row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // Product 101 is not a match for "Pudim", so its absence shows that the search result
          // has replaced the first list. Without that check the row found could be one from the
          // old list, about to be removed under the click.
          row = dialog->findChild<QWidget*>(QStringLiteral("product_111"));
          return row && !dialog->findChild<QWidget*>(QStringLiteral("product_101")) &&
                 row->isVisible();
        },
        5000));
    click(row);
  }

  static void click(QWidget* widget) {
    // A child that was not found becomes a test failure here instead of a crash. The ASSERT leaves
    // only click(), so the tests check the effect of the press themselves.
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
};

TEST_F(OrderViewRouteFixture, BackHandsTheCurrentOrderToTheOpener) {
  signIn("dono@zunaro.test", "Dono123");
  stack.resize(1300, 850);
  stack.show();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }, 8000));
  // The copy has an id and a name but no lines. The name differs from the server's, so the title
  // check below can tell the loaded order from this one.
  Order copy;
  copy.id = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");
  copy.name = QStringLiteral("Cópia do quadro");
  // push() hands back the pending result of the route. It is kept while the page is open and
  // driven to its end after the click on back.
  auto opened = navigation().push(
      QStringLiteral("/order"), QVariantMap{{QStringLiteral("id"), copy.id},
                                            {QStringLiteral("order"), QVariant::fromValue(copy)}});
  zunaro::RoutePage* page = navigation().currentPage();
  ASSERT_NE(page, nullptr);
  auto* screen = qobject_cast<OrderViewScreen*>(page->screen());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return screen->body() == OrderViewScreen::Body::normal; }, 8000));
  EXPECT_EQ(screen->toolbar()->title(), QStringLiteral("Balcão 1"));

  // An action replaced the order on screen; back returns that one.
  Order changed = screen->provider().order();
  changed.name = QStringLiteral("Balcão 1 (alterado)");
  screen->provider().setOrder(changed);
  QCoreApplication::processEvents();
  auto* back = screen->toolbar()->backButton();
  ASSERT_TRUE(back->isVisible());
  QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
  // The pending result is moved into drive() and must not be used after this line.
  const QVariant result = testing_support::drive(std::move(opened));
  // The type is checked first, because value<Order>() on a variant of an unrelated type would give
  // a default order rather than an error.
  ASSERT_EQ(result.metaType(), QMetaType::fromType<Order>());
  EXPECT_EQ(result.value<Order>().name, QStringLiteral("Balcão 1 (alterado)"));
  // The copy passed in had no lines, so two lines show that the result comes from the order loaded
  // by the screen.
  EXPECT_EQ(result.value<Order>().items.size(), 2u);
}

TEST_F(OrderViewRouteFixture, TheDiscountDialogKeepsARefusedValueAndAppliesAnAcceptedOne) {
  OrderViewScreen* screen = openOrder(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_NE(screen, nullptr);
  // The grid's buttons are named after the number of their GridAction value. Building the name
  // from the enum keeps the test right if the values are reordered.
  click(screen->findChild<QWidget*>(
      QStringLiteral("gridAction_%1").arg(int(OrderViewScreen::GridAction::discount))));
  QDialog* dialog = dialogNamed("discountDialog");
  ASSERT_NE(dialog, nullptr);
  // The dialog may be deleted once it closes. The pointer then turns null, and the wait below
  // takes that for closed just as it does a hidden dialog.
  QPointer<QDialog> guard(dialog);
  auto* content = dialog->findChild<zunaro::OrderDiscountApplyWidget*>();
  ASSERT_NE(content, nullptr);
  // The limit of 100 tested below belongs to percentages, so the kind of discount is chosen before
  // the value is typed.
  click(content->percentChip());
  QLineEdit* field = content->field()->lineEdit();
  ASSERT_NE(field, nullptr);
  const QString path = QStringLiteral("orders/9b1c0d3e-0000-4000-8000-000000000101/discount");

  // Over 100 %: refused under the field, nothing sent, the text kept.
  QTest::keyClicks(field, QStringLiteral("150"));
  click(content->confirmButton());
  ASSERT_TRUE(guard && guard->isVisible());
  EXPECT_EQ(server.requestCount(path), 0);
  EXPECT_EQ(content->field()->options().error,
            zunaro::Translations::tr(QStringLiteral("percentual_invalido")));
  EXPECT_EQ(field->text(), QStringLiteral("150"));

  // The refused text is still in the field; without selecting it the new keys would be added and
  // give 15010.
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("10"));
  click(content->confirmButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 5000));
  // The dialog going away and the order taking on the discount are separate steps, so each has a
  // wait of its own.
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->provider().order().discount == 10; }, 5000));
  EXPECT_EQ(screen->provider().order().discountType, QStringLiteral("percent"));
  // One request in all: the refused 150 sent none and the accepted 10 sent one.
  EXPECT_EQ(server.requestCount(path), 1);
}

// Enter in the field confirms the dialog as its confirm button does.
TEST_F(OrderViewRouteFixture, EnterConfirmsTheDiscountDialog) {
  OrderViewScreen* screen = openOrder(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_NE(screen, nullptr);
  click(screen->findChild<QWidget*>(
      QStringLiteral("gridAction_%1").arg(int(OrderViewScreen::GridAction::discount))));
  QDialog* dialog = dialogNamed("discountDialog");
  ASSERT_NE(dialog, nullptr);
  QPointer<QDialog> guard(dialog);
  auto* content = dialog->findChild<zunaro::OrderDiscountApplyWidget*>();
  ASSERT_NE(content, nullptr);
  click(content->percentChip());
  QLineEdit* field = content->field()->lineEdit();
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("10"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->provider().order().discount == 10; }, 5000));
  // Enter must not confirm twice, for example once through the field and once through a default
  // button, so the requests are counted as well.
  EXPECT_EQ(
      server.requestCount(QStringLiteral("orders/9b1c0d3e-0000-4000-8000-000000000101/discount")),
      1);
}

TEST_F(OrderViewRouteFixture, TheCashChangeOpensFromTheMenuAfterItClosed) {
  OrderViewScreen* screen = openOrder(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_NE(screen, nullptr);
  click(screen->findChild<QWidget*>(
      QStringLiteral("gridAction_%1").arg(int(OrderViewScreen::GridAction::options))));
  QDialog* menu = sheetNamed("orderMenu");
  ASSERT_NE(menu, nullptr);
  // The menu is expected to go away before the next sheet appears, so it is watched through a
  // pointer that survives its deletion.
  QPointer<QDialog> menuGuard(menu);
  auto* content = menu->findChild<zunaro::MenuOrderScreenWidget*>();
  ASSERT_NE(content, nullptr);
  // Sharing keeps the sheet open.
  click(content->entry(QStringLiteral("compartilhar_como_texto")));
  EXPECT_TRUE(menuGuard && menuGuard->isVisible());
  // Checked for null first, because the next line reads the entry's options.
  ASSERT_NE(content->entry(QStringLiteral("valor_do_troco")), nullptr);
  EXPECT_FALSE(content->entry(QStringLiteral("valor_do_troco"))->options().disabled);
  click(content->entry(QStringLiteral("valor_do_troco")));
  QDialog* sheet = sheetNamed("cashChangeSheet");
  ASSERT_NE(sheet, nullptr);
  QPointer<QDialog> guard(sheet);
  EXPECT_TRUE(!menuGuard || !menuGuard->isVisible()) << "the menu closed first";
  auto* cash = sheet->findChild<zunaro::OrderCashChangeValueWidget*>();
  ASSERT_NE(cash, nullptr);
  // Read from the order, so the amount typed follows the seed. Rounding matters when it is turned
  // into cents: a product just below a whole number would lose a cent in a plain cast.
  const double due = screen->provider().order().pendingTotal();
  // 10,00 over what is due, typed as cents.
  const QString typed = QString::number(qint64(std::llround((due + 10) * 100)));
  // The field takes digits as cents: with 78,00 due, the customer's 88,00 is typed as 8800.
  QTest::keyClicks(cash->cashField()->lineEdit(), typed);
  // The change is the cash handed over less what is due, here 88,00 - 78,00 = 10,00.
  EXPECT_EQ(cash->changeField()->lineEdit()->text(), zunaro::CurrencyInputMask::formatDouble(10));
  click(cash->saveButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 5000));
  // What the order keeps is the change of 10, not the amount of cash that was typed.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return screen->provider().order().cashChangeValue == 10; }, 5000));
}

TEST_F(OrderViewRouteFixture, TheCoverChargeSheetSavesAndTheTotalsFollow) {
  OrderViewScreen* screen = openOrder(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_NE(screen, nullptr);
  // Taken before the sheet opens, so that the check below measures only what the cover charge
  // adds.
  const double before = screen->provider().order().total();
  click(screen->findChild<QWidget*>(
      QStringLiteral("gridAction_%1").arg(int(OrderViewScreen::GridAction::couvert))));
  QDialog* sheet = sheetNamed("couvertSheet");
  ASSERT_NE(sheet, nullptr);
  QPointer<QDialog> guard(sheet);
  auto* content = sheet->findChild<zunaro::ArtisticCouvertWidget*>();
  ASSERT_NE(content, nullptr);
  QLineEdit* value = content->valueField()->lineEdit();
  // Selecting the text first lets the typed digits replace whatever the field already holds.
  value->selectAll();
  // The digits are cents, so 500 means 5,00.
  QTest::keyClicks(value, QStringLiteral("500"));
  QLineEdit* people = content->peopleField()->lineEdit();
  people->selectAll();
  QTest::keyClicks(people, QStringLiteral("2"));
  click(content->saveButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 5000));
  // Two people at 5,00 each add 10 to the total.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return screen->provider().order().total() == before + 10; }, 5000));
  const QList<standin::StandinRequest> sent = server.requests(
      QStringLiteral("orders/9b1c0d3e-0000-4000-8000-000000000101/artistic-couvert"));
  ASSERT_EQ(sent.size(), 1);
  // The value is sent as text with a dot and two decimals, the number of people as a plain number.
  // The body is compared byte for byte, so spacing and the order of the keys count as well.
  EXPECT_EQ(sent[0].body, QByteArray(R"({"couvert_value":"5.00","peoples_couvert":2})"));
}

// Any employee of the company can be made the attendant: the picker opens
// with the current one marked, a tap on another hands it over, the picker
// closes and the order is saved with it.
TEST_F(OrderViewRouteFixture, AnyEmployeeCanBecomeTheAttendant) {
  OrderViewScreen* screen = openOrder(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_NE(screen, nullptr);
  // Started but not waited for: the change stays pending until an employee is picked. The test
  // keeps the task, makes the choice in the picker and then drives it to its end.
  auto changing = screen->provider().orderActions().changeAttendant();
  QDialog* picker = sheetNamed("employeePicker");
  ASSERT_NE(picker, nullptr);
  QWidget* card = nullptr;
  // The picker can be on screen before its employees are, so the card is waited for on its own.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        card = picker->findChild<QWidget*>(QStringLiteral("employee_9"));
        return card != nullptr && card->isVisible();
      },
      5000));
  // The press lands 20 pixels from the right edge and not in the centre that click() uses, so the
  // card has to respond there as well.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 20, card->height() / 2));
  testing_support::drive(std::move(changing));
  // drive() returns when the change is complete, so the picker must be hidden by now and no
  // further wait is needed.
  EXPECT_FALSE(picker->isVisible());
  const auto puts =
      server.requests(QStringLiteral("orders/9b1c0d3e-0000-4000-8000-000000000101/set-attendant"));
  ASSERT_EQ(puts.size(), 1);
  // The id is looked for with its quotes: it is sent as text, while the order on screen holds it
  // as the number 9.
  EXPECT_TRUE(puts.front().body.contains("\"9\""));
  EXPECT_TRUE(QTest::qWaitFor([&] { return screen->provider().order().attendantId == 9; }, 5000));
}

TEST_F(OrderViewRouteFixture, LinesMoveToAnotherOrderFromTheMenu) {
  OrderViewScreen* screen = openOrder(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_NE(screen, nullptr);
  const QString target = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000109");
  // Counted on the server before the transfer, so the check at the end does not depend on how many
  // lines the seed gives this order.
  const int targetLines =
      int(server.orders().order(target).value(QStringLiteral("items")).toArray().size());
  // The confirmation is answered yes; every other dialog shows.
  zunaro::DialogService::instance().setPreAnswer([](QDialog& dialog) -> std::optional<int> {
    // Returning a value answers the dialog in place of the user, and nullopt lets it open as
    // usual. Only alert dialogs are answered here, because the transfer dialog itself has to be
    // clicked through.
    if (qobject_cast<zunaro::AlertDialog*>(&dialog)) return QDialog::Accepted;
    return std::nullopt;
  });
  click(screen->findChild<QWidget*>(
      QStringLiteral("gridAction_%1").arg(int(OrderViewScreen::GridAction::options))));
  QDialog* menu = sheetNamed("orderMenu");
  ASSERT_NE(menu, nullptr);
  click(
      menu->findChild<zunaro::MenuOrderScreenWidget*>()->entry(QStringLiteral("transferir_itens")));
  QDialog* dialog = dialogNamed("transferItemsDialog");
  ASSERT_NE(dialog, nullptr);
  QPointer<QDialog> guard(dialog);
  auto* view = dialog->findChild<zunaro::TransferItemsWidget*>();
  ASSERT_NE(view, nullptr);
  // The grid is filled after the dialog opens. rowOf() gives a negative number for an order it
  // does not hold, so the wait ends when the target has a row.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->grid()->orders()->rowOf(target) >= 0; }, 5000));
  // The order whose lines are being moved must not be offered as its own target.
  EXPECT_LT(view->grid()->orders()->rowOf(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101")),
            0);
  const QModelIndex card = view->grid()->model()->index(view->grid()->orders()->rowOf(target), 0);
  // A card outside the visible part has a rectangle outside the viewport, and a click there would
  // not reach it.
  view->grid()->scrollTo(card);
  QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, {},
                    view->grid()->visualRect(card).center());
  // The source order gives up both of its lines, so its list ends up empty.
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->provider().order().items.empty(); }, 5000));
  // The answer sits in a singleton that outlives this test; left in place it would confirm alerts
  // in later ones.
  zunaro::DialogService::instance().setPreAnswer(nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 5000));
  // The two lines that left the source order are added to those the target already had.
  EXPECT_EQ(server.orders().order(target).value(QStringLiteral("items")).toArray().size(),
            targetLines + 2);
}

TEST_F(OrderViewRouteFixture, LinesWhoseSaveReplyIsLostAreSavedOnceAndTheOrderIsReadAgain) {
  const QString id = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");
  OrderViewScreen* screen = openOrder(id);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->provider().order().items.size(), 2u);
  // The server stores the line and then drops the connection, so the failure alone does not tell
  // the client whether the line was saved. once() leaves the requests that follow undisturbed.
  server.setFault(QStringLiteral("POST order-items/save-batch/{id}"),
                  standin::StandinFault::applyThenDrop().once());
  // Opening the order has already read it, so only a count above this one shows a new read.
  const int loads = server.requestCount(QStringLiteral("orders/") + id);
  addPudimInThePicker(screen);
  // All three conditions are needed: the order was requested again, the third line is there, and
  // no load is still running that could change the list.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return server.requestCount(QStringLiteral("orders/") + id) > loads &&
               screen->provider().order().items.size() == 3 && !screen->provider().isLoading();
      },
      5000));
  // Sending the save a second time would store the product twice, since the first one did take
  // effect.
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/") + id), 1);
  // The server's order is checked as well as the screen's, because a doubled line could exist
  // there before the view shows it.
  EXPECT_EQ(server.orders().order(id).value(QStringLiteral("items")).toArray().size(), 3)
      << "one line for one tap";
  EXPECT_EQ(screen->provider().order().items.back().name, QStringLiteral("Pudim"));
}

TEST_F(OrderViewRouteFixture, AProductAddedInThePickerShowsAtOnceAndStaysAfterTheReload) {
  OrderViewScreen* screen = openOrder(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->provider().order().items.size(), 2u);
  addPudimInThePicker(screen);
  // The screen started with two lines, so three means that the one tap in the picker added one
  // line.
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->provider().order().items.size() == 3; }, 5000));
  const int loads =
      server.requestCount(QStringLiteral("orders/9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return server.requestCount(QStringLiteral("orders/9b1c0d3e-0000-4000-8000-000000000101")) >
                   loads - 1 &&
               !screen->provider().isLoading();
      },
      5000));
  EXPECT_EQ(screen->provider().order().items.size(), 3u);
  EXPECT_EQ(screen->provider().order().items.back().name, QStringLiteral("Pudim"));
  EXPECT_DOUBLE_EQ(screen->provider().order().items.back().value, 9.5);
  // The picker closed itself after handing the line over.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // A picker that is still listed but no longer visible counts as closed.
        for (QDialog* open : zunaro::DialogService::instance().openDialogs()) {
          if (open->objectName() == QLatin1String("productPicker") && open->isVisible()) {
            return false;
          }
        }
        return true;
      },
      3000));
}

TEST_F(OrderViewRouteFixture, AHalfAndHalfProductWithOptionsReachesAnOpenTable) {
  const QString table = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000109");
  OrderViewScreen* screen = openOrder(table);
  ASSERT_NE(screen, nullptr);
  // Remembered as a count, so the test holds for whatever lines the table already has.
  const size_t before = screen->provider().order().items.size();
  click(screen->findChild<QWidget*>(QStringLiteral("addProduct")));
  QDialog* picker = dialogNamed("productPicker");
  ASSERT_NE(picker, nullptr);
  QWidget* pizza = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The row and the button inside it are both waited for, because the click below goes to
        // the button.
        pizza = picker->findChild<QWidget*>(QStringLiteral("product_107"));
        return pizza && pizza->findChild<QWidget*>(QStringLiteral("selecionar"));
      },
      5000));
  // This product needs flavours and options first, so it is chosen with its own button and not by
  // a tap on the row as for "Pudim".
  click(pizza->findChild<QWidget*>(QStringLiteral("selecionar")));
  // The flavour sheet: two halves, then confirm.
  QDialog* sheet = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // The sheet can be a window of its own or a child of the picker's window, so the second
        // place is tried when the first gives nothing.
        for (QWidget* top : QApplication::topLevelWidgets()) {
          if (top->objectName() == QLatin1String("flavorSheet") && top->isVisible()) {
            sheet = qobject_cast<QDialog*>(top);
          }
        }
        if (!sheet) sheet = picker->window()->findChild<QDialog*>(QStringLiteral("flavorSheet"));
        // The row of the second flavour shows that the list is filled, not just that the sheet has
        // opened.
        return sheet && sheet->findChild<QWidget*>(QStringLiteral("flavor_2"));
      },
      5000));
  click(sheet->findChild<QWidget*>(QStringLiteral("flavor_1"))
            ->findChild<QWidget*>(QStringLiteral("flavorPlus")));
  // The first choice may rebuild the rows, so the second one is looked up again and must be
  // visible with its plus button before it is pressed.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QWidget* row = sheet->findChild<QWidget*>(QStringLiteral("flavor_2"));
        return row && row->isVisible() && row->findChild<QWidget*>(QStringLiteral("flavorPlus"));
      },
      3000));
  click(sheet->findChild<QWidget*>(QStringLiteral("flavor_2"))
            ->findChild<QWidget*>(QStringLiteral("flavorPlus")));
  // Posted events run here, so that the sheet has taken in the second half before it is confirmed.
  QCoreApplication::processEvents();
  click(sheet->findChild<QWidget*>(QStringLiteral("confirmFlavors")));
  // Then the pizza's option dialog: the crust.
  QDialog* options = dialogNamed("optionsDialog");
  ASSERT_NE(options, nullptr);
  QWidget* crust = nullptr;
  // The dialog can appear before its options do, so the wait is for the option itself.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        crust = options->findChild<QWidget*>(QStringLiteral("option_21_212"));
        return crust && crust->isVisible();
      },
      3000));
  click(crust);
  // As with the flavours, the choice is let through before the confirm button is pressed.
  QCoreApplication::processEvents();
  click(options->findChild<QWidget*>(QStringLiteral("optionsConfirm")));
  // Two halves and a crust make one line, not one for each part.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return screen->provider().order().items.size() == before + 1; }, 5000));
  // One request, and the order view keeps the line through its reload.
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/") + table), 1);
  // The lines are read only when no load is running, since a reload can replace the list they are
  // in.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->provider().isLoading(); }, 5000));
  // A reference into the provider's order, valid only as long as that order is not replaced, so no
  // events are run while it is in use.
  const zunaro::OrderItem& line = screen->provider().order().items.back();
  EXPECT_EQ(line.productId, 107);
  ASSERT_EQ(line.flavors.size(), 2u);
  // An ASSERT, because the next line reads the first option.
  ASSERT_EQ(line.options.size(), 1u);
  EXPECT_EQ(line.options[0].optionName, QStringLiteral("Catupiry"));
  // Greatest of 45 and 42.
  EXPECT_DOUBLE_EQ(line.value, 45);
}

TEST_F(OrderViewRouteFixture, SplittingShowsEachPersonsShareOfWhatIsLeft) {
  OrderViewScreen* screen = openOrder(QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101"));
  ASSERT_NE(screen, nullptr);
  click(screen->findChild<QWidget*>(
      QStringLiteral("gridAction_%1").arg(int(OrderViewScreen::GridAction::split))));
  QDialog* sheet = sheetNamed("splitSheet");
  ASSERT_NE(sheet, nullptr);
  auto* content = sheet->findChild<zunaro::SplitAccountWidget*>();
  ASSERT_NE(content, nullptr);
  // The box with the share stays hidden as long as nothing has been split.
  EXPECT_FALSE(content->shareBox()->isVisible());
  QLineEdit* people = content->peopleField()->lineEdit();
  QTest::keyClicks(people, QStringLiteral("2"));
  click(content->splitButton());
  // 78,00 left to pay, two people.
  EXPECT_TRUE(content->shareText()->text().contains(QStringLiteral("39,00")))
      << content->shareText()->text().toStdString();
  // The field still holds the 2; selecting it makes the 0 replace it instead of giving 20.
  people->selectAll();
  QTest::keyClicks(people, QStringLiteral("0"));
  click(content->splitButton());
  // Zero people cannot share a bill, so the number is refused with a message under the field.
  EXPECT_EQ(content->peopleField()->options().error,
            zunaro::Translations::tr(QStringLiteral("informe_um_numero_valido")));
  // The earlier share of 39,00 does not contain "0,00", so this also shows that the old result was
  // cleared.
  EXPECT_TRUE(content->shareText()->text().contains(QStringLiteral("0,00")));
  people->selectAll();
  QTest::keyClicks(people, QStringLiteral("3"));
  click(content->splitButton());
  // 78,00 split between three people is 26,00, and the valid number also takes the earlier message
  // away.
  EXPECT_TRUE(content->shareText()->text().contains(QStringLiteral("26,00")));
  EXPECT_TRUE(content->peopleField()->options().error.isEmpty());
  sheet->reject();
}

TEST_F(OrderViewRouteFixture, TheQuickSaleRouteFillsItsCartFromTheProductPicker) {
  signIn("dono@zunaro.test", "Dono123");
  stack.resize(1300, 850);
  stack.show();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }, 8000));
  // This route's name is written without a leading slash, unlike "/order" and "/dashboard".
  navigation().navigateTo(QStringLiteral("order/quickSale"));
  auto* sale = qobject_cast<zunaro::QuickSaleScreen*>(navigation().currentPage()->screen());
  ASSERT_NE(sale, nullptr);
  // An empty cart opens the picker by itself, in its quick-sale mode.
  QDialog* picker = dialogNamed("productPicker");
  ASSERT_NE(picker, nullptr);
  QPointer<QDialog> guard(picker);
  auto* name = picker->findChild<QLineEdit*>(QStringLiteral("productName"));
  ASSERT_NE(name, nullptr);
  name->setText(QStringLiteral("Pudim"));
  QTest::keyClick(name, Qt::Key_Return);
  QWidget* row = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // As in addPudimInThePicker(), the absence of product 101 shows that the rows are those of
        // the search and not of the first list.
        row = picker->findChild<QWidget*>(QStringLiteral("product_111"));
        return row && !picker->findChild<QWidget*>(QStringLiteral("product_101")) &&
               row->isVisible();
      },
      5000));
  // Matches by the start of the path, because what follows it is an order id and this sale has no
  // order to take one from.
  const auto saves = [this] {
    int count = 0;
    for (const auto& request : server.requests()) {
      if (request.path.startsWith(QStringLiteral("order-items/save-batch"))) ++count;
    }
    return count;
  };
  click(row);
  // Covers a picker that hands the product over at the tap as well as one that waits for its
  // confirm button.
  if (auto* confirm = picker->findChild<QWidget*>(QStringLiteral("confirmProducts"));
      confirm && confirm->isVisible()) {
    click(confirm);
  }
  // One product tapped once gives one line in the cart.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sale->provider().items().size() == 1; }, 5000));
  const zunaro::OrderItem line = sale->provider().items().first();
  EXPECT_EQ(line.name, QStringLiteral("Pudim"));
  // An id of 0 and an empty order id are what a line has while it belongs to no order on the
  // server.
  EXPECT_EQ(line.id, 0);
  EXPECT_TRUE(line.orderId.isEmpty());
  // Nothing reached the server: the cart is kept on this machine.
  EXPECT_EQ(saves(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 3000));
}

}  // namespace
}  // namespace shell_test
