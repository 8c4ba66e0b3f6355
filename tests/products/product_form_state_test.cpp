// The product form's holder: its checks, all at once, type changes, what
// follows a save, a create whose reply is lost, the refusal, cancel and the
// side actions, against the stand-in.
#include "product_form_support.h"

#include <set>

namespace products_test {
namespace {

using testing_support::drive;
using zunaro::HalfAndHalfValuation;
using zunaro::ProductTypeEnum;
using zunaro::ToastOverlayTypeEnum;

// Most tests build a holder with make() or validNew(), act on it, and then compare what the
// fixture recorded (handed, toasts, writes()) and what the server stored.
class ProductFormStateTest : public FormFixture {
 protected:
  // A new plain product that passes every check.
  zunaro::ProductRegisterPageProvider& validNew() {
    // Builds a fresh holder on each call, so the returned reference is good only until the next
    // make(). Tests start from this passing state and spoil one thing, which ties the refusal to
    // that change.
    make();
    holder->name().setText(QStringLiteral("Torta de limão"));
    holder->value().setText(QStringLiteral("R$ 15,00"));
    return *holder;
  }

  // Records which focus node was asked, as a bound field would.
  void bindFocus() {
    // The dummy field is a child of the holder and is deleted with it. The bindings belong to one
    // holder, so bindFocus() must run again after each make().
    const auto bind = [this](zunaro::FocusNode& node, const char* name) {
      auto* field = new QObject(holder.get());
      zunaro::FocusNode::Actions actions;
      actions.requestFocus = [this, name] { focused.push_back(name); };
      node.bind(field, actions);
    };
    // Only these four nodes report. A request on any other field would leave no trace in focused.
    bind(holder->nameFocus(), "name");
    bind(holder->valueFocus(), "value");
    bind(holder->variationLimitFocus(), "limit");
    bind(holder->variationMinFocus(), "min");
  }

  // Counts the products in the server's catalog, not in the form, so it shows whether a create was
  // really stored. The seeded catalog gives 17, and one successful create makes it 18.
  qsizetype storedCount() const { return catalog->products().size(); }

  // Kept in the order of the requests, so comparing the whole vector also catches a second field
  // asking for the focus.
  std::vector<std::string> focused;
};

// Each case spoils a valid new product, saves it and compares all six error texts, so both a
// missing error and an unexpected one fail. Where several fields are refused, the focus must go to
// one of them only.
TEST_F(ProductFormStateTest, EveryCheckRunsAndTheFirstRefusedFieldTakesTheFocus) {
  using Fill = std::function<void(zunaro::ProductRegisterPageProvider&)>;
  struct Case {
    const char* name;
    Fill fill;
    // The errors set: name, value, stock, limit, min, valuation; none with
    // the combo's toast alone.
    std::set<std::string> fields;
    const char* focus;  // the field focused, or ""
  };
  // Returns a fill that makes the product half-and-half with the given bounds. The valuation is
  // set and the value stays R$ 15,00, so half("0", "1") can only be refused for its limit. The
  // pointers are captured as they are, which holds because the callers pass string literals.
  const auto half = [](const char* limit, const char* min) {
    return [limit, min](zunaro::ProductRegisterPageProvider& h) {
      h.setProductType(ProductTypeEnum::halfAndHalf);
      h.setValuation(HalfAndHalfValuation::greatest);
      h.variationLimit().setText(QString::fromUtf8(limit));
      h.variationMin().setText(QString::fromUtf8(min));
    };
  };
  const std::vector<Case> cases = {
      {"blank name and the value missing too",
       [](auto& h) {
         // Spaces instead of an empty text, so the name is refused only if it is trimmed before
         // the check.
         h.name().setText(QStringLiteral("    "));
         h.value().clear();
       },
       {"name", "value"},
       "name"},
      {"one letter after trimming",
       [](auto& h) { h.name().setText(QStringLiteral(" A ")); },
       {"name"},
       "name"},
      {"one emoji", [](auto& h) { h.name().setText(QStringLiteral("🍕")); }, {"name"}, "name"},
      {"combo without items", [](auto& h) { h.setProductType(ProductTypeEnum::combo); }, {}, ""},
      {"half-and-half without valuation nor minimum",
       [](auto& h) {
         // setValuation is left out on purpose here: the valuation gets an error text but no
         // focus, so the focus falls to the minimum.
         h.setProductType(ProductTypeEnum::halfAndHalf);
         h.variationLimit().setText(QStringLiteral("2"));
       },
       {"valuation", "min"},
       "min"},
      {"limit 0", half("0", "1"), {"limit"}, "limit"},
      {"limit 1000", half("1000", "1"), {"limit"}, "limit"},
      {"limit 1e3", half("1e3", "1"), {"limit"}, "limit"},
      {"limit not whole", half("2.5", "1"), {"limit"}, "limit"},
      {"minimum 0", half("2", "0"), {"min"}, "min"},
      {"minimum empty", half("2", ""), {"min"}, "min"},
      {"both bounds and the value of a half-and-half priced by its own value",
       [&half](auto& h) {
         // half() sets the greatest valuation first and the next line replaces it. With
         // productPrice the product's own value counts again, so clearing it adds a third error,
         // and the limit comes before both others for the focus.
         half("0", "")(h);
         h.setValuation(HalfAndHalfValuation::productPrice);
         h.value().clear();
       },
       {"limit", "min", "value"},
       "limit"},
      {"value empty", [](auto& h) { h.value().setText(QStringLiteral("  ")); }, {"value"}, "value"},
      {"value without a digit",
       [](auto& h) { h.value().setText(QStringLiteral("abc")); },
       {"value"},
       "value"},
      {"stock empty under stock control",
       [this](auto& h) {
         // The configuration seam reads this field at each call, so setting it after the holder
         // was built still reaches the next check.
         useStock = true;
         h.stock().clear();
       },
       {"stock"},
       ""},
      {"value and stock: the stock takes no focus",
       [this](auto& h) {
         useStock = true;
         h.stock().clear();
         h.value().clear();
       },
       {"value", "stock"},
       "value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by all the cases, so what an earlier one left must go first: the stock
    // cases leave useStock on, and toasts and focus requests would add up.
    useStock = false;
    feedback.toasts.clear();
    focused.clear();
    validNew();
    // Must follow validNew(), which has just replaced the holder, and come before save(), which
    // asks for the focus.
    bindFocus();
    c.fill(*holder);
    server.clearRequests();
    drive(holder->save());
    // A refused form stops before the network: no write goes out, the loading state is off again
    // and the list receives nothing.
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(holder->isLoading());
    EXPECT_TRUE(handed.empty());
    // Gathers the holder's error texts under the names the cases use in fields, so one loop can
    // check them all.
    const std::map<std::string, QString> errors = {
        {"name", holder->nameError()},
        {"value", holder->valueError()},
        {"stock", holder->stockError()},
        {"limit", holder->variationAmountError()},
        {"min", holder->variationAmountMinError()},
        {"valuation", holder->halfAndHalfValuationError()}};
    // Only the name and the stock have a message of their own. The other four fields share
    // informe_um_valor_valido, the fallback in the loop below.
    const std::map<std::string, QString> keys = {{"name", "informe_um_nome_valido"},
                                                 {"stock", "informe_estoque"}};
    // Walks over all six fields and not just the expected ones, so an error shown on a valid field
    // fails as well.
    for (const auto& [field, text] : errors) {
      const bool expected = c.fields.count(field) > 0;
      EXPECT_EQ(!text.isEmpty(), expected) << field;
      if (expected) {
        EXPECT_EQ(text,
                  keys.count(field) ? keys.at(field) : QStringLiteral("informe_um_valor_valido"))
            << field;
      }
    }
    // An empty set marks the combo without items, which has no field to hold an error: the toast
    // is its only sign. The other cases must show no toast, since their errors stand at the
    // fields.
    if (c.fields.empty()) {
      EXPECT_EQ(toastTexts(), std::vector<QString>{"adicione_pelo_menos_um_item_ao_combo"});
    } else {
      EXPECT_TRUE(toastTexts().empty());
    }
    EXPECT_EQ(focused, std::string(c.focus).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.focus});
  }
}

// The accepting side of the limits refused above. Two emoji make a name while one does not,
// although a single one already takes two UTF-16 units, so length() alone would not tell them
// apart. A limit of 999 passes where 1000 fails, and a minimum of 1 where 0 fails.
TEST_F(ProductFormStateTest, TheBoundsAndRulesThatPass) {
  struct Case {
    const char* name;
    std::function<void(zunaro::ProductRegisterPageProvider&)> fill;
  };
  const std::vector<Case> cases = {
      {"two emoji", [](auto& h) { h.name().setText(QStringLiteral("🍕🍔")); }},
      {"limit 999 and minimum 1 above nothing",
       [](auto& h) {
         h.setProductType(ProductTypeEnum::halfAndHalf);
         h.setValuation(HalfAndHalfValuation::average);
         h.variationLimit().setText(QStringLiteral("999"));
         h.variationMin().setText(QStringLiteral("1"));
       }},
      {"a minimum larger than the limit",
       [](auto& h) {
         // The two bounds are checked separately and never against each other: a limit of 1 with a
         // minimum of 5 passes.
         h.setProductType(ProductTypeEnum::halfAndHalf);
         h.setValuation(HalfAndHalfValuation::greatest);
         h.variationLimit().setText(QStringLiteral("1"));
         h.variationMin().setText(QStringLiteral("5"));
         h.value().clear();  // not priced by its own value
       }},
      {"a typed zero", [](auto& h) { h.value().setText(QStringLiteral("R$ 0,00")); }},
      {"no stock without a context",
       [this](auto& h) {
         useStock = true;
         // Makes the configuration seam answer nullopt, so the useStock set above never reaches
         // the holder and an empty stock is accepted.
         context = false;
         h.stock().clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useStock = false;
    // The last case turns the context off, so both switches are put back before each holder is
    // built.
    context = true;
    validNew();
    c.fill(*holder);
    // Calls the checks directly instead of save(), so no request is sent and the catalog stays as
    // it was.
    EXPECT_TRUE(holder->validate());
  }
}

TEST_F(ProductFormStateTest, ATypeChangeResetsWhatTheNewTypeDoesNotUse) {
  // Starts from a stored combo with two items, so there is something to lose when the type
  // changes.
  make(fetched(106));  // the seeded combo
  ASSERT_EQ(holder->productType(), ProductTypeEnum::combo);
  ASSERT_EQ(holder->comboItems().size(), 2);
  // A combo is given an option group only to see below that type changes leave it in place.
  holder->addOptionGroups({group(11)});

  holder->setProductType(ProductTypeEnum::halfAndHalf);
  // Leaving the combo type drops its items and its flag at once, without waiting for a save.
  EXPECT_TRUE(holder->comboItems().isEmpty());
  EXPECT_FALSE(holder->product()->isCombo);
  // The variations tab is selected so that the next type change has to move the form back to the
  // product tab.
  holder->selectTab(QStringLiteral("variations"));
  holder->setValuation(HalfAndHalfValuation::average);

  holder->setProductType(ProductTypeEnum::combo);
  EXPECT_EQ(holder->selectedTab(), QStringLiteral("product"));
  EXPECT_FALSE(holder->product()->halfAndHalfProduct);
  // What the other types use stays for them.
  EXPECT_EQ(holder->valuation(), HalfAndHalfValuation::average);
  EXPECT_EQ(holder->optionGroups().size(), 1);

  holder->setProductType(ProductTypeEnum::normal);
  EXPECT_FALSE(holder->product()->isCombo);
  EXPECT_FALSE(holder->product()->halfAndHalfProduct);
  // Cancelling hands the list the product with its combo flag cleared.
  holder->cancelAlert();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_FALSE(handed.front().isCombo);
  EXPECT_EQ(handed.front().id, 106);
  // The changes of type and the cancel stay in the form: none of them wrote to the server.
  EXPECT_TRUE(writes().isEmpty());
}

TEST_F(ProductFormStateTest, ShowingOnTheMenuNeedsACategory) {
  make();
  // Without a category the switch refuses to turn on and a toast says why. The same call succeeds
  // once a category is selected.
  holder->setShowOnMenu(true);
  EXPECT_FALSE(holder->showOnMenu());
  EXPECT_EQ(toastTexts(), std::vector<QString>{"selecionar_categoria_cardapio_online"});
  holder->setSelectedCategory(category(2, "Bebidas"));
  holder->setShowOnMenu(true);
  EXPECT_TRUE(holder->showOnMenu());

  // A product on the menu without a category loses the switch when opened.
  zunaro::Product orphan = fetched(101);
  // The same rule applied on opening: the product arrives with the flag on and no category, and
  // building the holder is enough to turn it off and show the toast.
  orphan.category.reset();
  orphan.showOnMenu = true;
  // Drops the toast of the first half, so the comparison below sees only the one shown on opening.
  feedback.toasts.clear();
  make(orphan);
  EXPECT_FALSE(holder->showOnMenu());
  EXPECT_EQ(toastTexts(), std::vector<QString>{"selecionar_categoria_cardapio_online"});
}

TEST_F(ProductFormStateTest, ASavedProductTakesTheFormsCategoryAndGoesToTheList) {
  validNew();
  // Category 4 differs from the 2 in the reply below, so the handed product shows which of the two
  // won.
  holder->setSelectedCategory(category(4, "Sobremesas"));
  holder->setUseCategoryAdditionals(false);
  // The server answers without use_category_additionals and another category.
  server.setFault(QStringLiteral("POST products/"),
                  standin::StandinFault::error(
                      201,
                      R"({"code":201,"message":"ok","data":{"id":501,"name":"Torta de limão",)"
                      R"("category_id":2,"category":{"id":2,"name":"Bebidas"}}})",
                      "application/json")
                      .once());
  drive(holder->save());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed.front().id, 501);
  ASSERT_TRUE(handed.front().category.has_value());
  // The form's choice wins over the reply: category 4, not 2, and the additionals flag stays false
  // though the reply does not carry it. The id 501 does come from the reply.
  EXPECT_EQ(handed.front().category->id, 4);
  EXPECT_FALSE(handed.front().useCategoryAdditionals);
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("cadastro_realizado_com_sucesso"));
  EXPECT_EQ(feedback.toasts.back().options.type, ToastOverlayTypeEnum::ok);
  EXPECT_FALSE(holder->isLoading());
}

// The first save of a half-and-half product creates it and keeps the form open on the same tab,
// now with an id. The second save goes to the update path with that id, and only then does the
// list receive the product.
TEST_F(ProductFormStateTest, ANewHalfAndHalfProductStaysOpenThenUpdates) {
  make();
  holder->name().setText(QStringLiteral("Pizza da Casa"));
  holder->setProductType(ProductTypeEnum::halfAndHalf);
  holder->setValuation(HalfAndHalfValuation::greatest);
  holder->variationLimit().setText(QStringLiteral("2"));
  holder->variationMin().setText(QStringLiteral("1"));
  holder->selectTab(QStringLiteral("variations"));
  // The length is given explicitly: four bytes and the five characters of " jpeg" make 9.
  photoAnswers.push_back(zunaro::ImageData{QByteArray("\xFF\xD8\xFF\xE0 jpeg", 9)});
  drive(holder->addPhoto());

  drive(holder->save());
  EXPECT_TRUE(handed.empty());
  // An assertion that stops the test, because the id read next builds the path expected from the
  // second save.
  ASSERT_TRUE(holder->hasId());
  const qint64 id = holder->product()->id;
  EXPECT_EQ(holder->selectedTab(), QStringLiteral("variations"));
  EXPECT_FALSE(holder->isLoading());

  // Forgets the create and its traffic, so writes() holds the second save alone.
  server.clearRequests();
  drive(holder->save());
  const QList<standin::StandinRequest> sent = writes();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().path, QStringLiteral("products/update/%1").arg(id));
  // The photo was picked before the first save, and the update still carries it as its last part.
  EXPECT_EQ(partLines(sent.first()).last(), QStringLiteral("photo:file=image.jpg;image/jpg"));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed.front().id, id);
  EXPECT_EQ(storedCount(), 18);  // the 17 seeded and this one
}

// With groups left, the update form lists them. With none left it has no option_groups line at
// all, so a second request with an empty list tells the server that the links are gone. Without
// any removal one request is enough.
TEST_F(ProductFormStateTest, TheLinksAreSyncedOnlyWhenTheLastGroupWent) {
  struct Case {
    const char* name;
    int remove;  // groups removed from the burger's three
    bool synced;
  };
  for (const Case& c : {Case{"all removed", 3, true}, Case{"one of three removed", 1, false},
                        Case{"none removed", 0, false}}) {
    SCOPED_TRACE(c.name);
    // Each case saves product 105, so its three groups must be restored before it is fetched
    // again.
    catalog->reset();
    handed.clear();
    make(fetched(105));
    ASSERT_EQ(holder->optionGroups().size(), 3);
    // Index 0 each time, since the remaining groups move up after a removal. Three rounds empty
    // the list.
    for (int i = 0; i < c.remove; ++i) holder->removeOptionGroup(0);
    server.clearRequests();
    drive(holder->save());
    const QList<standin::StandinRequest> sent = writes();
    // Stops the test on a wrong count, because sent.at(1) is read below when a sync is expected.
    ASSERT_EQ(sent.size(), c.synced ? 2 : 1);
    EXPECT_EQ(sent.first().path, QStringLiteral("products/update/105"));
    bool groupsInForm = false;
    for (const QString& line : partLines(sent.first())) {
      groupsInForm = groupsInForm || line.startsWith(QStringLiteral("option_groups["));
    }
    EXPECT_EQ(groupsInForm, c.remove < 3);
    if (c.synced) {
      EXPECT_EQ(sent.at(1).path, QStringLiteral("products/105/option-groups"));
      EXPECT_EQ(sent.at(1).json().toObject(), QJsonObject({{"groups", QJsonArray()}}));
    }
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed.front().optionGroups.size(), 3 - c.remove);
    EXPECT_EQ(row(105).value("option_groups").toArray().size(), 3 - c.remove);
    // A finished save settles the change flag, whichever of the two ways the groups were sent.
    EXPECT_FALSE(holder->optionGroupsChanged());
  }
}

// When a create ends without a usable answer, the product may or may not exist, and sending it
// again could store it twice. The holder sends it once, keeps the form open with its fields,
// reloads the list and warns.
TEST_F(ProductFormStateTest, ALostCreateReplyIsNeverSentAgain) {
  using namespace std::chrono_literals;
  struct Case {
    const char* name;
    standin::StandinFault fault;
  };
  // The last timeout is 600 ms and the delayed reply takes 1500 ms, so the client gives up while
  // the server is still to answer.
  api->setTimeouts({3000ms, 3000ms, 600ms});
  const std::vector<Case> cases = {
      {"reply cut", standin::StandinFault::truncate().once()},
      {"reply too late", standin::StandinFault::delay(1500).once()},
      {"success without a product",
       standin::StandinFault::error(201, R"({"code":201,"data":null})", "application/json").once()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts from a fresh catalog of 17 and from no reloads. Without this the product
    // stored by one case would spoil the counts of the next.
    catalog->reset();
    feedback.toasts.clear();
    reloads = 0;
    validNew();
    server.setFault(QStringLiteral("POST products/"), c.fault);
    server.clearRequests();
    drive(holder->save());
    // Here save() ends on the client's timeout, perhaps before the server has stored the product,
    // so the test waits for the count to reach 18 before checking it.
    if (c.fault.kind == standin::StandinFault::Kind::Delay) {
      ASSERT_TRUE(testing_support::waitUntil([this] { return storedCount() == 18; }));
    }
    // One request in total, which rules out an automatic retry.
    EXPECT_EQ(server.requestCount(QStringLiteral("products/")), 1);
    // Stored once (the fault's own reply stores nothing), the form open.
    EXPECT_EQ(storedCount(), c.fault.kind == standin::StandinFault::Kind::Error ? 17 : 18);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(reloads, 1);
    // Marks the doubt for the rest of the form. A clear refusal by the server leaves it false, as
    // the next test checks.
    EXPECT_TRUE(holder->mayAlreadyExist());
    EXPECT_FALSE(holder->isLoading());
    EXPECT_EQ(holder->name().text(), QStringLiteral("Torta de limão"));
    ASSERT_FALSE(feedback.toasts.empty());
    EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("produto_pode_ter_sido_criado"));
    EXPECT_EQ(feedback.toasts.back().options.type, ToastOverlayTypeEnum::warn);
  }
}

TEST_F(ProductFormStateTest, ARefusalShowsItsErrorsAndKeepsTheFields) {
  validNew();
  useStock = true;
  // The form's own check refuses only an empty stock, so this text passes it and the refusal has
  // to come from the server.
  holder->stock().setText(QStringLiteral("muito"));  // the server refuses it
  drive(holder->save());
  ASSERT_EQ(replyErrors.size(), 1u);
  // The seam receives the whole reply, so the list of errors is found under data.errors.
  const zunaro::Json& errors = replyErrors.front().as_object().at("data").as_object().at("errors");
  EXPECT_FALSE(errors.as_array().empty());
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(holder->stock().text(), QStringLiteral("muito"));
  EXPECT_FALSE(holder->isLoading());
  // A refusal is a definite answer: nothing was stored, so there is no doubt about a duplicate.
  EXPECT_FALSE(holder->mayAlreadyExist());
  EXPECT_EQ(storedCount(), 17);
}

TEST_F(ProductFormStateTest, ASecondPressWhileSavingIsIgnored) {
  validNew();
  // Holds the first reply back for 300 ms, so the second press falls while the first save is still
  // running.
  server.setFault(QStringLiteral("POST products/"), standin::StandinFault::delay(300).once());
  // A QCoro task starts running when it is called, so loading is already on before the event loop
  // turns.
  QCoro::Task<void> first = holder->save();
  EXPECT_TRUE(holder->isLoading());
  drive(holder->save());  // ignored at once
  // The first task is finished only now. It alone sent a request, so one product is handed over
  // and the count is 18.
  drive(std::move(first));
  EXPECT_EQ(server.requestCount(QStringLiteral("products/")), 1);
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_EQ(storedCount(), 18);
  EXPECT_FALSE(holder->isLoading());
}

TEST_F(ProductFormStateTest, CancelClosesANewProductAndHandsBackAnExistingOne) {
  struct Case {
    const char* name;
    std::optional<qint64> id;  // none: new; 0: a copy
    int closes;
    bool handed;
  };
  for (const Case& c : {Case{"new", std::nullopt, 1, false}, Case{"copy", 0, 1, false},
                        Case{"existing", 101, 0, true}}) {
    SCOPED_TRACE(c.name);
    closes = 0;
    handed.clear();
    std::optional<zunaro::Product> product;
    // Tests whether an id is given, not its value: the copy has id 0 and must still receive a
    // product, while the new one gets none.
    if (c.id) {
      product = fetched(101);
      product->id = *c.id;
    }
    make(product);
    // An edit that is never saved, to show that cancelling hands back the name as it was fetched.
    holder->name().setText(QStringLiteral("Outro nome"));
    holder->cancelAlert();
    // Each case takes one way out only: the new product and the copy close the dialog, the
    // existing one goes back to the list without a close.
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(!handed.empty(), c.handed);
    if (c.handed) {
      EXPECT_EQ(handed.front().name, QStringLiteral("Coca-Cola 350ml"));
    }
  }
  EXPECT_TRUE(writes().isEmpty());
}

TEST_F(ProductFormStateTest, RemovingThePhotoAsksThenDeletesAndRestoresOnRefusal) {
  make(fetched(101));
  ASSERT_EQ(holder->product()->photos.size(), 1);

  // Declining the question must leave the photo in place.
  feedback.alertAnswers = {zunaro::AlertAnswer::Cancelled};
  drive(holder->removePhoto());
  EXPECT_EQ(holder->product()->photos.size(), 1);
  ASSERT_EQ(feedback.alerts.size(), 1u);
  EXPECT_EQ(feedback.alerts.front().message, QStringLiteral("confirmar_exclusao_foto_produto"));
  EXPECT_EQ(feedback.alerts.front().options.title, QStringLiteral("excluir_foto"));

  // The server refuses this one deletion, so the stored photo must still be in the form afterwards
  // and a warning shown.
  server.setFault(QStringLiteral("DELETE products/{id}/photo"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  drive(holder->removePhoto());
  EXPECT_EQ(holder->product()->photos.size(), 1);
  EXPECT_EQ(feedback.toasts.back().options.type, ToastOverlayTypeEnum::warn);
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("erro_excluir_foto"));

  // Adds a picked photo beside the stored one, so the next removal has two to clear.
  photoAnswers.push_back(zunaro::ImageData{QByteArray("\xFF\xD8\xFF", 3)});
  drive(holder->addPhoto());
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  server.clearRequests();
  drive(holder->removePhoto());  // both go with one confirmation
  EXPECT_FALSE(holder->imageData().has_value());
  EXPECT_TRUE(holder->product()->photos.isEmpty());
  // A single request, for the stored photo. The picked one existed only in the form and needs
  // none.
  ASSERT_EQ(writes().size(), 1);
  EXPECT_EQ(writes().first().path, QStringLiteral("products/101/photo"));
  EXPECT_TRUE(row(101).value("photos").toArray().isEmpty());

  // Nothing to remove: no question.
  feedback.alerts.clear();
  drive(holder->removePhoto());
  EXPECT_TRUE(feedback.alerts.empty());
}

TEST_F(ProductFormStateTest, SideActionsGoThroughTheirSeams) {
  make(fetched(106));
  // A cancelled crop changes nothing.
  photoAnswers.push_back(std::nullopt);
  drive(holder->addPhoto());
  EXPECT_FALSE(holder->imageData().has_value());

  categoryAnswer = category(3, "Lanches");
  drive(holder->selectCategory());
  EXPECT_EQ(holder->selectedCategory()->id, 3);
  // Makes the picker answer nullopt, as when it is closed without a choice.
  categoryAnswer.reset();
  drive(holder->selectCategory());  // closed without a pick: kept
  EXPECT_EQ(holder->selectedCategory()->id, 3);

  // Only opens the picker and leaves a callback in onPick. The test plays the user by calling it;
  // true means the pick was taken, false that it was not.
  holder->openProductSelection();
  ASSERT_EQ(pickerOpened, 1);
  EXPECT_FALSE(onPick(fetched(105)));  // already in the combo: the picker stays open
  EXPECT_EQ(toastTexts().back(), QStringLiteral("produto_ja_adicionado_ao_combo"));
  EXPECT_EQ(holder->comboItems().size(), 2);
  EXPECT_TRUE(onPick(fetched(110)));
  ASSERT_EQ(holder->comboItems().size(), 3);
  EXPECT_EQ(holder->comboItems().last().productId, 110);
  // A newly picked item starts with a quantity of 1.
  EXPECT_DOUBLE_EQ(holder->comboItems().last().quantity, 1.0);
  holder->updateComboItemQuantity(holder->comboItems().last(), 2);
  EXPECT_DOUBLE_EQ(holder->comboItems().last().quantity, 2.0);

  holder->newMovimentation();
  ASSERT_EQ(stockSheetFor, std::vector<qint64>{106});
  zunaro::StockMovimentation movement;
  // The new stock of 7 must reach both the text field, written as 7.0, and the product itself.
  movement.newStock = 7;
  EXPECT_TRUE(onMovement(movement));
  EXPECT_EQ(holder->stock().text(), QStringLiteral("7.0"));
  EXPECT_DOUBLE_EQ(holder->product()->stock, 7.0);

  holder->openConfigs();
  ASSERT_EQ(feedback.routes.size(), 1u);
  EXPECT_EQ(feedback.routes.front().name, QStringLiteral("/settings"));
}

TEST_F(ProductFormStateTest, OptionGroupOperations) {
  make();
  holder->addOptionGroups({group(11), group(12)});
  EXPECT_TRUE(holder->optionGroupsChanged());
  EXPECT_TRUE(holder->isOptionGroupLinked(12));
  // Groups are matched by id: 11 and 12 are there, 12 is skipped and 13 added, which gives three.
  holder->addOptionGroups({group(12), group(13)});  // 12 is linked already
  ASSERT_EQ(holder->optionGroups().size(), 3);
  // The target is a position counted before the group is taken out, so 3 means after the last one:
  // 11, 12, 13 becomes 12, 13, 11.
  holder->reorderOptionGroups(0, 3);  // dragged below the last
  EXPECT_EQ(holder->optionGroups().last().id, 11);
  holder->removeOptionGroup(5);  // out of range: ignored
  holder->removeOptionGroup(-1);
  EXPECT_EQ(holder->optionGroups().size(), 3);
  // After the move, group 12 stands first, so removing index 0 unlinks it.
  holder->removeOptionGroup(0);
  EXPECT_FALSE(holder->isOptionGroupLinked(12));
}

}  // namespace
}  // namespace products_test
