#pragma once

// The application's scope built as start-up builds it (session, global
// holders) with its error log and preferences in the test's own folders and
// its client pointed at the stand-in on a free port: what the screen tests
// that sign in through the stand-in start from.

#include <gtest/gtest.h>

#include <QDialog>
#include <QSize>
#include <QStackedWidget>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

#include "interface/plugin_directory.h"
#include "interface/plugin_registrar.h"
#include "main/app_scope.h"
#include "models/printer.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "support/host_fixture.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "utils/image_cache_manager.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/toast_overlay.h"

namespace testing_support {

// Signs in through the stand-in's login route, as the sign-in screen does.
inline void signInThrough(zunaro::AuthProvider& auth, const char* email, const char* password) {
  zunaro::JsonObject body;
  body["email"] = email;
  body["password"] = password;
  drive(auth.login(zunaro::Json(body)));
}

// Gives the signed-in company one printer: the network printer "Caixa" of
// 80 mm at that address (a fake printer on loopback).
inline void useOneNetworkPrinter(zunaro::AuthProvider& auth, const QString& host, quint16 port) {
  zunaro::User user = auth.user();
  zunaro::Printer printer;
  printer.id = 1;
  printer.printerType = QStringLiteral("network");
  printer.printerName = QStringLiteral("Caixa");
  printer.printerAddress = host;
  printer.printerPort = QString::number(port);
  printer.printerSize = QStringLiteral("80mm");
  user.company.configuration.printers = {printer};
  auth.setUser(user);
}

// Makes `window` the navigator's shown main window of that size, filled by
// the page stack it answers, with the texts in Brazilian Portuguese.
inline QStackedWidget* showNavigatorWindow(zunaro::AppScope& scope, QWidget& window, QSize size) {
  window.resize(size);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* stack = new QStackedWidget(&window);
  layout->addWidget(stack);
  window.show();
  auto& navigation = scope.get<zunaro::NavigationService>();
  navigation.setMainWindow(&window);
  navigation.setNavigator(stack);
  scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  return stack;
}

class StandinScopeFixture : public ::testing::Test {
 public:
  struct Options {
    // Every phase's time-out of the scope's client; none: its own.
    std::optional<std::chrono::milliseconds> timeout{std::chrono::milliseconds(5000)};
    // The image cache in the data folder (screens that show pictures).
    bool imageCache{false};
    // A recording feedback (`feedback`) instead of the screens' own.
    bool fakeFeedback{false};
  };

  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    logger = &scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    scope.set<zunaro::ConfigurationsSingleton>(
        preferencesAt(dataDir.filePath(QStringLiteral("preferences.json"))));
    if (options.imageCache) {
      zunaro::ImageCacheManager::Options cache;
      cache.folder = dataDir.filePath(QStringLiteral("imageCache"));
      scope.set<zunaro::ImageCacheManager>(std::make_unique<zunaro::ImageCacheManager>(cache));
    }
    if (options.fakeFeedback) {
      feedback = &dynamic_cast<FakeFeedback&>(
          scope.set<zunaro::Feedback>(std::make_unique<FakeFeedback>()));
    }
    scope.get<zunaro::PluginDirectory>().setRegistrar(&registrar);
    ASSERT_NO_FATAL_FAILURE(addToScope());
    buildScope(scope, feedback ? *feedback : uiFeedbackIn(scope));
    if (options.timeout) {
      api().setTimeouts({*options.timeout, *options.timeout, *options.timeout});
    }
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    api().initialize();
  }

  void TearDown() override { server.releaseHung(); }

  // What a fixture puts in the scope (fakes of the platform's side,
  // loggers) or registers as plug-ins before the scope is built.
  virtual void addToScope() {}

  zunaro::Api& api() { return scope.get<zunaro::Api>(); }
  zunaro::NavigationService& navigation() { return scope.get<zunaro::NavigationService>(); }
  zunaro::PreferencesStore& store() { return scope.get<zunaro::ConfigurationsSingleton>().store(); }

  // Signs in through the stand-in as a seeded user (the demo owner unless
  // told otherwise).
  void signIn(const char* email = "dono@zunaro.test", const char* password = "Dono123") {
    signInThrough(*auth, email, password);
  }

  // What the scope's error log holds so far.
  QString logText() const {
    if (logger->filePath().isEmpty()) return {};
    return QString::fromUtf8(readFile(logger->filePath()));
  }

  // What SetUp makes; a fixture sets it in its constructor.
  Options options;
  TempDir logDir;
  TempDir dataDir;
  ScopedEnv env;
  standin::StandinServer server;
  // The fakes of the platform's plug-ins that a test registers.
  zunaro::PluginRegistrar registrar;
  zunaro::AppScope scope;
  FakeFeedback* feedback{};
  zunaro::ErrorLogger* logger{};
  zunaro::AuthProvider* auth{};
};

// The same over a shown main window whose page stack is the navigator, in
// Brazilian Portuguese.
class StandinWindowFixture : public StandinScopeFixture {
 public:
  explicit StandinWindowFixture(QSize size) : size_(size) {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinScopeFixture::SetUp());
    stack = showNavigatorWindow(scope, window, size_);
  }

  void TearDown() override {
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
      if (dialog->isVisible()) dialog->reject();
    }
    StandinScopeFixture::TearDown();
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
  }

  QString toastText() {
    auto* toast = zunaro::ToastOverlay::instance().current();
    return toast ? toast->text() : QString();
  }

  QWidget window;
  QStackedWidget* stack{};

 private:
  QSize size_;
};

}  // namespace testing_support
