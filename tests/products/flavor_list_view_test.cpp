// The flavour list's view against the stand-in: after each change of its
// holder the cards show the holder's flavours in the holder's order, and
// only the rows the change concerns are made again.
#include "flavor_support.h"

#include <QTest>

#include <functional>

#include "standin_fault.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/products/product_flavor_card_list.h"
#include "widgets/products/product_variations_list_widget.h"

namespace products_test {
namespace {

using testing_support::drive;
using zunaro::ProductFlavor;
using zunaro::ProductVariationsListWidget;
using zunaro::ProductVariationsListWidgetProvider;

// Owns the view and reaches its holder through view->provider(). shown() reads names off the built
// cards and held() reads them off the holder, so a test can tell a holder that changed from cards
// that followed it.
class FlavorListViewTest : public FlavorFixture {
 protected:
  // The dependencies from listDeps() point at the fixture's api and feedback, so the view is
  // destroyed before the base teardown runs.
  void TearDown() override {
    view.reset();
    FlavorFixture::TearDown();
  }

  // The cards' full names, top to bottom.
  QStringList shown() const {
    QStringList out;
    for (auto* card : view->body()->rowsAs<zunaro::ProductFlavorCardList>())
      out.append(card->nameLabel()->toolTip());
    return out;
  }

  QStringList held() const {
    QStringList out;
    for (const ProductFlavor& flavor : holder().flavors()) out.append(flavor.name);
    return out;
  }

  ProductVariationsListWidgetProvider& holder() const { return view->provider(); }

  void remove(int index) {
    // The confirmation is queued before alertDelete() starts, so the question it asks is already
    // answered while drive() runs the task to its end.
    feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
    drive(holder().alertDelete(holder().flavors().at(index), index));
  }

  std::unique_ptr<ProductVariationsListWidget> view;
};

// One change to the shared view. names is the whole list expected afterwards, not a difference,
// while built counts the rows made by this step alone.
struct ViewStep {
  const char* name;
  std::function<void()> act;
  QStringList names;
  // Rows made by this step.
  int built;
};

TEST_F(FlavorListViewTest, TheCardsFollowEachChangeRowByRow) {
  ProductVariationsListWidget::Options options;
  options.canManage = true;
  view = std::make_unique<ProductVariationsListWidget>(
      new ProductVariationsListWidgetProvider(listDeps(), {}, fetched(107)), options);
  view->resize(700, 600);
  view->show();
  // The list is loaded asynchronously, so the names and the row count mean nothing until the state
  // is "list".
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->state() == u"list"; }, 5000));
  EXPECT_EQ(shown(), (QStringList{"Calabresa", "Margherita", "Portuguesa", "Quatro Queijos"}));
  EXPECT_EQ(view->body()->rowsBuilt(), 4);

  // The steps run in order on one view, so indexes refer to what the step before left: remove(1)
  // takes Margherita, after which index 1 is Portuguesa. In the last step moveRow(0, 3) names the
  // gap before Atum, so Calabresa ends at index 2 once its old place closes.
  const std::vector<ViewStep> steps = {
      {"a refused delete puts its row back in place",
       [this] {
         server.setFault(
             QStringLiteral("DELETE products/flavors/{id}"),
             standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Em uso"}})
                 .once());
         remove(2);
       },
       {"Calabresa", "Margherita", "Portuguesa", "Quatro Queijos"},
       1},
      {"an accepted delete takes its row only",
       [this] { remove(1); },
       {"Calabresa", "Portuguesa", "Quatro Queijos"},
       0},
      {"an edited flavour replaces its own row",
       [this] {
         // Choosing "update" goes through the recorded openForm, which stores the callback in
         // onSaved. It has to come first, because the call below plays the form's save through
         // that callback.
         holder().onOpenMenu(holder().flavors().at(1), 1, QStringLiteral("update"));
         ProductFlavor edited = holder().flavors().at(1);
         edited.name = QStringLiteral("Portuguesa Especial");
         onSaved(edited);
       },
       {"Calabresa", "Portuguesa Especial", "Quatro Queijos"},
       1},
      {"a new flavour is appended",
       [this] {
         // Opens the form again, so onSaved now holds the callback for a new flavour instead of
         // the one for the edited row.
         holder().addVariation();
         ProductFlavor added;
         added.id = 50;
         added.name = QStringLiteral("Atum");
         onSaved(added);
       },
       {"Calabresa", "Portuguesa Especial", "Quatro Queijos", "Atum"},
       1},
      {"a drop moves the row it dragged",
       [this] { view->body()->rowsColumn()->moveRow(0, 3); },
       {"Portuguesa Especial", "Quatro Queijos", "Calabresa", "Atum"},
       0},
  };
  for (const ViewStep& step : steps) {
    SCOPED_TRACE(step.name);
    // rowsBuilt() is a running total that already stands at 4 before the first step, so only its
    // growth over the step is compared.
    const int before = view->body()->rowsBuilt();
    step.act();
    QCoreApplication::processEvents();
    EXPECT_EQ(held(), step.names);
    EXPECT_EQ(shown(), step.names);
    EXPECT_EQ(view->body()->rowsBuilt() - before, step.built);
  }
}

TEST_F(FlavorListViewTest, EachStateShowsItsPage) {
  ProductVariationsListWidget::Options options;
  view = std::make_unique<ProductVariationsListWidget>(
      new ProductVariationsListWidgetProvider(listDeps(), {}, zunaro::Product{}), options);
  EXPECT_EQ(view->state(), QStringLiteral("unsaved"));
  EXPECT_EQ(view->addButton(), nullptr);
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("saveFirst")), nullptr);

  // A POST to this path with a product id is the list request. The fault is set before the view is
  // built, since building it starts the load, and once() lets the later retry succeed.
  server.setFault(QStringLiteral("POST products/flavors/{id}"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  view = std::make_unique<ProductVariationsListWidget>(
      new ProductVariationsListWidgetProvider(listDeps(), {}, fetched(107)), options);
  // No events have been processed since the view was built, so the reply can't have arrived yet.
  EXPECT_EQ(view->state(), QStringLiteral("loading"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->state() == u"error"; }, 5000));
  // The error page's retry reads the list again.
  ASSERT_NE(view->body()->errorPage()->button(), nullptr);
  view->body()->errorPage()->button()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->state() == u"list"; }, 5000));
  EXPECT_EQ(shown().size(), 4);
  // Without `manage_registrations` the add button still shows once saved.
  ASSERT_NE(view->addButton(), nullptr);
}

}  // namespace
}  // namespace products_test
