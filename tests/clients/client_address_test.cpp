// Client addresses against the stand-in: the postal-code look-up as the
// user types (one request for "01001-000", without the session, nothing for
// cursor moves or letters, nothing for another country), unknown and HTML
// answers, the add form's checks and body, the list's principal badge, a
// save answered without the address, and a refused list.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>
#include <optional>

#include "client_fixture.h"
#include "provider/client_add_address_widget_provider.h"
#include "provider/client_addresses_list_widget_provider.h"
#include "translations/localization_scope.h"
#include "service/outside/via_cep_service.h"
#include "standin_addresses.h"
#include "standin_fault.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/clients/client_add_address_widget.h"
#include "widgets/clients/client_addresses_list_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_flat_button.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::ClientAddAddressWidget;
using zunaro::ClientAddAddressWidgetProvider;
using zunaro::ClientAddress;
using zunaro::ClientAddressesListWidget;
using zunaro::ClientAddressesListWidgetProvider;
using Field = ClientAddAddressWidgetProvider::Field;

const QString kAddressAna = QStringLiteral("0b7c3a52-1d7e-4c61-9a55-3f1f6f0c2a01");
const QString kAddressBruno = QStringLiteral("5e2d9c14-8f3b-4b0a-b7d2-6c4e1a9f0b02");

// Expected texts go through the same translations as the application, so the tests name a key and
// not its wording.
QString addressTr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// Runs the add form by itself, without the client list or navigation. The form's provider gets the
// fixture's api and feedback, so a test can read what was sent from the server's log, what the
// user was told from `feedback`, and what the form handed back from `added`.
class AddressTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    env.set("ZUNARO_VIACEP_ORIGIN", server.origin().toUtf8());
  }

  standin::StandinAddresses& addresses() { return *server.findChild<standin::StandinAddresses*>(); }

  zunaro::Client client(const QString& uuid) {
    zunaro::Client out;
    out.uuid = uuid;
    out.name = QStringLiteral("Cliente");
    return out;
  }

  // The form as the user sees it; stored addresses go to `added`.
  ClientAddAddressWidget* openForm(const QString& uuid = kAddressAna) {
    ClientAddAddressWidgetProvider::Deps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    // The provider is handed to the widget, and tests reach it through form->provider(). Its
    // callback runs after a successful save; an entry without a value means that the server's
    // answer carried no address.
    auto* holder = new ClientAddAddressWidgetProvider(
        client(uuid),
        [this](std::optional<ClientAddress> stored) { added.push_back(std::move(stored)); },
        std::move(deps));
    // Replaces any earlier form, so pointers taken from that one no longer hold.
    form = std::make_unique<ClientAddAddressWidget>(holder);
    form->resize(560, 760);
    form->show();
    return form.get();
  }

  // Null if the field's editor is not a line edit. type() asserts on that; the tests that use the
  // result directly do so for text fields only.
  QLineEdit* editor(Field field) { return qobject_cast<QLineEdit*>(form->field(field)->editor()); }

  void type(Field field, const QString& text) {
    QLineEdit* line = editor(field);
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QTest::keyClicks(line, text);
  }

  // Whole requests rather than a count, so that callers can check the headers too.
  QList<standin::StandinRequest> cepRequests() const {
    QList<standin::StandinRequest> out;
    for (const standin::StandinRequest& request : server.requests()) {
      if (request.fullPath.startsWith(QStringLiteral("/ws/"))) out.append(request);
    }
    return out;
  }

  // Returns at once if nothing is loading, including when a look-up has not started yet. A test
  // that expects a look-up therefore waits for its request first and calls this afterwards. The
  // extra processEvents lets the widgets take up what the provider has just changed.
  void waitIdle() {
    ASSERT_TRUE(waitUntil([this] { return !form->provider().isLoading(); }));
    QCoreApplication::processEvents();
  }

  std::unique_ptr<ClientAddAddressWidget> form;
  std::vector<std::optional<ClientAddress>> added;
};

// The service on its own: what each kind of answer becomes.
TEST_F(AddressTest, ViaCepAnswers) {
  // Made after SetUp has set the origin, which it picks up by itself; `nowhere` below is given its
  // own instead.
  zunaro::ViaCepService service;
  const zunaro::Json known = run(service.getAddressByCep(QStringLiteral("01001000")));
  ASSERT_TRUE(known.is_object());
  EXPECT_EQ(known.at("localidade").as_string(), "São Paulo");
  // An unknown CEP is still a proper answer, an object carrying "erro", which callers have to tell
  // apart from an address.
  const zunaro::Json unknown = run(service.getAddressByCep(QStringLiteral("99999999")));
  ASSERT_TRUE(unknown.is_object());
  EXPECT_TRUE(unknown.at("erro").as_bool());
  // A malformed CEP: the service's 400 HTML page comes back as text.
  const zunaro::Json refused = run(service.getAddressByCep(QStringLiteral("0100")));
  EXPECT_TRUE(refused.is_string());
  addresses().setCepAnswersHtml(true);
  // HTML in place of an expected address becomes null, unlike the 400 page above, which comes back
  // as a string.
  EXPECT_TRUE(run(service.getAddressByCep(QStringLiteral("01001000"))).is_null());
  // Nobody listening: the map of an unexpected failure.
  zunaro::ViaCepService nowhere(QStringLiteral("http://127.0.0.1:1"));
  const zunaro::Json failed = run(nowhere.getAddressByCep(QStringLiteral("01001000")));
  ASSERT_TRUE(failed.is_object());
  EXPECT_EQ(failed.at("message").as_string(), "Erro inesperado");
  // No server answered here, so this 400 and its message are the service's own.
  EXPECT_EQ(failed.at("code").as_int64(), 400);
  // Covers the good, unknown, malformed and HTML look-ups alike: the session's token and company
  // must not go out to an outside service.
  for (const standin::StandinRequest& request : cepRequests()) {
    EXPECT_FALSE(request.hasHeader("Authorization")) << request.fullPath.toStdString();
    EXPECT_FALSE(request.hasHeader("x-company-id")) << request.fullPath.toStdString();
  }
}

// "01001-000" typed: one request for the 8 digits, without the session;
// the fields fill in and lock; moving the cursor asks nothing more.
TEST_F(AddressTest, TypedCepLooksUpOnceAndLocksTheFields) {
  openForm();
  type(Field::cep, QStringLiteral("01001-000"));
  // The request is awaited before waitIdle(), which would otherwise pass if loading had not begun.
  ASSERT_TRUE(waitUntil([this] { return cepRequests().size() == 1; }));
  waitIdle();
  const standin::StandinRequest request = cepRequests().first();
  EXPECT_EQ(request.fullPath, QStringLiteral("/ws/01001000/json"));
  EXPECT_FALSE(request.hasHeader("Authorization"));
  EXPECT_EQ(form->provider().controller(Field::street).text(), QStringLiteral("Praça da Sé"));
  EXPECT_EQ(form->provider().controller(Field::neighborhood).text(), QStringLiteral("Sé"));
  EXPECT_EQ(form->provider().controller(Field::city).text(), QStringLiteral("São Paulo"));
  EXPECT_EQ(form->provider().controller(Field::state).text(), QStringLiteral("SP"));
  // The four fields the answer filled are disabled; the number, which a CEP does not give, stays
  // open for the user.
  for (Field locked : {Field::street, Field::neighborhood, Field::city, Field::state}) {
    EXPECT_FALSE(editor(locked)->isEnabled());
  }
  EXPECT_TRUE(editor(Field::number)->isEnabled());
  QLineEdit* cep = editor(Field::cep);
  QTest::keyClick(cep, Qt::Key_Home);
  QTest::keyClick(cep, Qt::Key_Right);
  QTest::keyClick(cep, Qt::Key_End);
  // Moving the cursor by keys or from code changes the position and not the text, so neither may
  // count as a new CEP.
  cep->setCursorPosition(3);
  // A request that must not happen cannot be waited for, so a stray one gets a moment to show up
  // before the count.
  QTest::qWait(50);
  EXPECT_EQ(cepRequests().size(), 1);
  // A picture for people to look at; nothing is checked on it. It goes to the test's own directory
  // unless the variable names another.
  form->grab().save(qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) +
                    QStringLiteral("/client_add_address.png"));
}

// What a typed CEP leads to, row by row.
TEST_F(AddressTest, CepRules) {
  struct Case {
    const char* name;
    const char* country;  // picked before typing; null: Brazil
    const char* typed;
    bool html;
    // The count depends on the digits left after the mask: "0100a-000" loses its letter and has
    // seven, 0100000, so it asks nothing, while "99999-999" has eight and asks once.
    int requests;
    bool notFoundToast;
    bool streetLocked;
  } cases[] = {
      {"unknown CEP: the toast, nothing filled", nullptr, "99999-999", false, 1, true, false},
      {"letters: no look-up", nullptr, "0100a-000", false, 0, false, false},
      {"seven digits: no look-up", nullptr, "0100100", false, 0, false, false},
      {"another country: no look-up", "PT", "01001-000", false, 0, false, false},
      {"an HTML answer: the toast", nullptr, "01001-000", true, 1, true, false},
      {"a whole town: the street stays editable", nullptr, "78890-000", false, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server and the feedback are shared by all rows, so both are emptied before each one.
    server.clearRequests();
    feedback.toasts.clear();
    addresses().setCepAnswersHtml(c.html);
    openForm();
    if (c.country) {
      // Has to come before the typing, since the country decides whether the digits start a
      // look-up: "01001-000" asks once for Brazil and not at all for PT.
      form->provider().setCountry(
          zunaro::CountryCatalog::find(QString::fromLatin1(c.country), QLocale::Portuguese));
    }
    type(Field::cep, QString::fromUtf8(c.typed));
    // Rows that expect no request have nothing to wait for; the short pause further down gives a
    // wrong one time to appear.
    if (c.requests > 0) {
      ASSERT_TRUE(waitUntil([this] { return !cepRequests().isEmpty(); }));
    }
    waitIdle();
    QTest::qWait(30);
    EXPECT_EQ(cepRequests().size(), c.requests);
    EXPECT_EQ(feedback.toastTexts().contains(addressTr("cepNaoEncontrado")), c.notFoundToast);
    EXPECT_EQ(form->provider().locked(Field::street), c.streetLocked);
    // Holds for the whole town as well: its CEP is found, but the answer has no street, so the
    // field is left empty and unlocked for the user to fill.
    EXPECT_TRUE(form->provider().controller(Field::street).text().isEmpty());
    // The form goes before the next row empties the log and the toasts, so nothing it still does
    // can land in that row's results.
    form.reset();
  }
}

// A look-up whose reply passes the service's cap (announced or chunked) or
// is cut short: the user is told why, not that the CEP is unknown, and the
// address found before stays, its fields and their locks.
TEST_F(AddressTest, ALookUpRefusedOnItsWayKeepsTheAddressFoundBefore) {
  // The smallest body that the cap refuses.
  const qint64 over = zunaro::ViaCepService::kMaxBodyBytes + 1;
  const struct {
    const char* name;
    standin::StandinFault reply;
    QString why;
  } cases[] = {
      {"announced, one byte over", standin::StandinFault::stream(over, false),
       addressTr("resposta_externa_grande_demais")},
      {"chunked, 64 MiB", standin::StandinFault::stream(64 * 1024 * 1024, true),
       addressTr("resposta_externa_grande_demais")},
      {"cut short", standin::StandinFault::truncate(),
       QStringLiteral("Resposta inválida do servidor.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    openForm();
    type(Field::cep, QStringLiteral("01001-000"));
    // The first look-up must be complete before the fault is set, because the address it found is
    // what the second one has to leave alone.
    ASSERT_TRUE(waitUntil([this] { return form->provider().locked(Field::street); }));
    waitIdle();
    // Twice: Qt sends a GET once more by itself when the connection closes
    // before it has read a reply; a server answers the second the same.
    server.setFault(QStringLiteral("GET /ws/{cep}/json"), c.reply.repeat(2));
    // Requests are not cleared between cases, so the new look-up is counted from here and not from
    // zero.
    const qsizetype asked = cepRequests().size();
    QLineEdit* cep = editor(Field::cep);
    // Emptying the field goes through the user's own keys, and that alone must not clear the
    // address or its locks either.
    cep->selectAll();
    QTest::keyClick(cep, Qt::Key_Backspace);
    type(Field::cep, QStringLiteral("78890-000"));
    ASSERT_TRUE(waitUntil([&] { return cepRequests().size() == asked + 1; }));
    ASSERT_TRUE(waitUntil([this] { return !feedback.toasts.empty(); }));
    waitIdle();
    // Comparing the whole list shows two things at once: the reason was given, and no "not found"
    // toast came with it.
    EXPECT_EQ(feedback.toastTexts(), QStringList{c.why});
    // Had the second answer been used, the street would be empty, since 78890-000 is a whole town.
    // The old street shows that it was dropped.
    EXPECT_EQ(form->provider().controller(Field::street).text(), QStringLiteral("Praça da Sé"));
    EXPECT_EQ(form->provider().controller(Field::city).text(), QStringLiteral("São Paulo"));
    EXPECT_EQ(form->provider().controller(Field::state).text(), QStringLiteral("SP"));
    EXPECT_TRUE(form->provider().locked(Field::street));
    EXPECT_TRUE(form->provider().locked(Field::city));
    // The next case begins with a look-up that must succeed, so no repeat of the fault may be left
    // over.
    server.clearFault(QStringLiteral("GET /ws/{cep}/json"));
    form.reset();
  }
}

// A Brazilian CEP takes its mask while typed; another country's postal code
// stays as typed.
TEST_F(AddressTest, ABrazilianCepIsMaskedAsTyped) {
  // The scope lasts to the end of the test, so every form below is built and typed into under
  // pt-BR.
  zunaro::LocalizationScope portuguese;
  portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  portuguese.setContextProbe([] { return true; });
  // The dash comes with the sixth digit: "0100" stays as it is and "010010" becomes "01001-0".
  // Letters are dropped, so "0a1b0c01000" leaves 01001000, and digits past the eighth are ignored,
  // so "0100100099" also ends as "01001-000". For PT none of this applies.
  struct Case {
    const char* country;  // null: Brazil
    const char* typed;
    const char* shown;
  } cases[] = {
      {nullptr, "01001000", "01001-000"},
      {nullptr, "01001-000", "01001-000"},
      {nullptr, "0100", "0100"},
      {nullptr, "010010", "01001-0"},
      {nullptr, "0100100099", "01001-000"},
      {nullptr, "0a1b0c01000", "01001-000"},
      {"PT", "1000-001", "1000-001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    openForm();
    if (c.country) {
      form->provider().setCountry(
          zunaro::CountryCatalog::find(QString::fromLatin1(c.country), QLocale::Portuguese));
    }
    type(Field::cep, QString::fromUtf8(c.typed));
    EXPECT_EQ(editor(Field::cep)->text(), QString::fromUtf8(c.shown));
    // A full CEP starts a look-up; it is left to finish before the form is destroyed below.
    waitIdle();
    const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    // Pictures are taken only when the variable is set, and for the first row alone. Comparing
    // addresses works because `c` is a reference into the array.
    if (!shots.isEmpty() && &c == &cases[0]) {
      for (const int width : {800, 1100, 1366}) {
        form->resize(width, 760);
        QCoreApplication::processEvents();
        form->grab().save(shots + QStringLiteral("/address_cep_%1.png").arg(width));
      }
    }
    form.reset();
  }
}

// After an unknown CEP the same digits typed again ask again (the CEP was
// never taken as looked up).
TEST_F(AddressTest, UnknownCepAsksAgainWhenRetyped) {
  openForm();
  type(Field::cep, QStringLiteral("99999999"));
  ASSERT_TRUE(waitUntil([this] { return cepRequests().size() == 1; }));
  waitIdle();
  // Leaves seven digits, too few to ask. The "9" then makes the same eight again, and that must
  // send a second request.
  QTest::keyClick(editor(Field::cep), Qt::Key_Backspace);
  QTest::keyClicks(editor(Field::cep), QStringLiteral("9"));
  ASSERT_TRUE(waitUntil([this] { return cepRequests().size() == 2; }));
  waitIdle();
}

// Saving: the checks in order, each its field's error, then the body.
TEST_F(AddressTest, SaveChecksThenSendsTheBody) {
  openForm();
  // The form keeps its values from step to step, so each step fixes what the previous save
  // complained about and uncovers the next check. Blanks around a text do not count, and a single
  // letter is not a state: "s" fails with the same error as an empty field.
  struct Step {
    Field fill;
    const char* text;
    Field failing;  // the field whose error shows after saving
    const char* error;
  } steps[] = {
      {Field::complement, "Fundos", Field::description, "informe_descricao_valida"},
      {Field::description, " Casa ", Field::cep, "informeCep"},
      {Field::cep, "04538133", Field::state, "informeEstado"},
      {Field::state, "s", Field::state, "informeEstado"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.error);
    form->provider().controller(step.fill).setText(QString::fromUtf8(step.text));
    // Lets anything the new text started finish first, so that no answer reaches the fields in the
    // middle of a save.
    waitIdle();
    run(form->provider().save());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->provider().error(step.failing), addressTr(step.error));
    // The provider's error and the one the field displays are checked apart; the processEvents
    // above gives the widget its chance to take it over.
    EXPECT_EQ(form->field(step.failing)->options().error, addressTr(step.error));
  }
  // The first step's error is gone once the description has been accepted.
  EXPECT_TRUE(form->provider().error(Field::description).isEmpty());
  // Lower case on purpose: the body must carry "SP". With these four filled, the number is the
  // only thing still missing.
  form->provider().controller(Field::state).setText(QStringLiteral("sp"));
  form->provider().controller(Field::city).setText(QStringLiteral("São Paulo"));
  form->provider().controller(Field::neighborhood).setText(QStringLiteral("Itaim Bibi"));
  form->provider().controller(Field::street).setText(QStringLiteral("Rua Tabapuã"));
  run(form->provider().save());
  EXPECT_EQ(form->provider().error(Field::number), addressTr("informeNumero"));
  // Five saves have been refused by now, the four steps and the one above, and none may have
  // reached the server.
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/address")), 0);
  // A house number is text and may hold letters.
  form->provider().controller(Field::number).setText(QStringLiteral("12B"));
  run(form->provider().save());
  ASSERT_EQ(server.requestCount(QStringLiteral("clients/address")), 1);
  const QJsonObject body =
      server.requests(QStringLiteral("clients/address")).first().json().toObject();
  EXPECT_EQ(body.value("country").toString(), QStringLiteral("BR"));
  EXPECT_EQ(body.value("description").toString(), QStringLiteral("Casa"));
  // Set straight on the controller and not typed, so it has no dash, and it is sent as it stands.
  EXPECT_EQ(body.value("cep").toString(), QStringLiteral("04538133"));
  EXPECT_EQ(body.value("uf").toString(), QStringLiteral("SP"));
  EXPECT_EQ(body.value("complement").toString(), QStringLiteral("Fundos"));
  // Compared as a JSON value, so a missing key fails here, whereas toBool() would read it as
  // false.
  EXPECT_EQ(body.value("principal"), QJsonValue(false));
  EXPECT_EQ(body.value("client_id").toString(), kAddressAna);
  // The refused saves must not have called back; only the one that was stored does.
  ASSERT_EQ(added.size(), 1u);
  ASSERT_TRUE(added.front().has_value());
  EXPECT_EQ(added.front()->street, QStringLiteral("Rua Tabapuã"));
  EXPECT_TRUE(feedback.toastTexts().contains(addressTr("sucesso")));
}

// A CEP is required for every country.
TEST_F(AddressTest, AnotherCountryStillNeedsTheCep) {
  openForm();
  form->provider().setCountry(
      zunaro::CountryCatalog::find(QStringLiteral("AR"), QLocale::Portuguese));
  // The description is checked before the CEP, so it has to be filled for the CEP's error to show.
  form->provider().controller(Field::description).setText(QStringLiteral("Casa"));
  run(form->provider().save());
  EXPECT_EQ(form->provider().error(Field::cep), addressTr("informeCep"));
  EXPECT_EQ(server.requestCount(QStringLiteral("clients/address")), 0);
}

// Runs the address list with a recorder in place of the add form. Pressing "add" counts in
// `formsOpened` and keeps the list's callback in `pendingAdd`; the test then calls that as a
// finished form would. The real form stays available through openForm(), and its result is passed
// to the list by hand.
class AddressListTest : public AddressTest {
 protected:
  ClientAddressesListWidget* openList(const QString& uuid, bool selectMode,
                                      std::function<void(const ClientAddress&)> onSelect = {}) {
    ClientAddressesListWidgetProvider::Deps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.openAddForm = [this](const zunaro::Client&,
                              ClientAddressesListWidgetProvider::OnAdded onAdded) {
      ++formsOpened;
      pendingAdd = std::move(onAdded);
    };
    list = std::make_unique<ClientAddressesListWidget>(
        new ClientAddressesListWidgetProvider(client(uuid), selectMode, std::move(onSelect), deps),
        [this] { ++closes; });
    list->resize(600, 500);
    list->show();
    // An EXPECT because gtest's fatal assertions need a function returning void. Loading also ends
    // when the server refuses, so the error test can open its list here too.
    EXPECT_TRUE(waitUntil([this] { return !list->provider().isLoading(); }));
    QCoreApplication::processEvents();
    return list.get();
  }

  // One string per card in display order, with a star for the badge, such as "Casa*". A single
  // comparison then covers the order and which card is the principal one.
  QStringList principals() const {
    QStringList out;
    for (auto* card : list->cards()) {
      out << QStringLiteral("%1%2").arg(card->address().description.value_or(QString()),
                                        card->principalBadge() ? QStringLiteral("*") : QString());
    }
    return out;
  }

  std::unique_ptr<ClientAddressesListWidget> list;
  ClientAddressesListWidgetProvider::OnAdded pendingAdd;
  int formsOpened{0};
  int closes{0};
};

// The list by uuid, the principal one first with its badge; a principal
// address added goes on top and takes the badge from the others.
TEST_F(AddressListTest, PrincipalAddressGoesOnTopWithTheBadge) {
  openList(kAddressAna, false);
  EXPECT_EQ(principals(), (QStringList{"Casa*", "Trabalho"}));
  QTest::mouseClick(list->addButton(), Qt::LeftButton);
  ASSERT_EQ(formsOpened, 1);
  ClientAddress stored;
  stored.uuid = QStringLiteral("new-1");
  stored.description = QStringLiteral("Praia");
  stored.street = QStringLiteral("Avenida Atlântica");
  stored.principal = true;
  // From "Casa*", "Trabalho" the list must go to "Praia*", "Casa", "Trabalho" on the stored
  // address alone: the old principal loses its badge but keeps its place before the others.
  pendingAdd(stored);
  QCoreApplication::processEvents();
  EXPECT_EQ(principals(), (QStringList{"Praia*", "Casa", "Trabalho"}));
  list->grab().save(qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) +
                    QStringLiteral("/client_addresses.png"));
  // Not in select mode: a tap does nothing, nothing closes.
  QTest::mouseClick(list->cards().first(), Qt::LeftButton);
  EXPECT_EQ(closes, 0);
}

// A save answered without the stored address reloads the list rather than
// insert a blank card.
TEST_F(AddressListTest, SavedWithoutRecordReloads) {
  addresses().setSaveReply(standin::StandinAddresses::SaveReply::withoutRecord);
  openList(kAddressAna, false);
  const QString path = QStringLiteral("clients/address/") + kAddressAna;
  // The opening load is the first request for this path, so a count of two further down means one
  // reload.
  EXPECT_EQ(server.requestCount(path), 1);
  // The real form, saving for real, hands its answer to the list.
  openForm();
  // Every checked field is filled by hand. "1234" is enough for the save, which only wants a CEP
  // to be there, and is too short to start a look-up that could change the other fields.
  for (auto [field, text] :
       std::initializer_list<std::pair<Field, const char*>>{{Field::description, "Sítio"},
                                                            {Field::cep, "1234"},
                                                            {Field::state, "MG"},
                                                            {Field::city, "Tiradentes"},
                                                            {Field::neighborhood, "Centro"},
                                                            {Field::street, "Rua Direita"},
                                                            {Field::number, "7"}}) {
    form->provider().controller(field).setText(QString::fromUtf8(text));
  }
  run(form->provider().save());
  ASSERT_EQ(added.size(), 1u);
  // The save succeeded, hence the one entry, but the answer held no address to put in it.
  EXPECT_FALSE(added.front().has_value());
  list->provider().addressAdded(added.front());
  // The count is tested along with the loading flag, since the list is also idle just before the
  // reload begins.
  ASSERT_TRUE(
      waitUntil([&] { return server.requestCount(path) == 2 && !list->provider().isLoading(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(list->cards().size(), 3);
  for (auto* card : list->cards()) EXPECT_FALSE(card->address().uuid.isEmpty());
}

// A refused list: the error page and the server's errors, never an empty
// list; the retry loads it.
TEST_F(AddressListTest, RefusedListShowsTheErrorPage) {
  // Only the first request is refused, so the retry below gets the real list.
  server.setFault(QStringLiteral("GET clients/address/{uuid}"),
                  standin::StandinFault::error(
                      422, QJsonObject{{"code", 422},
                                       {"message", "Falhou"},
                                       {"data", QJsonObject{{"errors", QJsonArray{"Falhou"}}}}})
                      .once());
  openList(kAddressAna, true);
  EXPECT_TRUE(list->provider().hasError());
  // The stack's position and the named page are checked together: 1 is the error, 2 the empty page
  // and 3 the content.
  EXPECT_EQ(list->body()->currentIndex(), 1);
  EXPECT_EQ(list->body()->shownPage(), zunaro::ListPage::error);
  // The server's errors go to an alert as well as to the page, and just once.
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  run(list->provider().retry());
  QCoreApplication::processEvents();
  EXPECT_EQ(list->body()->currentIndex(), 3);
  EXPECT_EQ(list->body()->shownPage(), zunaro::ListPage::content);
  EXPECT_EQ(list->cards().size(), 2);
}

// A client without addresses: the empty page; select mode hands the tapped
// address back.
TEST_F(AddressListTest, EmptyListAndSelectMode) {
  openList(kAddressBruno, true);
  EXPECT_EQ(list->body()->currentIndex(), 2);
  EXPECT_EQ(list->body()->shownPage(), zunaro::ListPage::empty);
  std::optional<ClientAddress> picked;
  // Replaces Bruno's list with Ana's; `list` refers to the new one from here on.
  openList(kAddressAna, true, [&](const ClientAddress& address) { picked = address; });
  // The second card is neither the first nor the principal one, so getting "Trabalho" shows that
  // the tapped address is what comes back.
  QTest::mouseClick(list->cards().at(1), Qt::LeftButton);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->description.value_or(QString()), QStringLiteral("Trabalho"));
}

}  // namespace
}  // namespace clients_test
