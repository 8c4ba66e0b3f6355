// The multi-product selector's and the product filters' holders: the
// selection kept in first-ticked order across searches and pages, the body
// each search sends, and what the filters hand back to their owners.
#include "products_list_support.h"

#include "provider/product_filter_providers.h"
#include "provider/product_multi_select_widget_provider.h"
#include "standin_fault.h"

namespace products_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;
using zunaro::Product;
using zunaro::ProductMultiSelectWidgetProvider;

// Fills in just the id and the name. The text is read as UTF-8, so accents and emoji in the
// literals survive into the descriptions compared below.
Product named(qint64 id, const char* name) {
  Product product;
  product.id = id;
  product.name = QString::fromUtf8(name);
  return product;
}

// Keeps order and duplicates, so comparing its result with a list checks the sequence and not just
// which ids are present.
QList<qint64> idsOf(const QList<Product>& products) {
  QList<qint64> out;
  for (const Product& product : products) out.append(product.id);
  return out;
}

class ProductMultiSelectState : public ProductsListFixture {
 protected:
  // The confirmation callback captures the fixture, so the holder must not outlive the test that
  // asked for it.
  std::unique_ptr<ProductMultiSelectWidgetProvider> opened(const QList<Product>& picked) {
    auto holder = std::make_unique<ProductMultiSelectWidgetProvider>(
        api.get(), &feedback,
        [this](const QList<Product>& products) { confirmed.push_back(products); }, picked, false);
    // The first page is loaded here because the tests read `products()` and tick rows by position
    // as soon as they get the holder.
    drive(holder->loadPage());
    return holder;
  }
  // Sets the text, reloads and waits for the loading flag to drop, so callers can read the new
  // rows at once. It counts on `reload()` raising that flag before it returns. An empty text
  // brings back the unfiltered list.
  void searchFor(ProductMultiSelectWidgetProvider& holder, const QString& text) {
    holder.setSearchText(text);
    holder.reload();
    ASSERT_TRUE(waitUntil([&] { return !holder.isLoading(); }));
  }
  // Ticking takes a row's position, not its id, so tests look the position up after each load. The
  // answer is -1 when the product is not among the loaded rows.
  static int indexOf(const ProductMultiSelectWidgetProvider& holder, qint64 id) {
    return int(idsOf(holder.products()).indexOf(id));
  }

  // One entry per confirmation, so `back()` is the latest selection handed over.
  std::vector<QList<Product>> confirmed;
};

// The picks are given as 105 then 101, against id order, so a selection that came back sorted by
// id would fail.
TEST_F(ProductMultiSelectState, PickedProductsShowTickedAndComeBackInTheirOrder) {
  auto holder = opened({named(105, "X-Burguer"), named(101, "Coca-Cola 350ml")});
  for (const Product& row : holder->products()) {
    EXPECT_EQ(row.isSelected, row.id == 105 || row.id == 101) << row.id;
  }
  holder->confirmSelection();
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(idsOf(confirmed.back()), (QList<qint64>{105, 101}));

  // Unticking one picked product leaves the other.
  holder->selectProduct(false, indexOf(*holder, 105));
  holder->confirmSelection();
  EXPECT_EQ(idsOf(confirmed.back()), QList<qint64>{101});
}

// Ticks made under two different searches have to add up to one selection, ordered by when each
// product was first ticked.
TEST_F(ProductMultiSelectState, TicksSurviveSearchesAndKeepTheirFirstOrder) {
  auto holder = opened({});
  searchFor(*holder, QStringLiteral("Pudim"));
  ASSERT_EQ(idsOf(holder->products()), QList<qint64>{111});
  holder->selectProduct(true, 0);
  searchFor(*holder, QStringLiteral("Coca"));
  ASSERT_EQ(idsOf(holder->products()), QList<qint64>{101});
  // Row 0 was ticked in the previous result, but it is another product now. A selection kept by
  // position would show Coca-Cola ticked here.
  EXPECT_FALSE(holder->products().first().isSelected);
  holder->selectProduct(true, 0);
  // Ticking again keeps the first place.
  searchFor(*holder, QString());
  const int pudim = indexOf(*holder, 111);
  // A missing row gives -1, which `at()` must not be called with.
  ASSERT_GE(pudim, 0);
  EXPECT_TRUE(holder->products().at(pudim).isSelected);
  // Pudim is already selected. Appending it again would give 111, 101, 111, and moving it to the
  // end would give 101, 111; the expected result is still 111, 101.
  holder->selectProduct(true, pudim);
  holder->confirmSelection();
  EXPECT_EQ(idsOf(confirmed.back()), (QList<qint64>{111, 101}));
}

// With 45 rows a page, two pages give 90 of the 100 generated products. Row 70 is therefore on the
// second page, at place 25 counted from 0.
TEST_F(ProductMultiSelectState, ATickOnALaterPageIsKeptAndReMarked) {
  catalog->generate(100);
  auto holder = opened({});
  ASSERT_EQ(holder->products().size(), 45);
  holder->loadMore();
  // Both conditions are awaited, so the ticks below are not made while the second page is still
  // being added.
  ASSERT_TRUE(
      waitUntil([&] { return holder->products().size() == 90 && !holder->isLoadingMore(); }));
  // The id is noted before the reload replaces the rows, since the final check needs it.
  const qint64 late = holder->products().at(70).id;
  holder->selectProduct(true, 70);
  // Row 3 stands above row 70 in the list but is ticked after it. The confirmation must still
  // start with row 70's product, which shows that tick order wins over list order.
  holder->selectProduct(true, 3);
  searchFor(*holder, QString());
  // The search starts again at the first page, so row 70 exists only once the second page has been
  // loaded again.
  holder->loadMore();
  ASSERT_TRUE(
      waitUntil([&] { return holder->products().size() == 90 && !holder->isLoadingMore(); }));
  EXPECT_TRUE(holder->products().at(70).isSelected);
  EXPECT_TRUE(holder->products().at(3).isSelected);
  // Exactly two marks: restoring the ticks must not touch other rows.
  EXPECT_EQ(std::count_if(holder->products().begin(), holder->products().end(),
                          [](const Product& p) { return p.isSelected; }),
            2);
  holder->confirmSelection();
  EXPECT_EQ(confirmed.back().first().id, late);
}

// A typed search text and the `name` the request body should carry for it.
struct BodyCase {
  const char* name;
  QString text;
  std::optional<QString> sent;  // `name`, none: left out
};

// A text that is empty after trimming leaves the `name` key out altogether; it is not sent as an
// empty string.
TEST_F(ProductMultiSelectState, TheSearchSendsOnlyATrimmedName) {
  const std::vector<BodyCase> cases = {
      {"empty", QString(), std::nullopt},
      {"only spaces", QStringLiteral("   "), std::nullopt},
      {"spaces around", QStringLiteral("  Pizza "), QStringLiteral("Pizza")},
  };
  auto holder = opened({});
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the requests of the opening load and of the earlier cases, so the last request belongs
    // to this search.
    server.clearRequests();
    searchFor(*holder, c.text);
    const QJsonObject body = server.lastRequest().json().toObject();
    EXPECT_EQ(body.value("page").toInt(), 1);
    EXPECT_EQ(body.value("per_page").toInt(), 45);
    EXPECT_EQ(body.contains("name"), c.sent.has_value());
    if (c.sent) {
      EXPECT_EQ(body.value("name").toString(), *c.sent);
    }
    EXPECT_FALSE(body.contains("order_by"));
  }
}

// An empty result and a failed request are different states: the first sets no error, the second
// does. Neither may drop product 101 from the selection, although no row shows it.
TEST_F(ProductMultiSelectState, NoMatchAndFailuresLeaveTheSelectionAlone) {
  auto holder = opened({named(101, "Coca-Cola 350ml")});
  searchFor(*holder, QStringLiteral("nada disso"));
  EXPECT_TRUE(holder->products().isEmpty());
  EXPECT_FALSE(holder->hasError());
  // The fault applies to one request only, which is the empty search just below.
  server.setFault(QStringLiteral("POST products/list"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  searchFor(*holder, QString());
  EXPECT_TRUE(holder->hasError());
  holder->confirmSelection();
  EXPECT_EQ(idsOf(confirmed.back()), QList<qint64>{101});
}

// The picks are the 500 even ids from 10000 to 10998 and the rows are 10000 to 10044, so 23 rows
// must be ticked. The names differ on purpose ("p" and "row"): the match has to be by id.
TEST_F(ProductMultiSelectState, RowsAreReMarkedAgainstManySelections) {
  QList<Product> picked;
  for (int i = 0; i < 1000; i += 2) picked.append(named(10000 + i, "p"));
  ProductMultiSelectWidgetProvider holder(api.get(), &feedback, {}, picked, false);
  QList<Product> rows;
  for (int i = 0; i < 45; ++i) rows.append(named(10000 + i, "row"));
  // Marks the given list in place, so no page has to be loaded for this check.
  holder.markRows(rows);
  for (int i = 0; i < 45; ++i) EXPECT_EQ(rows.at(i).isSelected, i % 2 == 0) << i;
}

// ---- the filters ----

class ProductFiltersState : public ProductsListFixture {};

// `before` is the name already in the filter, `typed` the field's text and `after` the filter's
// name once saved.
struct NameCase {
  const char* name;
  std::optional<QString> before;
  QString typed;
  std::optional<QString> after;
};

TEST_F(ProductFiltersState, TheNameReachesTheFilterOnlyOnBuscarAndOnlyTrimmed) {
  const std::vector<NameCase> cases = {
      {"typed with spaces", std::nullopt, QStringLiteral("  Pizza  "), QStringLiteral("Pizza")},
      {"an earlier name cannot be emptied", QStringLiteral("Coca"), QString(),
       QStringLiteral("Coca")},
      {"nor replaced by spaces", QStringLiteral("Coca"), QStringLiteral("   "),
       QStringLiteral("Coca")},
      {"nothing typed, nothing set", std::nullopt, QString(), std::nullopt},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    zunaro::ProductFilter filter;
    filter.name = c.before;
    int filtered = 0;
    int closed = 0;
    zunaro::WidgetFilterProductProvider holder(
        &filter,
        [&](zunaro::ProductFilter& got) {
          // Compares addresses: the callback must get the caller's own filter, not a copy of it.
          EXPECT_EQ(&got, &filter);
          ++filtered;
        },
        &feedback, [&closed] { ++closed; });
    EXPECT_EQ(holder.nameText(), c.before.value_or(QString()));
    holder.setNameText(c.typed);
    // Typing alone leaves the filter as it was; the name is written by `onSave()`.
    EXPECT_EQ(filter.name, c.before);
    holder.onSave();
    EXPECT_EQ(filter.name, c.after);
    // Both callbacks run once in every case, including those where the name stays the same.
    EXPECT_EQ(filtered, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(holder.isLoading());
  }
}

TEST_F(ProductFiltersState, CategoriesReachTheCallersFilterAtOnce) {
  zunaro::ProductFilter filter;
  int filtered = 0;
  zunaro::WidgetFilterProductProvider holder(&filter, [&](zunaro::ProductFilter&) { ++filtered; });
  const zunaro::Category drinks = zunaro::Category::fromMap(parsed(R"({"id":2,"name":"Bebidas"})"));
  const zunaro::Category sweets = zunaro::Category::fromMap(parsed(R"({"id":4,"name":"Doces"})"));
  holder.selectCategories({drinks, sweets});
  // The ids are already in the filter although nothing was saved, and the filter callback has not
  // run.
  EXPECT_EQ(filtered, 0);
  EXPECT_EQ(filter.categoryIds, (QList<qint64>{2, 4}));
  EXPECT_EQ(zunaro::writeJsonString(filter.toMap()), QStringLiteral(R"({"category_ids":[2,4]})"));
  holder.selectCategories({});
  // Clearing the choice removes the key; an empty `category_ids` array would not match.
  EXPECT_EQ(zunaro::writeJsonString(filter.toMap()), QStringLiteral("{}"));
}

struct DescriptionCase {
  const char* name;
  QList<Product> picked;
  QString shown;
};

TEST_F(ProductFiltersState, TheProductFieldNamesThePickedProducts) {
  const std::vector<DescriptionCase> cases = {
      {"none", {}, QStringLiteral("Toque para selecionar")},
      {"three",
       {named(1, "Pudim"), named(2, "Açaí 500ml"), named(3, "😀 Bolo")},
       QStringLiteral("Pudim, Açaí 500ml, 😀 Bolo")},
  };
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the description is asked for, so both callbacks are left empty.
    zunaro::ProductMultiSelectFilterWidgetProvider holder({}, c.picked, {});
    EXPECT_EQ(holder.description(), c.shown);
  }
}

TEST_F(ProductFiltersState, TheSelectorsConfirmationReplacesThePickedList) {
  std::vector<QList<Product>> handed;
  QList<Product> shownToSelector;
  std::function<void(const QList<Product>&)> confirm;
  zunaro::ProductMultiSelectFilterWidgetProvider holder(
      [&](const QList<Product>& products) { handed.push_back(products); },
      {named(1, "Pudim"), named(2, "Bolo")},
      [&](const QList<Product>& picked, std::function<void(const QList<Product>&)> onConfirm) {
        shownToSelector = picked;
        // The confirmation is kept instead of being called, so the test decides when the selector
        // confirms, after `openSelect()` has returned.
        confirm = std::move(onConfirm);
      });
  holder.openSelect();
  EXPECT_EQ(idsOf(shownToSelector), (QList<qint64>{1, 2}));
  ASSERT_TRUE(confirm);
  // Closed without confirming: nothing changes.
  EXPECT_TRUE(handed.empty());
  // The new list replaces the old one instead of being merged with it: product 1 goes, 2 stays and
  // 5 comes in.
  confirm({named(2, "Bolo"), named(5, "Café")});
  EXPECT_EQ(holder.description(), QStringLiteral("Bolo, Café"));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(idsOf(handed.back()), (QList<qint64>{2, 5}));
  // Confirming an empty selection is a valid answer. It is handed on as an empty list and brings
  // the prompt text back.
  confirm({});
  EXPECT_EQ(holder.description(), QStringLiteral("Toque para selecionar"));
  EXPECT_TRUE(handed.back().isEmpty());

  // A failure while opening is an error toast.
  zunaro::ProductMultiSelectFilterWidgetProvider failing(
      {}, {},
      [](const QList<Product>&, std::function<void(const QList<Product>&)>) {
        // The exception must not leave `openSelect()`; its text becomes the toast's message.
        throw std::runtime_error("sem janela");
      },
      &feedback);
  failing.openSelect();
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.front().message, QStringLiteral("sem janela"));
}

TEST_F(ProductFiltersState, TheCategoryFieldNamesItsChoiceAndHandsItOn) {
  std::vector<QList<zunaro::Category>> handed;
  std::function<void(const QList<zunaro::Category>&)> confirm;
  const zunaro::Category drinks = zunaro::Category::fromMap(parsed(R"({"id":2,"name":"Bebidas"})"));
  const zunaro::Category sweets = zunaro::Category::fromMap(parsed(R"({"id":4,"name":"Doces"})"));
  zunaro::CategoryFilterWidgetProvider holder(
      [&](const QList<zunaro::Category>& chosen) { handed.push_back(chosen); }, {drinks},
      [&](const QList<zunaro::Category>& chosen,
          std::function<void(const QList<zunaro::Category>&)> onConfirm) {
        // The picker opens with the field's current choice, which is still just the one category.
        EXPECT_EQ(chosen.size(), 1);
        confirm = std::move(onConfirm);
      });
  EXPECT_EQ(holder.description(), QStringLiteral("Bebidas"));
  holder.openPicker();
  ASSERT_TRUE(confirm);
  confirm({drinks, sweets});
  EXPECT_EQ(holder.description(), QStringLiteral("Bebidas, Doces"));
  confirm({});
  EXPECT_EQ(holder.description(), QStringLiteral("Toque para selecionar"));
  // One hand-over for each of the two confirmations; opening the picker hands nothing over.
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_TRUE(handed.back().isEmpty());
}

}  // namespace
}  // namespace products_test
