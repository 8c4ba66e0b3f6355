// The neighbourhood price list and its form against the stand-in: what the
// server receives, the page on screen, the form's checks and the rows after
// each change.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "pages/default_screens/default_screens.h"
#include "pages/settings/neighborhood_price_list_screen.h"
#include "widgets/kit/kit_theme.h"
#include "provider/neighborhood_price_list_screen_provider.h"
#include "provider/neighborhood_price_register_widget_provider.h"
#include "routes/route_page.h"
#include "service/api/delivery_service.h"
#include "service/api/neighborhood_price_service.h"
#include "standin_fault.h"
#include "users/record_screens_fixture.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/settings/neighborhood_price_register_widget.h"

namespace {

using namespace record_screens_test;
using standin::StandinFault;
using zunaro::NeighborhoodPriceListScreen;
using zunaro::NeighborhoodPriceListScreenProvider;
using zunaro::NeighborhoodPriceRegisterWidget;

const QString kList = QStringLiteral("delivery-neighborhood-prices/list");
// New entries are posted to this path, trailing slash included; an edit or a delete puts the
// entry's uuid after the slash. Counting requests here therefore tells a create from an edit.
const QString kCreate = QStringLiteral("delivery-neighborhood-prices/");

// Shared steps for the tests below. Helpers that return a value use EXPECT or hand back null,
// because gtest's ASSERT macros work only in functions returning void.
class NeighborhoodPriceScreen : public RecordScreensFixture {
 protected:
  // Shows a new screen and waits for its first load to finish, so callers can read rows at once. A
  // test that needs the loading state can't use it, since the wait would run out.
  NeighborhoodPriceListScreen* open() {
    auto* provider = new NeighborhoodPriceListScreenProvider(&api(), &fake);
    auto* screen = show(
        new NeighborhoodPriceListScreen(provider, &api(), &fake, zunaro::toolbarDepsFrom(scope)));
    EXPECT_TRUE(waitUntil([provider] { return idle(*provider); }));
    // The sign-in's own route may have come in between.
    stack->setCurrentWidget(screen);
    QCoreApplication::processEvents();
    return screen;
  }
  NeighborhoodPriceListScreenProvider& holder(NeighborhoodPriceListScreen* screen) {
    return screen->provider();
  }
  // Null when no price dialog is open or when it holds no form, so callers assert on the result
  // before using it.
  NeighborhoodPriceRegisterWidget* priceForm() {
    zunaro::KitDialog* dialog = form("neighborhoodPriceRegister");
    return dialog ? dialog->findChild<NeighborhoodPriceRegisterWidget*>() : nullptr;
  }
  // Finds the entry by its object name, such as "copy", not by its translated text, and triggers
  // it without opening the menu. A failed assertion ends this helper only; the calling test runs
  // on.
  void chooseMenu(NeighborhoodPriceListScreen* screen, int row, const char* action) {
    zunaro::NeighborhoodCardList* card = screen->card(row);
    ASSERT_NE(card, nullptr);
    QAction* entry = card->menu()->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(entry, nullptr);
    entry->trigger();
  }
  // The names as the provider holds them. Compared with shownNames, this shows whether data and
  // cards have drifted apart.
  QStringList neighbourhoods(NeighborhoodPriceListScreen* screen) {
    QStringList names;
    for (int i = 0; i < holder(screen).count(); ++i) names << holder(screen).at(i).neighborhood;
    return names;
  }
  // The names as drawn, read from the row widgets in their order on screen. Pending events are
  // processed first so that cards still to be rebuilt are up to date; the rows must be
  // NeighborhoodCardList widgets, as the cast result is used directly.
  QStringList shownNames(NeighborhoodPriceListScreen* screen) {
    QCoreApplication::processEvents();
    QStringList names;
    for (QWidget* row : screen->body()->rows()) {
      names << qobject_cast<zunaro::NeighborhoodCardList*>(row)->neighborhood();
    }
    return names;
  }
  QJsonArray storedPrices() {
    return server.store().value(QStringLiteral("delivery-neighborhood-prices")).toArray();
  }
  void save(NeighborhoodPriceRegisterWidget* formWidget) {
    QTest::mouseClick(formWidget->saveButton(), Qt::LeftButton);
  }
};

// Also checks the card's texts and its menu. The request count is taken straight after opening, so
// a second, needless load at start would fail the test.
TEST_F(NeighborhoodPriceScreen, FirstPageAsksPageOneAndShowsTheCards) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  const QList<standin::StandinRequest> sent = server.requests(kList);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().json().toObject(),
            (QJsonObject{{"page", 1}, {"per_page", 45}, {"query", ""}}));
  EXPECT_EQ(currentPage(screen->body()), screen->body()->scrollArea());
  ASSERT_EQ(screen->body()->rows().size(), 6);
  zunaro::NeighborhoodCardList* first = screen->card(0);
  EXPECT_EQ(first->neighborhood(), QStringLiteral("Bela Vista"));
  EXPECT_EQ(first->place(), QStringLiteral("São Paulo - SP"));
  EXPECT_TRUE(first->priceText().contains(QStringLiteral("6,50")))
      << first->priceText().toStdString();
  QStringList actions;
  for (QAction* action : first->menu()->actions()) actions << action->text();
  EXPECT_EQ(actions, (QStringList{"Alterar", "Copiar", "Excluir"}));
  // "excluir" is written in the theme's error colour, the others are not.
  QMenu* menu = first->menu();
  // popup returns at once, unlike exec, so the test goes on and can grab the menu. It has to be
  // visible first, because the entries' geometry and the picture are both taken from it.
  menu->popup(first->mapToGlobal(first->menuRect().bottomLeft()));
  ASSERT_TRUE(waitUntil([menu] { return menu->isVisible(); }));
  const QImage shot = menu->grab().toImage();
  const QColor danger = zunaro::KitTheme::current().error;
  // Looks for at least one pixel close to the error colour inside the entry's box. This avoids
  // relying on fonts or on the exact shape of the text.
  const auto redTextIn = [&](QAction* action) {
    const QRect box = menu->actionGeometry(action);
    for (int y = box.top(); y <= box.bottom(); ++y) {
      // Starts 44 pixels in from the entry's left edge, so anything drawn in that strip doesn't
      // count as red text.
      for (int x = box.left() + 44; x < box.right(); ++x) {
        // Entry geometry is in logical pixels and the grabbed image in device pixels. At a ratio
        // of 2, logical x 50 is read at image column 100.
        const QColor pixel =
            shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio());
        // Antialiasing blends the text with its background, so each channel may differ by up to
        // 23: a red of 200 would match from 177 to 223.
        if (std::abs(pixel.red() - danger.red()) < 24 &&
            std::abs(pixel.green() - danger.green()) < 24 &&
            std::abs(pixel.blue() - danger.blue()) < 24) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(redTextIn(menu->actions().at(2)));
  EXPECT_FALSE(redTextIn(menu->actions().at(0)));
  menu->close();
  stack->setCurrentWidget(screen);
  picture(screen, QStringLiteral("neighborhood_price_list"));
}

// The four states of the body, each reached through the stand-in.
TEST_F(NeighborhoodPriceScreen, BodyStates) {
  signInOwner();
  // arrange prepares the server before the screen exists, and page names the part of the body that
  // must be on top afterwards.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* page;  // "skeleton", "error", "empty", "list"
  };
  const std::vector<Case> cases = {
      {"loading", [&] { server.setFault(kList, StandinFault::hang()); }, "skeleton"},
      {"error", [&] { server.setFault(kList, StandinFault::error(500, QJsonObject{})); }, "error"},
      {"empty",
       [&] { server.store().set(QStringLiteral("delivery-neighborhood-prices"), QJsonArray()); },
       "empty"},
      {"rows", [] {}, "list"},
  };
  // Kept so that each round can start from the full list; the "empty" case wipes the collection in
  // the store.
  const QJsonArray seeded = storedPrices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Faults and rows are reset before arrange, so a case never inherits what the previous one set
    // up.
    server.clearFaults();
    server.store().set(QStringLiteral("delivery-neighborhood-prices"), seeded);
    c.arrange();
    // Built by hand instead of through open(), which waits for an idle provider; with a hanging
    // request that moment doesn't come.
    auto* provider = new NeighborhoodPriceListScreenProvider(&api(), &fake);
    auto* screen =
        new NeighborhoodPriceListScreen(provider, &api(), &fake, zunaro::toolbarDepsFrom(scope));
    show(screen);
    // The skeleton is checked while the request still hangs, so this case skips the wait.
    if (QLatin1String(c.page) != QLatin1String("skeleton")) {
      ASSERT_TRUE(waitUntil([provider] { return idle(*provider); }));
    }
    QCoreApplication::processEvents();
    zunaro::RecordListBody* body = screen->body();
    // The list is the default, and the three comparisons below replace it for the other states.
    QWidget* expected = body->scrollArea();
    if (QLatin1String(c.page) == QLatin1String("skeleton")) expected = body->skeleton();
    if (QLatin1String(c.page) == QLatin1String("error")) expected = body->errorPage();
    if (QLatin1String(c.page) == QLatin1String("empty")) expected = body->emptyPage();
    EXPECT_EQ(currentPage(body), expected);
    if (QLatin1String(c.page) == QLatin1String("error")) {
      EXPECT_EQ(body->errorPage()->messageLabel()->text(),
                zunaro::Translations::tr(QStringLiteral("erro_carregar_dados_tentar_novamente")));
      // This fault was set without once(), so it has to be lifted before the retry button is
      // clicked, or the second load would fail as well.
      server.clearFaults();
      QTest::mouseClick(body->errorPage()->button(), Qt::LeftButton);
      ASSERT_TRUE(waitUntil([provider] { return idle(*provider) && provider->count() == 6; }));
      QCoreApplication::processEvents();
      EXPECT_EQ(currentPage(body), body->scrollArea());
    }
    if (QLatin1String(c.page) == QLatin1String("empty")) {
      EXPECT_EQ(body->emptyPage()->messageLabel()->text(),
                QStringLiteral("Nenhum resultado encontrado"));
      QTest::mouseClick(body->emptyPage()->button(), Qt::LeftButton);
      NeighborhoodPriceRegisterWidget* opened = priceForm();
      ASSERT_NE(opened, nullptr);
      // The button on the empty page opens a form for a new entry, so its provider must carry no
      // price to edit.
      EXPECT_FALSE(opened->provider().price().has_value());
      qobject_cast<QDialog*>(opened->window())->reject();
    }
    // The hanging request is let go before the screen and its provider are torn down, so it
    // doesn't reach into the next round.
    server.releaseHung();
    delete screen;
    // The fixture's pointer would otherwise still point at the deleted screen.
    screen_ = nullptr;
  }
}

// Each save checks the fields in order; only the first failing one shows its
// error, the ones before it are cleared, and nothing is sent.
TEST_F(NeighborhoodPriceScreen, FormChecksInOrder) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  holder(screen).addPrice();
  NeighborhoodPriceRegisterWidget* f = priceForm();
  ASSERT_NE(f, nullptr);
  // The texts typed for one attempt, the accessor of the field that must fail and its message. The
  // accessor is a member function pointer, so the table can be written without a form at hand.
  struct Step {
    const char* name;
    const char* state;
    const char* city;
    const char* neighbourhood;
    const char* price;  // digits typed
    zunaro::InputApp* (NeighborhoodPriceRegisterWidget::*failing)() const;
    const char* error;
  };
  // Each step goes at least as far down the form as the one before it. The state "sp" passes in
  // lower case, while blanks alone count as empty for state and neighbourhood, and "000" is
  // refused because it amounts to zero.
  const std::vector<Step> steps = {
      {"all empty", "", "", "", "", &NeighborhoodPriceRegisterWidget::stateField,
       "Informe o estado"},
      {"one letter", "S", "", "", "", &NeighborhoodPriceRegisterWidget::stateField,
       "Informe o estado"},
      {"blanks as state", "  ", "", "", "", &NeighborhoodPriceRegisterWidget::stateField,
       "Informe o estado"},
      {"no city", "sp", "", "", "", &NeighborhoodPriceRegisterWidget::cityField,
       "Informe a cidade"},
      {"no neighbourhood", "sp", "Campinas", "  ", "",
       &NeighborhoodPriceRegisterWidget::neighborhoodField, "Informe o bairro"},
      {"no digits", "sp", "Campinas", "Centro", "", &NeighborhoodPriceRegisterWidget::priceField,
       "Informe um valor válido"},
      {"zeros", "sp", "Campinas", "Centro", "000", &NeighborhoodPriceRegisterWidget::priceField,
       "Informe um valor válido"},
  };
  // Counted before the loop, so the check at the end covers all the attempts together.
  const int posts = server.requestCount(kCreate);
  // The same form serves all steps, so an error left standing from an earlier step shows up as a
  // failure in a later one.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    retype(f->stateField(), QString::fromUtf8(step.state));
    retype(f->cityField(), QString::fromUtf8(step.city));
    retype(f->neighborhoodField(), QString::fromUtf8(step.neighbourhood));
    retype(f->priceField(), QString::fromUtf8(step.price));
    save(f);
    QCoreApplication::processEvents();
    for (zunaro::InputApp* field :
         {f->stateField(), f->cityField(), f->neighborhoodField(), f->priceField()}) {
      // Calls the accessor stored in the step on this form and compares widgets. In "no city", for
      // example, the city field must show its message and the other three must show none.
      const bool failing = field == (f->*step.failing)();
      EXPECT_EQ(errorOf(field), failing ? QString::fromUtf8(step.error) : QString())
          << field->objectName().toStdString();
    }
    // A form stuck in loading would mean the save had gone past its checks.
    EXPECT_FALSE(f->provider().isLoading());
  }
  EXPECT_EQ(server.requestCount(kCreate), posts);
}

// Brazil's state takes two characters; another country's twenty, at once.
TEST_F(NeighborhoodPriceScreen, StateLengthFollowsTheCountry) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  holder(screen).addPrice();
  NeighborhoodPriceRegisterWidget* f = priceForm();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->provider().selectedCountry().code, QStringLiteral("BR"));
  retype(f->stateField(), QStringLiteral("SPX"));
  // The third letter is dropped, not the whole input: "SPX" leaves "SP".
  EXPECT_EQ(f->provider().state().controller.text(), QStringLiteral("SP"));

  // The chooser offers the five favourites first.
  std::optional<QList<zunaro::CountryOption>> offered;
  // A second provider, apart from the form, whose chooser is replaced by a callback. It records
  // the countries offered and picks the second at once, so no chooser window is needed.
  auto* picked = new zunaro::NeighborhoodPriceRegisterWidgetProvider(
      &api(), &fake, std::nullopt, {},
      [&offered](QList<zunaro::CountryOption> countries,
                 std::function<void(const zunaro::CountryOption&)> onPick) -> QCoro::Task<void> {
        offered = countries;
        onPick(countries.at(1));
        co_return;
      });
  // openCountryPicker is a coroutine; drive runs it to its end, so offered and the selection are
  // settled on the next line.
  drive(picked->openCountryPicker());
  ASSERT_TRUE(offered.has_value());
  QStringList firstFive;
  for (int i = 0; i < 5; ++i) firstFive << offered->at(i).code;
  EXPECT_EQ(firstFive, (QStringList{"BR", "AR", "MX", "VE", "BO"}));
  // Index 1 of the offered list is AR, which shows that the callback's pick reaches the provider.
  // The limit of 20 follows from that pick alone, with nothing typed.
  EXPECT_EQ(picked->selectedCountry().code, QStringLiteral("AR"));
  EXPECT_EQ(picked->stateMaxLength(), 20);
  delete picked;

  f->provider().chooseCountry(zunaro::CountryCatalog::find(QStringLiteral("AR"), QLocale::English));
  QCoreApplication::processEvents();
  retype(f->stateField(), QStringLiteral("Buenos Aires Province Extra"));
  // Cut after twenty characters, blanks included: "Buenos" and a blank make 7, "Aires" and a blank
  // 13, and "Provinc" fills the rest.
  EXPECT_EQ(f->provider().state().controller.text(), QStringLiteral("Buenos Aires Provinc"));
  // Either the code or the country's name is accepted. "Argentin" stops before the last letter, so
  // spellings that differ there still match.
  EXPECT_TRUE(f->countryField()->options().value->contains(QStringLiteral("AR")) ||
              f->countryField()->options().value->contains(QStringLiteral("Argentin")));
  // Back to Brazil: the state is cut to two characters.
  f->provider().chooseCountry(zunaro::CountryCatalog::find(QStringLiteral("BR"), QLocale::English));
  // Choosing the country shortens text that is already in the field, without any typing. The cut
  // leaves the letters as they were, so "Bu" keeps its lower-case u.
  EXPECT_EQ(f->provider().state().controller.text(), QStringLiteral("Bu"));
}

// A new entry: the body key by key, the row appended.
TEST_F(NeighborhoodPriceScreen, NewEntryBodyAndRowAppended) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  QTest::mouseClick(screen->body()->addButton(), Qt::LeftButton);
  NeighborhoodPriceRegisterWidget* f = priceForm();
  ASSERT_NE(f, nullptr);
  // Lower case here and the blanks around the city below are deliberate: the body has to carry
  // "SP" and "Campinas".
  retype(f->stateField(), QStringLiteral("sp"));
  retype(f->cityField(), QStringLiteral(" Campinas "));
  retype(f->neighborhoodField(), QStringLiteral("Centro"));
  retype(f->priceField(), QStringLiteral("1250"));
  // Typed digits fill the price from the right as cents, so 1250 reads 12,50. The blank after R$
  // is a no-break space, and an ordinary one would not match.
  EXPECT_EQ(f->priceField()->lineEdit()->text(), QStringLiteral("R$\u00a012,50"));
  picture(f->window(), QStringLiteral("neighborhood_price_form"));
  save(f);
  ASSERT_TRUE(waitUntil([&] { return holder(screen).count() == 7; }));
  const QList<standin::StandinRequest> posts = server.requests(kCreate);
  ASSERT_EQ(posts.size(), 1);
  EXPECT_EQ(posts.first().method, QByteArray("POST"));
  // Compared as raw bytes, not as parsed JSON, so the order of the keys and the number written as
  // 12.5 are part of the check.
  EXPECT_EQ(posts.first().body, QByteArray(R"({"country":"BR","state":"SP","city":"Campinas",)"
                                           R"("neighborhood":"Centro","price":12.5})"));
  EXPECT_EQ(shownNames(screen).last(), QStringLiteral("Centro"));
  // The row can appear before the dialog has gone, so its closing is waited for separately.
  EXPECT_TRUE(waitUntil(
      [&] { return shownDialog(QStringLiteral("neighborhoodPriceRegister")) == nullptr; }));
}

// A copy keeps country, state, city and price, starts without a
// neighbourhood, is sent with POST and appended; the original stays.
TEST_F(NeighborhoodPriceScreen, CopyCreatesANewRow) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  chooseMenu(screen, 0, "copy");
  NeighborhoodPriceRegisterWidget* f = priceForm();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->stateField()->lineEdit()->text(), QStringLiteral("SP"));
  EXPECT_EQ(f->cityField()->lineEdit()->text(), QStringLiteral("São Paulo"));
  // Left empty so that the user has to name a new neighbourhood; saving without one would stop at
  // that field's check.
  EXPECT_EQ(f->neighborhoodField()->lineEdit()->text(), QString());
  EXPECT_TRUE(f->priceField()->lineEdit()->text().contains(QStringLiteral("6,50")));
  retype(f->neighborhoodField(), QStringLiteral("Liberdade"));
  save(f);
  ASSERT_TRUE(waitUntil([&] { return holder(screen).count() == 7; }));
  EXPECT_EQ(server.requestCount(kCreate), 1);
  // The copied price is sent as the number 6.5, although the field shows it as formatted text.
  EXPECT_EQ(server.requests(kCreate).first().json().toObject().value("price").toDouble(), 6.5);
  EXPECT_EQ(holder(screen).at(0).neighborhood, QStringLiteral("Bela Vista"));
  // With six rows seeded, index 6 is the end of the list: the copy is not placed beside its
  // original at index 0.
  EXPECT_EQ(holder(screen).at(6).neighborhood, QStringLiteral("Liberdade"));
  EXPECT_EQ(shownNames(screen).first(), QStringLiteral("Bela Vista"));
}

// An edit is a PUT with the entry's uuid; the row changes in place.
TEST_F(NeighborhoodPriceScreen, EditReplacesTheRowInPlace) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  // A click on the card itself, near its top left corner, opens the entry for editing without
  // going through the menu.
  QTest::mouseClick(screen->card(1), Qt::LeftButton, {}, QPoint(30, 20));
  NeighborhoodPriceRegisterWidget* f = priceForm();
  ASSERT_NE(f, nullptr);
  retype(f->neighborhoodField(), QStringLiteral("Pinheiros Alto"));
  save(f);
  // The uuid ending in 2 belongs to the second seeded row, the same entry as card 1.
  const QString path =
      QStringLiteral("delivery-neighborhood-prices/5f0c2a9e-0000-4000-8000-000000000002");
  // Waits on the provider's row at index 1, so a changed entry that moved elsewhere in the list
  // would time out here.
  ASSERT_TRUE(waitUntil([&] { return holder(screen).at(1).neighborhood == u"Pinheiros Alto"; }));
  ASSERT_EQ(server.requestCount(path), 1);
  EXPECT_EQ(server.requests(path).first().method, QByteArray("PUT"));
  EXPECT_EQ(holder(screen).count(), 6);
  EXPECT_EQ(shownNames(screen).at(1), QStringLiteral("Pinheiros Alto"));
  // An edit that was sent as a create would be counted under this path.
  EXPECT_EQ(server.requestCount(kCreate), 0);
}

// Through the route as the settings open it, by the keyboard alone: Enter
// goes from field to field and, after the price, to "salvar", where Enter
// saves the entry.
TEST_F(NeighborhoodPriceScreen, EnterFromThePriceGoesToSaveAndSaves) {
  signInOwner();
  // The sign-in's own start route first, as the app shows the board.
  ASSERT_TRUE(
      waitUntil([&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }));
  // This test takes the screen from the router instead of open(), so the route's own wiring of
  // screen and provider is covered too.
  navigation().navigateTo(QStringLiteral("settings/neighborhoodPriceList"));
  auto* screen = qobject_cast<NeighborhoodPriceListScreen*>(navigation().currentPage()->screen());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitUntil([&] { return holder(screen).count() == 6 && screen->card(1); }));
  QCoreApplication::processEvents();
  QTest::mouseClick(screen->card(1), Qt::LeftButton, {}, QPoint(30, 20));
  NeighborhoodPriceRegisterWidget* f = priceForm();
  ASSERT_NE(f, nullptr);
  // Activation is granted by the window system and may take a while, so it is asked for again on
  // each try. Without an active window, focusWidget below would not report the fields.
  ASSERT_TRUE(waitUntil([&] {
    f->window()->activateWindow();
    return f->window()->isActiveWindow();
  }));
  QLineEdit* neighbourhood = f->neighborhoodField()->lineEdit();
  neighbourhood->setFocus();
  QTest::keyClick(neighbourhood, Qt::Key_Return);
  QLineEdit* price = f->priceField()->lineEdit();
  ASSERT_EQ(QApplication::focusWidget(), price);
  // The old amount is deleted from the end first, because new digits would otherwise join those
  // already there instead of replacing them.
  price->end(false);
  for (int i = 0; i < 6; ++i) QTest::keyClick(price, Qt::Key_Backspace);
  QTest::keyClicks(price, QStringLiteral("1250"));
  EXPECT_EQ(price->text(), QStringLiteral("R$\u00a012,50"));
  QTest::keyClick(price, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f->saveButton());
  // Sent to whichever widget has the focus, not to the button by name, so the save depends on the
  // focus having really moved.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  const QString path =
      QStringLiteral("delivery-neighborhood-prices/5f0c2a9e-0000-4000-8000-000000000002");
  ASSERT_TRUE(waitUntil([&] { return server.requestCount(path) == 1; }));
  EXPECT_EQ(server.requests(path).first().method, QByteArray("PUT"));
  // The whole entry is sent although only the price was changed; the unchanged fields must come
  // back out of the form as they were loaded.
  EXPECT_EQ(server.requests(path).first().body,
            QByteArray(R"({"country":"BR","state":"SP","city":"São Paulo",)"
                       R"("neighborhood":"Pinheiros","price":12.5})"));
  EXPECT_TRUE(waitUntil([&] { return holder(screen).at(1).price == 12.5; }));
}

// A delete takes the row at once; a refusal, a lost connection or a failure
// puts it back where it was and says why; a success says so and the server
// no longer has it.
TEST_F(NeighborhoodPriceScreen, DeleteOutcomes) {
  signInOwner();
  struct Case {
    const char* name;
    std::optional<StandinFault> fault;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"refused",
       StandinFault::error(422,
                           QJsonObject{{"code", 422},
                                       {"message", "Em uso"},
                                       {"data", QJsonObject{{"errors", QJsonArray{"Em uso"}}}}}),
       true},
      {"dropped", StandinFault::drop(), true},
      {"taken", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearFaults();
    // The waits below look at whether these lists are empty, so an entry from the previous case
    // would end them too early.
    fake.toasts.clear();
    fake.alerts.clear();
    fake.errorAlerts.clear();
    // A new screen per case reads the list from the server again, so before describes this round
    // and not the last.
    NeighborhoodPriceListScreen* screen = open();
    const QStringList before = neighbourhoods(screen);
    const int rows = int(before.size());
    if (c.fault)
      server.setFault(QStringLiteral("DELETE delivery-neighborhood-prices/{uuid}"),
                      c.fault->once());
    // Queued before the menu entry is triggered, because the confirmation is asked for as soon as
    // delete is chosen.
    fake.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
    chooseMenu(screen, 2, "delete");
    // Checked without any wait: the question has to be asked in the same call that triggers the
    // entry.
    ASSERT_EQ(fake.alerts.size(), 1u);
    EXPECT_EQ(fake.alerts.front().message,
              QStringLiteral("Deseja realmente excluir o preço para o bairro São Paulo, %1. Essa "
                             "ação é irreversível.")
                  .arg(before.at(2)));
    // When the row is kept, the reason may come as an error alert or as a second plain alert after
    // the confirmation; both count. A completed delete is recognised by its toast.
    ASSERT_TRUE(waitUntil([&] {
      return c.kept ? (!fake.errorAlerts.empty() || fake.alerts.size() > 1) : !fake.toasts.empty();
    }));
    if (c.kept) {
      EXPECT_EQ(neighbourhoods(screen), before);
      // The order is compared as well as the names, so a row put back at the end instead of at
      // index 2 would fail.
      EXPECT_EQ(shownNames(screen), before);
    } else {
      EXPECT_EQ(holder(screen).count(), rows - 1);
      EXPECT_FALSE(neighbourhoods(screen).contains(before.at(2)));
      EXPECT_EQ(fake.toasts.back().message, QStringLiteral("Registro excluído com sucesso"));
      EXPECT_EQ(shownNames(screen).size(), rows - 1);
    }
    delete screen;
    screen_ = nullptr;
  }
}

// Two deletes in quick succession, the first refused: it comes back at its
// place, the second stays gone, no row twice.
TEST_F(NeighborhoodPriceScreen, TwoDeletesFirstRefused) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  const QStringList before = neighbourhoods(screen);
  // once() limits the refusal to the first delete to arrive; the second is carried out normally.
  server.setFault(QStringLiteral("DELETE delivery-neighborhood-prices/{uuid}"),
                  StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Não"}}).once());
  fake.alertAnswers = {zunaro::AlertAnswer::Confirmed, zunaro::AlertAnswer::Confirmed};
  chooseMenu(screen, 1, "delete");
  // No wait between the two, so this index counts in a list from which row 1 is already missing.
  chooseMenu(screen, 3, "delete");
  QStringList expected = before;
  // With rows 0 to 5, taking row 1 leaves 0, 2, 3, 4, 5, where index 3 is the old row 4. Once row
  // 1 is back, 0, 1, 2, 3, 5 must remain.
  expected.removeAt(4);  // the row at 3 once row 1 had gone
  ASSERT_TRUE(waitUntil([&] { return neighbourhoods(screen) == expected; }));
  EXPECT_EQ(shownNames(screen), expected);
}

// Rows with a price as text and without a uuid are shown; deleting the one
// without a uuid fails on the server and it comes back, nothing else moves.
TEST_F(NeighborhoodPriceScreen, OddRowsAreKept) {
  signInOwner();
  QJsonArray rows = storedPrices();
  rows.append(QJsonObject{{"id", 50},
                          {"uuid", QJsonValue()},
                          {"company_id", 1},
                          {"country", "BR"},
                          {"state", "SP"},
                          {"city", "São Paulo"},
                          {"neighborhood", "Sem uuid"},
                          {"price", "7.5"}});
  rows.append(QJsonObject{{"id", 51},
                          {"uuid", QJsonValue()},
                          {"company_id", 1},
                          {"country", "BR"},
                          {"state", "SP"},
                          {"city", "São Paulo"},
                          {"neighborhood", "Sem uuid 2"},
                          {"price", 8}});
  // The store is changed before the screen opens, so the two added rows arrive with the first page
  // at indexes 6 and 7.
  server.store().set(QStringLiteral("delivery-neighborhood-prices"), rows);
  NeighborhoodPriceListScreen* screen = open();
  ASSERT_EQ(holder(screen).count(), 8);
  // The text "7.5" has to be read as a number; the entry is neither dropped nor shown with a price
  // of zero.
  EXPECT_EQ(holder(screen).at(6).price, 7.5);
  const QStringList before = neighbourhoods(screen);
  fake.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
  // Two rows lack a uuid, so putting back the right one can't rest on the uuid alone; the names
  // show whether they were mixed up.
  chooseMenu(screen, 7, "delete");
  ASSERT_TRUE(waitUntil([&] { return !fake.errorAlerts.empty() || fake.alerts.size() > 1; }));
  EXPECT_EQ(neighbourhoods(screen), before);
  // Eight different names mean that the restored card was not added twice.
  EXPECT_TRUE(allDistinct(8, [&](int i) { return shownNames(screen).at(i); }));
}

// A success without the entry closes the dialog and reads page 1 again.
TEST_F(NeighborhoodPriceScreen, SuccessWithoutTheEntryReloads) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  // Taken after the first load, so the wait below looks for exactly one more list request.
  const int lists = server.requestCount(kList);
  holder(screen).addPrice();
  NeighborhoodPriceRegisterWidget* f = priceForm();
  ASSERT_NE(f, nullptr);
  retype(f->stateField(), QStringLiteral("SP"));
  retype(f->cityField(), QStringLiteral("Santos"));
  retype(f->neighborhoodField(), QStringLiteral("Gonzaga"));
  retype(f->priceField(), QStringLiteral("500"));
  // The error helper is used here for a 200 reply with a chosen body: a success that has no data
  // for the form to add as a row.
  server.setFault(QStringLiteral("POST ") + kCreate,
                  StandinFault::error(200, QJsonObject{{"code", 200}, {"message", "OK"}}).once());
  save(f);
  ASSERT_TRUE(
      waitUntil([&] { return server.requestCount(kList) == lists + 1 && idle(holder(screen)); }));
  EXPECT_EQ(server.requests(kList).last().json().toObject().value("page").toInt(), 1);
  EXPECT_TRUE(waitUntil(
      [&] { return shownDialog(QStringLiteral("neighborhoodPriceRegister")) == nullptr; }));
  // The reply was made up by the fault and nothing was stored, so the reload brings the same six
  // rows and no "Gonzaga".
  EXPECT_EQ(holder(screen).count(), 6);
  EXPECT_TRUE(fake.toastTexts().contains(QStringLiteral("Sucesso")));
}

// A refused save keeps the dialog open with what was typed; the stand-in
// refuses a price of fifteen digits.
TEST_F(NeighborhoodPriceScreen, RefusedSaveKeepsTheForm) {
  signInOwner();
  NeighborhoodPriceListScreen* screen = open();
  holder(screen).addPrice();
  NeighborhoodPriceRegisterWidget* f = priceForm();
  ASSERT_NE(f, nullptr);
  retype(f->stateField(), QStringLiteral("SP"));
  retype(f->cityField(), QStringLiteral("Santos"));
  retype(f->neighborhoodField(), QStringLiteral("Gonzaga"));
  retype(f->priceField(), QStringLiteral("999999999999999"));
  save(f);
  // The refusal is waited for first; the checks after it would also hold while the request was
  // still under way.
  ASSERT_TRUE(waitUntil([&] { return !fake.errorAlerts.empty(); }));
  EXPECT_NE(shownDialog(QStringLiteral("neighborhoodPriceRegister")), nullptr);
  EXPECT_EQ(f->neighborhoodField()->lineEdit()->text(), QStringLiteral("Gonzaga"));
  EXPECT_EQ(holder(screen).count(), 6);
  // Loading has to end after a refusal too, or the form would stay busy and could not be sent
  // again.
  EXPECT_FALSE(f->provider().isLoading());
}

// Page 2 is asked for when the list is scrolled to its end and appended;
// a page 1 superseded by another is dropped.
TEST_F(NeighborhoodPriceScreen, PagingAndStaleReplies) {
  signInOwner();
  zunaro::JsonObject generate;
  generate["count"] = 100;
  drive(api().post(QStringLiteral("_test/delivery-neighborhood-prices/generate"),
                   zunaro::Json(std::move(generate))));
  // The 100 generated rows join the six seeded ones. At 45 per page that gives two full pages and
  // a third of 16, so page 2 is not the last.
  ASSERT_EQ(storedPrices().size(), 106);
  // A low window makes sure that the list is taller than its view and there is an end to scroll
  // to.
  window.resize(1100, 600);
  NeighborhoodPriceListScreen* screen = open();
  ASSERT_EQ(holder(screen).count(), 45);
  scrollToEnd(screen->body());
  ASSERT_TRUE(waitUntil([&] { return holder(screen).count() == 90 && idle(holder(screen)); }));
  EXPECT_EQ(server.requests(kList).last().json().toObject().value("page").toInt(), 2);
  EXPECT_EQ(screen->body()->rows().size(), 90);
  // Ninety different uuids show that page 2 was appended and not page 1 a second time.
  EXPECT_TRUE(allDistinct(90, [&](int i) { return holder(screen).at(i).uuid; }));

  // A slow page 1, then another: the first reply lands last and changes nothing.
  server.setFault(kList, StandinFault::delay(400).once());
  holder(screen).reload();
  // Gives the first request time to go out and take the delay; once() then leaves the second
  // reload to be answered at normal speed.
  QTest::qWait(50);
  holder(screen).reload();
  // The count falls from 90 to 45, because a reload replaces the rows instead of appending to
  // them.
  ASSERT_TRUE(waitUntil([&] { return idle(holder(screen)) && holder(screen).count() == 45; }));
  // Longer than what is left of the 400 ms delay, so the late reply has arrived by the time the
  // rows are counted again. If it were appended, there would be 90.
  QTest::qWait(500);
  EXPECT_EQ(holder(screen).count(), 45);
  EXPECT_EQ(screen->body()->rows().size(), 45);
}

// The route: the owner gets the screen, a waiter the access-denied page.
TEST_F(NeighborhoodPriceScreen, RouteAccess) {
  struct Case {
    const char* who;
    std::function<void()> signInAs;
    bool denied;
  };
  // The waiter comes last on purpose: the write after the loop is made with the session this case
  // leaves behind.
  const std::vector<Case> cases = {{"owner", [this] { signInOwner(); }, false},
                                   {"waiter", [this] { signInWaiter(); }, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    c.signInAs();
    navigation().navigateTo(QStringLiteral("settings/neighborhoodPriceList"));
    // A denied route still becomes the current page, just with another screen in it, so both casts
    // are checked for each user.
    QWidget* shown = navigation().currentPage()->screen();
    EXPECT_EQ(qobject_cast<zunaro::AccessDeniedScreen*>(shown) != nullptr, c.denied);
    EXPECT_EQ(qobject_cast<NeighborhoodPriceListScreen*>(shown) != nullptr, !c.denied);
  }
  // The stand-in refuses a waiter's writes as the server does.
  zunaro::JsonObject body;
  body["country"] = "BR";
  body["state"] = "SP";
  body["city"] = "Santos";
  body["neighborhood"] = "Gonzaga";
  body["price"] = 5.0;
  // Calls the service directly, since a waiter never gets a form to save from. The 403 shows that
  // the refusal comes from the server and not from the route's own check.
  const zunaro::ApiReply<zunaro::Json> refused =
      drive(zunaro::NeighborhoodPriceService::save(api(), zunaro::Json(std::move(body))));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().httpStatus, 403);
}

}  // namespace
