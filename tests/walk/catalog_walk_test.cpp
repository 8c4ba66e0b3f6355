// The catalogue's screens where they hand work to one another, walked in
// the assembled application as the owner: a stock movement recorded from
// the product form for another product than the one being edited, the
// settings screen opened from the product form's title bar, and the movement
// form's product chosen from the keyboard.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

#include <functional>
#include <vector>

#include "pages/products/product_register_page.h"
#include "provider/stock_movimentation_register_widget_provider.h"
#include "row_actions.h"
#include "standin_catalog.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "widgets/additionals/additional_register_widget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/products/product_cards.h"
#include "widgets/products/product_select_widget.h"

namespace catalog_walk_test {

using testing_support::waitUntil;
using walk_test::clickAt;
using walk_test::WalkApp;

using walk_test::click;

QString formPartOf(const standin::StandinRequest& request, const QByteArray& name) {
  for (const standin::StandinFormPart& part : request.formParts()) {
    if (part.name == name) return QString::fromUtf8(part.value);
  }
  return QStringLiteral("<absent>");
}

class CatalogWalk : public walk_test::OwnerWalk {
 protected:
  standin::StandinCatalog& catalog() { return *app().server.findChild<standin::StandinCatalog*>(); }
  double heldStock(qint64 id) {
    return catalog().product(id).value(QStringLiteral("stock")).toDouble();
  }

  // The product form of `id`, as the product list's "alterar" opens it.
  zunaro::ProductRegisterPage* editProduct(qint64 id) {
    app().navigation().navigateTo(QStringLiteral("/products/list"), {});
    app().settle();
    zunaro::ProductCardList* row = nullptr;
    waitUntil([&] {
      for (auto* card : app().screen()->findChildren<zunaro::ProductCardList*>()) {
        if (card->isVisible() && card->product().id == id) row = card;
      }
      return row != nullptr;
    });
    if (row == nullptr) return nullptr;
    const auto edit = walk_test::targetOf(row, "alterar");
    if (!edit) return nullptr;
    clickAt(row, edit->center());
    zunaro::ProductRegisterPage* page = shownInDialog<zunaro::ProductRegisterPage>();
    app().settle();
    return page;
  }
};

// The movement sheet opened from "Suco de Laranja" lets the user pick
// another product; an entry of 5 for "Água com Gás" is that product's
// movement. The orange juice's form keeps its own stock, and saving it
// leaves the juice's stock on the server as it was.
TEST_F(CatalogWalk, AMovementOfAnotherProductLeavesTheEditedProductsStock) {
  const double juice = heldStock(103);
  const double water = heldStock(102);
  zunaro::ProductRegisterPage* page = editProduct(103);
  ASSERT_NE(page, nullptr);
  zunaro::InputApp* stock = page->field(QStringLiteral("stock"));
  ASSERT_NE(stock, nullptr);
  const QString shownBefore = stock->lineEdit()->text();
  ASSERT_EQ(shownBefore, QStringLiteral("1.0"));

  click(page->findChild<QWidget*>(QStringLiteral("newMovimentation")));
  auto* form = shownInDialog<zunaro::StockMovimentationRegisterWidget>();
  ASSERT_NE(form, nullptr);
  const QPointer<QWidget> sheet = form->window();

  // Another product, picked in the form.
  auto* field = form->productField()->findChild<zunaro::InputClicable*>();
  ASSERT_NE(field, nullptr);
  QTest::mouseClick(field->box(), Qt::LeftButton, {}, field->box()->rect().center());
  zunaro::ProductCardListSelect* sparkling = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QDialog* dialog : WalkApp::openDialogs()) {
      for (auto* picker : dialog->findChildren<zunaro::ProductSelectWidget*>()) {
        for (zunaro::ProductCardListSelect* row : picker->rows()) {
          if (row->product().id == 102 && row->isVisible()) sparkling = row;
        }
      }
    }
    return sparkling != nullptr;
  }));
  clickAt(sparkling, QPoint(8, sparkling->height() / 2));
  ASSERT_TRUE(waitUntil([&] { return form->provider().product()->id == 102; }));
  app().settle();

  QLineEdit* quantity = form->quantityField()->lineEdit();
  quantity->setFocus();
  QTest::keyClicks(quantity, QStringLiteral("5"));
  const int posted = app().server.requestCount(QStringLiteral("stock-movimentations/"));
  click(form->saveButton());
  ASSERT_TRUE(waitUntil([&] {
    return app().server.requestCount(QStringLiteral("stock-movimentations/")) == posted + 1 &&
           (!sheet || !sheet->isVisible());
  }));
  app().settle();
  EXPECT_DOUBLE_EQ(heldStock(102), water + 5);
  EXPECT_DOUBLE_EQ(heldStock(103), juice);
  EXPECT_EQ(stock->lineEdit()->text(), shownBefore);

  const int updated = app().server.requestCount(QStringLiteral("products/update/103"));
  click(page->alertButtons()->confirmButton());
  ASSERT_TRUE(waitUntil([&] {
    return app().server.requestCount(QStringLiteral("products/update/103")) == updated + 1;
  }));
  app().settle();
  EXPECT_EQ(
      formPartOf(app().server.requests(QStringLiteral("products/update/103")).last(), "stock"),
      QStringLiteral("1.0"));
  EXPECT_DOUBLE_EQ(heldStock(103), juice);
}

// The gear of the product form's title bar: the settings screen comes in
// front of the form and takes the clicks; its back arrow returns to the
// form as it was left.
TEST_F(CatalogWalk, TheProductFormsGearOpensTheSettingsInFrontOfTheForm) {
  zunaro::ProductRegisterPage* page = editProduct(103);
  ASSERT_NE(page, nullptr);
  const QPointer<QWidget> form = page->window();
  zunaro::InputApp* name = page->field(QStringLiteral("name"));
  ASSERT_NE(name, nullptr);
  name->lineEdit()->setFocus();
  QTest::keyClicks(name->lineEdit(), QStringLiteral(" Natural"));
  ASSERT_NE(page->settingsButton(), nullptr);
  click(page->settingsButton());
  ASSERT_TRUE(waitUntil(
      [&] { return app().navigation().currentRouteName() == QStringLiteral("/settings"); }));
  app().settle();
  QWidget* settings = app().screen();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isVisible());
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->isVisible()) << "the product form stays over the settings screen";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  QWidget* back = settings->findChild<QWidget*>(QStringLiteral("toolbarBack"));
  ASSERT_NE(back, nullptr);
  click(back);
  ASSERT_TRUE(waitUntil(
      [&] { return app().navigation().currentRouteName() == QStringLiteral("/products/list"); }));
  ASSERT_TRUE(waitUntil([&] { return form && form->isVisible(); }));
  EXPECT_EQ(name->lineEdit()->text(), QStringLiteral("Suco de Laranja Natural"));
  EXPECT_EQ(QApplication::activeModalWidget(), form.data());
}

// A new movement from the history, by keyboard alone: Tab from the type
// chips reaches the product field, and Enter there opens the product
// picker, as a click does.
TEST_F(CatalogWalk, TheMovementFormsProductIsChosenFromTheKeyboard) {
  app().navigation().navigateTo(QStringLiteral("stock-movimentations/list"), {});
  app().settle();
  QWidget* add = walk_test::namedWidget(app(), QStringLiteral("addMovement"));
  ASSERT_NE(add, nullptr);
  click(add);
  auto* form = shownInDialog<zunaro::StockMovimentationRegisterWidget>();
  ASSERT_NE(form, nullptr);
  app().settle();
  auto* field = form->productField()->findChild<zunaro::InputClicable*>();
  ASSERT_NE(field, nullptr);
  form->exitChip()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(form->exitChip()->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), field->box())
      << QApplication::focusWidget()->metaObject()->className() << " "
      << QApplication::focusWidget()->objectName().toStdString();
  const QList<QDialog*> before = WalkApp::openDialogs();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QDialog* picker = nullptr;
  EXPECT_TRUE(waitUntil([&] {
    for (QDialog* dialog : WalkApp::openDialogs()) {
      if (!before.contains(dialog) && dialog->findChild<zunaro::ProductSelectWidget*>()) {
        picker = dialog;
      }
    }
    return picker != nullptr;
  }));
  app().closeDialogs();
}

// The category fields of the product and add-on forms, from the keyboard:
// Tab from the name beside each reaches it, and Space opens the category
// picker.
TEST_F(CatalogWalk, TheCategoryFieldsFollowTheNameInTheTabOrder) {
  struct Case {
    const char* name;
    std::function<QWidget*()> open;  // the form's name field's editor
  };
  const std::vector<Case> cases{
      {"product form",
       [&]() -> QWidget* {
         zunaro::ProductRegisterPage* page = editProduct(103);
         zunaro::InputApp* name = page ? page->field(QStringLiteral("name")) : nullptr;
         return name ? name->lineEdit() : nullptr;
       }},
      {"add-on form",
       [&]() -> QWidget* {
         app().navigation().navigateTo(QStringLiteral("/additionals/list"), {});
         app().settle();
         auto* body = app().screen()->findChild<zunaro::RecordListBody*>();
         if (!body ||
             !waitUntil([&] { return body->addButton() && body->addButton()->isVisible(); }))
           return nullptr;
         click(body->addButton());
         auto* form = shownInDialog<zunaro::AdditionalRegisterWidget>();
         app().settle();
         return form ? form->nameField()->lineEdit() : nullptr;
       }},
  };
  for (const Case& formCase : cases) {
    SCOPED_TRACE(formCase.name);
    app().backToBoard();
    QWidget* name = formCase.open();
    ASSERT_NE(name, nullptr);
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(name, Qt::Key_Tab);
    zunaro::InputClicable* category = nullptr;
    for (QDialog* dialog : WalkApp::openDialogs()) {
      if (auto* found =
              dialog->findChild<zunaro::InputClicable*>(QStringLiteral("categoryField"))) {
        category = found;
      }
    }
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), category->box());
    const QList<QDialog*> before = WalkApp::openDialogs();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] {
      for (QDialog* dialog : WalkApp::openDialogs()) {
        if (!before.contains(dialog) && dialog->objectName() != QString()) return true;
      }
      return false;
    }));
  }
}

}  // namespace catalog_walk_test
