// Where the start sequence ends for a session without a company, the start
// screen's restart action, the login screen's password recovery and owner
// sign-up, and the narrow-window page's texts, each driven as a user would.
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include "widgets/kit/button_app.h"
#include "main/app_access.h"
#include "pages/login/login_screen.h"
#include "provider/login_screen_provider.h"
#include "pages/mobile/mobile_page.h"
#include "pages/start/start_screen.h"
#include "provider/start_screen_provider.h"
#include "routes/route_page.h"
#include "service/api/api.h"
#include "start_fixture.h"
#include "support/scope_setup.h"
#include "translations/localization_scope.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"

namespace start_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;

// The open alert (one at most) and its parts.
zunaro::AlertDialog* openAlert() {
  const QList<QDialog*> open = zunaro::DialogService::instance().openDialogs();
  // Null covers no dialog, several dialogs, and a single dialog of another type.
  return open.size() == 1 ? qobject_cast<zunaro::AlertDialog*>(open.first()) : nullptr;
}

QString alertLabel(QWidget* dialog, const char* name) {
  auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
  // A missing label gives a marker such as "<no title>", so a failed comparison says which part
  // was absent instead of crashing on a null label.
  return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

void closeEveryDialog() {
  for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();
}

// A stored session for the start sequence to restore: the stand-in's own
// tokens and a user of the given company.
void storeSession(const QString& prefsPath, standin::StandinServer& server, int companyId) {
  zunaro::PreferencesStore::Options options;
  options.filePath = prefsPath;
  // The session is written through a separate store on the same file, so this has to run before
  // start() reads it.
  zunaro::PreferencesStore seed(options);
  // Company 0 means none, and the "company" object is left out altogether; company 3 adds
  // ,"company":{"id":3} to the user.
  const QString company =
      companyId == 0 ? QString() : QStringLiteral(R"(,"company":{"id":%1})").arg(companyId);
  // The first arg() fills %1 with the number and the second fills %2 with the fragment above. For
  // 3 the text ends in "company_id":3,"type":"owner","company":{"id":3}}.
  seed.setString(
      QStringLiteral("user"),
      QStringLiteral(R"({"id":1,"name":"Ana Dona Lima","company_id":%1,"type":"owner"%2})")
          .arg(companyId)
          .arg(company));
  seed.setString(QStringLiteral("jwt"), server.auth().accessToken());
  seed.setString(QStringLiteral("refresh"), server.auth().refreshToken());
}

// One stored session and the route where the start must end; `name` also becomes the suffix of the
// generated test's name, so it may hold only letters and digits.
struct SessionEndCase {
  const char* name;
  int companyId;
  const char* route;
};

class StartSequenceEndTest : public StartFixture,
                             public ::testing::WithParamInterface<SessionEndCase> {};

TEST_P(StartSequenceEndTest, SignedInSessionEndsWhereItsCompanyLeadsAlone) {
  const SessionEndCase& row = GetParam();
  storeSession(prefsPath, server, row.companyId);
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QString::fromLatin1(row.route)))
      << navigation().currentRouteName().toStdString();
  // A single page means the end route replaced the start screen instead of being pushed on top of
  // it.
  EXPECT_EQ(navigation().pages().size(), 1);
  EXPECT_TRUE(zunaro::currentAuthProvider()->isSignedIn());
  // The session was renewed on the way.
  EXPECT_EQ(server.requestCount(QStringLiteral("auth/refresh")), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartSequenceEndTest,
                         ::testing::Values(SessionEndCase{"NoCompanyYet", 0,
                                                          "/company/registration"},
                                           SessionEndCase{"WithACompany", 3, "/dashboard"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start screen's failure page in a window of its own: the screen was
// made before the navigator existed, so the sequence stopped at once.
class StartScreenRestartTest : public StartFixture {
 protected:
  // Builds the scope and signs in by hand instead of calling start(), because the order is the
  // point: stored session, auth().init(), the screen, and only then the navigator.
  void SetUp() override {
    StartFixture::SetUp();
    testing_support::buildScope(*scope, testing_support::uiFeedbackIn(*scope));
    scope->get<zunaro::Api>().initialize();
    // All four values have to be in the store before auth().init() restores the session from it;
    // the restart test later checks that they are kept or erased.
    store().setString(QStringLiteral("user"),
                      QStringLiteral(R"({"id":1,"name":"Ana","company_id":1,"company":{"id":1}})"));
    store().setString(QStringLiteral("jwt"), QStringLiteral("a-jwt"));
    store().setString(QStringLiteral("refresh"), QStringLiteral("a-refresh"));
    store().setString(QStringLiteral("emailLogin"), QStringLiteral("ana@exemplo.com"));
    drive(auth().init());
    ASSERT_TRUE(auth().isSignedIn());

    screen = new zunaro::StartScreen(*scope);
    // Then the window comes up with its navigator: alerts have a context.
    host.resize(1100, 700);
    auto* layout = new QVBoxLayout(&host);
    auto* stack = new QStackedWidget(&host);
    layout->addWidget(stack);
    // The stack becomes the screen's parent, so the screen is deleted along with `host` and needs
    // no delete of its own.
    stack->addWidget(screen);
    host.show();
    navigation().setMainWindow(&host);
    navigation().setNavigator(stack);
    // The texts expected from the alert below are the Brazilian Portuguese ones.
    scope->get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  }
  void TearDown() override {
    closeEveryDialog();
    // `host` and its stack belong to this fixture, so navigation lets go of both before they are
    // destroyed.
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
    StartFixture::TearDown();
  }
  zunaro::PreferencesStore& store() {
    return scope->get<zunaro::ConfigurationsSingleton>().store();
  }
  // Dereferences the current provider, so it may be called only after SetUp has built the scope.
  zunaro::AuthProvider& auth() { return *zunaro::currentAuthProvider(); }

  QWidget host;
  zunaro::StartScreen* screen{};
};

// The rows share one screen, store and session, and nothing is restored between them. Those that
// must change nothing therefore come first, while there is still a session to keep. The last row
// starts from the state the third one cleared, and differs in its refused restart and the exit
// that follows.
TEST_F(StartScreenRestartTest, RestartAsksThenClearsEverythingAndRestarts) {
  const struct {
    const char* name;
    const char* button;  // of the confirmation
    bool restartWorks;
    bool cleared;
    int restarts;
    // The exit codes recorded during the row: {} for no exit, {0} for one exit with code 0.
    QList<int> exits;
  } rows[] = {
      {"cancelled: nothing changes", "cancel", true, false, 0, {}},
      // Everything is erased for good: a stray Enter must not do it.
      {"Enter: nothing changes", "enter", true, false, 0, {}},
      {"confirmed: cleared and restarted", "confirm", true, true, 1, {}},
      {"confirmed, restart refused: cleared and ended", "confirm", false, true, 1, {0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The recorded calls are reset so that each row's expected numbers count only its own click.
    process->restarts = 0;
    process->exits.clear();
    process->restartWorks = row.restartWorks;
    ASSERT_TRUE(screen->restartButton()->isVisibleTo(screen));
    QTest::mouseClick(screen->restartButton(), Qt::LeftButton);
    // Read without waiting, so the click itself has to open the confirmation before it returns.
    zunaro::AlertDialog* dialog = openAlert();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(alertLabel(dialog, "message"),
              QStringLiteral("Deseja realmente limpar os dados do sistema? Você precisará "
                             "entrar novamente."));
    auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("confirm"));
    auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("cancel"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(confirm->text(), QStringLiteral("Reiniciar aplicação"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
    // The focus starts on the cancel button, which is where the "enter" row sends its key.
    EXPECT_EQ(dialog->focusWidget(), cancel);
    // Wrapped in QByteArray to compare the characters, since == on two char pointers compares
    // addresses. "enter" is a mode of this test, while "cancel" and "confirm" are the object names
    // of the buttons to click.
    if (QByteArray(row.button) == "enter") {
      QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
      QCoreApplication::processEvents();
      // Whatever Enter did, it confirmed nothing; the question may still be
      // open, and is then cancelled.
      if (openAlert() == dialog) QTest::mouseClick(cancel, Qt::LeftButton);
    } else {
      QTest::mouseClick(dialog->findChild<QAbstractButton*>(QString::fromLatin1(row.button)),
                        Qt::LeftButton);
    }
    if (row.restarts > 0) {
      // A confirmed row waits for the restart attempt, which is counted even when the restart is
      // refused.
      ASSERT_TRUE(waitUntil([&] { return process->restarts == row.restarts; }));
    } else {
      ASSERT_TRUE(waitUntil([] { return openAlert() == nullptr; }));
      // Here nothing is supposed to happen, so pending events are run first to let a late restart
      // or erasure show up in the checks below.
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(process->restarts, row.restarts);
    EXPECT_EQ(process->exits, row.exits);
    EXPECT_EQ(auth().isSignedIn(), !row.cleared);
    // The tokens and the remembered login go together: all three keys remain when the row cancels,
    // and none of them once it is confirmed.
    for (const char* key : {"jwt", "refresh", "emailLogin"}) {
      EXPECT_EQ(store().containsKey(QString::fromLatin1(key)), !row.cleared) << key;
    }
    // The emptied user is written back; nobody is left in it.
    EXPECT_EQ(store()
                  .getString(QStringLiteral("user"))
                  .value_or(QString())
                  .contains(QStringLiteral("Ana")),
              !row.cleared);
  }
}

// The restart button's caption and symbol are the brand's: a change of the
// company's colour reaches the button on screen at once.
TEST_F(StartScreenRestartTest, RestartButtonTakesAChangeOfTheBrandAtOnce) {
  // Counts the pixels of exactly one colour in a grab of the widget. The mask drops the alpha
  // byte, so 0xFF8E24AA is compared as 0x8E24AA. Blended edge pixels do not match, which is why
  // callers ask only for more than zero or for none.
  const auto pixelsIn = [](QWidget* widget, QRgb colour) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
      }
    }
    return count;
  };
  // The rows build on each other: the second row's `before` is the first row's `shown`, so they
  // cannot be reordered on their own.
  const struct {
    const char* colour;
    QRgb shown;
    QRgb before;
  } rows[] = {
      {"FF8E24AA", 0xFF8E24AA, 0xFF1E487B},
      {"FF2E7D32", 0xFF2E7D32, 0xFF8E24AA},
  };
  QPushButton* restart = screen->restartButton();
  ASSERT_NE(restart, nullptr);
  ASSERT_TRUE(restart->isVisibleTo(screen));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.colour);
    zunaro::User user = auth().user();
    // The colour is changed on a copy of the user and takes effect only when setUser() hands that
    // copy back.
    user.company.primaryColor = QString::fromLatin1(row.colour);
    auth().setUser(user);
    // One pass of the event loop is all the button gets to repaint; a wait here would also accept
    // a late change.
    QCoreApplication::processEvents();
    EXPECT_GT(pixelsIn(restart, row.shown), 0);
    EXPECT_EQ(pixelsIn(restart, row.before), 0) << "the old colour stays";
  }
}

// Reaches the login through the whole start sequence, so the screen under test is the one
// navigation shows and sign-up can push a page over it.
class LoginActionsTest : public StartFixture {
 protected:
  void SetUp() override {
    StartFixture::SetUp();
    ASSERT_NE(start(), nullptr);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
    screen = currentScreen<zunaro::LoginScreen>();
    ASSERT_NE(screen, nullptr);
  }
  void TearDown() override {
    closeEveryDialog();
    StartFixture::TearDown();
  }
  void type(zunaro::InputApp* input, const QString& text) {
    QLineEdit* line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    // The old text is deleted explicitly because keyClicks() sends nothing for an empty string; a
    // selection alone would leave the previous row's address in the field.
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
  }

  zunaro::LoginScreen* screen{};
};

// One attempt at recovery: what is typed, what the server answers and what must follow. When
// `sent` is false the address is stopped in the form, so `sentEmail` and the alert fields are null
// and unused. A null `alertTitle` in a sent row leaves the title unchecked, and an empty
// `emailError` means that no error is expected.
struct RecoveryCase {
  const char* name;
  const char* typed;
  int status;           // what the stand-in answers
  const char* message;  // its `message`; null: none
  bool sent;
  const char* sentEmail;
  const char* emailError;
  const char* alertTitle;
  const char* alertMessage;
};

TEST_F(LoginActionsTest, ForgotPasswordPostsTheTypedEmailAndSaysHowItWent) {
  const RecoveryCase rows[] = {
      {"answered with a message", "  Ana@Exemplo.COM ", 200, "Enviamos as instruções", true,
       "ana@exemplo.com", "", "Sucesso", "Enviamos as instruções"},
      {"answered without one", "ana@exemplo.com", 200, nullptr, true, "ana@exemplo.com", "",
       "Sucesso", "E-mail de recuperação enviado com sucesso."},
      {"refused", "ana@exemplo.com", 422, "E-mail não encontrado", true, "ana@exemplo.com", "",
       nullptr, "E-mail não encontrado"},
      {"empty e-mail", "", 200, nullptr, false, nullptr, "E-mail inválido!", nullptr, nullptr},
      {"not an e-mail", "ana@", 200, nullptr, false, nullptr, "E-mail inválido!", nullptr, nullptr},
  };
  for (const RecoveryCase& row : rows) {
    SCOPED_TRACE(row.name);
    // Requests of earlier rows are forgotten, so exactly one is expected for a row that sends and
    // none for a row that does not.
    server.clearRequests();
    const int status = row.status;
    // A null message becomes an empty string, and the handler then leaves `message` out of its
    // answer, which makes the client fall back on its own text.
    const QString message = row.message ? QString::fromUtf8(row.message) : QString();
    // The handler captures by value because the server calls it later, from the event loop, and
    // not while the route is being set.
    server.route("POST", QStringLiteral("users/forgot-password"),
                 [status, message](const standin::StandinRequest&) {
                   QJsonObject body{{QStringLiteral("code"), status}};
                   if (!message.isEmpty()) body.insert(QStringLiteral("message"), message);
                   return standin::StandinReply::json(body, status);
                 });
    type(screen->emailInput(), QString::fromUtf8(row.typed));
    QTest::mouseClick(screen->forgotLink(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !screen->provider().isLoading(); }));
    EXPECT_EQ(screen->provider().emailError(), QString::fromUtf8(row.emailError));
    const auto requests = server.requests(QStringLiteral("users/forgot-password"));
    if (!row.sent) {
      // An invalid address is reported beside the field only, with neither a request nor an alert.
      EXPECT_TRUE(requests.isEmpty());
      EXPECT_EQ(openAlert(), nullptr);
      continue;
    }
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().method, QByteArray("POST"));
    // The whole object is compared, so any extra field in the request fails as well.
    EXPECT_EQ(requests.first().json().toObject(),
              QJsonObject({{QStringLiteral("email"), QString::fromUtf8(row.sentEmail)}}));
    ASSERT_TRUE(waitUntil([] { return openAlert() != nullptr; }));
    zunaro::AlertDialog* dialog = openAlert();
    if (row.alertTitle) {
      EXPECT_EQ(alertLabel(dialog, "title"), QString::fromUtf8(row.alertTitle));
    }
    EXPECT_EQ(alertLabel(dialog, "message"), QString::fromUtf8(row.alertMessage));
    closeEveryDialog();
    // openAlert() gives null when two dialogs are open, so this one has to be gone before the next
    // row looks for its own.
    ASSERT_TRUE(waitUntil([] { return openAlert() == nullptr; }));
  }
}

TEST_F(LoginActionsTest, SignUpOpensTheOwnerRegistrationAndFillsTheFormWithItsResult) {
  type(screen->emailInput(), QStringLiteral("x"));
  // Signing in with "x" leaves an error on the email field, so that the later check for an empty
  // error proves the registration's result cleared it.
  drive(screen->provider().login());
  ASSERT_FALSE(screen->provider().emailError().isEmpty());

  QTest::mouseClick(screen->registerButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/user/registration")));
  // The registration lies on top of the login, which stays alive beneath it; `screen` therefore
  // remains valid after the pop.
  EXPECT_EQ(navigation().pages().size(), 2);
  // The test pops the page itself with the map a finished registration would return, without
  // filling in that form.
  navigation().pop(QVariantMap{{QStringLiteral("email"), QStringLiteral("novo@dono.com")},
                               {QStringLiteral("password"), QStringLiteral("Nova123")}});
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  // The route can be back before the result has been put in the form, hence a second wait, on the
  // text itself.
  ASSERT_TRUE(waitUntil(
      [&] { return screen->emailInput()->lineEdit()->text() == QStringLiteral("novo@dono.com"); }));
  EXPECT_EQ(screen->passwordInput()->lineEdit()->text(), QStringLiteral("Nova123"));
  EXPECT_TRUE(screen->provider().emailError().isEmpty());
  EXPECT_TRUE(screen->provider().passwordError().isEmpty());

  // Closed without a result: the form stays as it was.
  QTest::mouseClick(screen->registerButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/user/registration")));
  navigation().pop();
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  // Gives a late handling of the empty result the chance to run, so that the unchanged fields
  // below mean something.
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->emailInput()->lineEdit()->text(), QStringLiteral("novo@dono.com"));
  EXPECT_EQ(screen->passwordInput()->lineEdit()->text(), QStringLiteral("Nova123"));
}

// What a label shows, as plain text (rich text read as a user reads it).
QString shownText(const QLabel* label) {
  // Only labels declared as plain text are returned untouched; other formats, automatic detection
  // included, are read through an HTML document that drops the tags.
  if (label->textFormat() == Qt::PlainText) return label->text();
  QTextDocument document;
  document.setHtml(label->text());
  return document.toPlainText();
}

TEST_F(LoginActionsTest, NarrowPageSaysWhereTheAppIsAndOffersTheStores) {
  // A widget cannot be resized below its minimum size, so the minimum is lifted before the window
  // is narrowed to 600.
  window.setMinimumSize(0, 0);
  window.resize(600, 700);
  ASSERT_TRUE(waitUntil([&] { return screen->showsNarrowPage(); }));
  auto* page = screen->findChild<zunaro::MobilePage*>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->isVisibleTo(screen));
  QStringList texts;
  // Searches nested children too, then keeps only labels that are visible within the page and have
  // text, which leaves out picture-only ones.
  for (const QLabel* label : page->findChildren<const QLabel*>()) {
    if (label->isVisibleTo(page) && !shownText(label).trimmed().isEmpty()) {
      // Line breaks are the page's layout, not its words.
      texts << shownText(label).simplified();
    }
  }
  // The full list is compared, so an additional visible text or a changed order fails just as a
  // wrong wording does.
  EXPECT_EQ(texts, QStringList({QStringLiteral("Para usar em seu smartphone BAIXE "
                                               "agora mesmo nosso aplicativo"),
                                QStringLiteral("O painel WEB pode ser acessado SOMENTE por "
                                               "computadores e tablets.")}));
}

}  // namespace
}  // namespace start_test
