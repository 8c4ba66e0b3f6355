// The owner sign-up screen driven as a user would, through the navigator,
// against the stand-in: the meter reads what is typed, the form what is
// trimmed, the route hands the credentials back and they sign in.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include "pages/users/user_form_screen.h"
#include "routes/route_page.h"
#include "service/api/links.h"
#include "standin_fault.h"
#include "users_screen_fixture.h"
#include "utils/password_strength_meter.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/users/password_strenght_meter.h"

namespace users_test {
namespace {

using testing_support::waitUntil;

// Fills in the sign-up form through the navigator and follows the result in both directions: to
// the server by request counts, and back to the caller by the value of the pushed route. A
// successful sign-up ends the route with the e-mail and password, while leaving by the back arrow
// ends it with no value. Server delays hold a save open so that a second tap or a back press can
// be tried while it runs.
class UserRegistrationScreenTest : public UsersScreenFixture {
 protected:
  zunaro::UserFormScreen* open() {
    // The optional lets the task be a member before there is a route to wait for. A failed opening
    // gives null after the wait, so callers assert on the page first.
    pushed.emplace(navigation().push(QStringLiteral("/user/registration")));
    if (!waitUntil([&] { return screen() != nullptr && screen()->isVisible(); })) return nullptr;
    return screen();
  }
  zunaro::UserFormScreen* screen() {
    zunaro::RoutePage* page = navigation().currentPage();
    return page ? qobject_cast<zunaro::UserFormScreen*>(page->screen()) : nullptr;
  }
  static void type(zunaro::InputApp* input, const QString& text) {
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
  }
  static QString errorUnder(zunaro::InputApp* input) {
    return input->errorText() ? input->errorText()->text() : QString();
  }

  std::optional<QCoro::Task<QVariant>> pushed;
};

TEST_F(UserRegistrationScreenTest, ANewOwnerSignsUpAndTheCredentialsSignIn) {
  zunaro::UserFormScreen* page = open();
  ASSERT_NE(page, nullptr);
  type(page->nameInput(), QStringLiteral("Nova Dona Souza"));
  // Blanks and capitals are typed on purpose: the route later returns nova.dona@meu-bar.com,
  // trimmed and in lower case.
  type(page->emailInput(), QStringLiteral("  Nova.Dona@Meu-Bar.com "));
  // A short password padded with blanks: the meter reads it as typed, the
  // check after the trim refuses it and nothing is sent.
  const QString padded = QStringLiteral("   Ab1   ");
  type(page->passwordInput(), padded);
  EXPECT_DOUBLE_EQ(page->meter()->score(), zunaro::PasswordStrengthMeter().calculate(padded));
  // The padded text has 9 characters and the trimmed one 3, and their scores differ. This makes
  // the check above meaningful: it could not pass if the meter read the trimmed text.
  EXPECT_GT(page->meter()->score(), zunaro::PasswordStrengthMeter().calculate(padded.trimmed()));
  QTest::mouseClick(page->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !errorUnder(page->passwordInput()).isEmpty(); }));
  EXPECT_EQ(errorUnder(page->passwordInput()), QStringLiteral("Informe uma senha válida"));
  EXPECT_TRUE(errorUnder(page->nameInput()).isEmpty());
  EXPECT_TRUE(errorUnder(page->emailInput()).isEmpty());
  EXPECT_EQ(server.requestCount(QStringLiteral("users/")), 0);
  savePicture(&window, QStringLiteral("registration_refused"));

  // A good password; a double tap signs up once.
  server.setFault(QStringLiteral("POST users/"), standin::StandinFault::delay(200));
  type(page->passwordInput(), QStringLiteral("  Senha123 "));
  EXPECT_EQ(page->meter()->labelText(), QStringLiteral("Senha forte"));
  QTest::mouseClick(page->saveButton(), Qt::LeftButton);
  QTest::mouseClick(page->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return pushed->isReady(); }, 8000));
  EXPECT_EQ(server.requestCount(QStringLiteral("users/")), 1);
  // The task is moved out to get its value, so it can be read this one time. It is already ready,
  // and nothing is left to wait for.
  const QVariantMap result = testing_support::drive(std::move(*pushed)).toMap();
  EXPECT_EQ(result.value(QStringLiteral("email")).toString(),
            QStringLiteral("nova.dona@meu-bar.com"));
  EXPECT_EQ(result.value(QStringLiteral("password")).toString(), QStringLiteral("Senha123"));
  EXPECT_EQ(toastText(), QStringLiteral("Registro realizado com sucesso!"));

  // The new owner signs in with them and has no company yet.
  signIn("nova.dona@meu-bar.com", "Senha123");
  ASSERT_TRUE(auth->isSignedIn());
  EXPECT_EQ(auth->user().type, QStringLiteral("owner"));
  EXPECT_EQ(auth->user().company.id, 0);
  // No password in the client's log.
  EXPECT_FALSE(logText().contains(QStringLiteral("Senha123")));
}

TEST_F(UserRegistrationScreenTest, LeavingWhileSavingIsRefusedUntilTheReplyComes) {
  zunaro::UserFormScreen* page = open();
  ASSERT_NE(page, nullptr);
  type(page->nameInput(), QStringLiteral("Dona Repetida Silva"));
  // This e-mail belongs to the existing demo owner, so the server refuses the sign-up, but only
  // after the 600 ms set below.
  type(page->emailInput(), QStringLiteral("dono@zunaro.test"));
  type(page->passwordInput(), QStringLiteral("Senha123"));
  server.setFault(QStringLiteral("POST users/"), standin::StandinFault::delay(600));
  QTest::mouseClick(page->saveButton(), Qt::LeftButton);
  // Asserted straight after the click with no wait: the form must be busy at once, or the back
  // press below would simply leave the screen.
  ASSERT_TRUE(page->registration()->isLoading());
  EXPECT_TRUE(page->saveButton()->options().isLoading);
  auto* bar = page->findChild<zunaro::ToolbarApp*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->backButton(), nullptr);
  QTest::mouseClick(bar->backButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil(
      [&] { return toastText() == QStringLiteral("Aguarde finalizar o processamento."); }));
  EXPECT_EQ(screen(), page);
  // The e-mail is in use: an alert lists why, the form stays as typed and
  // the back arrow works again.
  ASSERT_TRUE(waitUntil([&] { return !page->registration()->isLoading(); }, 5000));
  EXPECT_EQ(page->emailInput()->lineEdit()->text(), QStringLiteral("dono@zunaro.test"));
  EXPECT_EQ(page->passwordInput()->lineEdit()->text(), QStringLiteral("Senha123"));
  EXPECT_FALSE(pushed->isReady());
  // Closes the alert so that nothing lies over the form when the back arrow is pressed again.
  for (QDialog* dialog : window.findChildren<QDialog*>()) {
    if (dialog->isVisible()) dialog->reject();
  }
  QTest::mouseClick(bar->backButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return pushed->isReady(); }));
  // An invalid value tells the caller that nobody signed up, in contrast to the map with
  // credentials after a success.
  EXPECT_FALSE(testing_support::drive(std::move(*pushed)).isValid());
}

TEST_F(UserRegistrationScreenTest, PolicyLinksOpenTheSitesPagesInTheBrowser) {
  zunaro::UserFormScreen* page = open();
  ASSERT_NE(page, nullptr);
  savePicture(&window, QStringLiteral("registration"));
  const QString notice = page->termsNotice()->text();
  EXPECT_TRUE(notice.contains(QStringLiteral("Termos de uso")));
  EXPECT_TRUE(notice.contains(QStringLiteral("Política de privacidade")));
  // The signal is emitted directly with the link's name, as a click on that link would do, so the
  // test does not depend on where the text is laid out.
  Q_EMIT page->termsNotice()->linkActivated(QStringLiteral("terms"));
  Q_EMIT page->termsNotice()->linkActivated(QStringLiteral("privacy"));
  // Both entries are indexed below, so the count is asserted first; the order follows the two
  // emits.
  ASSERT_EQ(launcher->launched.size(), 2);
  EXPECT_EQ(launcher->launched[0].toString(), zunaro::Links::siteOrigin() + "/terms-of-service");
  EXPECT_EQ(launcher->launched[1].toString(), zunaro::Links::siteOrigin() + "/privacy-policy");
}

}  // namespace
}  // namespace users_test
