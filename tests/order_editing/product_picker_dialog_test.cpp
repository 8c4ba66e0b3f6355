// The product picker's dialog and its category strip driven as a user
// would, against the stand-in, in each mode; pictures of the dialog are
// written for a look.
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "product_picker_support.h"
#include "provider/list_categories_filter_widget_provider.h"
#include "translations/translations.h"
#include "widgets/categories/category_card_list_as_filter.h"
#include "widgets/categories/list_categories_filter_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/products/product_meta_chip.h"
#include "widgets/products/product_select_widget.h"

namespace product_picker_test {
namespace {

// Puts the real dialog on top of the base fixture's holder. Once open() has run, `widget` owns the
// holder and `holder` remains only as the handle through which tests query it, so two smart
// pointers refer to one object until teardown.
class PickerDialogFixture : public PickerFixture {
 protected:
  void TearDown() override {
    // Deleting the widget deletes the holder too. The release() must then come before the base
    // TearDown, whose holder.reset() would otherwise delete the same object a second time.
    widget.reset();
    holder.release();  // owned by the widget, which is gone
    PickerFixture::TearDown();
  }

  // Builds the holder without loading, attaches the widget, and only then starts page 1 through
  // reload(), so the dialog is there for the whole first load. Returns once rows exist. Call it at
  // most once per test: a second call would make() a new holder and destroy the one the widget
  // still owns. Set `multiple` first, as the rows depend on it.
  zunaro::ProductSelectWidget& open(QString orderId, bool quickSale = false,
                                    bool justSelect = false) {
    make(std::move(orderId), quickSale, justSelect, /*load=*/false);
    widget = std::make_unique<zunaro::ProductSelectWidget>(holder.get(), api.get(), &feedback);
    widget->resize(1100, 760);
    widget->show();
    holder->reload();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !holder->isLoading() && !widget->rows().isEmpty(); }, 5000));
    return *widget;
  }

  // Searches the rows on show by product id and gives null when the product is not listed. Tests
  // look a row up afresh each time instead of keeping the pointer.
  zunaro::ProductCardListSelect* row(qint64 id) {
    for (zunaro::ProductCardListSelect* r : widget->rows()) {
      if (r->product().id == id) return r;
    }
    return nullptr;
  }

  // Clicks 8 pixels from the left edge at mid height, not in the centre. A null target fails the
  // test, but ASSERT_NE leaves only this helper, so the calling test still runs on.
  static void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
  }

  // Waits until the holder has neither a gesture nor a load running. The result is dropped on
  // purpose, so a timeout shows up in the caller's own expectations. Two passes over the event
  // queue let queued updates, and those they queue in turn, reach the widgets.
  void settle() {
    (void)QTest::qWaitFor([&] { return !holder->busy() && !holder->isLoading(); }, 5000);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  // Saves a PNG in a folder under the system's temp directory. The short wait gives layout and
  // painting time to finish; the result of save() is ignored, so no test depends on the picture
  // being written.
  void picture(const QString& name) {
    const QString folder = QDir::temp().filePath(QStringLiteral("zunaro_picker_shots"));
    QDir().mkpath(folder);
    QTest::qWait(50);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
  }

  std::unique_ptr<zunaro::ProductSelectWidget> widget;
};

TEST_F(PickerDialogFixture, MultiSelectionTicksShowsTheCartAndConfirmsOnce) {
  multiple = true;
  open(kOpenOrder);
  EXPECT_NE(row(101)->checkBox(), nullptr);
  EXPECT_EQ(row(107)->checkBox(), nullptr);  // half-and-half: flavour buttons instead
  EXPECT_NE(row(107)->actionButton(QStringLiteral("selecionar")), nullptr);
  EXPECT_EQ(row(109)->actionButton(QStringLiteral("selecionar")), nullptr);  // stock 0
  EXPECT_FALSE(widget->cartButton()->isVisible());
  ASSERT_NE(widget->confirmButton(), nullptr);
  EXPECT_TRUE(widget->confirmButton()->isVisible());

  click(row(101)->checkBox());
  settle();
  click(row(111));  // a tap on the row ticks too
  settle();
  EXPECT_TRUE(row(101)->checkBox()->isChecked());
  EXPECT_TRUE(row(111)->isSelectedLook());
  ASSERT_TRUE(widget->cartButton()->isVisible());
  // Two products are ticked, 101 and 111, and only the trailing digit is compared, which leaves
  // the wording before it free.
  EXPECT_TRUE(static_cast<QPushButton*>(widget->cartButton())->text().endsWith(u'2'));
  EXPECT_FALSE(static_cast<QPushButton*>(widget->cartButton())->icon().isNull());
  picture(QStringLiteral("picker_multi"));

  // A refused product stays unticked.
  click(row(102)->checkBox());
  settle();
  // The stock cases in the state test use 102 as the product with half a unit, less than the one
  // unit a tick needs.
  EXPECT_FALSE(row(102)->checkBox()->isChecked());

  // The 300 ms delay keeps the first save open long enough for the second click to arrive while it
  // is still running.
  server.setFault(QStringLiteral("POST order-items/save-batch/{id}"),
                  standin::StandinFault::delay(300).once());
  click(widget->confirmButton());
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget->confirmButton()->options().isLoading);
  click(widget->confirmButton());
  settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !handed.empty(); }, 5000));
  // Two clicks, one request, and both ticked products travel in it as two lines.
  EXPECT_EQ(server.requestCount(QStringLiteral("order-items/save-batch/") + kOpenOrder), 1);
  EXPECT_EQ(handed[0].size(), 2);
}

TEST_F(PickerDialogFixture, TheCartSheetListsAmountsAndRemoves) {
  multiple = true;
  open(kOpenOrder);
  // The answer has to be queued before the tick, because the prompt takes it from the queue at
  // that moment; an empty queue would count as a cancel and leave the product unticked.
  optionAnswers.push_back(
      QList<zunaro::OrderItemOption>{option(12, 123, 1.5, 1), option(13, 131, 2, 2)});
  click(row(105)->checkBox());
  settle();
  ASSERT_TRUE(row(105)->checkBox()->isChecked());
  auto* cart = new zunaro::SelectedCartWidget(holder.get());
  // The sheet is created directly, without the cart button, so the test owns it. As a local it is
  // destroyed before TearDown deletes the holder it was given.
  std::unique_ptr<QWidget> owner(cart);
  cart->show();
  QCoreApplication::processEvents();
  auto* amount = cart->findChild<QLabel*>(QStringLiteral("cartAmount"));
  ASSERT_NE(amount, nullptr);
  // 28,90 + 1,50 + 2 × 2,00.
  EXPECT_TRUE(amount->text().contains(QStringLiteral("34,40"))) << amount->text().toStdString();
  // Removing the only line leaves an empty cart, and the sheet is then expected to ask to be
  // closed.
  bool closed = false;
  QObject::connect(cart, &zunaro::SelectedCartWidget::closeRequested, [&] { closed = true; });
  QTest::mouseClick(cart->findChild<QPushButton*>(QStringLiteral("cartRemove")), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(closed);
  EXPECT_EQ(holder->selectedCount(), 0);
  // The holder's count is already zero here; another pass gives the row and the cart button time
  // to follow it.
  QCoreApplication::processEvents();
  EXPECT_FALSE(row(105)->checkBox()->isChecked());
  EXPECT_FALSE(widget->cartButton()->isVisible());
}

TEST_F(PickerDialogFixture, SinglePickRowsAndTheirLooks) {
  multiple = false;
  open(kOpenOrder);
  EXPECT_EQ(row(101)->checkBox(), nullptr);
  // In this mode the button may be missing or merely hidden; the null check lets both pass.
  EXPECT_FALSE(widget->confirmButton() && widget->confirmButton()->isVisible());
  EXPECT_FALSE(widget->cartButton()->isVisible());
  // Prices: shown except for half-and-half products not valued by their own price.
  EXPECT_EQ(row(107)->priceLabel(), nullptr);
  ASSERT_NE(row(109)->priceLabel(), nullptr);
  EXPECT_TRUE(row(109)->priceLabel()->text().contains(QStringLiteral("30,00")));
  // Stock chips and low stock.
  EXPECT_TRUE(row(104)->isLowStock());
  // The pair sits on either side of the low-stock mark: 104 has 1,5 left and is flagged, 116 has 2
  // and is not.
  EXPECT_FALSE(row(116)->isLowStock());
  // Reads the chip's label, or a null string when the row has no stock chip, so a missing chip
  // fails the comparison instead of crashing the test.
  auto chipText = [&](qint64 id) {
    auto* chip = row(id)->findChild<zunaro::ProductMetaChip*>(QStringLiteral("stockChip"));
    return chip ? chip->options().label : QString();
  };
  const QString stock = zunaro::Translations::tr(QStringLiteral("estoque"));
  // Amounts use a decimal comma and drop needless zeros: 1.5 reads "1,5" and two units read "2".
  EXPECT_EQ(chipText(104), stock + QStringLiteral(": 1,5"));
  EXPECT_EQ(chipText(116), stock + QStringLiteral(": 2"));
  EXPECT_EQ(zunaro::ProductCardListSelect::comboSummary(row(106)->product()),
            QStringLiteral("1x X-Burguer  •  1x Coca-Cola 350ml"));
  picture(QStringLiteral("picker_single"));

  // A tap on a plain product adds it at once.
  click(row(111));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !handed.empty(); }, 5000));
  EXPECT_EQ(handed[0][0].name, QStringLiteral("Pudim"));
  // A tap on a half-and-half row does nothing by itself.
  click(row(107));
  settle();
  EXPECT_TRUE(flavorPrompts.empty());
  click(row(107)->actionButton(QStringLiteral("selecionar")));
  settle();
  // No flavour answer is queued, so the prompt ends as a cancel; what counts is that only the
  // button, not the earlier tap on the row, raised it.
  EXPECT_EQ(flavorPrompts, std::vector<qint64>{107});
}

TEST_F(PickerDialogFixture, SingleProductModeHandsTheTappedProductBack) {
  multiple = true;  // ignored in this mode
  open(QString(), false, /*justSelect=*/true);
  EXPECT_EQ(row(101)->checkBox(), nullptr);
  EXPECT_EQ(row(107)->actionButton(QStringLiteral("selecionar")), nullptr);
  EXPECT_FALSE(widget->confirmButton() && widget->confirmButton()->isVisible());
  click(row(107));
  click(row(112));  // no stock: still chosen
  settle();
  // Both taps are reported, in tapping order, so the first pick does not stop the picker from
  // taking a second.
  ASSERT_EQ(pickedProducts.size(), 2u);
  EXPECT_EQ(pickedProducts[0].id, 107);
  EXPECT_EQ(pickedProducts[1].id, 112);
}

TEST_F(PickerDialogFixture, TheFilterBarLoadsOnEnterAndSearchNotWhileTyping) {
  open(kOpenOrder);
  // Opening the dialog has already listed products, so the later check compares against this count
  // rather than zero.
  const int lists = server.requestCount(QStringLiteral("products/list"));
  widget->nameField()->setFocus();
  widget->nameField()->setText(QStringLiteral("cafe"));
  QCoreApplication::processEvents();
  EXPECT_EQ(server.requestCount(QStringLiteral("products/list")), lists);
  QTest::keyClick(widget->nameField(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return widget->rows().size() == 1; }, 5000));
  EXPECT_EQ(server.lastRequest().json()[u"name"].toString(), QStringLiteral("cafe"));
  widget->nameField()->setText(QStringLiteral("nada assim"));
  click(widget->findChild<QWidget*>(QStringLiteral("searchButton")));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return holder->products().isEmpty() && !holder->isLoading(); }, 5000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(widget->findChild<QWidget*>(QStringLiteral("pickerEmpty"))->isVisible());
}

TEST_F(PickerDialogFixture, TheCategoryStripFiltersAndRestoresItsTicks) {
  open(kOpenOrder);
  zunaro::ListCategoriesFilterWidget* strip = widget->categoryStrip();
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip->chips().size() == 4; }, 5000));
  EXPECT_EQ(server.requestCount(QStringLiteral("categories/list")), 1);
  // Chips are addressed by position, not id: position 1 holds category 2 and position 2 holds
  // category 3.
  QTest::mouseClick(strip->chips()[1], Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !holder->isLoading() &&
               server.lastRequest().json()[u"category_ids"] == QJsonArray{2};
      },
      5000));
  QCoreApplication::processEvents();
  QTest::mouseClick(strip->chips()[2], Qt::LeftButton);
  // The second tap adds to the first, so the request carries both ids, in the order they were
  // chosen.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return server.lastRequest().json()[u"category_ids"] == (QJsonArray{2, 3});
      },
      5000));
  picture(QStringLiteral("picker_categories"));

  // A strip made with two chosen categories ticks them as they arrive.
  zunaro::Category pizzas;
  // Only the ids are filled in, which is enough for the strip to recognise its chosen categories:
  // 1 and 4 are the chips at positions 0 and 3.
  pizzas.id = 1;
  zunaro::Category sweets;
  sweets.id = 4;
  QList<QList<zunaro::Category>> chosen;
  zunaro::ListCategoriesFilterWidget second(new zunaro::ListCategoriesFilterWidgetProvider(
      api.get(), &feedback, [&](const QList<zunaro::Category>& c) { chosen << c; },
      {pizzas, sweets}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.chips().size() == 4; }, 5000));
  EXPECT_TRUE(second.chips()[0]->category().isSelected);
  EXPECT_FALSE(second.chips()[1]->category().isSelected);
  EXPECT_TRUE(second.chips()[3]->category().isSelected);
  // The second argument is a position in the strip. Each untick reports the whole remaining
  // choice: first category 4 alone, then an empty list.
  second.provider()->selectCatgeory(false, 0);
  second.provider()->selectCatgeory(false, 3);
  ASSERT_EQ(chosen.size(), 2);
  EXPECT_EQ(chosen[0].size(), 1);
  EXPECT_TRUE(chosen[1].isEmpty());
  EXPECT_EQ(server.lastRequest().json()[u"active_on_menu"], QJsonValue(true));
}

TEST_F(PickerDialogFixture, TheStripLoadsItsNextPageWhenDraggedWithTheMouse) {
  // Sixty generated categories join the four seeded ones, 64 in all: 45 fill the first page and 19
  // are left for the second.
  catalog->generateCategories(60);
  zunaro::ListCategoriesFilterWidget strip(new zunaro::ListCategoriesFilterWidgetProvider(
      api.get(), &feedback, [](const QList<zunaro::Category>&) {}, {}));
  strip.resize(900, 65);
  strip.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip.chips().size() == 45; }, 5000));
  QCoreApplication::processEvents();
  // Drag leftwards across the strip until its end comes near.
  QWidget* target = strip.viewport();
  // Each round drags 700 pixels to the left, from 800 to 100. The loop ends as soon as more chips
  // arrive, and the cap of 60 rounds keeps a strip that loads nothing from hanging the test.
  for (int round = 0; round < 60 && strip.chips().size() == 45; ++round) {
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(800, 30));
    for (int x = 780; x >= 100; x -= 40) {
      // The move events are built by hand so that each one carries the left button as held down,
      // which is what makes the movement a drag.
      QMouseEvent move(QEvent::MouseMove, QPointF(x, 30), target->mapToGlobal(QPointF(x, 30)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &move);
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(100, 30));
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip.chips().size() == 60 + 4; }, 5000));
  EXPECT_EQ(server.lastRequest().json()[u"page"].toInt(), 2);
}

}  // namespace
}  // namespace product_picker_test
