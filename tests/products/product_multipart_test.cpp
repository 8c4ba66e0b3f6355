// The product form's multipart save against the stand-in: every part, in
// order, for each product type, valuation, stock control, linked groups
// and a photo, and what the stand-in stored from it.
#include "product_form_support.h"

#include <QBuffer>
#include <QImage>

namespace products_test {
namespace {

using testing_support::drive;
using zunaro::HalfAndHalfValuation;
using zunaro::ProductTypeEnum;

// Saves the form that `make()` puts in `holder` and compares the request with the expected parts,
// written as text lines. `last` keeps the request for checks on its path and raw bytes.
class ProductMultipartTest : public FormFixture {
 protected:
  // Saves and answers the parts of the one write it sent.
  QStringList saveAndParts() {
    // Loading a product or an earlier case may have left requests behind; without them, the writes
    // counted below are this save's own.
    server.clearRequests();
    drive(holder->save());
    const QList<standin::StandinRequest> sent = writes();
    EXPECT_EQ(sent.size(), 1);
    // `first()` needs a non-empty list. Answering no parts lets the caller's comparison fail
    // instead.
    if (sent.isEmpty()) return {};
    last = sent.first();
    return partLines(last);
  }

  zunaro::ComboItem comboItem(qint64 productId, double quantity) {
    zunaro::ComboItem item;
    item.productId = productId;
    item.quantity = quantity;
    return item;
  }

  // A 12 by 8 picture with half-transparent pixels. Unequal sides would reveal a swapped width and
  // height, and as a PNG it can only leave as JPEG if the form encodes it again.
  static QByteArray pngBytes() {
    QImage image(12, 8, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30, 128));
    QByteArray out;
    QBuffer buffer(&out);
    // The buffer has to be open for writing before the image is saved into it; the bytes land in
    // `out`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
  }

  standin::StandinRequest last;
};

// The parts every type ends with, for the defaults of a new product.
QStringList defaultTail() {
  // A line ending in "=" is a part sent with an empty value, which is not the same as a part left
  // out. Switches are written as 1 or 0.
  return {"description=",
          "cost=0",
          "delivery_value=",
          "barcode=",
          "category_id=",
          "active_on_menu=1",
          "considers_undelivered=1",
          "stock_by_main_product=0",
          "print_locale=",
          "show_on_menu=0",
          "show_on_menu_table=0",
          "use_category_additionals=1",
          "send_to_kitchen=1"};
}

// Shows the trimming and the price conversion: "  Bo  " becomes "Bo", and "R$ 12,50" becomes
// 12.50.
TEST_F(ProductMultipartTest, ANewPlainProductWithStockControlOffSendsTheBareForm) {
  make();
  holder->name().setText(QStringLiteral("  Bo  "));
  holder->value().setText(QStringLiteral("R$ 12,50"));
  // With stock control off, there is no `stock` or `considers_stock` part between the value and
  // the tail.
  const QStringList expected = QStringList{"name=Bo",
                                           "half_and_half_product_valuation=",
                                           "half_and_half_product=0",
                                           "is_combo=0",
                                           "type=normal",
                                           "value=12.50"} +
                               defaultTail();
  // Compares the whole list, so a missing, extra or misplaced part fails.
  EXPECT_EQ(saveAndParts(), expected);
  EXPECT_EQ(last.method, "POST");
  EXPECT_EQ(last.path, QStringLiteral("products/"));
  ASSERT_EQ(handed.size(), 1u);
  const QJsonObject stored = row(handed.front().id);
  EXPECT_EQ(stored.value("name").toString(), QStringLiteral("Bo"));
  EXPECT_DOUBLE_EQ(stored.value("value").toDouble(), 12.5);
  EXPECT_FALSE(stored.value("is_combo").toBool());
}

TEST_F(ProductMultipartTest, EachTypeSendsItsOwnParts) {
  struct Case {
    const char* name;
    // Copied to `useStock` before the form is made.
    bool stockControl;
    std::function<void(zunaro::ProductRegisterPageProvider&)> fill;
    QStringList head;  // the parts before the common tail
    QStringList tail;  // replaces the default tail when not empty
  };
  const std::vector<Case> cases = {
      {"combo with stock control: stock and its switch 0 whatever the fields say",
       true,
       [this](zunaro::ProductRegisterPageProvider& h) {
         h.name().setText(QStringLiteral("Combo Família"));
         h.setProductType(ProductTypeEnum::combo);
         h.addComboItem(comboItem(105, 1));
         // Quantities are written with a decimal: 1 goes out as "1.0" and 2.5 as "2.5". The index
         // in each part's name follows the order in which the items were added.
         h.addComboItem(comboItem(101, 2.5));
         h.value().setText(QStringLiteral("R$ 45,00"));
         // The stock and the two switches are filled in only to show that a combo ignores them.
         // The head expects `stock=0` and `considers_stock=0`, and the default tail expects
         // `stock_by_main_product=0`.
         h.stock().setText(QStringLiteral("9"));
         h.setConsidersStock(true);
         h.setStockByMainProduct(true);
       },
       {"name=Combo Família", "half_and_half_product_valuation=", "half_and_half_product=0",
        "is_combo=1", "type=combo", "combo_items[0][product_id]=105",
        "combo_items[0][quantity]=1.0", "combo_items[1][product_id]=101",
        "combo_items[1][quantity]=2.5", "value=45.00", "stock=0", "considers_stock=0"},
       {}},
      {"half-and-half valued by the greatest flavour: value 0, no value needed",
       false,
       [](zunaro::ProductRegisterPageProvider& h) {
         h.name().setText(QStringLiteral("Pizza Dupla"));
         h.setProductType(ProductTypeEnum::halfAndHalf);
         // No value is typed in this case. Under this valuation the save must go through without
         // one and send 0.
         h.setValuation(HalfAndHalfValuation::greatest);
         // The spaces are trimmed: the part is sent as 2.
         h.variationLimit().setText(QStringLiteral(" 2 "));
         h.variationMin().setText(QStringLiteral("1"));
       },
       {"name=Pizza Dupla", "half_and_half_product_valuation=greatest",
        "product_variation_amount_limit=2", "product_variation_amount_min=1",
        "half_and_half_product=1", "is_combo=0", "type=half_and_half", "value=0"},
       {}},
      {"half-and-half by the product's price: the value is sent",
       false,
       [](zunaro::ProductRegisterPageProvider& h) {
         h.name().setText(QStringLiteral("Pizza Broto 2"));
         h.setProductType(ProductTypeEnum::halfAndHalf);
         // Unlike the case above, this valuation uses the product's own price, so the typed value
         // is sent as 30.00.
         h.setValuation(HalfAndHalfValuation::productPrice);
         h.variationLimit().setText(QStringLiteral("2"));
         h.variationMin().setText(QStringLiteral("3"));  // above the limit: passes
         h.value().setText(QStringLiteral("R$ 30,00"));
       },
       {"name=Pizza Broto 2", "half_and_half_product_valuation=product_price",
        "product_variation_amount_limit=2", "product_variation_amount_min=3",
        "half_and_half_product=1", "is_combo=0", "type=half_and_half", "value=30.00"},
       {}},
      {"plain with stock control: the typed stock with a point",
       true,
       [](zunaro::ProductRegisterPageProvider& h) {
         h.name().setText(QStringLiteral("Queijo kg"));
         // The point groups thousands and the comma marks decimals, so this becomes 1234.56.
         // Reading the point as the decimal mark would give a wrong price.
         h.value().setText(QStringLiteral("R$ 1.234,56"));
         h.stock().setText(QStringLiteral(" 5,5 "));
         h.cost().setText(QStringLiteral("R$ 3,10"));
         h.deliveryValue().setText(QStringLiteral("R$ 13,00"));
         h.description().setText(QStringLiteral("  fatiado "));
         h.barcode().setText(QStringLiteral(" 789 "));
         h.setSelectedCategory(category(3, "Lanches"));
         // `show_on_menu` turns to 1 while `show_on_menu_table` stays 0: the two switches are
         // independent.
         h.setShowOnMenu(true);
         h.setPrintLocaleEnum(zunaro::PrintLocaleEnum::grill);
         h.setSendToKitchen(false);
         // For a plain product this switch does reach the request as 1, unlike in the combo case.
         h.setStockByMainProduct(true);
       },
       {"name=Queijo kg", "half_and_half_product_valuation=", "half_and_half_product=0",
        "is_combo=0", "type=normal", "value=1234.56", "stock=5.5", "considers_stock=1"},
       {"description=fatiado", "cost=3.10", "delivery_value=13.00", "barcode=789", "category_id=3",
        "active_on_menu=1", "considers_undelivered=1", "stock_by_main_product=1",
        "print_locale=grill", "show_on_menu=1", "show_on_menu_table=0",
        "use_category_additionals=1", "send_to_kitchen=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before `make()`, so the form is built under this case's stock setting.
    useStock = c.stockControl;
    // The fixture keeps this list between cases. Clearing it makes the count below this case's
    // own.
    handed.clear();
    make();
    c.fill(*holder);
    const QStringList expected = c.head + (c.tail.isEmpty() ? defaultTail() : c.tail);
    EXPECT_EQ(saveAndParts(), expected);
    // A new half-and-half product stays in the form; the others go back.
    const bool kept = holder->productType() == ProductTypeEnum::halfAndHalf;
    EXPECT_EQ(handed.size(), kept ? 0u : 1u);
    // A product kept in the form is found through the holder, and one handed back through
    // `handed`. If neither has it, the id falls back to 0, so an empty list is never read.
    const qint64 id = kept ? holder->product().value_or(zunaro::Product{}).id
                           : (handed.empty() ? 0 : handed.front().id);
    EXPECT_FALSE(row(id).isEmpty());
  }
}

TEST_F(ProductMultipartTest, UpdatesGoToTheProductsOwnPathWithTheSameParts) {
  struct Case {
    const char* name;
    qint64 id;
    QStringList head;
  };
  // The seeded combo, the half-and-half pizza valued greatest and the burger
  // with three linked groups, saved as they were read.
  const std::vector<Case> cases = {
      {"combo",
       106,
       {"name=Combo Burguer + Refri", "half_and_half_product_valuation=", "half_and_half_product=0",
        "is_combo=1", "type=combo", "combo_items[0][product_id]=105",
        "combo_items[0][quantity]=1.0", "combo_items[1][product_id]=101",
        "combo_items[1][quantity]=1.0", "value=32.00"}},
      {"half-and-half",
       107,
       {"name=Pizza Meio a Meio", "half_and_half_product_valuation=greatest",
        "product_variation_amount_limit=2", "product_variation_amount_min=1",
        "half_and_half_product=1", "is_combo=0", "type=half_and_half", "value=0"}},
      {"normal",
       105,
       {"name=X-Burguer", "half_and_half_product_valuation=", "half_and_half_product=0",
        "is_combo=0", "type=normal", "value=28.90"}},
  };
  // The burger has to stay the last case, because the group checks after the loop read `last`, the
  // request of the final save.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handed.clear();
    make(fetched(c.id));
    const QStringList parts = saveAndParts();
    EXPECT_EQ(last.path, QStringLiteral("products/update/%1").arg(c.id));
    // Only the leading parts are compared; the ones after them depend on each seeded product's own
    // settings.
    EXPECT_EQ(parts.mid(0, c.head.size()), c.head);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed.front().id, c.id);
  }
  // The burger's groups go in their order, and stay linked.
  EXPECT_EQ(partLines(last).mid(partLines(last).size() - 6),
            (QStringList{"option_groups[0][group_id]=11", "option_groups[0][display_order]=0",
                         "option_groups[1][group_id]=12", "option_groups[1][display_order]=1",
                         "option_groups[2][group_id]=13", "option_groups[2][display_order]=2"}));
  // Sending the three links again must neither drop nor double them.
  EXPECT_EQ(row(105).value("option_groups").toArray().size(), 3);
}

// Whole numbers gain a decimal when shown, so 5 opens as "5.0", while 12.75 stays as it is. The
// request then carries the very text in the field.
TEST_F(ProductMultipartTest, TheStockFieldOpensWithAPointAndADecimalAndSendsThatText) {
  useStock = true;
  struct Row {
    double stock;
    const char* shown;
  };
  for (const Row& row : {Row{5, "5.0"}, Row{2.5, "2.5"}, Row{0, "0.0"}, Row{12.75, "12.75"}}) {
    SCOPED_TRACE(row.shown);
    handed.clear();
    zunaro::Product product = fetched(105);
    product.stock = row.stock;
    make(product);
    EXPECT_EQ(holder->stock().text(), QString::fromUtf8(row.shown));
    EXPECT_TRUE(saveAndParts().contains(QStringLiteral("stock=") + QString::fromUtf8(row.shown)));
  }
  // A stock movement writes its new stock the same way.
  make(fetched(105));
  // Opening a movement gives the fixture its callback in `onMovement`. The test then calls it as
  // the movement's form would, with the new stock.
  holder->newMovimentation();
  zunaro::StockMovimentation movement;
  movement.newStock = 7;
  // Calling an empty `std::function` throws, so the test stops here if no callback was given.
  ASSERT_TRUE(onMovement);
  EXPECT_TRUE(onMovement(movement));
  EXPECT_EQ(holder->stock().text(), QStringLiteral("7.0"));
}

TEST_F(ProductMultipartTest, ReorderedGroupsGoInTheirNewOrder) {
  make();
  holder->name().setText(QStringLiteral("Hambúrguer duplo"));
  holder->value().setText(QStringLiteral("R$ 30,00"));
  holder->addOptionGroups({group(12), group(11)});
  // The groups were added as 12, 11. Moving position 1 to position 0 gives 11, 12, and
  // `display_order` is numbered again from the new positions.
  holder->reorderOptionGroups(1, 0);
  const QStringList parts = saveAndParts();
  EXPECT_EQ(parts.mid(parts.size() - 4),
            (QStringList{"option_groups[0][group_id]=11", "option_groups[0][display_order]=0",
                         "option_groups[1][group_id]=12", "option_groups[1][display_order]=1"}));
  ASSERT_EQ(handed.size(), 1u);
  const QJsonArray linked = row(handed.front().id).value("option_groups").toArray();
  ASSERT_EQ(linked.size(), 2);
  EXPECT_EQ(linked.at(0)["id"].toInteger(), 11);
}

// The photo follows the ordinary parts, and is sent as `image.jpg` even though a PNG was picked.
TEST_F(ProductMultipartTest, APickedPhotoGoesLastAsJpeg) {
  make();
  holder->name().setText(QStringLiteral("Bolo"));
  holder->value().setText(QStringLiteral("R$ 8,00"));
  // The answer is queued before `addPhoto()` runs, since that call asks for the picture.
  photoAnswers.push_back(zunaro::ImageData{pngBytes()});
  drive(holder->addPhoto());
  ASSERT_TRUE(holder->imageData().has_value());
  const QStringList parts = saveAndParts();
  EXPECT_EQ(parts.last(), QStringLiteral("photo:file=image.jpg;image/jpg"));
  // The part just before the photo is the last one of the default tail, so nothing else slips in
  // between.
  EXPECT_EQ(parts.at(parts.size() - 2), QStringLiteral("send_to_kitchen=1"));
  const QByteArray sent = last.formParts().last().value;
  // Looks at the content itself: the file name and type could say JPEG while the bytes were still
  // PNG. These three bytes open a JPEG file.
  EXPECT_TRUE(sent.startsWith(QByteArray("\xFF\xD8\xFF", 3)));
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(sent, "JPEG"));
  // JPEG does not keep exact pixels, so only the dimensions are compared.
  EXPECT_EQ(decoded.size(), QSize(12, 8));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(row(handed.front().id).value("photos").toArray().size(), 1);
}

// Checks the body directly, without saving. The order is part of what is tested, so the object has
// to iterate in the order its keys were added.
TEST_F(ProductMultipartTest, BodyKeysFollowTheServersOrder) {
  useStock = true;
  make();
  holder->name().setText(QStringLiteral("Pizza"));
  holder->setProductType(ProductTypeEnum::halfAndHalf);
  holder->setValuation(HalfAndHalfValuation::sumWithProduct);
  holder->variationLimit().setText(QStringLiteral("x"));  // not an integer: 0
  holder->addOptionGroups({group(21)});
  const zunaro::JsonObject body = holder->buildBody();
  QStringList keys;
  for (const auto& entry : body)
    keys.append(QString::fromUtf8(entry.key().data(), entry.key().size()));
  // The stock keys come right after the value and `option_groups` closes the list. A half-and-half
  // product has no `combo_items` key.
  EXPECT_EQ(keys, (QStringList{"name",
                               "half_and_half_product_valuation",
                               "product_variation_amount_limit",
                               "product_variation_amount_min",
                               "half_and_half_product",
                               "is_combo",
                               "type",
                               "value",
                               "stock",
                               "considers_stock",
                               "description",
                               "cost",
                               "delivery_value",
                               "barcode",
                               "category_id",
                               "active_on_menu",
                               "considers_undelivered",
                               "stock_by_main_product",
                               "print_locale",
                               "show_on_menu",
                               "show_on_menu_table",
                               "use_category_additionals",
                               "send_to_kitchen",
                               "option_groups"}));
  EXPECT_EQ(body.at("product_variation_amount_limit").as_int64(), 0);
  // `as_int64()` does not convert a boolean, so this checks the kind of the value as well as the
  // number.
  EXPECT_EQ(body.at("half_and_half_product").as_int64(), 1);  // an integer, never a boolean
}

}  // namespace
}  // namespace products_test
