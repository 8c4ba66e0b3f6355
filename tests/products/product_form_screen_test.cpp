// The product form's screen: which sections exist for each type, valuation,
// stock control, id and right; the type selector; the combo items editor's
// quantity field; and a half-and-half product made by clicks, with two
// flavours added and reordered, saved again and handed back.
#include "flavor_support.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "pages/products/product_register_page.h"
#include "provider/product_form_sections.h"
#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/my_tab_controller.h"
#include "widgets/products/combo_items_manager_widget.h"
#include "widgets/products/product_flavor_card_list.h"
#include "widgets/products/product_type_selector_widget.h"
#include "widgets/products/product_variation_register_widget.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/products/product_variations_list_widget.h"

namespace products_test {
namespace {

using testing_support::drive;
using zunaro::HalfAndHalfValuation;
using zunaro::ProductFormSections;
using zunaro::ProductTypeEnum;

// The first six fields are the inputs and the rest are the sections expected for them.
// halfAndHalfFrame and stockByMainSwitch have no column, because the loop derives them from the
// type and stockCard.
struct SectionRow {
  const char* name;
  ProductTypeEnum type;
  std::optional<HalfAndHalfValuation> valuation;
  bool useStock;
  bool hasId;
  bool canMoveStock;
  // Expected.
  bool variationsTab;
  bool combo;
  bool ownValue;
  bool stockField;
  bool stockEditable;
  bool moveButton;
  bool stockCard;
};

TEST(ProductFormSections, FollowTypeValuationStockIdAndRight) {
  const auto hh = ProductTypeEnum::halfAndHalf;
  // The values are positional, so a new field in SectionRow shifts each row. Read "existing
  // normal, waiter" as stock on, has an id, may not move stock: the stock field and card show, but
  // the field is locked and there is no move button. Among the half-and-half rows only product
  // price and sum with product have a value of their own.
  const std::vector<SectionRow> rows = {
      {"new normal, stock on",
       ProductTypeEnum::normal,
       {},
       true,
       false,
       true,
       false,
       false,
       true,
       true,
       true,
       false,
       true},
      {"existing normal, waiter",
       ProductTypeEnum::normal,
       {},
       true,
       true,
       false,
       false,
       false,
       true,
       true,
       false,
       false,
       true},
      {"existing normal, owner",
       ProductTypeEnum::normal,
       {},
       true,
       true,
       true,
       false,
       false,
       true,
       true,
       false,
       true,
       true},
      {"stock control off",
       ProductTypeEnum::normal,
       {},
       false,
       true,
       true,
       false,
       false,
       true,
       false,
       false,
       false,
       false},
      {"combo: no stock, the editor",
       ProductTypeEnum::combo,
       {},
       true,
       false,
       true,
       false,
       true,
       true,
       false,
       false,
       false,
       false},
      {"half-and-half, average", hh, HalfAndHalfValuation::average, true, false, false, true, false,
       false, true, true, false, true},
      {"half-and-half, sum", hh, HalfAndHalfValuation::sum, false, false, false, true, false, false,
       false, false, false, false},
      {"half-and-half, greatest", hh, HalfAndHalfValuation::greatest, false, true, true, true,
       false, false, false, false, false, false},
      {"half-and-half, product price", hh, HalfAndHalfValuation::productPrice, true, true, true,
       true, false, true, true, false, true, true},
      {"half-and-half, sum with product", hh, HalfAndHalfValuation::sumWithProduct, false, false,
       false, true, false, true, false, false, false, false},
      {"half-and-half, no valuation yet", hh, std::nullopt, false, false, false, true, false, false,
       false, false, false, false},
  };
  for (const SectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    ProductFormSections::Inputs in;
    in.type = row.type;
    in.valuation = row.valuation;
    in.useStock = row.useStock;
    in.hasId = row.hasId;
    in.canMoveStock = row.canMoveStock;
    const ProductFormSections made = ProductFormSections::of(in);
    EXPECT_EQ(made.variationsTab, row.variationsTab);
    EXPECT_EQ(made.comboEditor, row.combo);
    // The frame follows the type alone, so it is expected even while no valuation is chosen.
    EXPECT_EQ(made.halfAndHalfFrame, row.type == hh);
    EXPECT_EQ(made.ownValue, row.ownValue);
    EXPECT_EQ(made.stockField, row.stockField);
    EXPECT_EQ(made.stockEditable, row.stockEditable);
    EXPECT_EQ(made.stockMoveButton, row.moveButton);
    EXPECT_EQ(made.stockCard, row.stockCard);
    // The second stock switch only for half-and-half that considers stock.
    in.considersStock = true;
    // Only considersStock changes between the calls. With it on, "half-and-half, average" gets the
    // switch because its stock card shows, while "existing normal, owner" has the card but not the
    // type, and so gets none.
    EXPECT_EQ(ProductFormSections::of(in).stockByMainSwitch, row.stockCard && row.type == hh);
    in.considersStock = false;
    EXPECT_FALSE(ProductFormSections::of(in).stockByMainSwitch);
  }
}

class ProductFormScreenTest : public FlavorFixture {
 protected:
  void TearDown() override {
    // A sheet left open by a failed test is a top-level widget of its own and could be found by
    // shownSheet() in the next test. deleteLater() only queues the deletion, and Qt drops the
    // queued event if the sheet's parent deletes it first.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<zunaro::BottomSheetDialog*>(top)) top->deleteLater();
    }
    window.reset();
    FlavorFixture::TearDown();
  }

  // The page over a new holder, in a shown window.
  zunaro::ProductRegisterPage& open(std::optional<zunaro::Product> product = std::nullopt,
                                    bool isAdmin = true, bool canMoveStock = true) {
    // Replacing the window destroys the one before it together with its page, so a reference from
    // an earlier open() must not be used after this.
    window = std::make_unique<QWidget>();
    window->resize(760, 900);
    auto* layout = new QVBoxLayout(window.get());
    // With no product given the holder starts a new one. Its onSave only records, so handed stays
    // empty until the form reports that it is done.
    auto* holder = new zunaro::ProductRegisterPageProvider(
        deps(), [this](const zunaro::Product& saved) { handed.push_back(saved); },
        std::move(product));
    zunaro::ProductRegisterPageOptions options;
    options.feedback = &feedback;
    options.isAdmin = isAdmin;
    options.canMoveStock = canMoveStock;
    options.canManage = true;
    options.flavorList = listDeps();
    options.flavorList.openForm = nullptr;  // the page opens its own sheet
    options.flavorForm = formDeps();
    page = new zunaro::ProductRegisterPage(holder, std::move(options), window.get());
    layout->addWidget(page);
    window->show();
    // Mouse events need an exposed window. EXPECT_TRUE is used because a fatal ASSERT can't stand
    // in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *page;
  }

  zunaro::ProductRegisterPageProvider& form() const { return page->provider(); }

  static void click(QWidget* widget) {
    // A failed ASSERT returns from this helper only, so the test goes on after the failure has
    // been recorded. The same holds for type().
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  // Types into a field as a user does (the field's editor gets the keys).
  static void type(zunaro::InputApp* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    QWidget* editor = field->editor();
    // The keys are added at the cursor and replace only selected text, so a caller that wants a
    // fresh value has to clear the field first.
    editor->setFocus();
    QTest::keyClicks(editor, text);
  }

  // Shown on its tab (whichever tab is selected).
  bool shown(QWidget* widget) const {
    // isVisible() would be false for anything on a tab that isn't selected. Instead the walk goes
    // up the parents to the tab's page and looks for one that is explicitly hidden, leaving out
    // the page itself. A null widget counts as not shown.
    if (!widget) return false;
    for (QWidget* at = widget; at && at != page->productTab() && at != page->deliveryTab();
         at = at->parentWidget()) {
      if (at->isHidden()) return false;
    }
    return true;
  }

  // The sheet may appear a little after the click, so the top-level widgets are polled. The result
  // is null if none shows in time, and the caller must check for that.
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
  // Does not own the page: it is a child of window and goes away with it.
  zunaro::ProductRegisterPage* page{};
};

TEST_F(ProductFormScreenTest, SectionsFollowTheTypeAndTheValuationOnScreen) {
  // Set before open(), which is where the form's dependencies are made.
  useStock = true;
  auto& screen = open();
  EXPECT_TRUE(shown(screen.section(QStringLiteral("stock"))));
  EXPECT_TRUE(screen.field(QStringLiteral("stock"))->options().enabled);
  EXPECT_FALSE(shown(screen.stockMoveButton()));  // a new product moves no stock
  EXPECT_FALSE(shown(screen.comboEditor()));
  // Product and delivery. The variations tab is added only for half-and-half, which makes three
  // further down.
  EXPECT_EQ(screen.tabs()->tabs().size(), 2);

  click(screen.typeSelector()->card(ProductTypeEnum::combo));
  EXPECT_EQ(form().productType(), ProductTypeEnum::combo);
  EXPECT_TRUE(shown(screen.comboEditor()));
  EXPECT_FALSE(shown(screen.section(QStringLiteral("stock"))));
  EXPECT_FALSE(shown(screen.section(QStringLiteral("stockCard"))));
  EXPECT_EQ(screen.tabs()->tabs().size(), 2);

  click(screen.typeSelector()->card(ProductTypeEnum::halfAndHalf));
  EXPECT_EQ(screen.tabs()->tabs().size(), 3);
  EXPECT_TRUE(shown(screen.section(QStringLiteral("halfAndHalf"))));
  EXPECT_FALSE(shown(screen.section(QStringLiteral("value"))));  // no valuation yet
  // Set on the holder instead of by clicks, to show that the screen follows the holder. With an
  // average the price comes from the flavours, so both value fields stay away. The sum with the
  // product needs the product's own price and brings both back.
  form().setValuation(HalfAndHalfValuation::average);
  EXPECT_FALSE(shown(screen.section(QStringLiteral("value"))));
  EXPECT_FALSE(shown(screen.section(QStringLiteral("deliveryValue"))));
  form().setValuation(HalfAndHalfValuation::sumWithProduct);
  EXPECT_TRUE(shown(screen.section(QStringLiteral("value"))));
  EXPECT_TRUE(shown(screen.section(QStringLiteral("deliveryValue"))));
  EXPECT_TRUE(shown(screen.section(QStringLiteral("stockByMain"))));

  // Leaving half-and-half from its tab goes back to the product tab.
  click(screen.tab(QStringLiteral("variations")));
  EXPECT_EQ(form().selectedTab(), QStringLiteral("variations"));
  click(screen.tab(QStringLiteral("product")));
  // The variations tab is selected again so that the type change removes the very tab in use. The
  // selection must then fall back to "product" instead of naming a tab that is gone.
  form().selectTab(QStringLiteral("variations"));
  form().setProductType(ProductTypeEnum::normal);
  EXPECT_EQ(form().selectedTab(), QStringLiteral("product"));
  EXPECT_EQ(screen.tabs()->tabs().size(), 2);
}

TEST_F(ProductFormScreenTest, StockOfAnExistingProductMovesOnlyThroughTheButtonForThoseAllowed) {
  useStock = true;
  // One flag drives both the admin setting and the stock right, so the settings button and the
  // move button appear together in the second round and are both missing in the first.
  for (const bool canMove : {false, true}) {
    SCOPED_TRACE(canMove);
    auto& screen = open(fetched(101), /*isAdmin=*/canMove, canMove);
    EXPECT_TRUE(shown(screen.section(QStringLiteral("stock"))));
    // Locked in both rounds: even a user who may move stock can't type over the quantity of an
    // existing product.
    EXPECT_FALSE(screen.field(QStringLiteral("stock"))->options().enabled);
    EXPECT_EQ(shown(screen.stockMoveButton()), canMove);
    EXPECT_EQ(screen.settingsButton() != nullptr, canMove);
    if (canMove) {
      click(screen.stockMoveButton());
      // The click happens only in the second round, so exactly one id is recorded.
      EXPECT_EQ(stockSheetFor, std::vector<qint64>{101});
    }
  }
  // With stock control off, neither the field nor the card shows, although this page is opened
  // with the default admin and stock rights.
  useStock = false;
  auto& screen = open(fetched(101));
  EXPECT_FALSE(shown(screen.section(QStringLiteral("stock"))));
  EXPECT_FALSE(shown(screen.section(QStringLiteral("stockCard"))));
}

TEST_F(ProductFormScreenTest, TheTypeSelectorReportsEveryTapAndShowsOneSelection) {
  // Declared before the selector, whose callback holds a reference to it, so it outlives the
  // selector.
  std::vector<ProductTypeEnum> taps;
  zunaro::ProductTypeSelectorWidget selector(ProductTypeEnum::combo,
                                             [&](ProductTypeEnum type) { taps.push_back(type); });
  selector.resize(600, 140);
  selector.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector));
  // Counts over the three types, because checking the expected card alone would miss a second card
  // left selected.
  const auto selectedCount = [&] {
    int count = 0;
    for (auto type :
         {ProductTypeEnum::normal, ProductTypeEnum::halfAndHalf, ProductTypeEnum::combo}) {
      count += selector.card(type)->isSelected() ? 1 : 0;
    }
    return count;
  };
  EXPECT_TRUE(selector.card(ProductTypeEnum::combo)->isSelected());
  EXPECT_EQ(selectedCount(), 1);
  click(selector.card(ProductTypeEnum::combo));  // the selected card reports too
  click(selector.card(ProductTypeEnum::normal));
  click(selector.card(ProductTypeEnum::halfAndHalf));
  EXPECT_EQ(taps, (std::vector<ProductTypeEnum>{ProductTypeEnum::combo, ProductTypeEnum::normal,
                                                ProductTypeEnum::halfAndHalf}));
  // The card shows what it is given, not what was tapped.
  EXPECT_TRUE(selector.card(ProductTypeEnum::combo)->isSelected());
  // Selection moves only through setType(). The three taps above were reported and still left
  // combo selected.
  selector.setType(ProductTypeEnum::halfAndHalf);
  EXPECT_EQ(selectedCount(), 1);
  // The look reaches the selected border within its 200 ms.
  zunaro::ProductTypeCard* card = selector.card(ProductTypeEnum::halfAndHalf);
  // The border width is animated, so it is polled and not read at once. It must reach 2.0 on the
  // card now selected and return to 1.0 on the combo card; the 1000 ms limit leaves room for a
  // slow machine.
  EXPECT_TRUE(testing_support::waitUntil([&] { return card->borderWidth() == 2.0; }, 1000));
  EXPECT_TRUE(testing_support::waitUntil(
      [&] { return selector.card(ProductTypeEnum::combo)->borderWidth() == 1.0; }, 1000));
}

TEST_F(ProductFormScreenTest, ComboQuantitiesStayAsTypedAndFollowTheItem) {
  auto& screen = open(fetched(106));  // the seeded combo: X-Burguer and Coca-Cola
  EXPECT_TRUE(screen.typeSelector()->card(ProductTypeEnum::combo)->isSelected());
  ASSERT_EQ(screen.comboEditor()->cards().size(), 2);
  // A third component through the picker; a duplicate is refused.
  click(screen.comboEditor()->addButton());
  // The add button opens the recorded picker, which leaves its callback in onPick. Calling it
  // plays the user's choice, and the result says whether the product was taken: 105 is already in
  // the combo, while 111 is new and starts with quantity 1.
  ASSERT_TRUE(onPick);
  EXPECT_FALSE(onPick(fetched(105)));
  EXPECT_TRUE(onPick(fetched(111)));
  ASSERT_EQ(screen.comboEditor()->cards().size(), 3);
  EXPECT_EQ(screen.comboEditor()->cards().last()->quantityField()->text(), QStringLiteral("1"));

  // These pointers are kept across the edits below, to check later that the first card's field is
  // still the same object.
  QLineEdit* first = screen.comboEditor()->cards().at(0)->quantityField();
  QLineEdit* third = screen.comboEditor()->cards().at(2)->quantityField();
  first->selectAll();
  // The comma is the decimal separator, so the holder gets 2.5. The text must stay "2,5" after
  // that update and after Return, or the field would change under the user's cursor.
  QTest::keyClicks(first, QStringLiteral("2,5"));
  EXPECT_EQ(form().comboItems().at(0).quantity, 2.5);
  EXPECT_EQ(first->text(), QStringLiteral("2,5"));
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_EQ(first->text(), QStringLiteral("2,5"));

  third->selectAll();
  QTest::keyClicks(third, QStringLiteral("1,2345"));  // the fourth decimal is dropped
  EXPECT_EQ(third->text(), QStringLiteral("1,234"));
  // The extra digit is cut off, not rounded, and the holder agrees with the text in the field.
  EXPECT_EQ(form().comboItems().at(2).quantity, 1.234);
  // An empty field and a zero are both passing states while the user types, so the holder keeps
  // 1.234 through them. Return ends the edit, and the field then goes back to the holder's
  // quantity.
  third->selectAll();
  QTest::keyClick(third, Qt::Key_Backspace);  // empty: nothing reported
  EXPECT_EQ(form().comboItems().at(2).quantity, 1.234);
  QTest::keyClicks(third, QStringLiteral("0"));
  EXPECT_EQ(form().comboItems().at(2).quantity, 1.234);
  QTest::keyClick(third, Qt::Key_Return);
  EXPECT_EQ(third->text(), QStringLiteral("1,234"));

  // Removing the second keeps the others with their typed quantities.
  click(screen.comboEditor()->cards().at(1)->removeButton());
  ASSERT_EQ(form().comboItems().size(), 2);
  ASSERT_EQ(screen.comboEditor()->cards().size(), 2);
  // The same field object as before, so the first card was kept and not rebuilt. The former third
  // card has moved up to index 1 with its quantity.
  EXPECT_EQ(screen.comboEditor()->cards().at(0)->quantityField(), first);
  EXPECT_EQ(first->text(), QStringLiteral("2,5"));
  EXPECT_EQ(screen.comboEditor()->cards().at(1)->quantityField()->text(), QStringLiteral("1,234"));

  // A quantity changed from outside shows in the field.
  form().updateComboItemQuantity(form().comboItems().at(0), 3);
  // A change that doesn't come from typing does rewrite the text, and a whole number is shown
  // without decimals.
  EXPECT_EQ(first->text(), QStringLiteral("3"));
  // Another type empties the list.
  click(screen.typeSelector()->card(ProductTypeEnum::normal));
  EXPECT_TRUE(form().comboItems().isEmpty());
}

TEST_F(ProductFormScreenTest, AHalfAndHalfProductIsMadeWithTwoFlavoursByClicks) {
  auto& screen = open();
  type(screen.field(QStringLiteral("name")), QStringLiteral("Pizza da Casa"));
  click(screen.typeSelector()->card(ProductTypeEnum::halfAndHalf));
  form().setValuation(HalfAndHalfValuation::greatest);
  // Cleared first, because typed keys would be added to any number the field already holds.
  screen.field(QStringLiteral("variationLimit"))->lineEdit()->clear();
  type(screen.field(QStringLiteral("variationLimit")), QStringLiteral("2"));
  screen.field(QStringLiteral("variationMin"))->lineEdit()->clear();
  type(screen.field(QStringLiteral("variationMin")), QStringLiteral("1"));

  // The variations tab asks for a save first.
  click(screen.tab(QStringLiteral("variations")));
  ASSERT_NE(screen.variationsList(), nullptr);
  // The product has no id yet and a flavour must belong to a stored product, so the list offers no
  // add button until the first save.
  EXPECT_EQ(screen.variationsList()->state(), QStringLiteral("unsaved"));
  EXPECT_EQ(screen.variationsList()->addButton(), nullptr);

  // The first save creates the product. The wait is for its id, since the flavours added below are
  // stored under it.
  click(screen.alertButtons()->confirmButton());
  ASSERT_TRUE(testing_support::waitUntil([&] { return form().hasId(); }, 5000));
  EXPECT_TRUE(handed.empty());  // stays open for its flavours
  const qint64 id = form().product()->id;
  EXPECT_EQ(row(id).value("name").toString(), QStringLiteral("Pizza da Casa"));

  // A fresh list for the saved product: empty, with the add button.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return screen.variationsList() && screen.variationsList()->state() == u"empty"; },
      5000));
  // Each flavour is made through the real sheet: open it from the list, fill in the form, save,
  // and wait until it has closed before opening the next. Otherwise shownSheet() could return the
  // old one.
  for (const char* name : {"Atum", "Bacon"}) {
    SCOPED_TRACE(name);
    click(screen.variationsList()->addButton());
    // The sheet is deleted once it closes.
    QPointer<zunaro::BottomSheetDialog> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* flavorForm = sheet->findChild<zunaro::ProductVariationRegisterWidget*>();
    ASSERT_NE(flavorForm, nullptr);
    type(flavorForm->nameField(), QString::fromUtf8(name));
    // The value field takes digits as cents, so "4500" means 45.00, which is the 45 checked in the
    // catalogue below.
    type(flavorForm->valueField(), QStringLiteral("4500"));
    click(flavorForm->saveButton());
    // The QPointer turns null when the sheet is deleted, so it is tested before isVisible() is
    // called. Either a hidden or a deleted sheet counts as closed.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !sheet || !sheet->isVisible(); }, 5000));
  }
  {
    zunaro::ProductVariationsListWidget* list = screen.variationsList();
    // Checked without waiting: the saved flavours were added to the open list, which took it from
    // "empty" to "list".
    ASSERT_EQ(list->state(), QStringLiteral("list"));
    zunaro::RecordRowsColumn* rows = list->body()->rowsColumn();
    ASSERT_EQ(rows->rows().size(), 2);
    const QJsonArray stored = catalog->flavorsOf(id);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(0)["value"].toDouble(), 45);

    // Dragging the first handle below the second.
    const QPoint grip = rows->handleRect(0).center();
    // A missing handle would give an empty rectangle whose centre is the null point, so the test
    // stops here instead of dragging from the corner.
    ASSERT_FALSE(grip.isNull());
    const QRect target = rows->rows().at(1)->geometry();
    // Near the lower edge of the second row and well past its middle, so the dragged row lands
    // after it.
    const QPoint below(target.center().x(), target.bottom() - 2);
    QTest::mousePress(rows, Qt::LeftButton, {}, grip);
    // Built by hand so that the move carries the left button as held. The button argument is
    // NoButton because a move changes none, and the position is given both in the column's own
    // coordinates and on the screen.
    QMouseEvent move(QEvent::MouseMove, QPointF(below), QPointF(rows->mapToGlobal(below)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(rows, &move);
    // For the release it is the other way round: the left button is the one that changed and none
    // is held any more. sendEvent() delivers it at once, so the drop has been handled when the
    // call returns.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(below),
                        QPointF(rows->mapToGlobal(below)), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(rows, &release);
    // The new order is sent asynchronously after the drop, so the request log is polled before the
    // catalogue is read.
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
          for (const auto& r : server.requests()) {
            if (r.path == u"products/flavors/update-order") return true;
          }
          return false;
        },
        5000));
    EXPECT_EQ(catalog->flavorsOf(id).at(0)["name"].toString(), QStringLiteral("Bacon"));
    auto* firstCard = qobject_cast<zunaro::ProductFlavorCardList*>(rows->rows().at(0));
    ASSERT_NE(firstCard, nullptr);
    EXPECT_EQ(firstCard->nameLabel()->text(), QStringLiteral("Bacon"));
  }

  // Saved again: an update, and the dialog is done through onSave.
  click(screen.alertButtons()->confirmButton());
  // The product has an id this time, so the same button sends an update and reports through
  // onSave, which the first save did not do.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !handed.empty(); }, 5000));
  EXPECT_EQ(handed.front().id, id);
  EXPECT_EQ(server.lastRequest().path, QStringLiteral("products/update/%1").arg(id));
}

}  // namespace
}  // namespace products_test
