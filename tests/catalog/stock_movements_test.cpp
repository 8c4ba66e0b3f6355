// The movement history, its filter sheet and the movement form against the
// stand-in: the first body, the filter copy, a failed page retried, the
// period check, the form's checks and a reply lost after the server stored
// the movement.
#include "catalog_support.h"

#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "provider/movimentations_history_screeen_provider.h"
#include "provider/stock_movimentation_register_widget_provider.h"
#include "service/api/product_service.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "support/pixel_colours.h"
#include "widgets/catalog/movimentations_history_screeen.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_text.h"

namespace catalog_test {
namespace {

using zunaro::MovimentationsHistoryScreeenProvider;
using zunaro::Product;
using zunaro::StockMovimentation;
using zunaro::StockMovimentationFilter;
using zunaro::StockMovimentationFilterWidgetProvider;
using zunaro::StockMovimentationRegisterWidgetProvider;
using zunaro::StockMovimentationType;

// Expected texts come from the same translations as the screens, so these checks name the message
// and do not depend on its wording in one language. Keys are read as Latin-1.
QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Builds the providers against the fixture's server and feedback, and collects what a movement
// form reports: a finished save goes to `savedMovements`, a save whose reply was lost to
// `unknown`. A test reads both to tell the outcomes apart.
class StockMovementsTest : public CatalogFixture {
 protected:
  // The provider starts its first load by itself when built, so this only waits for it to end.
  // Requests counted after this call include that first load unless the test clears them.
  std::unique_ptr<MovimentationsHistoryScreeenProvider> history() {
    auto holder = std::make_unique<MovimentationsHistoryScreeenProvider>(api.get(), &feedback);
    EXPECT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
    return holder;
  }

  // Reads the product through the real service, so the form starts from the server's current
  // stock. This also adds a request to the server's record, which is why the tests count by path.
  Product product(qint64 id) {
    auto reply = drive(zunaro::ProductService::getById(*api, id));
    EXPECT_TRUE(reply.ok());
    return reply.value();
  }

  // Without a product the form starts with none chosen, which the check for a missing product
  // needs. Both callbacks capture the fixture, so a form must not outlive its test.
  std::unique_ptr<StockMovimentationRegisterWidgetProvider> movementForm(
      std::optional<Product> product) {
    StockMovimentationRegisterWidgetProvider::Deps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.onUnknown = [this] { ++unknown; };
    return std::make_unique<StockMovimentationRegisterWidgetProvider>(
        deps, [this](const std::optional<StockMovimentation>& m) { savedMovements.push_back(m); },
        std::move(product));
  }

  // An entry without a value is a save that succeeded but whose reply held no record; an empty
  // vector means that no save was reported as finished.
  std::vector<std::optional<StockMovimentation>> savedMovements;
  int unknown{0};
};

TEST_F(StockMovementsTest, TheFirstLoadSendsOnlyThePage) {
  auto holder = history();
  ASSERT_EQ(server.requestCount("stock-movimentations/list"), 1);
  // Compared byte for byte, so a filter key sent as null or empty would fail here, which a check
  // of `page` alone would miss.
  EXPECT_EQ(server.requests("stock-movimentations/list").first().body, QByteArray(R"({"page":1})"));
  EXPECT_FALSE(holder->items().isEmpty());
}

TEST_F(StockMovementsTest, TheSheetEditsACopyAndOnlyBuscarAppliesIt) {
  auto holder = history();
  // The opener shows no sheet. It keeps the filter and the apply callback it was given, and the
  // test then builds the sheets itself from these two.
  std::optional<StockMovimentationFilter> sheetFilter;
  std::function<void(StockMovimentationFilter)> apply;
  holder->setOpenFilter([&](const StockMovimentationFilter& filter,
                            std::function<void(StockMovimentationFilter)> onApply) {
    sheetFilter = filter;
    apply = std::move(onApply);
  });
  holder->openFilterBottomSheet();
  ASSERT_TRUE(sheetFilter.has_value());
  {
    // Closed by a tap outside: the sheet's choices go with it.
    StockMovimentationFilterWidgetProvider sheet(*sheetFilter, apply, &feedback);
    sheet.selectType(StockMovimentationType::exit);
    sheet.setStart(QStringLiteral("01/01/2020 00:00:00"));
    sheet.setEnd(QStringLiteral("31/01/2020 23:59:59"));
  }
  // The first sheet was destroyed without onSave, so its type and dates must not have reached the
  // history's filter.
  EXPECT_FALSE(holder->filter().type.has_value());
  EXPECT_FALSE(holder->filter().dateIni.has_value());
  holder->loadMore();  // nothing more here, and no filter key either
  // Cleared here so that the count of 1 below can only be the load that onSave causes. Reading
  // product 113 adds a request too, but under another path.
  server.clearRequests();
  StockMovimentationFilterWidgetProvider sheet(holder->filter(), apply, &feedback);
  sheet.selectType(StockMovimentationType::exit);
  sheet.setProduct(product(113));
  sheet.setStart(QStringLiteral("01/01/2020 00:00:00"));
  // The period is wide on purpose, so that the type and the product do the narrowing whatever the
  // movements' dates are.
  sheet.setEnd(QStringLiteral("31/12/2999 23:59:59"));
  ASSERT_TRUE(sheet.onSave());
  ASSERT_TRUE(waitUntil([&] { return server.requestCount("stock-movimentations/list") == 1; }));
  // The server counts the request before the provider has read the reply, so the items are safe to
  // check only after this second wait.
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  const QJsonObject body = server.lastRequest().json().toObject();
  EXPECT_EQ(body.value("page").toInt(), 1);
  EXPECT_EQ(body.value("type").toString(), "exit");
  EXPECT_EQ(body.value("product_id").toInt(), 113);
  EXPECT_TRUE(body.contains("date_ini"));
  ASSERT_EQ(holder->items().size(), 1);
  EXPECT_EQ(holder->items().first().productName, "Café Espresso");
  // "todos" takes the type out again.
  StockMovimentationFilterWidgetProvider again(holder->filter(), apply, &feedback);
  again.selectType(std::nullopt);
  ASSERT_TRUE(again.onSave());
  // The count was not cleared since the first apply, hence 2.
  ASSERT_TRUE(waitUntil([&] { return server.requestCount("stock-movimentations/list") == 2; }));
  EXPECT_FALSE(server.lastRequest().json().toObject().contains("type"));
}

// How much of the brand's tertiary colour `button` paints (its mark).
int tertiaryPixels(QWidget* button) {
  // Renders the button as it would be painted and counts the pixels within a tolerance of 12 of
  // the theme's colour. The image is in device pixels, so the count depends on the screen's scale,
  // and callers compare it with a low bound rather than an exact number.
  const QImage painted = button->grab().toImage();
  const QColor tertiary = zunaro::KitTheme::current().tertiary;
  int count = 0;
  for (int y = 0; y < painted.height(); ++y)
    for (int x = 0; x < painted.width(); ++x)
      if (testing_support::nearColour(painted.pixelColor(x, y), tertiary, 12)) ++count;
  return count;
}

// The filter action carries its mark while the list is filtered, and loses
// it when "buscar" applies an empty filter.
TEST_F(StockMovementsTest, TheFilterActionIsMarkedWhileAFilterIsOn) {
  auto* holder = new MovimentationsHistoryScreeenProvider(api.get(), &feedback);
  zunaro::MovimentationsHistoryScreeen screen(holder, nullptr, zunaro::ToolbarDeps{});
  std::function<void(StockMovimentationFilter)> apply;
  holder->setOpenFilter(
      [&](const StockMovimentationFilter&, std::function<void(StockMovimentationFilter)> onApply) {
        // Kept so that the test can play the sheet's part and apply filters directly, without
        // opening one.
        apply = std::move(onApply);
      });
  screen.resize(900, 600);
  screen.show();
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  zunaro::KitIconButton* filter = screen.filterButton();
  EXPECT_FALSE(filter->isMarked());
  // The baseline: the unmarked button paints nothing in this colour, so pixels found later can be
  // put down to the mark.
  EXPECT_EQ(tertiaryPixels(filter), 0);

  QTest::mouseClick(filter, Qt::LeftButton);
  // The callback arrives with the click on the filter button. Calling it while still empty would
  // throw.
  ASSERT_TRUE(apply);
  // Each step applies a whole new filter, not a change to the last one. The empty filter comes at
  // the end so that the mark has to go out after having been on.
  const struct {
    const char* name;
    std::optional<StockMovimentationType> type;
    std::optional<QString> start;
    bool marked;
  } steps[] = {
      {"exits only", StockMovimentationType::exit, std::nullopt, true},
      {"a period only", std::nullopt, QStringLiteral("01/01/2020 00:00:00"), true},
      {"nothing", std::nullopt, std::nullopt, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    StockMovimentationFilter chosen;
    chosen.type = step.type;
    chosen.dateIni = step.start;
    // Read before apply, since the load may start within that call. Waiting for exactly one more
    // request and for the load to end keeps the steps from running into each other.
    const int before = server.requestCount("stock-movimentations/list");
    apply(chosen);
    ASSERT_TRUE(waitUntil([&] {
      return server.requestCount("stock-movimentations/list") == before + 1 && !holder->isLoading();
    }));
    // Lets pending updates run before the button is rendered and its pixels counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(filter->isMarked(), step.marked);
    if (step.marked) {
      EXPECT_GT(tertiaryPixels(filter), 10);
    } else {
      EXPECT_EQ(tertiaryPixels(filter), 0);
    }
  }
}

// One period as typed into the sheet. `valid` is both what onSave should return and whether the
// filter should be applied.
struct PeriodRow {
  const char* name;
  QString start;
  QString end;
  bool valid;
};

// Covers three ways to fail: an incomplete date, a time that does not exist, and an end one second
// before the start. Equal instants are accepted, so the rule is that the end must not come before
// the start.
TEST_F(StockMovementsTest, AnImpossiblePeriodKeepsTheSheetOpen) {
  const std::vector<PeriodRow> rows = {
      {"day and month only", "01/02", "28/02/2026 23:59:59", false},
      {"impossible time", "01/02/2026 99:99:00", "28/02/2026 23:59:59", false},
      {"end before start", "10/02/2026 00:00:00", "09/02/2026 23:59:59", false},
      {"same instant", "10/02/2026 10:00:00", "10/02/2026 10:00:00", true},
      {"a month", "01/02/2026 00:00:00", "28/02/2026 23:59:59", true},
  };
  for (const PeriodRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The feedback is shared by all rows, so the toasts of the last one have to go before this
    // one's are counted.
    feedback.toasts.clear();
    int applied = 0;
    StockMovimentationFilterWidgetProvider sheet(
        StockMovimentationFilter{}, [&](StockMovimentationFilter) { ++applied; }, &feedback);
    sheet.setStart(row.start);
    sheet.setEnd(row.end);
    EXPECT_EQ(sheet.onSave(), row.valid);
    // The return value and the callback must agree: a sheet that stays open has applied nothing.
    EXPECT_EQ(applied, row.valid ? 1 : 0);
    if (!row.valid) {
      // One toast whichever field is wrong, with the same text for all three failures, shown for
      // five seconds.
      ASSERT_EQ(feedback.toasts.size(), 1u);
      EXPECT_EQ(feedback.toasts.front().message, tr("periodo_de_datas_obrigatorio"));
      EXPECT_EQ(feedback.toasts.front().options.duration, std::chrono::milliseconds(5000));
    }
  }
}

TEST_F(StockMovementsTest, AFailedThirdPageShowsTheErrorAndItsRetryAsksForItAgain) {
  catalog->generateMovements(60);  // 65 movements: pages of 20, 20, 20, 5
  auto holder = history();
  holder->loadMore();
  // 40 items show that page 2 has come in. The fault is set only after that, so it meets the
  // request for page 3.
  ASSERT_TRUE(waitUntil([&] { return holder->items().size() == 40 && !holder->isLoadingMore(); }));
  server.setFault(QStringLiteral("POST stock-movimentations/list"),
                  standin::StandinFault::error(500, QJsonObject{{"message", "erro"}}).once());
  holder->loadMore();
  ASSERT_TRUE(waitUntil([&] { return holder->hasError() && !holder->isLoadingMore(); }));
  server.clearRequests();
  // The retry goes through loadItems, the call that also makes a first load. After a failed later
  // page it must go on from that page: it asks for 3, and the 40 items kept plus 20 new ones make
  // 60.
  drive(holder->loadItems());
  ASSERT_EQ(server.requestCount("stock-movimentations/list"), 1);
  EXPECT_EQ(server.lastRequest().json()[u"page"].toInt(), 3);
  EXPECT_FALSE(holder->hasError());
  EXPECT_EQ(holder->items().size(), 60);
}

TEST_F(StockMovementsTest, AllThreeChecksShowAtOnce) {
  auto form = movementForm(std::nullopt);
  form->setType(StockMovimentationType::exit);
  // Trimmed, this is two characters, too short for the reason an exit needs.
  form->reason().controller.setText(QStringLiteral(" ab "));
  drive(form->save());
  // All three errors are there after one save, so the checks must not stop at the first that
  // fails. Nothing is sent.
  EXPECT_EQ(form->productError(), tr("selecione_um_produto"));
  EXPECT_EQ(form->quantity().error, tr("informe_a_quantidade"));
  EXPECT_EQ(form->reason().error, tr("informe_descricao_valida"));
  EXPECT_EQ(server.requestCount("stock-movimentations/"), 0);
  // The same short reason passes for an entry.
  form->setType(StockMovimentationType::entry);
  // Still invalid, because the product and the quantity are missing, but the reason's error from
  // the last check has to be cleared.
  EXPECT_FALSE(form->validate());
  EXPECT_TRUE(form->reason().error.isEmpty());
}

TEST_F(StockMovementsTest, QuantitiesAreReadWithAPoint) {
  // An empty expected text means that the quantity is accepted. Blank input gets the message for a
  // missing quantity; a comma, zero, a negative number or letters get the one for an invalid
  // number.
  const std::vector<std::pair<QString, QString>> rows = {{"1,5", tr("informe_um_numero_valido")},
                                                         {"0", tr("informe_um_numero_valido")},
                                                         {"-2", tr("informe_um_numero_valido")},
                                                         {"abc", tr("informe_um_numero_valido")},
                                                         {"  ", tr("informe_a_quantidade")},
                                                         {"1.5", QString()},
                                                         {"5", QString()}};
  auto form = movementForm(product(101));
  for (const auto& [typed, error] : rows) {
    SCOPED_TRACE(typed.toStdString());
    // One form serves all rows, so each validation must also replace the error of the row before:
    // "1.5" follows a refused blank and has to end with no error.
    form->quantity().controller.setText(typed);
    EXPECT_EQ(form->validate(), error.isEmpty());
    EXPECT_EQ(form->quantity().error, error);
  }
  // The body of the last row, "5". The quantity goes out as a number, an empty reason is still
  // sent, and a form whose type was not touched is an entry.
  EXPECT_EQ(zunaro::writeJson(form->body()),
            R"({"product_id":101,"quantity":5.0,"reason":"","type":"entry"})");
}

// Typed key by key into the form on screen: a decimal comma stays in the
// field, is refused and stores nothing; the same number with a point is
// stored as typed.
TEST_F(StockMovementsTest, ACommaTypedIntoTheFormIsRefusedAndAPointIsStored) {
  // The refusal is compared with its Portuguese text further down, so the language is fixed here
  // instead of left to the default.
  zunaro::LocalizationScope portuguese;
  portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  portuguese.setContextProbe([] { return true; });
  zunaro::Translations::setLocalization(&portuguese);
  QWidget window;
  // release() passes the provider on to the form widget, and the window, as its parent, deletes
  // the form.
  auto* form =
      new zunaro::StockMovimentationRegisterWidget(movementForm(product(101)).release(), &window);
  window.resize(600, 700);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Count and stock are read before anything is typed, so both the refusal and the later save are
  // measured against the same start.
  const qsizetype stored = catalog->movements().size();
  const double stockBefore = row(101).value(QStringLiteral("stock")).toDouble();
  QLineEdit* quantity = form->quantityField()->lineEdit();
  quantity->setFocus();
  for (const QChar key : QStringLiteral("12,5")) QTest::keyClicks(quantity, QString(key));
  EXPECT_EQ(quantity->text(), QStringLiteral("12,5"));

  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  // The field has no error label until a check fails, so its appearance marks the end of the
  // refused save.
  ASSERT_TRUE(waitUntil([&] { return form->quantityField()->errorText() != nullptr; }));
  EXPECT_EQ(form->quantityField()->errorText()->fullText(),
            QStringLiteral("Informe um número válido"));
  EXPECT_EQ(server.requestCount("stock-movimentations/"), 0);
  EXPECT_EQ(catalog->movements().size(), stored);
  // The refused text stays for the user to correct; the comma is neither dropped nor turned into a
  // point, as "125" or "12.5" would be a guess.
  EXPECT_EQ(quantity->text(), QStringLiteral("12,5"));

  // Backspace twice and a point: 12.5 goes out and is stored as typed.
  QTest::keyClick(quantity, Qt::Key_Backspace);
  QTest::keyClick(quantity, Qt::Key_Backspace);
  for (const QChar key : QStringLiteral(".5")) QTest::keyClicks(quantity, QString(key));
  // "12,5" loses "5" and "," and gains ".5", which gives "12.5".
  EXPECT_EQ(quantity->text(), QStringLiteral("12.5"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !savedMovements.empty(); }));
  // One request in all: the refused press sent none and the accepted one sent a single movement.
  EXPECT_EQ(server.requestCount("stock-movimentations/"), 1);
  EXPECT_DOUBLE_EQ(server.lastRequest().json()[u"quantity"].toDouble(), 12.5);
  ASSERT_EQ(catalog->movements().size(), stored + 1);
  ASSERT_TRUE(savedMovements.front().has_value());
  EXPECT_DOUBLE_EQ(savedMovements.front()->quantity, 12.5);
  // An entry adds to the stock, so the server's figure rises by exactly what was typed.
  EXPECT_DOUBLE_EQ(row(101).value(QStringLiteral("stock")).toDouble(), stockBefore + 12.5);
  EXPECT_EQ(form->quantityField()->errorText(), nullptr);
}

TEST_F(StockMovementsTest, ASavedMovementReachesTheOpenerWithTheNewStock) {
  auto form = movementForm(product(101));
  // Taken from the server's data before the save; the record that comes back must carry this less
  // the 2 that left.
  const double before = row(101).value(QStringLiteral("stock")).toDouble();
  form->setType(StockMovimentationType::exit);
  form->quantity().controller.setText(QStringLiteral("2"));
  form->reason().controller.setText(QStringLiteral("  Quebra  "));
  drive(form->save());
  ASSERT_EQ(savedMovements.size(), 1u);
  ASSERT_TRUE(savedMovements.front().has_value());
  EXPECT_DOUBLE_EQ(savedMovements.front()->newStock, before - 2);
  // The spaces around the reason are trimmed before it is sent.
  EXPECT_EQ(server.lastRequest().json()[u"reason"].toString(), "Quebra");
  EXPECT_EQ(toastTexts().back(), tr("registro_realizado_com_sucesso"));
  // The history lists it first.
  auto holder = history();
  // Hands the saved record to the history the way the form's opener does.
  holder->onMovementSaved(savedMovements.front());
  EXPECT_EQ(holder->items().first().reason, "Quebra");
}

TEST_F(StockMovementsTest, ARefusedExitShowsTheErrorListAndKeepsTheValues) {
  // No fault is set here: the exit of 50 is refused because of the data itself.
  auto form = movementForm(product(102));
  form->setType(StockMovimentationType::exit);
  form->quantity().controller.setText(QStringLiteral("50"));
  form->reason().controller.setText(QStringLiteral("Perda"));
  drive(form->save());
  EXPECT_TRUE(savedMovements.empty());
  // A refusal is shown as one error alert and reported to the opener as nothing saved. The typed
  // quantity stays and the form is free again, so the user can correct it and retry.
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_EQ(form->quantity().controller.text(), "50");
  EXPECT_FALSE(form->isLoading());
}

TEST_F(StockMovementsTest, ALostReplyIsNotSentAgainAndLeavesTheStockToTheServer) {
  auto form = movementForm(product(101));
  form->quantity().controller.setText(QStringLiteral("3"));
  const qsizetype stored = catalog->movements().size();
  // The server stores the movement and then drops the connection, so the form gets no reply to a
  // save that did take place.
  server.setFault(QStringLiteral("POST stock-movimentations/"),
                  standin::StandinFault::applyThenDrop().once());
  drive(form->save());
  // Sending it again by itself would store the movement twice, so a lost reply must end with one
  // request.
  EXPECT_EQ(server.requestCount("stock-movimentations/"), 1);
  EXPECT_EQ(catalog->movements().size(), stored + 1);
  // The opener gets no record to show; it is told through onUnknown instead.
  EXPECT_TRUE(savedMovements.empty());
  EXPECT_EQ(unknown, 1);
  // The history read back shows it: told recorded, not "may have been".
  EXPECT_TRUE(form->wasRecorded());
  // The two answers exclude each other: once the movement is found in the history, the doubt has
  // to be withdrawn.
  EXPECT_FALSE(form->mayHaveBeenRecorded());
  EXPECT_FALSE(form->isLoading());
}

TEST_F(StockMovementsTest, ASaveWithoutARecordReloadsTheHistory) {
  // The save succeeds, but the reply does not contain the stored movement.
  catalog->setMovementReplyWithoutRecord(true);
  auto form = movementForm(product(101));
  form->quantity().controller.setText(QStringLiteral("1"));
  drive(form->save());
  ASSERT_EQ(savedMovements.size(), 1u);
  EXPECT_FALSE(savedMovements.front().has_value());
  auto holder = history();
  server.clearRequests();
  // With no record to put into the list, the history has to read its first page again. Its own
  // first load was cleared from the count above.
  holder->onMovementSaved(std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return server.requestCount("stock-movimentations/list") == 1; }));
  EXPECT_EQ(server.lastRequest().json()[u"page"].toInt(), 1);
}

// An exit whose reply is lost, typed and saved on the form. Where the
// server stored it, the product's history read back shows it: the form says
// it was recorded and clears, and a second press sends nothing. Where it did
// not, the form keeps what was typed and the next press sends it once. The
// stock shown is the server's: three less once the exit is found, as it was
// otherwise.
class LostMovementTest : public StockMovementsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LostMovementTest, FoundInTheHistoryIsShownDoneAndNeverStoredTwice) {
  const bool stored = GetParam();
  const Product bought = product(101);
  // The form takes over the provider; having no parent, the form itself is held by `owner`.
  auto* view = new zunaro::StockMovimentationRegisterWidget(movementForm(bought).release());
  std::unique_ptr<zunaro::StockMovimentationRegisterWidget> owner(view);
  view->show();
  // Kept as shown text, since the case where nothing was stored expects it unchanged to the
  // letter.
  const QString stockShown = view->stockText()->text();
  QTest::mouseClick(view->exitChip(), Qt::LeftButton);
  QLineEdit* quantity = view->quantityField()->lineEdit();
  quantity->setFocus();
  QTest::keyClicks(quantity, QStringLiteral("3"));
  QPlainTextEdit* reason = view->reasonField()->textEdit();
  ASSERT_NE(reason, nullptr);
  reason->setFocus();
  QTest::keyClicks(reason, QStringLiteral("Quebra na entrega"));
  const qsizetype before = catalog->movements().size();
  server.clearRequests();
  // Both faults look the same to the form, a connection lost without a reply. They differ in
  // whether the server stored the movement first.
  server.setFault(
      QStringLiteral("POST stock-movimentations/"),
      (stored ? standin::StandinFault::applyThenDrop() : standin::StandinFault::drop()).once());
  const auto idle = [view] { return !view->provider().isLoading(); };
  QTest::mouseClick(view->saveButton(), Qt::LeftButton);
  // Being idle does not show that the history was consulted, so the wait also asks for a list
  // request.
  ASSERT_TRUE(
      waitUntil([&] { return idle() && server.requestCount("stock-movimentations/list") >= 1; }));
  QCoreApplication::processEvents();
  // This path does not take in the list requests, or the lookup just made would raise the count.
  // It stands for movements sent.
  EXPECT_EQ(server.requestCount("stock-movimentations/"), 1);
  // The history asked for is the product's, of the type sent.
  const QJsonObject asked =
      server.requests(QStringLiteral("stock-movimentations/list")).last().json().toObject();
  // The lookup is narrowed to what was sent, so a movement of another product or of the other type
  // can't be taken for this one.
  EXPECT_EQ(asked.value("product_id").toInteger(), 101);
  EXPECT_EQ(asked.value("type").toString(), "exit");
  // The opener hears of the lost reply in both cases, even when the movement was found, and gets
  // no saved record.
  EXPECT_EQ(unknown, 1);
  EXPECT_TRUE(savedMovements.empty());
  const auto number = [](QString text) { return text.replace(u',', u'.').toDouble(); };
  if (stored) {
    // The exit of 3 shows in the stock only once it was found on the server; otherwise the old
    // figure stays.
    EXPECT_EQ(number(view->stockText()->text()), number(stockShown) - 3)
        << view->stockText()->text().toStdString() << " after " << stockShown.toStdString();
  } else {
    EXPECT_EQ(view->stockText()->text(), stockShown);
  }
  EXPECT_TRUE(view->notice()->isVisible());
  EXPECT_EQ(view->provider().wasRecorded(), stored);
  if (stored) {
    EXPECT_EQ(catalog->movements().size(), before + 1);
    EXPECT_EQ(view->notice()->text(), tr("movimento_de_estoque_registrado_resposta_perdida"));
    // Clearing the fields is what keeps a second press from storing the exit twice: the check on
    // the empty quantity stops it before anything is sent.
    EXPECT_TRUE(quantity->text().isEmpty());
    EXPECT_TRUE(reason->toPlainText().isEmpty());
    // Pressed again: the empty form is refused, nothing is sent.
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(idle));
    EXPECT_EQ(view->provider().quantity().error, tr("informe_a_quantidade"));
    EXPECT_EQ(server.requestCount("stock-movimentations/"), 1);
    EXPECT_EQ(catalog->movements().size(), before + 1);
  } else {
    EXPECT_EQ(catalog->movements().size(), before);
    EXPECT_EQ(view->notice()->text(), tr("movimento_de_estoque_pode_ter_sido_registrado"));
    // The user may have to send this again, so nothing typed is lost while the outcome is in
    // doubt.
    EXPECT_EQ(quantity->text(), "3");
    EXPECT_EQ(reason->toPlainText(), "Quebra na entrega");
    // Not in the history: the next press sends it, once.
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return savedMovements.size() == 1; }));
    // The dropped request and this one make 2, but only this one was stored, hence a single new
    // movement.
    EXPECT_EQ(server.requestCount("stock-movimentations/"), 2);
    EXPECT_EQ(catalog->movements().size(), before + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(StoredOrNot, LostMovementTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Names the two runs by outcome, so a failure reads "Stored" or
                           // "NotStored" in place of an index.
                           return info.param ? std::string("Stored") : std::string("NotStored");
                         });

// The form in a sheet too short for it, scrolled down to "salvar": a
// refused save brings the refused quantity back into view; a slow save
// holds the frame busy, and a press then sends nothing more.
TEST_F(StockMovementsTest, TheFrameShowsTheRefusedFieldAndHoldsTheSaveWhileItRuns) {
  QScrollArea sheet;
  sheet.setWidgetResizable(true);
  sheet.resize(600, 200);
  auto* form = new zunaro::StockMovimentationRegisterWidget(movementForm(product(101)).release());
  sheet.setWidget(form);
  sheet.show();
  // Going through QWidget makes this a check at run time that the form is a FormFrame, whose busy
  // state and save() are used below.
  auto* frame = qobject_cast<zunaro::FormFrame*>(static_cast<QWidget*>(form));
  ASSERT_NE(frame, nullptr);
  QScrollBar* bar = sheet.verticalScrollBar();
  // The range stays at 0 until the form is laid out taller than the viewport; scrolling before
  // that would do nothing.
  ASSERT_TRUE(waitUntil([bar] { return bar->maximum() > 0; }));
  bar->setValue(bar->maximum());
  zunaro::InputApp* quantity = form->quantityField();
  // The bar's value is how far the form is scrolled, so the form's own coordinates can be compared
  // with it. The field must be in view whole: with the bar at 300 and a viewport 200 high, a field
  // from 320 to 380 passes and one from 290 to 350 does not.
  const auto quantityInView = [&] {
    const int top = quantity->mapTo(form, QPoint(0, 0)).y();
    return top >= bar->value() &&
           top + quantity->height() <= bar->value() + sheet.viewport()->height();
  };
  // The field has to start out of view, or the scroll back after the refusal would prove nothing.
  ASSERT_FALSE(quantityInView());

  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  // Read straight after the click: the check and the scroll back happen within the press, before
  // any request.
  EXPECT_EQ(form->provider().quantity().error, tr("informe_a_quantidade"));
  EXPECT_TRUE(quantityInView());
  EXPECT_EQ(server.requestCount("stock-movimentations/"), 0);

  form->provider().quantity().controller.setText(QStringLiteral("2"));
  // The delayed reply keeps the save running long enough to look at the busy state and to try a
  // second one.
  server.setFault(QStringLiteral("POST stock-movimentations/"),
                  standin::StandinFault::delay(300).once());
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  EXPECT_TRUE(frame->isBusy());
  EXPECT_TRUE(form->saveButton()->options().isLoading);
  // Calls the frame directly, past the button, so that the frame itself has to turn down a save
  // while one is running.
  frame->save();
  ASSERT_TRUE(waitUntil([this] { return !savedMovements.empty(); }));
  EXPECT_FALSE(frame->isBusy());
  // The refused press and the one made while busy sent nothing, so one request remains.
  EXPECT_EQ(server.requestCount("stock-movimentations/"), 1);
}

}  // namespace
}  // namespace catalog_test
