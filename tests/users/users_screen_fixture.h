#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <memory>

#include "interface/plugin_directory.h"
#include "interface/plugin_registrar.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "support/fake_plugins.h"
#include "support/host_fixture.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "utils/image_cache_manager.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/toast_overlay.h"

namespace users_test {

using namespace std::chrono_literals;

// The application's scope (session, navigator, feedback) over a shown main
// window with a page stack, the stand-in on a free port and a recording URL
// launcher, in Brazilian Portuguese.
class UsersScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    logger = &scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    scope.set<zunaro::ConfigurationsSingleton>(
        testing_support::preferencesAt(dataDir.filePath(QStringLiteral("preferences.json"))));
    zunaro::ImageCacheManager::Options cache;
    cache.folder = dataDir.filePath(QStringLiteral("imageCache"));
    scope.set<zunaro::ImageCacheManager>(std::make_unique<zunaro::ImageCacheManager>(cache));
    testing_support::buildScope(scope, testing_support::uiFeedbackIn(scope));
    api().setTimeouts({5000ms, 5000ms, 5000ms});
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    api().initialize();
    auto owned = std::make_unique<testing_support::FakeUrlLauncher>();
    launcher = owned.get();
    registrar.registerPlugin(zunaro::UrlLauncherPlugin::kRegistrationName, std::move(owned));
    scope.get<zunaro::PluginDirectory>().setRegistrar(&registrar);
    window.resize(1100, 760);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(&window);
    layout->addWidget(stack);
    window.show();
    navigation().setMainWindow(&window);
    navigation().setNavigator(stack);
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  }
  void TearDown() override {
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
      if (dialog->isVisible()) dialog->reject();
    }
    server.releaseHung();
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
  }

  zunaro::Api& api() { return scope.get<zunaro::Api>(); }
  zunaro::NavigationService& navigation() { return scope.get<zunaro::NavigationService>(); }

  void signIn(const char* email, const char* password) {
    zunaro::JsonObject body;
    body["email"] = email;
    body["password"] = password;
    testing_support::drive(auth->login(zunaro::Json(body)));
  }

  // The one shown dialog of that name, or null.
  QDialog* shownDialog(const QString& name) {
    for (QDialog* dialog : window.findChildren<QDialog*>(name)) {
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  QString toastText() {
    auto* toast = zunaro::ToastOverlay::instance().current();
    return toast ? toast->text() : QString();
  }

  QString logText() const {
    if (logger->filePath().isEmpty()) return {};
    return QString::fromUtf8(testing_support::readFile(logger->filePath()));
  }

  void savePicture(QWidget* widget, const QString& name) {
    const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    if (shots.isEmpty()) return;
    QTest::qWait(100);
    widget->grab().save(shots + u'/' + name + QStringLiteral(".png"));
  }

  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::ScopedEnv env;
  zunaro::AppScope scope;
  standin::StandinServer server;
  zunaro::PluginRegistrar registrar;
  testing_support::FakeUrlLauncher* launcher{};
  zunaro::ErrorLogger* logger{};
  zunaro::AuthProvider* auth{};
  QWidget window;
  QStackedWidget* stack{};
};

}  // namespace users_test
