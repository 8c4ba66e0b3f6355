// Pictures of the first screens a new user meets, in pt_BR, to look them
// over. Not a check: it runs only with ZUNARO_SHOTS_DIR set, best on a real
// X display (QT_QPA_PLATFORM=xcb under Xvfb), where dialogs and menus are
// windows of their own and the whole screen is captured.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "main/app_access.h"
#include "pages/login/login_screen.h"
#include "provider/login_screen_provider.h"
#include "widgets/kit/button_app.h"
#include "pages/start/start_screen.h"
#include "start_fixture.h"
#include "standin_fault.h"
#include "translations/localization_scope.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/toolbar_user.h"

namespace start_test {
namespace {

using testing_support::waitUntil;

// Takes numbered pictures of the login, its errors, the user menu, the sign-out dialog and the
// waiting start screen. Each test brings the window into a state, waits until it is reached and
// calls shoot(), which writes a PNG into the folder named by the environment. The steps of a test
// build on one another, so a dialog or menu is closed before the next picture. The few checks
// guard the way to a state, not the look of it.
class FirstImpressionShots : public StartFixture {
 protected:
  void SetUp() override {
    folder_ = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    // The skip leaves SetUp before the base set-up has run. GoogleTest still calls TearDown, which
    // therefore tests the same folder name and returns early.
    if (folder_.isEmpty()) GTEST_SKIP() << "set ZUNARO_SHOTS_DIR to take the pictures";
    StartFixture::SetUp();
    QDir().mkpath(folder_);
    window.setGeometry(0, 0, 1100, 720);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override {
    if (folder_.isEmpty()) return;
    // Open dialogs are rejected while the scope still exists. find() may give null, and then there
    // is nothing to close.
    if (zunaro::DialogService* dialogs = scope ? scope->find<zunaro::DialogService>() : nullptr) {
      for (QDialog* dialog : dialogs->openDialogs()) dialog->reject();
    }
    StartFixture::TearDown();
  }
  void portuguese() {
    scope->get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  }
  // Lets every window paint, then captures the whole screen.
  void shoot(const QString& name) {
    // Events are handled for 400 ms in slices of at most 20 ms, so pending paints and short
    // animations can run before the capture.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QScreen* screen = QGuiApplication::primaryScreen();
    QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    // Where the screen cannot be captured the window paints itself instead. Such a picture lacks
    // dialogs and menus that are windows of their own.
    if (picture.isNull() || QGuiApplication::platformName() == QStringLiteral("offscreen")) {
      picture = window.grab();
    }
    // Cuts the picture down to the window: a frameless 1100 x 720 window at the origin of a 1920 x
    // 1080 screen gives 1100 x 720. If the two do not overlap, the whole picture is kept.
    const QRect area = window.frameGeometry().intersected(picture.rect());
    EXPECT_TRUE(picture.copy(area.isEmpty() ? picture.rect() : area)
                    .save(QDir(folder_).filePath(name + QStringLiteral(".png"))));
  }
  // Returns null when the start or the route fails, so callers check it first. The language is set
  // once the login is up, and the screen is looked up after that.
  zunaro::LoginScreen* openLogin() {
    if (start() == nullptr || !waitForRoute(QStringLiteral("/login"))) return nullptr;
    portuguese();
    return currentScreen<zunaro::LoginScreen>();
  }
  void type(zunaro::InputApp* input, const QString& text) {
    QLineEdit* line = input->lineEdit();
    line->setFocus();
    // The typed text replaces the selection. An empty text would type nothing and leave the old
    // one in place.
    line->selectAll();
    QTest::keyClicks(line, text);
  }

  QString folder_;
};

TEST_F(FirstImpressionShots, Login) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  shoot(QStringLiteral("01_login_empty"));

  QTest::keyClick(screen->emailInput()->lineEdit(), Qt::Key_Return);
  QTest::mouseClick(screen->loginButton(), Qt::LeftButton);
  // Both the Return key and the button were used on an empty form; the picture waits for the
  // e-mail error they lead to.
  ASSERT_TRUE(waitUntil([&] { return !screen->provider().emailError().isEmpty(); }));
  screen->emailInput()->lineEdit()->setFocus();
  shoot(QStringLiteral("02_login_error"));

  type(screen->emailInput(), QStringLiteral("dono@zunaro.test"));
  type(screen->passwordInput(), QStringLiteral("Errada123"));
  QTest::keyClick(screen->passwordInput()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(
      waitUntil([] { return zunaro::DialogService::instance().openDialogs().size() == 1; }));
  shoot(QStringLiteral("03_login_wrong_password_alert"));
  zunaro::DialogService::instance().openDialogs().first()->reject();
  // Waits for the alert to be gone, or it would still cover the window in the next picture.
  ASSERT_TRUE(waitUntil([] { return zunaro::DialogService::instance().openDialogs().isEmpty(); }));
  // Tab to the sign-in button: its focus ring.
  screen->passwordInput()->lineEdit()->setFocus();
  // The focus moves with each Tab, so the widget holding it is asked for again every time. The
  // password field stands in when nothing has the focus.
  for (int i = 0; i < 3; ++i) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : screen->passwordInput()->lineEdit(), Qt::Key_Tab);
  }
  shoot(QStringLiteral("04_login_focus_ring"));

  // A minimum size would stop the window from shrinking to 560, and the narrow page would not
  // appear.
  window.setMinimumSize(0, 0);
  window.resize(560, 720);
  ASSERT_TRUE(waitUntil([&] { return screen->showsNarrowPage(); }));
  shoot(QStringLiteral("05_narrow_page"));
}

TEST_F(FirstImpressionShots, SignedIn) {
  zunaro::LoginScreen* screen = openLogin();
  ASSERT_NE(screen, nullptr);
  type(screen->emailInput(), QStringLiteral("dono@zunaro.test"));
  type(screen->passwordInput(), QStringLiteral("Dono123"));
  QTest::keyClick(screen->passwordInput()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
  auto* user = window.findChild<zunaro::ToolbarUser*>();
  ASSERT_NE(user, nullptr);
  QTest::mouseClick(user, Qt::LeftButton);
  ASSERT_NE(user->menu(), nullptr);
  shoot(QStringLiteral("06_user_menu"));
  const QList<QAction*> entries = user->menu()->actions();
  // The last entry is triggered by its index, 3, so the count is checked first. The menu is closed
  // before that, to be out of the next picture.
  ASSERT_EQ(entries.size(), 4);
  user->menu()->close();
  entries[3]->trigger();
  // The account dialogs are the kit's own, opened over the window.
  QPointer<QDialog> signOut;
  // The dialog is looked up by its object name on every round, as it may not exist yet and may
  // exist before it is visible.
  ASSERT_TRUE(waitUntil([&] {
    signOut = window.findChild<QDialog*>(QStringLiteral("signOutDialog"));
    return signOut && signOut->isVisible();
  }));
  shoot(QStringLiteral("07_sign_out_dialog"));
  signOut->reject();

  // Signed in, the server hangs on the refresh: the start screen waits.
  server.setFault(QStringLiteral("POST auth/refresh"), standin::StandinFault::hang());
  ASSERT_NE(zunaro::currentAuthProvider(), nullptr);
  // The refresh is never answered, so this navigation is started without waiting for its end. The
  // hung request on the server is the sign that the start screen is now waiting.
  zunaro::fireAndForget(scope->get<zunaro::NavigationService>().pushNamedAndRemoveUntil(QString()));
  ASSERT_TRUE(waitUntil([&] { return server.hungCount() == 1; }));
  shoot(QStringLiteral("08_start_waiting"));
}

}  // namespace
}  // namespace start_test
