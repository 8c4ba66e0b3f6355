// The flavour form's holder: the body per valuation and stock mode, the
// checks with their errors, linking (with its refusals in order), and the
// save against the stand-in.
#include "flavor_support.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "standin_fault.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/list_photos.h"
#include "widgets/products/product_variation_register_widget.h"

namespace products_test {
namespace {

using testing_support::drive;
using zunaro::HalfAndHalfValuation;
using zunaro::Product;
using zunaro::ProductFlavor;
using zunaro::ProductVariationRegisterWidgetProvider;

// Expected texts are looked up by key like this, so the checks compare with the translation itself
// and hold no copied wording.
QString formTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Id 107 is also the product the fixture's catalogue keeps its four flavours under, so a flavour
// stored through this parent can be counted there. A companyId of 0 stands for a product without a
// company, which the linking test relies on.
Product parent(HalfAndHalfValuation valuation, bool stockByMainProduct, qint64 companyId = 1) {
  Product made;
  made.id = 107;
  made.name = QStringLiteral("Pizza Meio a Meio");
  made.halfAndHalfProduct = true;
  made.halfAndHalfProductValuation = valuation;
  made.stockByMainProduct = stockByMainProduct;
  made.companyId = companyId;
  return made;
}

// The values differ on purpose from what the tests type: cost 15.75 against 3.20, stock 10 against
// 9 or -2. A body therefore shows whether a number came from the old flavour or from a field.
// Building it through fromMap gives it the same reading as a server reply.
ProductFlavor edited() {
  return ProductFlavor::fromMap(
      parsed(R"({"id":1,"name":"Calabresa","description":"Com cebola","value":45,"cost":15.75,)"
             R"("stock":10,"considers_stock":true,"active_on_menu":false,"product_id":107})"));
}

class FlavorFormTest : public FlavorFixture {
 protected:
  // The form was built from formDeps() and its callback writes into this fixture, so it has to go
  // before the base class takes its own parts down.
  void TearDown() override {
    form.reset();
    FlavorFixture::TearDown();
  }

  // A second call builds the new holder first and then destroys the old one, so a reference from
  // an earlier make() must not be used afterwards. What the callback recorded in handed is not
  // cleared here; a test that counts per row has to clear it itself.
  ProductVariationRegisterWidgetProvider& make(Product product,
                                               std::optional<ProductFlavor> flavor = std::nullopt) {
    form = std::make_unique<ProductVariationRegisterWidgetProvider>(
        formDeps(), std::move(flavor),
        [this](const std::optional<ProductFlavor>& saved) { handed.push_back(saved); },
        std::move(product));
    return *form;
  }

  // The body is written out as text and parsed again, so the comparison is made on the JSON that
  // results and not on the in-memory types: "5.5" as a string stays different from 5.5 as a
  // number.
  static QJsonObject json(const zunaro::JsonObject& body) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(zunaro::writeJson(body))).object();
  }

  std::unique_ptr<ProductVariationRegisterWidgetProvider> form;
  // One entry for each time the form reports that it is done. An entry without a value means done
  // but with no flavour to show, which is not the same as an empty vector, where the callback
  // never ran.
  std::vector<std::optional<ProductFlavor>> handed;
};

struct FlavorBodyRow {
  const char* name;
  HalfAndHalfValuation valuation;
  bool stockByMainProduct;
  bool useStock;
  bool editing;       // the seeded flavour 1, else a new one
  const char* stock;  // typed in the stock field
  const char* body;   // the body expected, key order included
};

// Value and stock follow separate rules. Under productPrice the typed value is ignored, giving 0
// for a new flavour and the old 45 for an edited one; the other valuations send the typed value.
// Stock is left out without stock control, typed under it, and taken from the flavour when the
// main product holds the stock.
TEST_F(FlavorFormTest, TheBodyFollowsTheValuationAndTheStockMode) {
  const std::vector<FlavorBodyRow> rows = {
      {"new, priced by its value, no stock control", HalfAndHalfValuation::greatest, false, false,
       false, "",
       R"({"name":"Atum","description":"Bem passado","cost":"3.20","show_on_menu":1,)"
       R"("product_id":107,"linked_product_id":null})"},
      {"new, stock control: the typed stock with a point", HalfAndHalfValuation::sum, false, true,
       false, "5,5",
       R"({"name":"Atum","stock":"5.5","considers_stock":1,"description":"Bem passado",)"
       R"("cost":"3.20","show_on_menu":1,"product_id":107,"linked_product_id":null})"},
      {"new, priced by the main product: value 0", HalfAndHalfValuation::productPrice, false, false,
       false, "",
       R"({"name":"Atum","value":0.0,"description":"Bem passado","cost":"3.20","show_on_menu":1,)"
       R"("product_id":107,"linked_product_id":null})"},
      {"edited, priced by the main product: its old value", HalfAndHalfValuation::productPrice,
       false, false, true, "",
       R"({"name":"Atum","value":45.0,"description":"Bem passado","cost":"3.20",)"
       R"("show_on_menu":0,"product_id":107,"linked_product_id":null})"},
      {"new, stock by the main product: 0 and 0", HalfAndHalfValuation::average, true, true, false,
       "9",
       R"({"name":"Atum","stock":0.0,"considers_stock":0,"description":"Bem passado",)"
       R"("cost":"3.20","show_on_menu":1,"product_id":107,"linked_product_id":null})"},
      {"edited, stock by the main product: its own stock", HalfAndHalfValuation::average, true,
       true, true, "9",
       R"({"name":"Atum","stock":10.0,"considers_stock":1,"description":"Bem passado",)"
       R"("cost":"3.20","show_on_menu":0,"product_id":107,"linked_product_id":null})"},
      {"edited, stock control: the typed stock", HalfAndHalfValuation::sumWithProduct, false, true,
       true, "-2",
       R"({"name":"Atum","stock":"-2","considers_stock":1,"description":"Bem passado",)"
       R"("cost":"3.20","show_on_menu":0,"product_id":107,"linked_product_id":null})"},
  };
  for (const FlavorBodyRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The switch is set before make(), because that is where formDeps() is called for the new
    // holder.
    useStock = row.useStock;
    auto& holder = make(parent(row.valuation, row.stockByMainProduct),
                        row.editing ? std::optional<ProductFlavor>(edited()) : std::nullopt);
    // The spaces around name and description are there to be trimmed: the expected bodies have
    // "Atum" and "Bem passado" without them.
    holder.name().controller.setText(QStringLiteral("  Atum "));
    holder.description().setText(QStringLiteral(" Bem passado "));
    // Both prices go in as the mask formats them and are expected back as plain text with a point
    // and two decimals: 12.5 leaves as "12.50" and 3.2 as "3.20".
    holder.value().controller.setText(zunaro::CurrencyInputMask::formatDouble(12.5));
    holder.cost().setText(zunaro::CurrencyInputMask::formatDouble(3.2));
    // The stock is typed in every row, even where it must not count. With stock held by the main
    // product the typed "9" has to give way to 0 for a new flavour and to 10 for the edited one.
    holder.stock().controller.setText(QString::fromUtf8(row.stock));
    std::optional<zunaro::JsonObject> body = holder.buildBody();
    // A failed assert leaves the test here, so the empty optional is not dereferenced below.
    ASSERT_TRUE(body);
    QJsonObject expected = QJsonDocument::fromJson(row.body).object();
    // The rows leave "value" out wherever the typed price is what goes out, and it is added here
    // once for them. The productPrice rows carry their own number, 0.0 or 45.0, and must not be
    // overwritten.
    if (row.valuation != HalfAndHalfValuation::productPrice) {
      expected.insert(QStringLiteral("value"), QStringLiteral("12.50"));
    }
    // QJsonObject compares by key, so this settles which keys are sent and their values, but not
    // their order. The order is looked at separately below, on the first and the last key.
    EXPECT_EQ(json(*body), expected);
    // The keys go out in the form's order.
    QStringList keys;
    for (const auto& entry : *body) keys.append(QString::fromUtf8(entry.key()));
    EXPECT_EQ(keys.first(), QStringLiteral("name"));
    EXPECT_EQ(keys.last(), QStringLiteral("linked_product_id"));
  }
}

struct FlavorCheckRow {
  const char* name;
  const char* nameText;
  const char* value;
  const char* stock;
  const char* error;  // which error is set: "name", "value", "stock" or "" (passes)
};

// Each row spoils one field and leaves the other two valid, so the error that appears can be
// traced to a single rule. The name is measured after trimming and needs two characters: " a "
// counts as one and fails, "ab" passes.
TEST_F(FlavorFormTest, ChecksStopAtTheFirstBadFieldBeforeAnyRequest) {
  useStock = true;
  // The emoji row guards the way characters are counted. That symbol takes two UTF-16 units in a
  // QString, so a check on the string's size would see 2 and accept it, while the row expects it
  // to be refused as one character.
  const std::vector<FlavorCheckRow> rows = {
      {"blank name", "   ", "12,00", "1", "name"},
      {"one character after trimming", " a ", "12,00", "1", "name"},
      {"one emoji is one character", "🍕", "12,00", "1", "name"},
      {"two characters pass", "ab", "12,00", "1", ""},
      {"empty value", "Atum", "", "1", "value"},
      {"a value without a digit", "Atum", "abc", "1", "value"},
      {"empty stock under stock control", "Atum", "12,00", "  ", "stock"},
  };
  for (const FlavorCheckRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Requests are cleared so that a write found below belongs to this row.
    server.clearRequests();
    auto& holder = make(parent(HalfAndHalfValuation::greatest, false));
    holder.name().controller.setText(QString::fromUtf8(row.nameText));
    holder.value().controller.setText(QString::fromUtf8(row.value));
    holder.stock().controller.setText(QString::fromUtf8(row.stock));
    // Held as a std::string so that the comparisons below look at the text; comparing two const
    // char pointers would compare addresses.
    const std::string error = row.error;
    if (!error.empty()) {
      // A refused check has to end the save completely: no write is sent, and the loading flag is
      // down again so the user can correct the field and retry.
      drive(holder.save());
      EXPECT_TRUE(flavorWrites().isEmpty());
      EXPECT_FALSE(holder.isLoading());
    } else {
      // The valid row only builds the body. Saving it would store a flavour and fill handed, which
      // is expected to be empty after the loop.
      EXPECT_TRUE(holder.buildBody());
    }
    // The three errors are compared in full, the unset ones with an empty string, so a second
    // error beside the expected one also fails the row.
    EXPECT_EQ(holder.name().error, error == "name" ? formTr("informe_um_nome_valido") : QString());
    EXPECT_EQ(holder.value().error,
              error == "value" ? formTr("informe_um_valor_valido") : QString());
    EXPECT_EQ(holder.stock().error, error == "stock" ? formTr("informe_estoque") : QString());
  }
  EXPECT_TRUE(handed.empty());
}

// The same holder is used for both tries, since the error is kept in it. The first save stops at
// the one-letter name; the second gets past the name, clears its error and stops at the value,
// which was never filled in.
TEST_F(FlavorFormTest, APassingCheckClearsItsErrorOnTheNextTry) {
  auto& holder = make(parent(HalfAndHalfValuation::greatest, false));
  holder.name().controller.setText(QStringLiteral("A"));
  drive(holder.save());
  EXPECT_FALSE(holder.name().error.isEmpty());
  holder.name().controller.setText(QStringLiteral("Atum"));
  drive(holder.save());
  EXPECT_TRUE(holder.name().error.isEmpty());
  EXPECT_EQ(holder.value().error, formTr("informe_um_valor_valido"));
}

struct FlavorLinkRow {
  const char* name;
  qint64 id;
  bool isCombo;
  qint64 companyId;
  const char* refusal;  // null: taken
};

// The rows fix the order of the refusals by breaking fewer rules each time. The first candidate is
// the parent, a combo and from company 2, and only the parent message may appear; the second is a
// combo from company 2 and gets the combo message; the third breaks the company rule alone.
TEST_F(FlavorFormTest, LinkingRefusesTheParentThenACombothenAnotherCompanyKeepingThePickerOpen) {
  const std::vector<FlavorLinkRow> rows = {
      {"the parent itself (also a combo of another company)", 107, true, 2,
       "flavor_linked_product_is_parent"},
      {"a combo of another company", 106, true, 2, "flavor_linked_product_is_combo"},
      {"another company's product", 901, false, 2, "flavor_linked_product_company_mismatch"},
      {"a product without a company", 902, false, 0, nullptr},
      {"a product of the same company", 111, false, 1, nullptr},
  };
  for (const FlavorLinkRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The toasts are compared as a whole list further down, so one left from the previous row
    // would fail this one.
    feedback.toasts.clear();
    auto& holder = make(parent(HalfAndHalfValuation::greatest, false));
    holder.setLinkedMode(true);
    holder.pickLinkedProduct();
    ASSERT_TRUE(onPick);
    Product candidate;
    candidate.id = row.id;
    candidate.name = QStringLiteral("Candidato");
    candidate.isCombo = row.isCombo;
    candidate.companyId = row.companyId;
    // The picker's callback is called directly here. Its result tells the picker whether to close:
    // false after a refusal, so the user can choose again, and true once the product is taken.
    const bool closes = onPick(candidate);
    EXPECT_EQ(closes, row.refusal == nullptr);
    if (row.refusal) {
      EXPECT_EQ(toastTexts(), std::vector<QString>{formTr(row.refusal)});
      // A refused candidate must not stay behind as the linked product, or a later save could send
      // it.
      EXPECT_FALSE(holder.linkedProduct());
    } else {
      EXPECT_TRUE(feedback.toasts.empty());
      ASSERT_TRUE(holder.linkedProduct());
      EXPECT_EQ(holder.linkedProduct()->id, row.id);
    }
  }
  // A parent without a company compares no company either.
  auto& holder = make(parent(HalfAndHalfValuation::greatest, false, 0));
  Product foreign;
  foreign.id = 901;
  foreign.companyId = 2;
  EXPECT_TRUE(holder.validateLinkedProduct(foreign));
}

// The typed fields and the picked product are kept side by side, and the mode decides only which
// of them is sent. The name and value typed at the start are still filled when the linked save
// goes out, yet neither may appear in its body.
TEST_F(FlavorFormTest, SwitchingModesLosesNothingAndLinkedModeSendsThreeKeys) {
  auto& holder = make(parent(HalfAndHalfValuation::greatest, false));
  holder.name().controller.setText(QStringLiteral("Atum"));
  holder.value().controller.setText(QStringLiteral("R$ 40,00"));
  holder.setLinkedMode(true);
  holder.pickLinkedProduct();
  ASSERT_TRUE(onPick(fetched(111)));
  holder.setLinkedMode(false);
  EXPECT_EQ(holder.name().controller.text(), QStringLiteral("Atum"));
  // Back in the typed mode the body is built from the fields again, although product 111 is still
  // remembered.
  EXPECT_EQ(holder.buildBody()->at("name").as_string(), "Atum");
  holder.setLinkedMode(true);
  ASSERT_TRUE(holder.linkedProduct());
  holder.setShowOnMenu(false);

  drive(holder.save());
  // The count is asserted before first() is called, which needs a non-empty list.
  ASSERT_EQ(flavorWrites().size(), 1);
  const standin::StandinRequest sent = flavorWrites().first();
  EXPECT_EQ(sent.method, "POST");
  // The whole object is compared, so a fourth key would fail as well as a missing one. The menu
  // switch turned off above goes out as the number 0.
  EXPECT_EQ(
      sent.json().toObject(),
      QJsonDocument::fromJson(R"({"linked_product_id":111,"product_id":107,"show_on_menu":0})")
          .object());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(handed.front()->isLinked());
  // The name comes from the linked product 111, not from the "Atum" left in the name field.
  EXPECT_EQ(handed.front()->resolveName(), QStringLiteral("Pudim"));
  EXPECT_EQ(toastTexts(), std::vector<QString>{formTr("sucesso")});
  EXPECT_FALSE(holder.isLoading());
}

// The flavour carries linked_product_id 5 but no data of that product. The id alone is enough to
// open the form in linked mode, while the linked product stays empty, so saving has to ask for one
// instead of sending a link it cannot show.
TEST_F(FlavorFormTest, ALinkedFlavourWithoutItsProductMapAsksForAProduct) {
  const ProductFlavor flavor = ProductFlavor::fromMap(parsed(
      R"({"id":3,"name":"Portuguesa","value":48,"linked_product_id":5,"active_on_menu":true,)"
      R"("product_id":107})"));
  auto& holder = make(parent(HalfAndHalfValuation::greatest, false), flavor);
  EXPECT_TRUE(holder.linkedMode());
  EXPECT_FALSE(holder.linkedProduct());
  drive(holder.save());
  EXPECT_EQ(toastTexts(), std::vector<QString>{formTr("selecione_produto_para_vincular")});
  EXPECT_TRUE(flavorWrites().isEmpty());
  EXPECT_FALSE(holder.isLoading());
}

// Stock control is on so that the stock field takes part. The first half checks how the flavour is
// shown, the second that one changed field is saved while the untouched cost and menu switch keep
// their values.
TEST_F(FlavorFormTest, AnEditedFlavourFillsTheFieldsAndIsUpdatedInPlace) {
  useStock = true;
  auto& holder = make(parent(HalfAndHalfValuation::greatest, false), edited());
  EXPECT_EQ(holder.name().controller.text(), QStringLiteral("Calabresa"));
  EXPECT_EQ(holder.description().text(), QStringLiteral("Com cebola"));
  EXPECT_EQ(holder.value().controller.text(), zunaro::CurrencyInputMask::formatDouble(45));
  EXPECT_EQ(holder.cost().text(), zunaro::CurrencyInputMask::formatDouble(15.75));
  EXPECT_EQ(holder.stock().controller.text(), QStringLiteral("10.0"));
  EXPECT_FALSE(holder.showOnMenu());
  EXPECT_TRUE(holder.considersStock());

  // The comma is accepted as the decimal sign: "7,25" comes back as the number 7.25, both in the
  // flavour handed over and in the catalogue.
  holder.stock().controller.setText(QStringLiteral("7,25"));
  drive(holder.save());
  ASSERT_EQ(flavorWrites().size(), 1);
  EXPECT_EQ(flavorWrites().first().method, "PUT");
  // An edited flavour goes to its own address with its id, which is why it replaces the stored one
  // instead of adding another.
  EXPECT_EQ(flavorWrites().first().path, QStringLiteral("products/flavors/1"));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed.front()->id, 1);
  EXPECT_EQ(handed.front()->stock, 7.25);
  EXPECT_EQ(handed.front()->cost, 15.75);
  EXPECT_FALSE(handed.front()->activeOnMenu);
  EXPECT_EQ(catalog->flavorsOf(107).at(0)["stock"].toDouble(), 7.25);
}

TEST_F(FlavorFormTest, TheStockFieldOpensWithAPointAndADecimalAndSendsThatText) {
  useStock = true;
  struct Row {
    const char* stock;  // the flavour's "stock" as the server has it
    const char* shown;
  };
  // The stock text is put into the JSON without quotes, so "12" arrives as a number and "null" as
  // a real null. A whole number gains a decimal, 12 becoming "12.0", zero stays visible as "0.0",
  // and only null leaves the field empty.
  for (const Row& row : {Row{"12", "12.0"}, Row{"2.5", "2.5"}, Row{"0", "0.0"}, Row{"-3", "-3.0"},
                         Row{"null", ""}}) {
    SCOPED_TRACE(row.stock);
    const ProductFlavor flavor = ProductFlavor::fromMap(
        parsed(QStringLiteral(R"({"id":1,"name":"Calabresa","value":45,"stock":%1,)"
                              R"("considers_stock":true,"product_id":107})")
                   .arg(QString::fromUtf8(row.stock))
                   .toUtf8()
                   .constData()));
    auto& holder = make(parent(HalfAndHalfValuation::greatest, false), flavor);
    EXPECT_EQ(holder.stock().controller.text(), QString::fromUtf8(row.shown));
    // With stock control on, an empty stock field is refused, so there would be no body to compare
    // for the null row.
    if (*row.shown == 0) continue;
    std::optional<zunaro::JsonObject> body = holder.buildBody();
    ASSERT_TRUE(body);
    // toString() gives an empty string for a JSON number, so this also proves that the stock is
    // sent as text.
    EXPECT_EQ(json(*body).value(QStringLiteral("stock")).toString(), QString::fromUtf8(row.shown));
  }
}

// Two saves run on one holder. The first is refused with a 422 and must leave the typed fields and
// a form that can be used again; the second shows that the loading flag is what turns a further
// press away.
TEST_F(FlavorFormTest, ARefusedSaveKeepsTheFormAndAPressWhileSavingIsIgnored) {
  auto& holder = make(parent(HalfAndHalfValuation::greatest, false));
  holder.name().controller.setText(QStringLiteral("Atum"));
  holder.value().controller.setText(QStringLiteral("R$ 40,00"));
  server.setFault(
      QStringLiteral("POST products/flavors"),
      standin::StandinFault::error(
          422, QJsonObject{{"code", 422},
                           {"message", "Dados inválidos"},
                           {"data", QJsonObject{{"errors", QJsonArray{"Nome repetido"}}}}})
          .once());
  drive(holder.save());
  ASSERT_EQ(replyErrors.size(), 1u);
  EXPECT_TRUE(handed.empty());
  EXPECT_FALSE(holder.isLoading());
  EXPECT_EQ(holder.name().controller.text(), QStringLiteral("Atum"));

  // A slow save: the second press does nothing.
  server.setFault(QStringLiteral("POST products/flavors"),
                  standin::StandinFault::delay(300).once());
  // The save runs up to its first wait as soon as it is called, so the loading flag is already up
  // here. The returned task is kept and driven to its end only after the second press.
  auto first = holder.save();
  EXPECT_TRUE(holder.isLoading());
  drive(holder.save());
  drive(std::move(first));
  // Two writes in all: the refused one and the slow one. The ignored press would have made a
  // third, and the catalogue would hold six flavours instead of the four seeded plus one.
  EXPECT_EQ(flavorWrites().size(), 2);
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_EQ(catalog->flavorsOf(107).size(), 5);
  EXPECT_FALSE(holder.isLoading());
}

// A new flavour whose reply is cut may be stored already: the form is done
// as after a success that handed back no flavour (the list reads them
// again) and warns once, so a second press cannot store it twice. A change
// sent again stores nothing twice: its cut reply stays a failure.
TEST_F(FlavorFormTest, ANewFlavourWhoseReplyIsLostIsNotLeftToBeSentAgain) {
  const struct {
    const char* name;
    std::optional<ProductFlavor> flavor;
    QString fault;
    bool done;
  } cases[] = {
      {"a new flavour", std::nullopt, QStringLiteral("POST products/flavors"), true},
      {"a change", edited(), QStringLiteral("PUT products/flavors/1"), false},
  };
  const QString warning = zunaro::Translations::tr(QStringLiteral("cadastro_pode_ter_sido_salvo"));
  // The recorders belong to the fixture and outlive each holder, so they are emptied for each case
  // before anything is counted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handed.clear();
    feedback.toasts.clear();
    feedback.alerts.clear();
    server.clearRequests();
    auto& holder = make(parent(HalfAndHalfValuation::greatest, false), c.flavor);
    holder.name().controller.setText(QStringLiteral("Atum"));
    holder.value().controller.setText(QStringLiteral("R$ 40,00"));
    // The fault is armed for two replies although a single write is expected, so it is removed
    // again after the save to keep a leftover from reaching later requests.
    server.setFault(c.fault, standin::StandinFault::truncate().repeat(2));
    drive(holder.save());
    server.clearFault(c.fault);
    EXPECT_EQ(flavorWrites().size(), 1);
    EXPECT_FALSE(holder.isLoading());
    if (c.done) {
      ASSERT_EQ(handed.size(), 1u);
      // The callback did run, but with an empty optional. The flavour list takes that as the sign
      // to read its flavours again.
      EXPECT_FALSE(handed.front().has_value());
      EXPECT_EQ(feedback.toastTexts(), QStringList{warning});
      EXPECT_TRUE(feedback.alerts.empty());
    } else {
      EXPECT_TRUE(handed.empty());  // the failure was shown by the client itself
      EXPECT_FALSE(feedback.toastTexts().contains(warning));
      EXPECT_EQ(holder.name().controller.text(), QStringLiteral("Atum"));
    }
  }
}

// Closing the form does not call back a request that is already on its way. The suspended save has
// to notice that its form is gone and finish without calling the callback or showing a toast.
TEST_F(FlavorFormTest, AFormClosedMidSaveStaysSilent) {
  auto& holder = make(parent(HalfAndHalfValuation::greatest, false));
  holder.name().controller.setText(QStringLiteral("Atum"));
  holder.value().controller.setText(QStringLiteral("R$ 40,00"));
  server.setFault(QStringLiteral("POST products/flavors"),
                  standin::StandinFault::delay(200).once());
  auto saving = holder.save();
  // From here on the holder reference is dangling, so the checks below look only at the fixture
  // and the catalogue.
  form.reset();
  drive(std::move(saving));
  EXPECT_TRUE(handed.empty());
  EXPECT_TRUE(feedback.toasts.empty());
  EXPECT_EQ(catalog->flavorsOf(107).size(), 5);  // the server still stored it once
}

// The picked product's square in linked mode: its thumbnail, or the tinted
// restaurant box without a photo and once a photo fails to load.
TEST_F(FlavorFormTest, TheLinkedProductShowsItsThumbnailOrTheRestaurantBox) {
  // This holder is made with new and passed to the widget rather than kept in form, so TearDown
  // has nothing to reset for it.
  auto* holder = new ProductVariationRegisterWidgetProvider(
      formDeps(), std::nullopt, [](const std::optional<ProductFlavor>&) {},
      parent(HalfAndHalfValuation::greatest, false));
  zunaro::ProductVariationRegisterWidget widget(holder, &feedback);
  widget.show();
  holder->setLinkedMode(true);
  holder->pickLinkedProduct();
  ASSERT_TRUE(onPick);
  Product pudding = fetched(111);
  // The photos are removed to be certain that the box shown is the one for a product without a
  // photo.
  pudding.photos.clear();
  ASSERT_TRUE(onPick(pudding));
  ASSERT_NE(widget.linkedThumb(), nullptr);
  EXPECT_EQ(widget.linkedThumb()->property("kitIcon").toString(), "restaurant");
  EXPECT_EQ(widget.linkedThumb()->size(), QSize(56, 56));

  // A photo on loopback that nothing serves: the box again.
  Product burger = fetched(105);
  burger.photos = {zunaro::ProductPhoto{}};
  burger.photos.first().pathThumbnail = QStringLiteral("http://127.0.0.1:9/thumb.png");
  holder->pickLinkedProduct();
  ASSERT_TRUE(onPick(burger));
  // The load fails some time after the pick, hence the wait. The thumbnail is asked for again on
  // each try, because the widget may have put another one in its place since.
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return widget.linkedThumb()->property("kitIcon").toString() == "restaurant"; }, 5000));
  EXPECT_EQ(widget.linkedThumb()->size(), QSize(56, 56));
  // The failed tile goes.
  EXPECT_TRUE(testing_support::waitUntil(
      [&] { return widget.findChildren<zunaro::ListPhotos*>().isEmpty(); }, 5000));
}

// The form in a sheet too short for it, scrolled down to "salvar": a
// refused save brings the refused name back into view; a slow save holds
// the frame busy, and a press then sends nothing more.
TEST_F(FlavorFormTest, TheFrameShowsTheRefusedFieldAndHoldsTheSaveWhileItRuns) {
  auto* holder = new ProductVariationRegisterWidgetProvider(
      formDeps(), std::nullopt,
      [this](const std::optional<ProductFlavor>& saved) { handed.push_back(saved); },
      parent(HalfAndHalfValuation::greatest, false));
  // The scroll area takes ownership of the form given to setWidget(), which is why the form is
  // created with new and not deleted here.
  QScrollArea sheet;
  sheet.setWidgetResizable(true);
  sheet.resize(600, 260);
  auto* widget = new zunaro::ProductVariationRegisterWidget(holder, &feedback);
  sheet.setWidget(widget);
  sheet.show();
  auto* frame = qobject_cast<zunaro::FormFrame*>(static_cast<QWidget*>(widget));
  ASSERT_NE(frame, nullptr);
  QScrollBar* bar = sheet.verticalScrollBar();
  // The scroll range exists only once the layout has run. Without this wait the maximum could
  // still be 0, and moving to the end would scroll nowhere.
  ASSERT_TRUE(testing_support::waitUntil([bar] { return bar->maximum() > 0; }));
  bar->setValue(bar->maximum());
  zunaro::InputApp* name = widget->nameField();
  // Positions are in the form's own coordinates, where the bar's value is the top visible line.
  // The whole field must fit: with the bar at 100 and a viewport 260 high, a field 50 high at 120
  // is in view, one at 90 or at 320 is not.
  const auto nameInView = [&] {
    const int top = name->mapTo(widget, QPoint(0, 0)).y();
    return top >= bar->value() && top + name->height() <= bar->value() + sheet.viewport()->height();
  };
  // The name has to be out of sight first, otherwise finding it in view after the click would
  // prove nothing.
  ASSERT_FALSE(nameInView());

  QTest::mouseClick(widget->saveButton(), Qt::LeftButton);
  // No waiting is needed here: the check fails inside the click itself, before any request is
  // made.
  EXPECT_EQ(holder->name().error, formTr("informe_um_nome_valido"));
  EXPECT_TRUE(nameInView());
  EXPECT_TRUE(flavorWrites().isEmpty());

  holder->name().controller.setText(QStringLiteral("Atum"));
  holder->value().controller.setText(QStringLiteral("R$ 40,00"));
  server.setFault(QStringLiteral("POST products/flavors"),
                  standin::StandinFault::delay(300).once());
  QTest::mouseClick(widget->saveButton(), Qt::LeftButton);
  EXPECT_TRUE(frame->isBusy());
  EXPECT_FALSE(widget->saveButton()->isEnabled());
  // Calling the frame directly goes past the disabled button, so the busy state itself has to turn
  // the second save away.
  frame->save();
  ASSERT_TRUE(testing_support::waitUntil([this] { return !handed.empty(); }));
  EXPECT_FALSE(frame->isBusy());
  EXPECT_EQ(flavorWrites().size(), 1);
}

}  // namespace
}  // namespace products_test
