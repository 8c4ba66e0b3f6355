// The low stock and current stock reports against the stand-in, whose
// answers are worked out from its catalogue: the minimum-stock check, the
// bodies, the blank and empty states, the restock in place (with and
// without the right), the amount format, the total cards and the export of
// what the screen shows.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../reports/report_fixture.h"
#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "pages/reports/report_painted_list.h"
#include "pages/reports/stock/report_current_stock_screen.h"
#include "pages/reports/stock/report_low_stock_screen.h"
#include "provider/auth_provider.h"
#include "provider/reports/report_current_stock_screen_provider.h"
#include "provider/reports/report_low_stock_screen_provider.h"
#include "provider/stock_movimentation_register_widget_provider.h"
#include "standin_catalog.h"
#include "standin_fault.h"
#include "support/scope_setup.h"
#include "translations/translations.h"
#include "utils/currency_input_mask.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/switch_app.h"
#include "widgets/products/product_stock_card.h"

namespace reports_catalog_test {
namespace {

using reports_test::ReportFixture;
using standin::StandinFault;
using zunaro::ReportPage;

// Expected texts go through the same translation lookup as the screens, so the assertions name a
// key and hold whatever wording it has. The key is read as Latin-1.
QString stockTrKey(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Does nothing unless ZUNARO_SHOTS is set, so a normal run writes no files. The variable's value
// is the folder, joined to the name with a slash. The result of the save is not checked, so a
// picture that cannot be written does not fail a test.
void saveStockShot(QWidget& widget, const QString& name) {
  if (!qEnvironmentVariableIsSet("ZUNARO_SHOTS")) return;
  widget.grab().save(QString::fromLocal8Bit(qgetenv("ZUNARO_SHOTS")) + u'/' + name);
}

// Written without a leading slash, because the same strings are used to look up recorded requests
// and, after "POST ", to place a fault. All three uses have to match.
const QString kLowStockPath = QStringLiteral("reports/low-stock");
const QString kCurrentStockPath = QStringLiteral("reports/current-stock");

// Adds to the report fixture the two screens under test, an optional signed-in session and the
// waiting helpers. The server, the api, the logger and the feedback come from the base class, so
// they outlive the members declared here.
class StockReportsTest : public ReportFixture {
 protected:
  // Screens are locals of the test body and are gone by now, but a dialog may still be open as a
  // window of its own. Dialogs are rejected and the queued events run while the base fixture still
  // exists, so nothing they trigger reaches into the next test.
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
    }
    QCoreApplication::processEvents();
    ReportFixture::TearDown();
  }

  // A session whose user is an owner (or a waiter without rights) in a
  // company that uses stock or not.
  zunaro::AuthProvider* session(const QString& type, bool useStock) {
    // The scope is built on the first call and reused after that. Later calls in the same test
    // just replace the user, which is how the restock test goes through its cases.
    if (!scope) {
      scope = std::make_unique<zunaro::AppScope>();
      // The scope takes ownership of this fake and scopeFeedback merely points to it. It has to be
      // registered before buildScope, which is handed the reference. It is not the fixture's own
      // feedback, which is the one the screens report to and the tests inspect.
      scopeFeedback =
          &scope->set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
      testing_support::buildScope(*scope, *scopeFeedback);
    }
    // The scope is asked for the session interface, but setUser is called on the concrete
    // provider, hence the cast. The pointer returned at the end is not the caller's to delete and
    // is good as long as the scope lives.
    auto* auth = dynamic_cast<zunaro::AuthProvider*>(&scope->get<zunaro::AuthSession>());
    zunaro::User user;
    user.id = 1;
    user.companyId = 1;
    user.type = type;
    user.name = QStringLiteral("Maria");
    user.company.id = 1;
    user.company.name = QStringLiteral("Restaurante Demonstração");
    // Together with the user's type this decides whether restocking is offered: an owner in a
    // company without stock does not get it, nor does a waiter in a company with stock.
    user.company.configuration.useStock = useStock;
    auth->setUser(user);
    return auth;
  }

  // Leaving out auth gives a screen without a session, which still lists and prints but offers no
  // restock. The dependencies are plain pointers into the fixture, so the screen must not outlive
  // the test body.
  std::unique_ptr<zunaro::ReportLowStockScreen> lowStock(zunaro::AuthProvider* auth = nullptr) {
    zunaro::ReportLowStockScreen::Deps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.auth = auth;
    deps.errorLog = logger.get();
    auto screen = std::make_unique<zunaro::ReportLowStockScreen>(deps);
    screen->resize(1100, 760);
    screen->show();
    return screen;
  }

  // This screen takes no session. The toolbar dependencies and the category picker are left at
  // their defaults, as no test here uses them.
  std::unique_ptr<zunaro::ReportCurrentStockScreen> currentStock() {
    auto screen = std::make_unique<zunaro::ReportCurrentStockScreen>(
        *api, &feedback, zunaro::ToolbarDeps{}, zunaro::OpenCategoryPicker{});
    screen->resize(1100, 760);
    screen->show();
    return screen;
  }

  // Types into a field as the user does, after clearing it.
  static void typeInto(zunaro::InputApp* field, const QString& text) {
    // Real key events are sent instead of calling setText, which would skip the field's validator
    // and the signals for user edits. An empty text sends no keys after the Backspace, so the
    // field is simply left cleared.
    QLineEdit* edit = field->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  // Returns before any reply has come. Callers have to wait, usually with settled(), before they
  // look at the rows or the state of the page.
  void clickSearch(ReportPage& page) { QTest::mouseClick(page.searchButton(), Qt::LeftButton); }

  // The count is the total for the path since the test began, not since the last click, and must
  // match exactly, so one request too many also ends in a timeout. Later pages and exports count
  // as well: after two searches and an export, the next search waits for 4. The Skeleton check is
  // needed because the server counts a request before the page has handled its reply.
  bool settled(const QString& path, int count, ReportPage& page) {
    return testing_support::waitUntil([&] {
      return server.requestCount(path) == count && page.shown() != ReportPage::Shown::Skeleton;
    });
  }

  // Empty until session() is first called. Being a member of the derived class, it is destroyed
  // before the server and api of the base.
  std::unique_ptr<zunaro::AppScope> scope;
  zunaro::Feedback* scopeFeedback{};
};

// All cases run through one screen, so a case starts with what the previous one left behind. That
// is how "0", coming after the refused "1e2", also proves that an accepted value clears the error.
TEST_F(StockReportsTest, MinimumStockIsAWholeNumberUpTo999) {
  auto screen = lowStock();
  // Before the first reply the body is blank: no message, no rows.
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Content);
  EXPECT_TRUE(screen->rowCards().isEmpty());
  // isHidden() is about the button itself and does not depend on whether its parents are on
  // screen, as isVisible() would.
  EXPECT_TRUE(screen->printButton()->isHidden());
  EXPECT_EQ(screen->minStockField()->lineEdit()->text(), QStringLiteral("5"));

  struct Case {
    const char* typed;
    int sent;  // -1: refused
  };
  // Refused values are not rounded or reinterpreted: "2.5" does not become 2 and "1e2" does not
  // become 100. Zero is the lowest value accepted. For "1234" the fourth digit is not taken, which
  // leaves 123 and makes 999 the highest value that can be typed.
  const Case cases[] = {{"", -1}, {"abc", -1},  {"-1", -1}, {"2.5", -1},  {"1e2", -1},
                        {"0", 0}, {"999", 999}, {"12", 12}, {"1234", 123}};
  // Counts accepted cases alone, so after a refusal the server's total must still equal it.
  int requests = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    typeInto(screen->minStockField(), QString::fromLatin1(c.typed));
    clickSearch(*screen);
    if (c.sent < 0) {
      // A refused value gives no event to wait for. The pause lets a request sent by mistake reach
      // the server before the count is compared.
      QTest::qWait(50);
      EXPECT_EQ(server.requestCount(kLowStockPath), requests);
      EXPECT_EQ(screen->provider().minStockError(), stockTrKey("informe_um_valor_valido"));
      // An ASSERT, since the next check dereferences the label. It ends the whole test, not just
      // this case.
      ASSERT_NE(screen->minStockField()->errorText(), nullptr);
      EXPECT_EQ(screen->minStockField()->errorText()->fullText(),
                stockTrKey("informe_um_valor_valido"));
      continue;
    }
    ++requests;
    ASSERT_TRUE(settled(kLowStockPath, requests, *screen));
    EXPECT_TRUE(screen->provider().minStockError().isEmpty());
    const QJsonObject body = server.requests(kLowStockPath).last().json().toObject();
    // The fallback of -5 is a value no case sends. With the usual fallback of 0, a missing or
    // non-numeric min_stock would pass for the case "0".
    EXPECT_EQ(body.value("min_stock").toInt(-5), c.sent);
    EXPECT_EQ(body.value("category_ids").toArray(), QJsonArray{});
    EXPECT_TRUE(body.value("considers_stock_zero").toBool());
    EXPECT_FALSE(body.value("products_not_considered").toBool());
    EXPECT_EQ(body.value("page").toInt(), 1);
    EXPECT_EQ(body.value("per_page").toInt(), 45);
  }
}

TEST_F(StockReportsTest, LowStockListsFromTheCatalogueAndPrints) {
  auto screen = lowStock();
  clickSearch(*screen);
  ASSERT_TRUE(settled(kLowStockPath, 1, *screen));
  // The seeded products that control stock and hold 5 or less, lowest first.
  ASSERT_EQ(screen->rowCards().size(), 8);
  // The lowest stock is -2, so negative amounts are listed and sorted ahead of zero.
  EXPECT_EQ(screen->rowCards().first()->product().name, QStringLiteral("Café Espresso"));
  // The expected colour comes from the card's own colour function, so this checks that the row
  // passes its stock to it, not which colour that is.
  EXPECT_EQ(screen->rowCards().first()->stockColor(),
            zunaro::CardListProductStock::_getStockStatusColor(-2));
  EXPECT_FALSE(screen->printButton()->isHidden());
  // Without a session the restock button is not offered.
  EXPECT_TRUE(screen->rowCards().first()->addStockButton()->isHidden());
  saveStockShot(*screen, QStringLiteral("low_stock.png"));

  // The builder is optional: it is there while the report has rows and absent once the result is
  // empty, as checked further down.
  std::optional<zunaro::PrintBuilder> builder = screen->provider().printBuilder();
  ASSERT_TRUE(builder.has_value());
  const zunaro::ReportPrintouts::Rows rows = screen->provider().printRows();
  ASSERT_EQ(rows.size(), 8);
  EXPECT_EQ(rows.first().value(QStringLiteral("stock")).toDouble(), -2.0);
  zunaro::Printer printer;
  printer.printerType = QStringLiteral("network");
  printer.printerSize = QStringLiteral("80mm");
  // Building the printout is a coroutine. The builder and the printer are locals that stay alive
  // until run() has returned the bytes, since a suspended coroutine may still refer to them.
  QCoro::Task<QByteArray> built = (*builder)(printer);
  // Latin-1 maps any byte to one character, so printer control bytes cannot upset the decoding.
  // The texts looked for are in capitals, as the names are printed, and "CAF" stops before the
  // accented letter, whose bytes depend on the printer's encoding.
  const QString printed = QString::fromLatin1(run(std::move(built)));
  EXPECT_FALSE(printed.contains(QStringLiteral("PUDIM")));
  EXPECT_TRUE(printed.contains(QStringLiteral("CAF")));
  EXPECT_TRUE(printed.contains(QStringLiteral("PIZZA BROTO")));

  // The categories chosen narrow the list.
  zunaro::Category drinks;
  drinks.id = 2;
  // Choosing categories changes the filter but sends nothing. The request count reaches 2 with the
  // click that follows, and the wait for 5 rows covers the time until the reply replaces the 8 old
  // ones.
  screen->provider().setCategories({drinks});
  clickSearch(*screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return server.requestCount(kLowStockPath) == 2; }));
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->rowCards().size() == 5; }));
  EXPECT_EQ(server.requests(kLowStockPath).last().json().toObject().value("category_ids").toArray(),
            QJsonArray{2});
  // Taken back so that the empty result below is due to the switch and the minimum alone.
  screen->provider().setCategories({});

  // Stock zero off and a minimum of 0: nothing left, "nada_a_ser_exibido".
  QTest::mouseClick(screen->stockZeroSwitch(), Qt::LeftButton);
  // The switch starts on, and the click changes the filter at once, before any search.
  EXPECT_FALSE(screen->provider().filter().considersStockZero);
  typeInto(screen->minStockField(), QStringLiteral("0"));
  clickSearch(*screen);
  // The product at -2 is below the minimum of 0 and yet the result is empty, so turning the switch
  // off leaves out negative stock as well as zero.
  ASSERT_TRUE(settled(kLowStockPath, 3, *screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
  EXPECT_TRUE(screen->printButton()->isHidden());
  EXPECT_FALSE(screen->provider().printBuilder().has_value());
  EXPECT_EQ(feedback.toasts.back().message, stockTrKey("nenhum_produto_com_estoque_baixo"));

  // A refused first page: the error view and no alert.
  server.setFault(
      QStringLiteral("POST ") + kLowStockPath,
      StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falhou"}}).once());
  // The fault serves a single request, so it is used up by this search.
  clickSearch(*screen);
  ASSERT_TRUE(settled(kLowStockPath, 4, *screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
  EXPECT_TRUE(feedback.alerts.empty());
  EXPECT_TRUE(feedback.errorAlerts.empty());
}

// The 60 added products join the 8 seeded ones, 68 in all. With 45 to a page, the first page is
// full and 23 rows remain for the second, the one that gets refused.
TEST_F(StockReportsTest, LaterLowStockPageRefusedToastsAndKeepsRows) {
  // The catalogue is a child object of the server and its answers are worked out from it, so
  // products appended here show up in the replies.
  auto* catalog = server.findChild<standin::StandinCatalog*>();
  ASSERT_NE(catalog, nullptr);
  for (int i = 0; i < 60; ++i) {
    // The fields are chosen to pass the report's filter: stock is controlled and 1 is within the
    // default minimum of 5. The ids start at 5000 to keep clear of the seeded ones.
    catalog->products().append(QJsonObject{{"id", 5000 + i},
                                           {"name", QStringLiteral("Item %1").arg(i)},
                                           {"stock", 1},
                                           {"value", 2},
                                           {"considers_stock", true},
                                           {"category_id", 2}});
  }
  auto screen = lowStock();
  clickSearch(*screen);
  ASSERT_TRUE(settled(kLowStockPath, 1, *screen));
  // The fault is set after this first page has arrived, so that it hits the load of the second
  // page.
  EXPECT_EQ(screen->provider().rows().size(), 45);
  server.setFault(QStringLiteral("POST ") + kLowStockPath,
                  StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  QCoro::Task<bool> later = screen->provider().loadMoreAndWait();
  EXPECT_FALSE(run(std::move(later)));
  EXPECT_EQ(screen->provider().rows().size(), 45);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::error);
  // This reply carried no message, so the toast must fall back on a text of its own. The next
  // refusal has one, and then that text is shown.
  EXPECT_FALSE(feedback.toasts.back().message.isEmpty());
  // Again with its own message.
  server.setFault(QStringLiteral("POST ") + kLowStockPath,
                  StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Caiu"}}).once());
  QCoro::Task<bool> again = screen->provider().loadMoreAndWait();
  EXPECT_FALSE(run(std::move(again)));
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("Caiu"));
  // Two refusals must not move the page forward. This third try still fetches the second page, and
  // 45 + 23 gives 68; had the failures been counted as pages, those rows would be missing.
  QCoro::Task<bool> ok = screen->provider().loadMoreAndWait();
  EXPECT_TRUE(run(std::move(ok)));
  EXPECT_EQ(screen->provider().rows().size(), 68);
}

TEST_F(StockReportsTest, RestockNeedsTheRightAndUpdatesTheRowInPlace) {
  struct Case {
    const char* name;
    QString type;
    bool useStock;
    bool offered;
  };
  // The right and the company's use of stock are both needed: the first two cases lack one of them
  // and the third has both.
  const Case cases[] = {{"waiter_without_right", QStringLiteral("waiter"), true, false},
                        {"owner_without_stock", QStringLiteral("owner"), false, false},
                        {"owner_with_stock", QStringLiteral("owner"), true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen lives for one pass of the loop, so it is gone before session() changes the user
    // for the next case.
    auto screen = lowStock(session(c.type, c.useStock));
    clickSearch(*screen);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !screen->rowCards().isEmpty(); }));
    EXPECT_EQ(!screen->rowCards().first()->addStockButton()->isHidden(), c.offered);
    EXPECT_EQ(screen->provider().canAddStock(), c.offered);
  }

  // The loop has already made three searches on this server, so this one is the fourth. The final
  // check on the request count relies on that number.
  auto screen = lowStock(session(QStringLiteral("owner"), true));
  clickSearch(*screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->rowCards().size() == 8; }));
  // The row is looked up by name, as its place depends on the sorting. The index is then kept for
  // the rest of the test, which works because a restock must not move or remove rows.
  int water = -1;
  for (int i = 0; i < screen->rowCards().size(); ++i) {
    if (screen->rowCards().at(i)->product().name == QStringLiteral("Água Mineral")) water = i;
  }
  ASSERT_GE(water, 0);
  EXPECT_EQ(screen->rowCards().at(water)->product().stock, 2.0);

  // A refused save keeps the sheet open and the row as it was.
  QTest::mouseClick(screen->rowCards().at(water)->addStockButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->stockSheet() != nullptr; }));
  auto* form = screen->stockSheet()->findChild<zunaro::StockMovimentationRegisterWidget*>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->provider().product()->id, 116);
  // Typed once for both saves: the refused one must leave the quantity in the form, or the second
  // could not bring the stock from 2 to 22.
  QTest::keyClicks(form->quantityField()->lineEdit(), QStringLiteral("20"));
  server.setFault(
      QStringLiteral("POST stock-movimentations/"),
      StandinFault::error(
          422, QJsonObject{{"code", 422},
                           {"message", "Inválido"},
                           {"data", QJsonObject{{"errors", QJsonArray{"Estoque bloqueado"}}}}})
          .once());
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return server.requestCount(QStringLiteral("stock-movimentations/")) == 1; }));
  // The server has counted the request, but the screen may not have handled the 422 yet. Without
  // this pause the checks below could run too early and miss a sheet that closes wrongly.
  QTest::qWait(100);
  ASSERT_NE(screen->stockSheet(), nullptr);
  EXPECT_EQ(screen->rowCards().at(water)->product().stock, 2.0);

  // A saved entry of 20: the row shows 22, turns green, stays, and the sheet closes.
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  // The fault applied to one request, so the same form now saves. A null sheet is the sign that
  // the screen has closed it.
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->stockSheet() == nullptr; }));
  // With 22 in stock the product no longer fits a minimum of 5, but it stays listed until the next
  // search.
  ASSERT_EQ(screen->rowCards().size(), 8);
  EXPECT_EQ(screen->rowCards().at(water)->product().name, QStringLiteral("Água Mineral"));
  EXPECT_EQ(screen->rowCards().at(water)->product().stock, 22.0);
  EXPECT_EQ(screen->rowCards().at(water)->stockColor(),
            zunaro::CardListProductStock::_getStockStatusColor(22));
  // Nothing was loaded again.
  EXPECT_EQ(server.requestCount(kLowStockPath), 4);
}

// With keys alone: Tab from the search reaches the first row's
// "add_estoque", then the next row's, and Return opens the stock entry.
TEST_F(StockReportsTest, TheKeyboardReachesEachRowsRestock) {
  auto screen = lowStock(session(QStringLiteral("owner"), true));
  // Keyboard focus is given in the active window alone. Unless activation is awaited,
  // focusWidget() may be null and the Tab presses below would have no target.
  screen->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
  clickSearch(*screen);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->rowCards().size() == 8; }));
  QWidget* first = screen->rowCards().at(0)->addStockButton();
  QWidget* second = screen->rowCards().at(1)->addStockButton();
  screen->searchButton()->setFocus();
  // The number of controls between the search button and the rows is not fixed by the test. It
  // allows up to ten Tabs and stops as soon as the first restock button has the focus.
  for (int i = 0; i < 10 && QApplication::focusWidget() != first; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), first) << "Tab never reaches the rows' restock";
  QTest::keyClick(first, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), second);
  // Going back from the second row checks the reverse order and makes the first row the one that
  // Return must open.
  QTest::keyClick(second, Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Return);
  ASSERT_TRUE(testing_support::waitUntil([&] { return screen->stockSheet() != nullptr; }));
  auto* form = screen->stockSheet()->findChild<zunaro::StockMovimentationRegisterWidget*>();
  ASSERT_NE(form, nullptr);
  // The sheet has to belong to the row holding the focus, not to the second row visited just
  // before.
  EXPECT_EQ(form->provider().product()->id, screen->rowCards().at(0)->product().id);
}

TEST_F(StockReportsTest, AmountFormat) {
  struct Case {
    const char* name;
    double value;
    const char* shown;
  };
  // At most three decimals, a comma as separator and no trailing zeros: 1.1234 gives "1,123" and
  // 2.5 gives "2,5". Values that round to zero lose their sign, so -0.0001 is "0" and not "-0".
  const Case cases[] = {{"whole", 3.0, "3"},
                        {"twelve", 12, "12"},
                        {"half", 2.5, "2,5"},
                        {"three_decimals", 1.125, "1,125"},
                        {"four_decimals", 1.1234, "1,123"},
                        {"tiny", 0.0004, "0"},
                        {"nano", 1e-9, "0"},
                        {"negative", -2.5, "-2,5"},
                        {"negative_tiny", -0.0001, "0"},
                        {"zero", 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zunaro::ReportCurrentStockScreenProvider::formatAmount(c.value),
              QString::fromLatin1(c.shown));
  }
}

// One screen goes through all the steps, and the request totals build on each other: two searches,
// the export as the third request, then searches four to six. A step added in between shifts the
// numbers after it.
TEST_F(StockReportsTest, CurrentStockSearchTotalsAndExport) {
  auto screen = currentStock();
  // Before the first reply: the table with zeros, no cards, no export.
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Content);
  EXPECT_TRUE(screen->totalCards()->isHidden());
  EXPECT_TRUE(screen->exportButton()->isHidden());
  // The totals line has the columns of the table: the label at 1, the amount at 2, and the sale
  // and cost totals at 5 and 6.
  EXPECT_EQ(screen->totalsTexts().at(1), stockTrKey("total"));
  EXPECT_EQ(screen->totalsTexts().at(2), QStringLiteral("0"));

  // A blank name sends no search.
  typeInto(screen->searchField(), QStringLiteral("   "));
  clickSearch(*screen);
  ASSERT_TRUE(settled(kCurrentStockPath, 1, *screen));
  QJsonObject body = server.requests(kCurrentStockPath).last().json().toObject();
  // The whole list of keys is compared, which shows that search is left out and not sent as an
  // empty string.
  QStringList keys = body.keys();
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"include_not_considered", "page", "per_page"}));
  EXPECT_FALSE(screen->totalCards()->isHidden());

  // A name with blanks around it, trimmed; accents and case do not matter.
  typeInto(screen->searchField(), QStringLiteral("  agua "));
  clickSearch(*screen);
  ASSERT_TRUE(settled(kCurrentStockPath, 2, *screen));
  body = server.requests(kCurrentStockPath).last().json().toObject();
  EXPECT_EQ(body.value("search").toString(), QStringLiteral("agua"));
  EXPECT_FALSE(body.value("include_not_considered").toBool());
  // The term without accent matches both "Água com Gás" and "Água Mineral".
  ASSERT_EQ(screen->rowList()->rowCount(), 2);
  const QStringList first = screen->rowTexts(0);
  EXPECT_EQ(first.at(0), QStringLiteral("102"));
  EXPECT_EQ(first.at(1), QStringLiteral("Água com Gás"));
  EXPECT_EQ(first.at(2), QStringLiteral("0,5"));
  EXPECT_EQ(first.at(3), zunaro::CurrencyInputMask::formatDouble(4.5));
  // 0.5 × 4.50 + 2 × 3.00 of sale, 40 % of it as cost.
  const QStringList totals = screen->totalsTexts();
  // The amounts add up to 0.5 + 2 = 2.5, and the sale to 2.25 + 6.00 = 8.25.
  EXPECT_EQ(totals.at(2), QStringLiteral("2,5"));
  EXPECT_EQ(totals.at(5), zunaro::CurrencyInputMask::formatDouble(8.25));
  EXPECT_EQ(totals.at(6), zunaro::CurrencyInputMask::formatDouble(3.3));
  // The cards repeat three figures of the totals line, so the two must agree.
  EXPECT_EQ(screen->totalCardTexts(),
            (QStringList{"2,5", zunaro::CurrencyInputMask::formatDouble(8.25),
                         zunaro::CurrencyInputMask::formatDouble(3.3)}));
  saveStockShot(*screen, QStringLiteral("current_stock.png"));

  // Typed and switched but not searched: the export is still the screen's.
  typeInto(screen->searchField(), QStringLiteral("coca"));
  QTest::mouseClick(screen->includeNotConsideredSwitch(), Qt::LeftButton);
  // The switch changes the filter straight away, so the filter now differs from what the rows were
  // loaded with. The export has to use the values of the last search.
  EXPECT_TRUE(screen->provider().filter().includeNotConsidered);
  ASSERT_FALSE(screen->exportButton()->isHidden());
  QTest::mouseClick(screen->exportButton(), Qt::LeftButton);
  ASSERT_TRUE(testing_support::waitUntil([&] { return !feedback.savedFiles.empty(); }));
  EXPECT_TRUE(feedback.alerts.empty());  // no confirmation
  // The export goes to the same path as the searches, so it is the last request recorded there,
  // and it counts in the totals.
  const QJsonObject exported = server.requests(kCurrentStockPath).last().json().toObject();
  keys = exported.keys();
  keys.sort();
  // There is no page or per_page, so the file is not limited to the page on screen.
  EXPECT_EQ(keys, (QStringList{"export", "include_not_considered", "search"}));
  // "agua" is what was searched; "coca" was typed later and must not get in.
  EXPECT_EQ(exported.value("search").toString(), QStringLiteral("agua"));
  EXPECT_FALSE(exported.value("include_not_considered").toBool());
  EXPECT_TRUE(feedback.savedFiles.back().name.startsWith(QStringLiteral("estoqueAtual_")));
  // These four bytes open a ZIP archive, the container of an xlsx workbook, so the saved data is
  // the file itself and not a JSON reply.
  EXPECT_TRUE(feedback.savedFiles.back().bytes.startsWith("PK\x03\x04"));

  // A first page without extras: every total 0. A refused one: error view,
  // its alert, and no cards.
  server.setFault(
      QStringLiteral("POST ") + kCurrentStockPath,
      StandinFault::error(
          200,
          QJsonObject{
              {"code", 200},
              {"data", QJsonObject{{"data", QJsonArray{QJsonObject{
                                                {"id", 1}, {"name", "X"}, {"amount", 1}}}}}}})
          .once());
  clickSearch(*screen);
  ASSERT_TRUE(settled(kCurrentStockPath, 4, *screen));
  // The row in this reply has an amount of 1 while the total shows 0. Totals are taken from the
  // extras of the reply and not summed from the rows.
  EXPECT_EQ(screen->totalCardTexts().at(0), QStringLiteral("0"));
  EXPECT_EQ(screen->totalsTexts().at(5), zunaro::CurrencyInputMask::formatDouble(0));
  server.setFault(
      QStringLiteral("POST ") + kCurrentStockPath,
      StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falhou"}}).once());
  clickSearch(*screen);
  ASSERT_TRUE(settled(kCurrentStockPath, 5, *screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Error);
  EXPECT_TRUE(screen->totalCards()->isHidden());
  // Exactly one alert, so none of the earlier steps raised any. The low stock report differs here:
  // its refused first page shows the error view without an alert.
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);

  // A search that finds nothing: "nada_a_ser_exibido" and the cards of zeros.
  typeInto(screen->searchField(), QStringLiteral("inexistente"));
  clickSearch(*screen);
  ASSERT_TRUE(settled(kCurrentStockPath, 6, *screen));
  EXPECT_EQ(screen->shown(), ReportPage::Shown::Empty);
  // The refused search had hidden the cards, so this also checks that a later good reply brings
  // them back. The export stays hidden, as there are no rows to export.
  EXPECT_FALSE(screen->totalCards()->isHidden());
  EXPECT_TRUE(screen->exportButton()->isHidden());
}

}  // namespace
}  // namespace reports_catalog_test
