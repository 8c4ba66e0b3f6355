// The user preferences route: the back arrow asks before unsaved switches
// are lost, and leaves at once once they are saved.
#include <QAbstractButton>
#include <QtTest/QTest>

#include "pages/settings/user_preferences_screen.h"
#include "routes/route_page.h"
#include "users_screen_fixture.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/switch_app.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/kit/toolbar_user.h"

namespace users_test {
namespace {

using testing_support::waitUntil;

// Opens the preferences route on top of the dashboard and tries to leave it with the back arrow,
// with and without unsaved switches. The screen's provider tells whether something changed, the
// alert decides whether the route is left, and the task returned by the push becomes ready once it
// has been. Saving is checked in the session's user, and leaving unsaved in the absence of any
// preferences request.
class UserPreferencesRouteTest : public UsersScreenFixture {
 protected:
  // Signed in, once the start-up that the sign-in opens has reached the
  // dashboard (it replaces every page).
  void signedIn(const char* email = "dono@zunaro.test", const char* password = "Dono123") {
    signIn(email, password);
    ASSERT_TRUE(waitUntil(
        [&] {
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
  }
  zunaro::UserPreferencesScreen* screen() {
    zunaro::RoutePage* page = navigation().currentPage();
    // Null while another screen is on top or no page is there yet, so it can be polled while the
    // route opens.
    return page ? qobject_cast<zunaro::UserPreferencesScreen*>(page->screen()) : nullptr;
  }
  static QDialog* shownAlert() {
    for (QDialog* open : zunaro::DialogService::instance().openDialogs()) {
      if (open->isVisible() && open->objectName() == QLatin1String("alertDialog")) return open;
    }
    return nullptr;
  }
};

TEST_F(UserPreferencesRouteTest, TheBackArrowAsksWhileSomethingIsUnsaved) {
  signedIn();
  // The task is kept for the whole test, since its becoming ready is the sign that the route has
  // been left.
  auto pushed = navigation().push(QStringLiteral("/settings/user-preferences"));
  ASSERT_TRUE(waitUntil([&] { return screen() != nullptr && screen()->isVisible(); }));
  zunaro::UserPreferencesScreen* page = screen();
  // The user menu is off on this screen.
  EXPECT_TRUE(page->toolbar()->userWidget() == nullptr ||
              page->toolbar()->userWidget()->isHidden());
  zunaro::SwitchApp* retroactive = page->switches()[1];
  // Aims at the centre of the switch as drawn, which need not be the centre of the whole widget.
  QTest::mouseClick(retroactive, Qt::LeftButton, {}, retroactive->switchRect().center().toPoint());
  ASSERT_TRUE(page->provider().isUpdatedSomeField());
  savePicture(&window, QStringLiteral("user_preferences_changed"));

  QTest::mouseClick(page->toolbar()->backButton(), Qt::LeftButton);
  QDialog* alert = nullptr;
  // The lambda stores the alert it finds, so the pointer is set once the wait succeeds.
  ASSERT_TRUE(waitUntil([&] { return (alert = shownAlert()) != nullptr; }));
  auto* cancel = alert->findChild<QAbstractButton*>(QStringLiteral("cancel"));
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return shownAlert() == nullptr; }));
  // The same screen object is still on top, so cancelling kept the page and its unsaved switch
  // instead of opening a new one.
  EXPECT_EQ(screen(), page);

  // Saved: the back arrow leaves at once.
  QTest::mouseClick(page->checkButton(), Qt::LeftButton);
  // The unsaved flag drops once the save is through. Pressing back before that would bring up the
  // question again.
  ASSERT_TRUE(waitUntil([&] { return !page->provider().isUpdatedSomeField(); }, 8000));
  EXPECT_TRUE(auth->user().preferences.hideRetroactiveFields);
  QTest::mouseClick(page->toolbar()->backButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return pushed.isReady(); }));
  EXPECT_EQ(shownAlert(), nullptr);
}

TEST_F(UserPreferencesRouteTest, LeavingWithoutSavingKeepsTheSessionsFlags) {
  signedIn();
  auto pushed = navigation().push(QStringLiteral("/settings/user-preferences"));
  ASSERT_TRUE(waitUntil([&] { return screen() != nullptr && screen()->isVisible(); }));
  zunaro::UserPreferencesScreen* page = screen();
  // Switch 0 belongs to the hide-edit-order flag checked at the end; switch 1, used in the other
  // test, to the retroactive fields.
  zunaro::SwitchApp* quantity = page->switches()[0];
  QTest::mouseClick(quantity, Qt::LeftButton, {}, quantity->switchRect().center().toPoint());
  QTest::mouseClick(page->toolbar()->backButton(), Qt::LeftButton);
  QDialog* alert = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (alert = shownAlert()) != nullptr; }));
  auto* leave = alert->findChild<QAbstractButton*>(QStringLiteral("confirm"));
  ASSERT_NE(leave, nullptr);
  EXPECT_EQ(leave->text(), QStringLiteral("Sair"));
  QTest::mouseClick(leave, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return pushed.isReady(); }));
  // The flip lived in the screen alone: the session's flag is still false, and the request count
  // shows nothing was sent on the way out.
  EXPECT_FALSE(auth->user().preferences.hideEditOrderButton);
  EXPECT_EQ(server.requestCount(QStringLiteral("user-preferences")), 0);
}

}  // namespace
}  // namespace users_test
