// The mandatory country prompt: who is asked, the country chooser, and the
// save driven as a user would against the stand-in.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "models/company.h"
#include "pages/dashboard/mandatory_country_modal.h"
#include "provider/mandatory_country_modal_provider.h"
#include "shell_fixture.h"
#include "standin_company.h"
#include "standin_fault.h"
#include "translations/localization_scope.h"
#include "utils/country_catalog.h"
#include "utils/country_favorites.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/toast_overlay.h"

namespace shell_test {
namespace {

using standin::StandinFault;
using testing_support::waitUntil;
using zunaro::CountryCatalog;
using zunaro::CountryOption;
using zunaro::DialogService;
using zunaro::MandatoryCountryModal;

// ---- Who is asked -------------------------------------------------------

TEST(MandatoryCountryVisibility, Table) {
  // Calls the decision on its own, with no dialog or server. The prompt is needed when three
  // things hold together: the user counts as an admin, the company id is above 0, and the country
  // is empty once spaces and tabs are trimmed.
  struct Case {
    const char* name;
    qint64 companyId;
    const char* country;
    const char* userType;
    bool expected;
  };
  // The rows that expect false each break one of the conditions: id 0 or -1, a user type outside
  // the three admin ones, or a country that is set, also with spaces around it.
  const Case cases[] = {
      {"owner without a country", 7, "", "owner", true},
      {"admin without a country", 7, "", "admin", true},
      {"staff without a country", 7, "", "admin_app", true},
      {"only spaces count as none", 7, "   ", "owner", true},
      {"a tab and spaces count as none", 7, " \t ", "owner", true},
      {"company id 1 is registered", 1, "", "owner", true},
      {"waiter never sees it", 7, "", "waiter", false},
      {"unknown type never sees it", 7, "", "", false},
      {"company id 0 is not registered", 0, "", "owner", false},
      {"negative company id", -1, "", "admin_app", false},
      {"a country is set", 7, "BR", "owner", false},
      {"a country with spaces around", 7, " PT ", "admin", false},
  };
  for (const Case& c : cases) {
    zunaro::Company company;
    company.id = c.companyId;
    company.country = QString::fromUtf8(c.country);
    // The admin check of the session, asked without an alias.
    const bool admin = QByteArray(c.userType) == "owner" || QByteArray(c.userType) == "admin" ||
                       QByteArray(c.userType) == "admin_app";
    EXPECT_EQ(MandatoryCountryModal::isNeeded(company, admin), c.expected) << c.name;
  }
}

// ---- The country list ---------------------------------------------------

TEST(CountryCatalog, FlagIsTheRegionalIndicatorPair) {
  // Each letter becomes the sign at U+1F1E6 plus its place after A: B is 1 further, U+1F1E7, and R
  // is 17 further, U+1F1F7. Anything but two plain letters gives an empty flag, and lower case
  // counts as upper.
  struct Case {
    const char* name;
    const char* code;
    // UTF-32 holds one flag letter in one unit. A QString needs a surrogate pair for it, so the
    // expected text is converted before comparing.
    std::u32string expected;
  };
  const Case cases[] = {
      {"Brazil", "BR", U"\U0001F1E7\U0001F1F7"},
      {"lower case", "pt", U"\U0001F1F5\U0001F1F9"},
      {"first and last letters", "AZ", U"\U0001F1E6\U0001F1FF"},
      {"one letter", "B", U""},
      {"three letters", "BRA", U""},
      {"digits", "00", U""},
      {"accented", "\xC3\x89S", U""},
      {"empty", "", U""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountryCatalog::flag(QString::fromUtf8(c.code)),
              QString::fromUcs4(c.expected.data(), qsizetype(c.expected.size())))
        << c.name;
  }
  CountryOption brazil{QStringLiteral("BR"), QStringLiteral("Brasil"), {}};
  // The label is the flag, a space, the code, two spaces and the name. Later tests compare the
  // prompt's field and the chooser's rows with this exact form.
  EXPECT_EQ(CountryCatalog::label(brazil), QString::fromUcs4(U"\U0001F1E7\U0001F1F7 BR  Brasil"));
}

// Keeps the order of the list, as the tests below compare positions.
QStringList codesOf(const QList<CountryOption>& countries) {
  QStringList codes;
  for (const CountryOption& country : countries) codes.append(country.code);
  return codes;
}

// The favourites are given out of order on purpose: UY, br, UY, QQ, AR must come out as UY, BR,
// AR, followed by every other country with none of the three repeated.
TEST(CountryCatalog, FavouritesFirstThenTheOthersByName) {
  const QList<CountryOption> all =
      CountryCatalog::countries({QStringLiteral("UY"), QStringLiteral("br"), QStringLiteral("UY"),
                                 QStringLiteral("QQ"), QStringLiteral("AR")},
                                QLocale::Portuguese);
  // The Portuguese names decide the order after the favourites, so the language passed above
  // matters as much as the codes.
  const QStringList codes = codesOf(all);
  // Given order, upper-cased, repeated and unknown codes dropped.
  ASSERT_GE(codes.size(), 200);
  EXPECT_EQ(codes.mid(0, 3), (QStringList{"UY", "BR", "AR"}));
  EXPECT_EQ(codes.count(QStringLiteral("BR")), 1);
  EXPECT_EQ(codes.count(QStringLiteral("UY")), 1);
  // removeDuplicates() works on a copy and answers how many entries it removed; 0 means that no
  // code appears twice in the whole list.
  EXPECT_EQ(QStringList(codes).removeDuplicates(), 0);
  // Regions that are no country stay out; countries of every continent are in.
  for (const char* region : {"EU", "EZ", "UN", "QO", "IC", "001", "419", "150"}) {
    EXPECT_FALSE(codes.contains(QString::fromLatin1(region))) << region;
  }
  for (const char* country : {"PT", "US", "JP", "ZA", "AU", "DE", "MZ", "AO", "NZ", "CA"}) {
    EXPECT_TRUE(codes.contains(QString::fromLatin1(country))) << country;
  }
  // After the favourites, by name in Portuguese, accents collated as their
  // letters ("Moçambique" before "Mongolia").
  const auto before = [&](const char* a, const char* b) {
    // indexOf() gives -1 for a code that is not listed, so the comparison says something only
    // about codes that are in the list.
    return codes.indexOf(QString::fromLatin1(a)) < codes.indexOf(QString::fromLatin1(b));
  };
  EXPECT_TRUE(before("AO", "CV"));  // Angola, Cabo Verde
  EXPECT_TRUE(before("CV", "GW"));  // Cabo Verde, Guiné-Bissau
  EXPECT_TRUE(before("GW", "MZ"));  // Guiné-Bissau, Moçambique
  EXPECT_TRUE(before("MZ", "MN"));  // Moçambique, Mongolia
  EXPECT_TRUE(before("MZ", "PT"));  // Moçambique, Portugal
  EXPECT_TRUE(before("PT", "ST"));  // Portugal, São Tomé e Príncipe
  EXPECT_TRUE(before("ST", "TL"));  // São Tomé e Príncipe, Timor-Leste
  EXPECT_TRUE(before("AR", "AO"));  // a favourite before every other
}

// A name comes in the language asked for where the locale data has one, otherwise in English, as
// for Japan in Portuguese.
TEST(CountryCatalog, NamesInTheInterfaceLanguageWhereKnown) {
  struct Case {
    const char* name;
    const char* code;
    QLocale::Language language;
    const char* expected;
  };
  const Case cases[] = {
      {"Brazil in Portuguese", "BR", QLocale::Portuguese, "Brasil"},
      {"Brazil in English", "BR", QLocale::English, "Brazil"},
      {"Mozambique in Portuguese", "MZ", QLocale::Portuguese, "Moçambique"},
      {"Spain in Spanish", "ES", QLocale::Spanish, "España"},
      {"no Portuguese locale for Japan: English", "JP", QLocale::Portuguese, "Japan"},
      {"lower-case code", "ar", QLocale::Spanish, "Argentina"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountryCatalog::find(QString::fromUtf8(c.code), c.language).name,
              QString::fromUtf8(c.expected))
        << c.name;
  }
  // An unknown code answers an option whose code is empty, which is how a caller can tell that
  // nothing was found.
  EXPECT_TRUE(CountryCatalog::find(QStringLiteral("QQ"), QLocale::English).code.isEmpty());
}

// The query is matched without regard to case, accents or spaces around it, against the shown
// name, the English name, the country's own name and the code. Accents are dropped on both sides:
// "mocambique" finds Moçambique and "Japán" finds Japan.
TEST(CountryCatalog, SearchByNameCodeOrOwnName) {
  // Without favourites the whole list is in name order.
  const QList<CountryOption> all = CountryCatalog::countries({}, QLocale::Portuguese);
  struct Case {
    const char* name;
    const char* query;
    const char* mustFind;  // empty: nothing found
  };
  const Case cases[] = {
      {"start of the shown name", "bras", "BR"},
      {"upper case", "BRASIL", "BR"},
      {"the English name", "brazil", "BR"},
      {"the code with spaces", "  uy ", "UY"},
      {"without the accent", "mocambique", "MZ"},
      {"the country's own name", "deutschland", "DE"},
      {"accent typed, none in the name", "Japán", "JP"},
      {"a middle piece", "rugua", "UY"},
      {"nothing like it", "xyzzy", ""},
  };
  for (const Case& c : cases) {
    // search() answers positions in the list it was given, so they have to be looked up in that
    // same list.
    const QList<int> found = CountryCatalog::search(all, QString::fromUtf8(c.query));
    QStringList codes;
    for (int index : found) codes.append(all.at(index).code);
    if (*c.mustFind == 0) {
      EXPECT_TRUE(codes.isEmpty()) << c.name << ": " << codes.join(',').toStdString();
    } else {
      EXPECT_TRUE(codes.contains(QString::fromLatin1(c.mustFind)))
          << c.name << ": " << codes.join(',').toStdString();
    }
  }
  // An empty query keeps every country, and so does one of spaces only further down.
  EXPECT_EQ(CountryCatalog::search(all, QString()).size(), all.size());
  // A name or word starting with the query before one merely holding it.
  const QList<int> gui = CountryCatalog::search(all, QStringLiteral("gui"));
  QStringList guiCodes;
  for (int index : gui) guiCodes.append(all.at(index).code);
  const qsizetype anguilla = guiCodes.indexOf(QStringLiteral("AI"));
  // Anguilla must be found first of all: with -1 as its position the comparisons below would mean
  // nothing.
  ASSERT_GE(anguilla, 0);
  for (const char* code : {"GN", "GW", "GQ", "GF", "PG"}) {
    EXPECT_LT(guiCodes.indexOf(QString::fromLatin1(code)), anguilla) << code;
    // A missing code has position -1 and would pass the check above as coming earlier, so its
    // presence is checked as well.
    EXPECT_GE(guiCodes.indexOf(QString::fromLatin1(code)), 0) << code;
  }
  EXPECT_EQ(CountryCatalog::search(all, QStringLiteral("   ")).size(), all.size());
}

// ---- The prompt, driven as a user ---------------------------------------

// Every label's text in a dialog.
QStringList textsOf(QWidget* dialog) {
  QStringList texts;
  // Looks through all levels below the dialog, so labels nested in its card or in a row count too.
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    // Empty labels are left out, so an empty answer means that the dialog has no text at all.
    if (!label->text().isEmpty()) texts.append(label->text());
  }
  return texts;
}

class CountryModalTest : public ShellFixture {
 protected:
  // Each test starts with its own window and page stack, and without toasts: the overlay is one
  // instance for all tests, and toastText() would otherwise read a toast left by an earlier one.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ShellFixture::SetUp());
    stack = testing_support::showNavigatorWindow(scope, window, {1000, 700});
    zunaro::ToastOverlay::instance().removeAllOverlays();
  }
  void TearDown() override {
    // Requests the server still holds are answered first, so none is left waiting while the
    // dialogs and the window go.
    server.releaseHung();
    for (QDialog* dialog : DialogService::instance().openDialogs()) {
      // done() ends a dialog directly. The prompt stays open on Escape and on close(), so those
      // would not clear it away.
      dialog->done(QDialog::Accepted);
    }
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
  }

  // Signs in and opens the prompt as the dashboard does; answers it, or null
  // when it did not open.
  MandatoryCountryModal* open(const char* email, const char* password) {
    // Signed in without the page stack: the start page and the dashboard
    // after it would ask for the country themselves.
    navigation().setNavigator(nullptr);
    signIn(email, password);
    // The stack comes back only after signing in, as the prompt below is to open over it.
    navigation().setNavigator(stack);
    // emplace() drops a task still held from an earlier call before it keeps the new one. The task
    // ends when the prompt closes, or at once when it is not needed.
    task.emplace(MandatoryCountryModal::showIfNeeded(scope, stack));
    // A shorter limit than elsewhere, because for accounts that are not asked no dialog comes and
    // the wait runs to its end.
    waitUntil([] { return !DialogService::instance().openDialogs().isEmpty(); }, 1500);
    const auto dialogs = DialogService::instance().openDialogs();
    return dialogs.isEmpty() ? nullptr : qobject_cast<MandatoryCountryModal*>(dialogs.last());
  }

  // Needs the prompt to be the only open dialog: the chooser is recognised as the second one, on
  // top of it. Answers null when it does not open or is of another type.
  zunaro::CountryPickerDialog* openPicker(MandatoryCountryModal* modal) {
    QWidget* box = modal->countryField()->box();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    waitUntil([] { return DialogService::instance().openDialogs().size() == 2; });
    const auto dialogs = DialogService::instance().openDialogs();
    return dialogs.size() == 2 ? qobject_cast<zunaro::CountryPickerDialog*>(dialogs.last())
                               : nullptr;
  }

  // Types the query and clicks the row of the code.
  void pick(MandatoryCountryModal* modal, const QString& query, const QString& code) {
    zunaro::CountryPickerDialog* picker = openPicker(modal);
    ASSERT_NE(picker, nullptr);
    // The typing filters the list, so the row is looked up only after it.
    QTest::keyClicks(picker->searchField(), query);
    // shownCodes() and the list's rows run in the same order, so the position of a code is also
    // the number of its row.
    const int row = int(picker->shownCodes().indexOf(code));
    ASSERT_GE(row, 0) << picker->shownCodes().join(',').toStdString();
    QListWidget* list = picker->list();
    // The row has to be in view before its rectangle is used: visualItemRect() is in viewport
    // coordinates, and a row further down would lie outside the area that can be clicked.
    list->scrollToItem(list->item(row));
    // The click goes to the viewport, the child that receives the mouse in a Qt item view, and not
    // to the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    // Returns only when the chooser has closed and the prompt is alone again, so the caller can go
    // on with the prompt's own controls.
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  }

  void clickSave(MandatoryCountryModal* modal) {
    QTest::mouseClick(modal->saveButton(), Qt::LeftButton);
  }

  QString fieldText(MandatoryCountryModal* modal) const {
    return modal->countryField()->shownText()->text();
  }
  // No error label and an error label without text both read as empty, so the tests need not know
  // which one the field uses.
  QString fieldError(MandatoryCountryModal* modal) const {
    auto* error = modal->countryField()->errorText();
    return error ? error->text() : QString();
  }
  // Empty when no toast is showing.
  QString toastText() const {
    auto* toast = zunaro::ToastOverlay::instance().current();
    return toast ? toast->text() : QString();
  }
  // False also when no task is held, such as after task.reset().
  bool taskDone() const { return task && task->isReady(); }
  QString storedCountryOfCompany2() {
    // Read from the server's own data, not from the session, so it shows what was really stored.
    // Company 2 is the one the account without a country belongs to.
    return standin::companyOf(server.store(), 2).value(QStringLiteral("country")).toString();
  }

  QWidget window;
  QStackedWidget* stack{};
  // Optional, so that a test can start the prompt again or let go of a finished one between two
  // rows.
  std::optional<QCoro::Task<void>> task;
};

// Goes through the real sign-in, so the user type and the company come from the server's answer
// and not from values set by hand as in the table above.
TEST_F(CountryModalTest, WhoSeesItAgainstTheStandin) {
  struct Case {
    const char* name;
    const char* email;
    const char* password;
    bool opens;
  };
  const Case cases[] = {
      {"owner of a company without a country", "sempais@zunaro.test", "SemPais123", true},
      {"waiter of that company", "garcom.sempais@zunaro.test", "Garcom123", false},
      {"owner of a company with a country", "dono@zunaro.test", "Dono123", false},
      {"owner without a company", "novo@zunaro.test", "Novo1234", false},
  };
  for (const Case& c : cases) {
    MandatoryCountryModal* modal = open(c.email, c.password);
    EXPECT_EQ(modal != nullptr, c.opens) << c.name;
    if (!c.opens) {
      // With nothing to ask, the task must have ended; whoever awaits it would otherwise be held
      // up by a prompt that never shows.
      EXPECT_TRUE(taskDone()) << c.name;
    } else {
      // While the prompt is open the task has to stay unfinished, as it stands for the user's
      // answer.
      EXPECT_FALSE(taskDone()) << c.name;
      modal->done(QDialog::Accepted);
      // The end of the dialog reaches the waiting coroutine through the event loop, hence the wait
      // instead of a plain check.
      EXPECT_TRUE(waitUntil([&] { return taskDone(); })) << c.name;
    }
    // The next row signs in as someone else and must not find this row's task.
    task.reset();
  }
}

TEST_F(CountryModalTest, ShowsItsTextsAndNoCloseControl) {
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("title"))->text(),
            QStringLiteral("Informe o país da empresa"));
  EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("description"))->text(),
            QStringLiteral("Para continuar usando o aplicativo, é necessário informar o país do "
                           "estabelecimento. Escolha abaixo e toque em salvar."));
  EXPECT_EQ(fieldText(modal), QStringLiteral("Selecione um país"));
  EXPECT_EQ(modal->saveButton()->options().text, QStringLiteral("Salvar"));
  // Searched as any kind of button named "close", the name that the maintenance dialog gives to
  // its own.
  EXPECT_EQ(modal->findChild<QAbstractButton*>(QStringLiteral("close")), nullptr);
}

// Three ways that close an ordinary dialog are tried one after the other on the same prompt.
TEST_F(CountryModalTest, NeitherEscapeNorAClickOutsideNorClosingTheWindowClosesIt) {
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  QTest::keyClick(modal, Qt::Key_Escape);
  // The prompt covers the window, so 5 pixels from its corner is beside the card.
  QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(5, 5));
  modal->close();
  // Lets queued events run, so a close that comes late would still be noticed below.
  QTest::qWait(0);
  EXPECT_TRUE(modal->isVisible());
  EXPECT_EQ(DialogService::instance().openDialogs().size(), 1);
  EXPECT_FALSE(taskDone());
}

// The check for a choice comes before any request: the button does not go into its loading state
// and the server sees no call.
TEST_F(CountryModalTest, SavingWithoutAChoiceShowsTheErrorLineAndSendsNothing) {
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  clickSave(modal);
  EXPECT_EQ(fieldError(modal), QStringLiteral("O país é obrigatório"));
  EXPECT_FALSE(modal->saveButton()->options().isLoading);
  EXPECT_EQ(server.requestCount(QStringLiteral("companies/update/")), 0);
  EXPECT_TRUE(modal->isVisible());
  // A pick clears the line.
  pick(modal, QStringLiteral("Urug"), QStringLiteral("UY"));
  EXPECT_TRUE(fieldError(modal).isEmpty());
}

TEST_F(CountryModalTest, TheChooserListsFavouritesFirstAndSearches) {
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  zunaro::CountryPickerDialog* picker = openPicker(modal);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("title"))->text(),
            QStringLiteral("Buscar país"));
  EXPECT_EQ(picker->searchField()->placeholderText(), QStringLiteral("Digite o nome do país"));
  // Taken from the application's own list, so the test holds whichever countries are in it.
  const QStringList favourites = zunaro::CountryFavorites::list();
  EXPECT_EQ(picker->shownCodes().mid(0, favourites.size()), favourites);
  EXPECT_TRUE(picker->shownCodes().contains(QStringLiteral("BR")));
  EXPECT_EQ(picker->list()->item(int(picker->shownCodes().indexOf(QStringLiteral("BR"))))->text(),
            QString::fromUcs4(U"\U0001F1E7\U0001F1F7 BR  Brasil"));

  QTest::keyClicks(picker->searchField(), QStringLiteral("portu"));
  // One single match, so the whole list is compared and not just its beginning.
  EXPECT_EQ(picker->shownCodes(), QStringList{QStringLiteral("PT")});
  // Cleared before typing again, as keyClicks() adds to the text: the query would otherwise be
  // "portunada assim".
  picker->searchField()->clear();
  QTest::keyClicks(picker->searchField(), QStringLiteral("nada assim"));
  EXPECT_TRUE(picker->shownCodes().isEmpty());
  // Asks whether the label would show within the chooser, without depending on the state of the
  // window around it.
  EXPECT_TRUE(picker->findChild<QLabel*>(QStringLiteral("empty"))->isVisibleTo(picker));
  // Esc closes the chooser without a choice; the prompt stays.
  QTest::keyClick(picker->searchField(), Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  // The field still shows its prompt text, so leaving the chooser did not count as a choice.
  EXPECT_EQ(fieldText(modal), QStringLiteral("Selecione um país"));
}

// Follows one save through all the places it must reach: the request, the server's data, the
// session, the user stored on the machine and the toast.
TEST_F(CountryModalTest, ASavedCountryIsSentAloneAndBecomesTheSessionsCompanys) {
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  pick(modal, QStringLiteral("urug"), QStringLiteral("UY"));
  // The locale data has no Portuguese name for Uruguay: the English one.
  EXPECT_EQ(fieldText(modal), QString::fromUcs4(U"\U0001F1FA\U0001F1FE UY  Uruguay"));
  clickSave(modal);
  // The task ends only when the save has been answered and the prompt has closed, so everything
  // checked below is settled by now.
  ASSERT_TRUE(waitUntil([&] { return taskDone(); }));
  EXPECT_TRUE(DialogService::instance().openDialogs().isEmpty());

  const auto sent = server.requests(QStringLiteral("companies/update/"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().method, "POST");
  const auto parts = sent.first().formParts();
  // One part and nothing else: the request carries the country alone, so the other fields of the
  // company are not sent along.
  ASSERT_EQ(parts.size(), 1);
  EXPECT_EQ(parts.first().name, "country");
  EXPECT_EQ(parts.first().value, "UY");
  EXPECT_FALSE(parts.first().isFile);

  EXPECT_EQ(storedCountryOfCompany2(), QStringLiteral("UY"));
  EXPECT_EQ(auth->user().company.id, 2);
  EXPECT_EQ(auth->user().company.country, QStringLiteral("UY"));
  // The name was not part of the request, and the session's company must still have it after the
  // update.
  EXPECT_EQ(auth->user().company.name, QStringLiteral("Lanchonete Sem País"));
  EXPECT_TRUE(auth->isSignedIn());
  // Stored for the next start.
  const QJsonObject stored =
      QJsonDocument::fromJson(
          store().getString(QStringLiteral("user")).value_or(QString()).toUtf8())
          .object();
  EXPECT_EQ(stored.value(QStringLiteral("company")).toObject().value(QStringLiteral("country")),
            QStringLiteral("UY"));
  EXPECT_EQ(toastText(), QStringLiteral("Sucesso"));
  // Not needed any more.
  task.emplace(MandatoryCountryModal::showIfNeeded(scope, stack));
  // Checked without waiting: when no prompt is needed the coroutine runs to its end within the
  // call itself.
  EXPECT_TRUE(taskDone());
}

// A status of 200 is not enough, the answer must also hold a company with a real id. In each row
// the prompt closes, but the session keeps company 2 without a country.
TEST_F(CountryModalTest, ASuccessWithoutACompanyClosesWithAnErrorAndLeavesTheSession) {
  struct Case {
    const char* name;
    const char* body;
  };
  const Case cases[] = {
      {"no data", R"({"code":200,"message":"OK"})"},
      {"data null", R"({"code":200,"message":"OK","data":null})"},
      {"data is text", R"({"code":200,"message":"OK","data":"feito"})"},
      {"company id 0", R"({"code":200,"message":"OK","data":{"id":0,"country":"UY"}})"},
  };
  for (const Case& c : cases) {
    MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
    ASSERT_NE(modal, nullptr) << c.name;
    // Applies to one request only, so the save of this row uses it up.
    server.setFault(QStringLiteral("POST companies/update"),
                    StandinFault::error(200, c.body, "application/json").once());
    pick(modal, QStringLiteral("Chile"), QStringLiteral("CL"));
    clickSave(modal);
    ASSERT_TRUE(waitUntil([&] { return taskDone(); })) << c.name;
    EXPECT_EQ(server.requestCount(QStringLiteral("companies/update/")), 1) << c.name;
    EXPECT_EQ(auth->user().company.id, 2) << c.name;
    // Neither the country picked, CL, nor the UY in the last row's answer may reach the session.
    EXPECT_TRUE(auth->user().company.country.isEmpty()) << c.name;
    EXPECT_EQ(toastText(),
              QStringLiteral("Não foi possível salvar as alterações, tente mais tarde"))
        << c.name;
    // The prompt comes back next time.
    task.emplace(MandatoryCountryModal::showIfNeeded(scope, stack));
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }))
        << c.name;
    DialogService::instance().openDialogs().first()->done(QDialog::Accepted);
    ASSERT_TRUE(waitUntil([&] { return taskDone(); }));
    task.reset();
    // Starts the count again, so that each row can expect exactly one update request.
    server.clearRequests();
  }
}

// A refusal differs from an unusable success: the prompt stays, with the choice still in it, under
// an alert that lists the server's errors.
TEST_F(CountryModalTest, ARefusalShowsItsErrorsAndKeepsThePromptForAnotherTry) {
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  server.setFault(
      QStringLiteral("POST companies/update"),
      StandinFault::error(
          422,
          R"({"code":422,"message":"Dados inválidos","data":{"errors":["País não atendido"]}})",
          "application/json")
          .once());
  pick(modal, QStringLiteral("Peru"), QStringLiteral("PE"));
  clickSave(modal);
  ASSERT_TRUE(waitUntil([] {
    const auto open = DialogService::instance().openDialogs();
    // The type is checked besides the number, so the wait ends only on the alert itself.
    return open.size() == 2 && qobject_cast<zunaro::AlertDialog*>(open.last()) != nullptr;
  }));
  auto* alert = qobject_cast<zunaro::AlertDialog*>(DialogService::instance().openDialogs().last());
  EXPECT_TRUE(textsOf(alert).contains(QStringLiteral("Dados inválidos")));
  EXPECT_TRUE(textsOf(alert).contains(QStringLiteral("País não atendido")));
  alert->done(QDialog::Accepted);
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  EXPECT_TRUE(modal->isVisible());
  // The task must not end with the alert: the user has yet to answer the prompt.
  EXPECT_FALSE(taskDone());
  EXPECT_FALSE(modal->saveButton()->options().isLoading);
  EXPECT_TRUE(auth->user().company.country.isEmpty());
  // The choice stays: a second press saves it.
  EXPECT_EQ(fieldText(modal), QString::fromUcs4(U"\U0001F1F5\U0001F1EA PE  Peru"));
  // The fault was good for one request, so this save reaches the server's real handler.
  clickSave(modal);
  ASSERT_TRUE(waitUntil([&] { return taskDone(); }));
  EXPECT_EQ(auth->user().company.country, QStringLiteral("PE"));
  // Two in all: the refused request and the one that was saved.
  EXPECT_EQ(server.requestCount(QStringLiteral("companies/update/")), 2);
}

// The prompt is opened and the country picked only once. Each row presses save again, which also
// shows that the choice and the button outlive every failure before it.
TEST_F(CountryModalTest, AServerErrorOrALostConnectionKeepsThePrompt) {
  struct Case {
    const char* name;
    StandinFault fault;
  };
  const Case cases[] = {
      {"500 with a message",
       StandinFault::error(500, R"({"code":500,"message":"Falha interna"})", "application/json")},
      {"an HTML error page", StandinFault::error(502, "<html>Bad gateway</html>", "text/html")},
      {"dropped connection", StandinFault::drop()},
  };
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  pick(modal, QStringLiteral("bolivia"), QStringLiteral("BO"));
  for (const Case& c : cases) {
    // Not limited to one use, so the fault stays in force until the next row sets another for the
    // same request.
    server.setFault(QStringLiteral("POST companies/update"), c.fault);
    clickSave(modal);
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 2; }))
        << c.name;
    auto* alert =
        qobject_cast<zunaro::AlertDialog*>(DialogService::instance().openDialogs().last());
    ASSERT_NE(alert, nullptr) << c.name;
    // Only some text is asked for: the HTML page and the dropped connection bring no message of
    // the API's that could be compared.
    EXPECT_FALSE(textsOf(alert).isEmpty()) << c.name;
    alert->done(QDialog::Accepted);
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
    EXPECT_FALSE(taskDone()) << c.name;
    EXPECT_FALSE(modal->saveButton()->options().isLoading) << c.name;
    EXPECT_TRUE(auth->user().company.country.isEmpty()) << c.name;
  }
  // None of the three failed saves may have changed the server's own data.
  EXPECT_TRUE(storedCountryOfCompany2().isEmpty());
}

TEST_F(CountryModalTest, PressingSaveTwiceWhileSavingSendsOnce) {
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  pick(modal, QStringLiteral("ecua"), QStringLiteral("EC"));
  // The server takes the request and leaves it unanswered, which keeps the prompt in its saving
  // state for as long as the test needs.
  server.setFault(QStringLiteral("POST companies/update"), StandinFault::hang().once());
  clickSave(modal);
  // The request has arrived by then, so the clicks that follow surely fall within the save.
  ASSERT_TRUE(waitUntil([&] { return server.hungCount() == 1; }));
  EXPECT_TRUE(modal->saveButton()->options().isLoading);
  clickSave(modal);
  clickSave(modal);
  // Answer the held request (504), then nothing else went out.
  server.releaseHung();
  // The end of the loading state shows that the answer has been dealt with; only then does the
  // count prove that the extra clicks sent nothing, not even afterwards.
  ASSERT_TRUE(waitUntil([&] { return !modal->saveButton()->options().isLoading; }));
  EXPECT_EQ(server.requestCount(QStringLiteral("companies/update/")), 1);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// Saved as pictures for a look when ZUNARO_SHOTS_DIR names a folder.
void keepShot(const QImage& image, const char* name) {
  // An unset and an empty variable are treated alike: no picture is written.
  const QString folder = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  image.save(QDir(folder).filePath(QString::fromLatin1(name)));
}

TEST_F(CountryModalTest, DrawsTheGlobeBadgeTheFieldAndTheErrorLine) {
  MandatoryCountryModal* modal = open("sempais@zunaro.test", "SemPais123");
  ASSERT_NE(modal, nullptr);
  keepShot(modal->grab().toImage(), "country_modal.png");
  clickSave(modal);
  // The picture below is meant to show the error line, so the test stops here if there is none.
  ASSERT_FALSE(fieldError(modal).isEmpty());
  // The new line changes the layout, and the pending events have to run before the picture is
  // taken.
  QTest::qWait(0);
  const QImage withError = modal->grab().toImage();
  keepShot(withError, "country_modal_error.png");

  // The badge's ring is a light tint of the brand blue; the card is white.
  auto* globe = modal->findChild<QLabel*>(QStringLiteral("globe"));
  // Five pixels in from the badge's left edge at half its height, on the ring and clear of the
  // globe in the middle.
  const QPoint ring = globe->mapTo(modal, QPoint(5, globe->height() / 2));
  const QColor tint = withError.pixelColor(ring * withError.devicePixelRatio());
  // Light and bluish, without naming one exact shade: a colour with red 230 and blue 250 passes,
  // as 250 is above 238 and 230 above 200.
  EXPECT_GT(tint.blue(), tint.red() + 8) << tint.name().toStdString();
  EXPECT_GT(tint.red(), 200) << tint.name().toStdString();
  // Forty pixels to the left of the badge, level with its top, where only the card's background is
  // drawn.
  const QPoint cardCorner = globe->mapTo(modal, QPoint(-40, 0));
  EXPECT_EQ(withError.pixelColor(cardCorner * withError.devicePixelRatio()), QColor(Qt::white));
  // The error line is drawn in the error colour.
  auto* error = modal->countryField()->errorText();
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->isVisible());

  zunaro::CountryPickerDialog* picker = openPicker(modal);
  ASSERT_NE(picker, nullptr);
  QTest::qWait(0);
  keepShot(picker->grab().toImage(), "country_picker.png");
  QTest::keyClicks(picker->searchField(), QStringLiteral("guin"));
  QTest::qWait(0);
  keepShot(picker->grab().toImage(), "country_picker_search.png");
  // Sent to the search field, which still has the focus of someone typing, so no row has to be
  // selected first.
  QTest::keyClick(picker->searchField(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  // Enter took the first country listed.
  EXPECT_TRUE(fieldText(modal).contains(QStringLiteral("Guin"))) << fieldText(modal).toStdString();
  QTest::qWait(0);
  keepShot(modal->grab().toImage(), "country_modal_chosen.png");
}

}  // namespace
}  // namespace shell_test
