// The user's own switches of the order screens, with the open orders tab
// on screen: what is sent, what the session and its stored copy keep, and
// the quick sale button following at once.
#include <QJsonDocument>
#include <QTest>

#include "open_orders_fixture.h"
#include "translations/localization_scope.h"
#include "pages/settings/user_preferences_screen.h"
#include "provider/user_preferences_screen_provider.h"
#include "singleton/configurations_singleton.h"
#include "standin_fault.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/switch_app.h"

namespace shell_test {
namespace {

class UserPreferencesTest : public OpenOrdersTabFixture {
 protected:
  // The base set-up comes first, as the locale is set through its scope. The texts expected below
  // are Portuguese literals, so the language is fixed.
  void SetUp() override {
    OpenOrdersTabFixture::SetUp();
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  }
  // The screen goes before the base tear-down, because its provider was built on the Api, auth and
  // feedback of the fixture. When no screen was opened the pointer is null and the delete does
  // nothing.
  void TearDown() override {
    delete preferences;
    OpenOrdersTabFixture::TearDown();
  }
  // Call it once in a test: a second call would replace the pointer, and the tear-down deletes
  // only the screen it points to then.
  zunaro::UserPreferencesScreen& openPreferences() {
    auto* holder =
        new zunaro::UserPreferencesScreenProvider(&scope.get<zunaro::Api>(), auth, feedback);
    preferences = new zunaro::UserPreferencesScreen(holder, zunaro::ToolbarDeps{});
    preferences->resize(1100, 700);
    preferences->show();
    return *preferences;
  }
  // A tap on the switch itself.
  static void flip(zunaro::SwitchApp* row) {
    // The position is relative to the row. Without one, mouseClick would press the middle of the
    // row, which need not be on the switch.
    QTest::mouseClick(row, Qt::LeftButton, {}, row->switchRect().center().toPoint());
  }
  // The whole user is stored as one JSON text, so sign in before calling. A missing key gives an
  // empty object, and its flags then read as false.
  QJsonObject storedPreferences() {
    const QString user =
        *scope.get<zunaro::ConfigurationsSingleton>().store().getString(QStringLiteral("user"));
    return QJsonDocument::fromJson(user.toUtf8()).object().value("preferences").toObject();
  }

  // A QPointer turns null if the screen is destroyed elsewhere, so the tear-down cannot delete it
  // twice.
  QPointer<zunaro::UserPreferencesScreen> preferences;
};

TEST_F(UserPreferencesTest, ASavedSwitchHidesTheQuickSaleAtOnceAndSurvivesARestart) {
  signIn();
  OpenedOrdersWidget& tab = open();
  EXPECT_FALSE(tab.quickSaleButton()->isHidden());
  zunaro::UserPreferencesScreen& page = openPreferences();
  // Fresh: nothing to save.
  EXPECT_TRUE(page.checkButton()->isHidden());
  EXPECT_TRUE(page.saveButton()->options().isDisabled);
  EXPECT_EQ(page.saveButton()->options().text, QStringLiteral("Nada alterado ainda"));
  ASSERT_EQ(page.switches().size(), 3);
  if (const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !shots.isEmpty()) {
    page.grab().save(shots + QStringLiteral("/user_preferences.png"));
  }

  // On then off again still counts as a change.
  zunaro::SwitchApp* quickSale = page.switches()[2];
  flip(quickSale);
  EXPECT_TRUE(quickSale->options().value);
  flip(quickSale);
  EXPECT_FALSE(quickSale->options().value);
  EXPECT_TRUE(page.provider().isUpdatedSomeField());
  EXPECT_FALSE(page.checkButton()->isHidden());
  EXPECT_FALSE(page.saveButton()->options().isDisabled);
  EXPECT_EQ(page.saveButton()->options().text, QStringLiteral("Salvar alterações"));
  // Nothing reaches the session before a save.
  EXPECT_FALSE(tab.quickSaleButton()->isHidden());

  // The third flip leaves the switch on (off, on, off, on), so the save has a value that differs
  // from the session's.
  flip(quickSale);
  QTest::mouseClick(page.saveButton(), Qt::LeftButton);
  // Both conditions are needed: the request is counted before its answer has been handled, and
  // isSaving() is also false before a save begins.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return server.requestCount(QStringLiteral("user-preferences")) == 1 &&
               !page.provider().isSaving();
      },
      8000));
  // All three flags, changed or not.
  EXPECT_EQ(server.requests(QStringLiteral("user-preferences")).last().json().toObject(),
            (QJsonObject{{"hide_edit_order_button", false},
                         {"hide_retroactive_fields", false},
                         {"hide_quick_sale_button", true}}));
  EXPECT_TRUE(tab.quickSaleButton()->isHidden());
  EXPECT_TRUE(storedPreferences().value("hide_quick_sale_button").toBool());
  EXPECT_FALSE(storedPreferences().value("hide_edit_order_button").toBool());
  ASSERT_FALSE(feedback->toasts.empty());
  EXPECT_EQ(feedback->toasts.back().message, QStringLiteral("Configurações salvas com sucesso!"));
  EXPECT_EQ(feedback->toasts.back().options.type, zunaro::ToastOverlayTypeEnum::ok);
  EXPECT_TRUE(page.checkButton()->isHidden());
  EXPECT_TRUE(page.saveButton()->options().isDisabled);
  // With the change saved, leaving is allowed at once and no question is raised.
  EXPECT_TRUE(testing_support::drive(page.provider().alertClose()));
  EXPECT_TRUE(feedback->alerts.empty());

  // The server keeps them: the user reloaded from auth/me has the flag.
  zunaro::User stale = auth->user();
  // The session's flag is turned back by hand. Otherwise the checks after updateMe() would pass on
  // the value left by the save.
  stale.preferences.hideQuickSaleButton = false;
  auth->setUser(stale);
  EXPECT_FALSE(tab.quickSaleButton()->isHidden());
  testing_support::drive(auth->updateMe());
  EXPECT_TRUE(auth->user().preferences.hideQuickSaleButton);
  EXPECT_TRUE(tab.quickSaleButton()->isHidden());
}

TEST_F(UserPreferencesTest, ARefusalKeepsTheChangeAndLeavingAsksFirst) {
  signIn();
  zunaro::UserPreferencesScreen& page = openPreferences();
  // This one change stays pending through both refusals, so the second row tries to save the same
  // change again.
  flip(page.switches()[0]);
  struct Case {
    const char* what;
    QJsonObject body;
    QString alert;
  } cases[] = {
      {"the server's message", QJsonObject{{"code", 422}, {"message", "Sem permissão"}},
       QStringLiteral("Sem permissão")},
      {"no message", QJsonObject{{"code", 500}}, QStringLiteral("Falha ao salvar")},
  };
  // Each row sets its own fault and empties the alerts first, so exactly one alert belongs to it.
  // The HTTP status is read from the body's code, which keeps the two equal.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    feedback->alerts.clear();
    server.setFault(QStringLiteral("PUT user-preferences"),
                    standin::StandinFault::error(c.body.value("code").toInt(), c.body).once());
    testing_support::drive(page.provider().save());
    ASSERT_EQ(feedback->alerts.size(), 1u);
    EXPECT_EQ(feedback->alerts[0].message, c.alert);
    EXPECT_TRUE(page.provider().isUpdatedSomeField());
    EXPECT_FALSE(page.saveButton()->options().isDisabled);
    // A refused save must leave both the session and the stored copy at the old value, though the
    // switch on the page has moved.
    EXPECT_FALSE(auth->user().preferences.hideEditOrderButton);
    EXPECT_FALSE(storedPreferences().value("hide_edit_order_button").toBool());
  }

  // Leaving asks: cancel stays, leave goes.
  feedback->alerts.clear();
  // The answers are used in order: the first call gets Cancelled and returns false, the second
  // gets Confirmed and returns true.
  feedback->alertAnswers = {zunaro::AlertAnswer::Cancelled, zunaro::AlertAnswer::Confirmed};
  EXPECT_FALSE(testing_support::drive(page.provider().alertClose()));
  EXPECT_TRUE(testing_support::drive(page.provider().alertClose()));
  ASSERT_EQ(feedback->alerts.size(), 2u);
  EXPECT_EQ(feedback->alerts[0].message,
            QStringLiteral("Deseja sair sem salvar as configurações?"));
  EXPECT_EQ(feedback->alerts[0].options.titleOk, QStringLiteral("Sair"));
  EXPECT_EQ(feedback->alerts[0].options.cancelText, QStringLiteral("Cancelar"));
  // Nothing was saved by leaving.
  EXPECT_FALSE(auth->user().preferences.hideEditOrderButton);
}

}  // namespace
}  // namespace shell_test
