#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QWidget>

#include <chrono>
#include <memory>

#include "cash_test_json.h"
#include "main/app_scope.h"
#include "models/cash_register.h"
#include "pages/cash_register/cash_register_screen.h"
#include "provider/auth_provider.h"
#include "provider/printer_selection_modal_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "standin_cash_routes.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "support/host_fixture.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/dynamic_bottom_sheet.h"

namespace cash_test {

using namespace std::chrono_literals;

// The till's screens against the stand-in over loopback: a scope built as
// start-up builds it, with a recording feedback, signed in through the
// stand-in as the demo owner unless a test signs in as someone else.
class CashScreenFixture : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    cash = server.findChild<standin::StandinCash*>();
    ASSERT_NE(cash, nullptr);
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    scope.set<zunaro::ConfigurationsSingleton>(
        testing_support::preferencesAt(dataDir.filePath(QStringLiteral("preferences.json"))));
    feedback = &scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
    testing_support::buildScope(scope, *feedback);
    api().setTimeouts({3000ms, 3000ms, 3000ms});
    api().initialize();
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    ASSERT_NE(auth, nullptr);
    signIn("dono@zunaro.test", "Dono123");
    feedback->routes.clear();
    window = std::make_unique<QWidget>();
    window->resize(1000, 760);
  }

  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top)) sheet->reject();
    }
    server.releaseHung();
    QCoreApplication::processEvents();
    window.reset();
  }

  zunaro::Api& api() { return scope.get<zunaro::Api>(); }

  void signIn(const char* email, const char* password) {
    zunaro::JsonObject body;
    body["email"] = email;
    body["password"] = password;
    testing_support::drive(auth->login(zunaro::Json(body)));
    ASSERT_TRUE(auth->isSignedIn()) << email;
  }

  zunaro::CashRegisterScreenDeps deps() {
    zunaro::CashRegisterScreenDeps made;
    made.api = &api();
    made.feedback = feedback;
    made.print.auth = auth;
    made.print.feedback = feedback;
    made.print.printers = zunaro::PrinterPickerDeps::fromScope(scope);
    return made;
  }

  // Shows a screen in the test window at `width`.
  template <typename Screen>
  Screen* show(Screen* screen, int width = 1000) {
    screen->setParent(window.get());
    window->resize(width, 760);
    screen->setGeometry(0, 0, width, 760);
    window->show();
    screen->show();
    return screen;
  }

  // Keeps a picture beside the test's output for a look.
  static QImage picture(QWidget& widget, const QString& name) {
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("zunaro_cash_%1.png").arg(name)));
    return image;
  }

  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  standin::StandinCash* cash{nullptr};
  zunaro::AppScope scope;
  testing_support::FakeFeedback* feedback{};
  zunaro::AuthProvider* auth{};
  std::unique_ptr<QWidget> window;
};

}  // namespace cash_test
