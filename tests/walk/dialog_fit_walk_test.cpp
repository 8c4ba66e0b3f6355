// The dialogs and the order view's side panel, opened through the routes of
// the assembled application as the owner at 800 x 600, 1100 x 700 and
// 1366 x 768: each one's title and main actions lie whole inside the window
// and inside every frame around them without any scrolling, stay there when
// the content is scrolled to its end, and no scroll bar shows inside another
// one that shows. A choice made inside a dialog leaves its actions where they
// were.
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

#include "pages/cash_register/cash_movement_screens.h"
#include "pages/products/product_register_page.h"
#include "pages/quick_sale/quick_sale_payment_sheet.h"
#include "pages/quick_sale/quick_sale_screen.h"
#include "provider/quick_sale_screen_provider.h"
#include "models/client.h"
#include "standin_fault.h"
#include "support/seen_part.h"
#include "widgets/clients/client_card_list.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/map/map_picker_screen.h"
#include "standin_orders.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/orders/order_grid_model.h"
#include "widgets/orders/order_grid_view.h"
#include "widgets/order_editing/retroactive_date_picker_field.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "widgets/products/product_multi_select_widget.h"
#include "widgets/products/product_select_widget.h"
#include "walk_app.h"

namespace dialog_fit_walk_test {

using walk_test::Role;
using walk_test::WalkApp;

const QString kCounterOrder = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");
using testing_support::seenPart;

const QSize kSizes[] = {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)};

// The named parts of `root` that are not whole in view.
QStringList cutParts(QWidget* root, const QStringList& names, QWidget* mainWindow) {
  QStringList cut;
  for (const QString& name : names) {
    QWidget* part = root->objectName() == name ? root : root->findChild<QWidget*>(name);
    if (part == nullptr || !part->isVisible()) {
      cut << name + QStringLiteral(" (not shown)");
      continue;
    }
    const QRect whole = testing_support::globalRectOf(part);
    const QRect shown = seenPart(part, mainWindow);
    if (shown != whole) {
      cut << QStringLiteral("%1 at %2,%3 %4x%5 shows %6x%7")
                 .arg(name)
                 .arg(whole.x())
                 .arg(whole.y())
                 .arg(whole.width())
                 .arg(whole.height())
                 .arg(shown.width())
                 .arg(shown.height());
    }
  }
  return cut;
}

bool scrollsNow(QAbstractScrollArea* area) {
  return area->isVisible() && area->verticalScrollBar()->isVisible() &&
         area->verticalScrollBar()->maximum() > 0;
}

// Scroll areas under `root` that show a scroll bar inside another one that
// shows one.
QStringList nestedScrollBars(QWidget* root) {
  QStringList nested;
  for (QAbstractScrollArea* inner : root->findChildren<QAbstractScrollArea*>()) {
    if (!scrollsNow(inner)) continue;
    for (QWidget* up = inner->parentWidget(); up != nullptr && up != root->parentWidget();
         up = up->parentWidget()) {
      if (auto* outer = qobject_cast<QAbstractScrollArea*>(up); outer && scrollsNow(outer)) {
        nested << outer->objectName() + QStringLiteral(" > ") + inner->objectName();
      }
    }
  }
  return nested;
}

class DialogFitWalk : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    if (!app_) app_ = std::make_unique<WalkApp>();
    app().signInAs(Role::owner);
    // The app asks for 1100 x 700 at least; a window manager may give less.
    app().window.setMinimumSize(0, 0);
  }
  void TearDown() override {
    if (app_) app().backToBoard();
  }

  WalkApp& app() { return *app_; }

  void resizeTo(QSize size) {
    app().backToBoard();
    app().window.resize(size);
    app().settle();
    size_ = size;
  }

  // The pointer resting on `widget`, as after a click with the mouse, or no
  // longer on it.
  static void rest(QWidget* widget, bool over) {
    if (over) QTest::mouseMove(widget);
    for (QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
      up->setAttribute(Qt::WA_UnderMouse, over);
    }
  }
  void openRoute(const char* route, QVariantMap arguments = {}) {
    app().navigation().navigateTo(QString::fromLatin1(route), arguments);
    app().settle();
  }

  static QDialog* dialogNamed(const QString& name) {
    for (QDialog* dialog : WalkApp::openDialogs()) {
      if (dialog->objectName() == name) return dialog;
    }
    return nullptr;
  }

  QDialog* waitForDialog(const char* name) {
    QDialog* found = nullptr;
    testing_support::waitUntil(
        [&] { return (found = dialogNamed(QString::fromLatin1(name))) != nullptr; }, 5000);
    app().settle();
    return found;
  }

  static void click(QWidget* widget, QPoint at = {}) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
  }

  // Every check of one screen or dialog: `fixed` whole in view as shown,
  // again with each scrolling area at its end, and no nested scroll bars.
  void expectFits(QWidget* root, const QStringList& fixed, const QString& picture) {
    ASSERT_NE(root, nullptr);
    QWidget* window = &app().window;
    // The screen open keeps the window at the size it was given.
    EXPECT_EQ(window->size(), size_);
    EXPECT_EQ(cutParts(root, fixed, window).join(u'|').toStdString(), "");
    EXPECT_EQ(nestedScrollBars(root).join(u'|').toStdString(), "");
    if (const QString dir = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !dir.isEmpty()) {
      (root->isWindow() ? root : window)
          ->grab()
          .save(dir + u'/' + picture + QStringLiteral(".png"));
    }
    for (QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
      if (!scrollsNow(area)) continue;
      QScrollBar* bar = area->verticalScrollBar();
      bar->setValue(bar->maximum());
      QCoreApplication::processEvents();
      EXPECT_EQ(cutParts(root, fixed, window).join(u'|').toStdString(), "")
          << "scrolled to the end of " << area->objectName().toStdString();
      bar->setValue(0);
      QCoreApplication::processEvents();
    }
  }

  // Scrolls the list holding `row` to it: a click lands where the row is
  // seen.
  static void showInItsList(QWidget* row) {
    for (QWidget* up = row->parentWidget(); up != nullptr; up = up->parentWidget()) {
      if (auto* area = qobject_cast<QScrollArea*>(up)) {
        area->ensureWidgetVisible(row);
        QCoreApplication::processEvents();
      }
    }
  }

  // A dialog or sheet opened as its opener opens it, and the parts of it
  // that must stay whole in view.
  struct DialogCase {
    const char* name;
    std::function<QDialog*()> open;
    QStringList fixed;
  };

  static QString sizeName(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  }

  static QString trace(const char* what, QSize size) {
    return QString::fromLatin1(what) + QStringLiteral(" at ") + sizeName(size);
  }

 private:
  static inline std::unique_ptr<WalkApp> app_;
  QSize size_;
};

TEST_F(DialogFitWalk, ThePaymentDialogShowsItsTitleAndActions) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("payment", size).toStdString());
    resizeTo(size);
    openRoute("/order", {{QStringLiteral("id"), kCounterOrder}});
    click(app().screen()->findChild<QWidget*>(QStringLiteral("payOrder")));
    QDialog* dialog = waitForDialog("orderPaymentsWidget");
    ASSERT_NE(dialog, nullptr);
    expectFits(dialog,
               {QStringLiteral("closeButton"), QStringLiteral("insertButton"),
                QStringLiteral("closeOrderButton"), QStringLiteral("backButton")},
               QStringLiteral("dialog_fit_payment_") + sizeName(size));
  }
}

TEST_F(DialogFitWalk, TheQuickSaleChargeShowsItsTitleAndConfirm) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("quick sale", size).toStdString());
    resizeTo(size);
    openRoute("order/quickSale");
    // The product picker opens first: a soft drink, confirmed.
    QDialog* picker = waitForDialog("productPicker");
    ASSERT_NE(picker, nullptr);
    auto* products = picker->findChild<zunaro::ProductSelectWidget*>();
    ASSERT_NE(products, nullptr);
    zunaro::ProductCardListSelect* drink = nullptr;
    app().settle();
    testing_support::waitUntil([&] {
      for (zunaro::ProductCardListSelect* row : products->rows()) {
        if (row->product().id == 101 && row->isVisible()) drink = row;
      }
      return drink != nullptr;
    });
    ASSERT_NE(drink, nullptr);
    showInItsList(drink);
    click(drink, QPoint(8, drink->height() / 2));
    app().settle();
    if (dialogNamed(QStringLiteral("productPicker")) != nullptr && products->confirmButton()) {
      click(products->confirmButton());
    }
    app().settle();
    auto* sale = app().screen()->findChild<zunaro::QuickSaleScreen*>();
    ASSERT_NE(sale, nullptr);

    click(sale->chargeButton());
    app().settle();
    ASSERT_NE(sale->paymentSheet(), nullptr);
    auto* sheet = sale->paymentSheet()->findChild<zunaro::QuickSalePaymentSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The credit card, whose surcharge adds the rate's rows.
    click(sheet->methodField()->box());
    QDialog* methods = waitForDialog("paymentMethodPicker");
    ASSERT_NE(methods, nullptr);
    auto* list = methods->findChild<zunaro::PaymentMethodWidgetSelect*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([list] { return list->rows().size() > 2; }));
    QWidget* card = list->rows().at(1);
    click(card, QPoint(20, card->height() / 2));
    app().settle();
    ASSERT_TRUE(sale->provider().selectedPaymentMethod().has_value());
    EXPECT_EQ(sale->provider().selectedPaymentMethod()->name, QStringLiteral("Cartão de crédito"));
    expectFits(sale->paymentSheet(),
               {QStringLiteral("quickSaleSheetClose"), QStringLiteral("quickSaleConfirm")},
               QStringLiteral("dialog_fit_quick_sale_") + sizeName(size));
  }
}

TEST_F(DialogFitWalk, TheOptionsChooserKeepsItsButtonsWhereTheyAre) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("options", size).toStdString());
    resizeTo(size);
    openRoute("/order", {{QStringLiteral("id"), kCounterOrder}});
    click(app().screen()->findChild<QWidget*>(QStringLiteral("addProduct")));
    QDialog* picker = waitForDialog("productPicker");
    ASSERT_NE(picker, nullptr);
    auto* products = picker->findChild<zunaro::ProductSelectWidget*>();
    ASSERT_NE(products, nullptr);
    zunaro::ProductCardListSelect* burger = nullptr;
    app().settle();
    testing_support::waitUntil([&] {
      for (zunaro::ProductCardListSelect* row : products->rows()) {
        if (row->product().id == 105 && row->isVisible()) burger = row;
      }
      return burger != nullptr;
    });
    ASSERT_NE(burger, nullptr);
    showInItsList(burger);
    click(burger, QPoint(8, burger->height() / 2));
    app().settle();
    QDialog* options = waitForDialog("optionsDialog");

    ASSERT_NE(options, nullptr);
    const QStringList buttons{QStringLiteral("optionsCancel"), QStringLiteral("optionsConfirm")};
    expectFits(options, buttons, QStringLiteral("dialog_fit_options_") + sizeName(size));

    // One more "Bacon extra", the pointer over the dialog as the click leaves it.
    QWidget* confirm = options->findChild<QWidget*>(QStringLiteral("optionsConfirm"));
    ASSERT_NE(confirm, nullptr);
    const QPoint before = confirm->mapToGlobal(QPoint(0, 0));
    QWidget* bacon = options->findChild<QWidget*>(QStringLiteral("option_13_131"));
    ASSERT_NE(bacon, nullptr);
    QWidget* plus = bacon->findChild<QWidget*>(QStringLiteral("plus"));
    ASSERT_NE(plus, nullptr);
    rest(plus, true);
    click(plus);
    app().settle();
    QWidget* total = options->findChild<QWidget*>(QStringLiteral("optionsTotal"));
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->isVisible());
    EXPECT_EQ(confirm->mapToGlobal(QPoint(0, 0)), before);
    EXPECT_EQ(cutParts(options, buttons, &app().window).join(u'|').toStdString(), "");
    rest(options, false);
    for (QWidget* inside : options->findChildren<QWidget*>()) rest(inside, false);
  }
}

TEST_F(DialogFitWalk, TheOrderViewsSidePanelShowsItsActionsAfterADiscount) {
  // The counter order with a discount: its totals show one line more.
  QJsonObject order = app().server.orders().order(kCounterOrder);
  const QJsonObject kept = order;
  order.insert(QStringLiteral("discount"), 5.0);
  order.insert(QStringLiteral("discount_type"), QStringLiteral("fixed"));
  app().server.orders().replace(order);
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("order view", size).toStdString());
    resizeTo(size);
    openRoute("/order", {{QStringLiteral("id"), kCounterOrder}});
    QWidget* screen = app().screen();
    ASSERT_NE(screen, nullptr);
    QStringList actions{QStringLiteral("addProduct"), QStringLiteral("payOrder")};
    // Every button of the action grid ("imprimir", "descontos", "couvert",
    // "opções" and the rest).
    for (QWidget* button : screen->findChildren<QWidget*>()) {
      if (button->objectName().startsWith(QStringLiteral("gridAction_")) && button->isVisible()) {
        actions << button->objectName();
      }
    }
    EXPECT_GE(actions.size(), 6);
    expectFits(screen, actions, QStringLiteral("dialog_fit_order_view_") + sizeName(size));
  }
  app().server.orders().replace(kept);
}

TEST_F(DialogFitWalk, TheWithdrawalFormKeepsItsButtonsUnderItsNote) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("withdrawal", size).toStdString());
    resizeTo(size);
    openRoute("/cash-flow/withdrawal");
    click(app().screen()->findChild<QWidget*>(QStringLiteral("addButton")));
    QDialog* dialog = waitForDialog("cashMovementFormDialog");
    ASSERT_NE(dialog, nullptr);
    auto* form = dialog->findChild<zunaro::CashMovementRegisterView*>();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->valueField()->lineEdit(), QStringLiteral("1500"));
    QTest::keyClicks(form->descriptionField()->textEdit(),
                     QStringLiteral("Troco levado ao banco no fim da tarde"));
    // The reply is lost after the server stored it: the form says so.
    app().server.setFault(QStringLiteral("POST cash-withdrawal/"),
                          standin::StandinFault::applyThenDrop().once());
    // Pressed with the mouse, which stays on it while the note comes.
    rest(form->buttons()->confirmButton(), true);
    click(form->buttons()->confirmButton());
    ASSERT_TRUE(testing_support::waitUntil([&] { return form->uncertainNote()->isVisible(); }));
    app().settle();
    rest(form->buttons()->confirmButton(), false);
    form->buttons()->setObjectName(QStringLiteral("withdrawalButtons"));
    form->buttons()->confirmButton()->setObjectName(QStringLiteral("withdrawalSave"));
    form->buttons()->cancelButton()->setObjectName(QStringLiteral("withdrawalCancel"));
    expectFits(dialog, {QStringLiteral("withdrawalSave"), QStringLiteral("withdrawalCancel")},
               QStringLiteral("dialog_fit_withdrawal_") + sizeName(size));
  }
}

// A new payment method: its fields scroll in the sheet while "cancelar" and
// "salvar" stay under them, in view and next in the Tab order after the
// last switch.
TEST_F(DialogFitWalk, ThePaymentMethodFormKeepsItsButtonsUnderItsFields) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("payment method form", size).toStdString());
    resizeTo(size);
    openRoute("/paymentMethod/list");
    QWidget* add = nullptr;
    ASSERT_TRUE(testing_support::waitUntil([&] {
      add = app().screen()->findChild<QWidget*>(QStringLiteral("addPaymentMethod"));
      return add != nullptr && add->isVisible();
    }));
    click(add);
    QDialog* sheet = waitForDialog("bottomSheet");
    ASSERT_NE(sheet, nullptr);
    expectFits(
        sheet,
        {QStringLiteral("sheetClose"), QStringLiteral("cancelForm"), QStringLiteral("saveForm")},
        QStringLiteral("dialog_fit_payment_method_") + sizeName(size));
    auto* last = sheet->findChild<QWidget*>(QStringLiteral("taxForAccountingSwitch"));
    ASSERT_NE(last, nullptr);
    QApplication::setActiveWindow(sheet);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(),
              sheet->findChild<QWidget*>(QStringLiteral("cancelForm")));
    sheet->reject();
    app().settle();
  }
}

// A new product: the long product tab scrolls by itself between the title
// bar and the tabs above and "cancelar" and "salvar" below, and the dialog's
// frame around it never scrolls as well.
TEST_F(DialogFitWalk, TheProductFormScrollsItsLongTabBetweenItsTitleAndButtons) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("product form", size).toStdString());
    resizeTo(size);
    openRoute("/products/list");
    auto* body = app().screen()->findChild<zunaro::RecordListBody*>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return body->addButton() && body->addButton()->isVisible(); }));
    click(body->addButton());
    auto* dialog = qobject_cast<zunaro::KitDialog*>(waitForDialog("productRegister"));
    ASSERT_NE(dialog, nullptr);
    auto* page = dialog->findChild<zunaro::ProductRegisterPage*>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->alertButtons(), nullptr);
    ASSERT_TRUE(page->productTab()->isVisible());
    EXPECT_TRUE(scrollsNow(page->productTab()));
    EXPECT_FALSE(dialog->cardFrame()->verticalScrollBar()->isVisible());
    page->bar()->setObjectName(QStringLiteral("productTitle"));
    page->alertButtons()->confirmButton()->setObjectName(QStringLiteral("productSave"));
    page->alertButtons()->cancelButton()->setObjectName(QStringLiteral("productCancel"));
    expectFits(dialog,
               {QStringLiteral("productTitle"), QStringLiteral("productTabs"),
                QStringLiteral("productSave"), QStringLiteral("productCancel")},
               QStringLiteral("dialog_fit_product_") + sizeName(size));
    dialog->reject();
  }
}

// A line's edit sheet, its description refused: the error under the field
// makes the fields taller, and "salvar" stays whole under them.
TEST_F(DialogFitWalk, TheLineEditSheetKeepsSalvarInViewUnderAnError) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("line edit", size).toStdString());
    resizeTo(size);
    openRoute("/order", {{QStringLiteral("id"), kCounterOrder}});
    QWidget* card = app().screen()->findChild<QWidget*>(QStringLiteral("ordersCardItem"));
    ASSERT_NE(card, nullptr);
    click(card->findChild<QWidget*>(QStringLiteral("editItem")));
    QDialog* sheet = waitForDialog("bottomSheet");
    ASSERT_NE(sheet, nullptr);
    auto* description = sheet->findChild<zunaro::InputApp*>(QStringLiteral("description"));
    ASSERT_NE(description, nullptr);
    QLineEdit* edit = description->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("X"));
    click(sheet->findChild<QWidget*>(QStringLiteral("save")));
    app().settle();
    ASSERT_NE(description->errorText(), nullptr);
    expectFits(sheet, {QStringLiteral("sheetClose"), QStringLiteral("save")},
               QStringLiteral("dialog_fit_line_edit_") + sizeName(size));
    sheet->reject();
  }
}

// A new category: its fields scroll under the title bar when the window is
// short, and "salvar" stays under them in view.
TEST_F(DialogFitWalk, TheCategoryFormKeepsItsSaveInView) {
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("category form", size).toStdString());
    resizeTo(size);
    openRoute("/category/list");
    auto* body = app().screen()->findChild<zunaro::RecordListBody*>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return body->addButton() && body->addButton()->isVisible(); }));
    click(body->addButton());
    QDialog* dialog = waitForDialog("categoryRegister");
    ASSERT_NE(dialog, nullptr);
    auto* bar = dialog->findChild<zunaro::ToolbarModal*>();
    ASSERT_NE(bar, nullptr);
    bar->setObjectName(QStringLiteral("categoryTitle"));
    expectFits(dialog, {QStringLiteral("categoryTitle"), QStringLiteral("saveCategory")},
               QStringLiteral("dialog_fit_category_") + sizeName(size));
    dialog->reject();
  }
}

// The forms that open in a bottom sheet: a new client, a client's new
// address and the company's address. Their fields scroll under the sheet's
// header while "salvar" stays whole in view under them.
TEST_F(DialogFitWalk, SheetFormsKeepTheirSaveInView) {
  // The open sheet holding the part named `name`.
  const auto sheetWith = [](const char* name) {
    zunaro::BottomSheetDialog* found = nullptr;
    testing_support::waitUntil([&] {
      for (QDialog* dialog : WalkApp::openDialogs()) {
        auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(dialog);
        if (sheet != nullptr && sheet->findChild<QWidget*>(QString::fromLatin1(name))) {
          found = sheet;
        }
      }
      return found != nullptr;
    });
    return found;
  };
  const auto firstClientRow = [this] {
    openRoute("/clients/list");
    zunaro::ClientCardList* row = nullptr;
    testing_support::waitUntil([&] {
      row = app().screen()->findChild<zunaro::ClientCardList*>();
      return row != nullptr;
    });
    // The row's buttons are where its width puts them.
    app().settle();
    return row;
  };
  const std::vector<DialogCase> cases{
      {"new_client",
       [&]() -> QDialog* {
         if (firstClientRow() == nullptr) return nullptr;
         auto* body = app().screen()->findChild<zunaro::RecordListBody*>();
         click(body->addButton());
         return sheetWith("saveClient");
       },
       {QStringLiteral("sheetClose"), QStringLiteral("saveClient")}},
      {"new_client_address",
       [&]() -> QDialog* {
         zunaro::ClientCardList* row = firstClientRow();
         if (row == nullptr) return nullptr;
         click(row, row->actionRect(QStringLiteral("addresses")).center());
         QDialog* list = sheetWith("addressesAdd");
         if (list == nullptr) return nullptr;
         app().settle();
         click(list->findChild<QWidget*>(QStringLiteral("addressesAdd")));
         return sheetWith("addressSave");
       },
       {QStringLiteral("sheetClose"), QStringLiteral("addressSave")}},
      {"company_address",
       [&]() -> QDialog* {
         openRoute("/company/myCompany");
         auto* field =
             app().screen()->findChild<zunaro::InputClicable*>(QStringLiteral("addressField"));
         if (field == nullptr) return nullptr;
         click(field->box());
         zunaro::MapPickerScreen* map = nullptr;
         testing_support::waitUntil([&] {
           map = qobject_cast<zunaro::MapPickerScreen*>(app().screen());
           if (map == nullptr) map = app().screen()->findChild<zunaro::MapPickerScreen*>();
           return map != nullptr;
         });
         if (map == nullptr) return nullptr;
         click(map->confirmButton());
         return sheetWith("companyAddressSave");
       },
       {QStringLiteral("sheetClose"), QStringLiteral("companyAddressSave")}},
  };
  for (const DialogCase& sheetCase : cases) {
    for (const QSize size : kSizes) {
      SCOPED_TRACE(trace(sheetCase.name, size).toStdString());
      resizeTo(size);
      QDialog* sheet = sheetCase.open();
      ASSERT_NE(sheet, nullptr);
      app().settle();
      expectFits(
          sheet, sheetCase.fixed,
          QStringLiteral("sheet_fit_%1_").arg(QLatin1String(sheetCase.name)) + sizeName(size));
    }
  }
}

// A prepaid debit refused on every field at once, with a value above the
// balance: the value's, the reason's and the method's errors and the red
// result box all show, and "debitar_saldo" is still whole in view.
TEST_F(DialogFitWalk, ThePrepaidDebitKeepsItsConfirmInViewUnderItsErrors) {
  const QVariant client = QVariant::fromValue(zunaro::Client::fromMap(app().seededClient(3)));
  for (const QSize size : kSizes) {
    SCOPED_TRACE(trace("prepaid debit", size).toStdString());
    resizeTo(size);
    openRoute("/clients/prepaid-debit",
              {{QStringLiteral("client"), client}, {QStringLiteral("balance"), 80.0}});
    QWidget* screen = app().screen();
    auto* value = screen->findChild<zunaro::InputApp*>(QStringLiteral("prepaidValue"));
    auto* confirm = screen->findChild<QAbstractButton*>(QStringLiteral("prepaidConfirm"));
    ASSERT_NE(value, nullptr);
    ASSERT_NE(confirm, nullptr);
    value->lineEdit()->setFocus();
    QTest::keyClicks(value->lineEdit(), QStringLiteral("9000"));
    click(confirm);
    app().settle();
    ASSERT_TRUE(screen->findChild<QWidget*>(QStringLiteral("prepaidResult"))->isVisible());
    expectFits(screen, {QStringLiteral("prepaidConfirm")},
               QStringLiteral("prepaid_debit_") + sizeName(size));
  }
}

// Dialogs whose middle holds a list or a tall form, opened as their openers
// open them: the middle takes the room the window leaves (a list scrolls
// inside itself), so the title and the actions stay in view at every size.
TEST_F(DialogFitWalk, ListDialogsKeepTheirTitleAndActionsInView) {
  // The title bar a dialog pins, named for the checks.
  const auto nameTitle = [](QDialog* dialog) {
    if (auto* bar = dialog->findChild<zunaro::ToolbarModal*>()) {
      bar->setObjectName(QStringLiteral("dialogTitle"));
    }
  };
  const auto openOrderDialog = [this](const char* button, const char* dialog) {
    openRoute("/order", {{QStringLiteral("id"), kCounterOrder}});
    click(app().screen()->findChild<QWidget*>(QString::fromLatin1(button)));
    return waitForDialog(dialog);
  };
  // `dialog` once `list` shows its first rows; null when it never does.
  const auto onceListed = [this](QDialog* dialog, auto* list) -> QDialog* {
    if (list == nullptr ||
        !testing_support::waitUntil([list] { return !list->rows().isEmpty(); })) {
      return nullptr;
    }
    app().settle();
    return dialog;
  };
  const std::vector<DialogCase> cases{
      {"add_on_form",
       [&] {
         openRoute("/additionals/list");
         auto* body = app().screen()->findChild<zunaro::RecordListBody*>();
         if (body == nullptr || !testing_support::waitUntil([&] {
               return body->addButton() && body->addButton()->isVisible();
             })) {
           return static_cast<QDialog*>(nullptr);
         }
         click(body->addButton());
         return waitForDialog("additionalRegister");
       },
       {QStringLiteral("dialogTitle"), QStringLiteral("saveAdditional"),
        QStringLiteral("cancelAdditional")}},
      {"country_picker",
       [&] {
         // The company's phone: its country button.
         openRoute("/company/myCompany");
         QWidget* country = nullptr;
         testing_support::waitUntil([&] {
           country = app().screen()->findChild<QWidget*>(QStringLiteral("phoneCountry"));
           return country != nullptr && country->isVisible();
         });
         if (country == nullptr) return static_cast<QDialog*>(nullptr);
         click(country);
         return waitForDialog("phoneCountryPicker");
       },
       {QStringLiteral("title"), QStringLiteral("close"), QStringLiteral("search")}},
      {"product_multi_select",
       [&] {
         openRoute("/reports/paymentMethodProducts");
         auto* field = app().screen()->findChild<zunaro::ProductMultiSelectFilterWidget*>();
         if (field == nullptr) return static_cast<QDialog*>(nullptr);
         click(field->box());
         QDialog* dialog = waitForDialog("productMultiSelect");
         return onceListed(
             dialog, dialog ? dialog->findChild<zunaro::ProductMultiSelectWidget*>() : nullptr);
       },
       {QStringLiteral("dialogTitle"), QStringLiteral("closeSelector"),
        QStringLiteral("confirmSelection")}},
      {"pay_by_item",
       [&] {
         if (openOrderDialog("payOrder", "orderPaymentsWidget") == nullptr) {
           return static_cast<QDialog*>(nullptr);
         }
         QDialog* payments = dialogNamed(QStringLiteral("orderPaymentsWidget"));
         click(payments->findChild<QWidget*>(QStringLiteral("payByItemButton")));
         return waitForDialog("payByItemDialog");
       },
       {QStringLiteral("dialogTitle"), QStringLiteral("cancelPayByItem"),
        QStringLiteral("confirmPayByItem")}},
      {"product_picker",
       [&] {
         QDialog* dialog = openOrderDialog("addProduct", "productPicker");
         return onceListed(dialog,
                           dialog ? dialog->findChild<zunaro::ProductSelectWidget*>() : nullptr);
       },
       {QStringLiteral("dialogTitle"), QStringLiteral("cancelPicker")}},
      {"transfer_items",
       [&] {
         // "opções", then "transferir itens": every line of the order goes.
         if (openOrderDialog("gridAction_7", "orderMenu") == nullptr) {
           return static_cast<QDialog*>(nullptr);
         }
         click(dialogNamed(QStringLiteral("orderMenu"))
                   ->findChild<QWidget*>(QStringLiteral("menu_transferir_itens")));
         QDialog* dialog = waitForDialog("transferItemsDialog");
         auto* grid = dialog ? dialog->findChild<zunaro::OrderGridView*>() : nullptr;
         if (grid == nullptr ||
             !testing_support::waitUntil([grid] { return grid->orders()->rowCount() > 0; })) {
           return static_cast<QDialog*>(nullptr);
         }
         app().settle();
         return dialog;
       },
       {QStringLiteral("dialogTitle"), QStringLiteral("closeTransfer"),
        QStringLiteral("searchCard")}},
  };
  for (const DialogCase& dialogCase : cases) {
    for (const QSize size : kSizes) {
      SCOPED_TRACE(trace(dialogCase.name, size).toStdString());
      resizeTo(size);
      QDialog* dialog = dialogCase.open();
      ASSERT_NE(dialog, nullptr);
      nameTitle(dialog);
      // The middle gives way rather than the dialog's frame scrolling.
      auto* kitDialog = qobject_cast<zunaro::KitDialog*>(dialog);
      ASSERT_NE(kitDialog, nullptr);
      EXPECT_FALSE(scrollsNow(kitDialog->cardFrame()));
      expectFits(
          dialog, dialogCase.fixed,
          QStringLiteral("dialog_fit_%1_").arg(QLatin1String(dialogCase.name)) + sizeName(size));
    }
  }
}

}  // namespace dialog_fit_walk_test
