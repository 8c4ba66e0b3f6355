#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QWidget>

#include <chrono>
#include <memory>

#include "cash_test_json.h"
#include "models/cash_register.h"
#include "pages/cash_register/cash_register_screen.h"
#include "provider/printer_selection_modal_provider.h"
#include "standin_cash_routes.h"
#include "support/standin_scope_fixture.h"
#include "widgets/kit/dynamic_bottom_sheet.h"

namespace cash_test {

using namespace std::chrono_literals;

// The till's screens against the stand-in over loopback: a scope built as
// start-up builds it, with a recording feedback, signed in through the
// stand-in as the demo owner unless a test signs in as someone else.
class CashScreenFixture : public testing_support::StandinScopeFixture {
 public:
  CashScreenFixture() {
    options.timeout = 3000ms;
    options.fakeFeedback = true;
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinScopeFixture::SetUp());
    cash = server.findChild<standin::StandinCash*>();
    ASSERT_NE(cash, nullptr);
    signIn("dono@zunaro.test", "Dono123");
    feedback->routes.clear();
    window = std::make_unique<QWidget>();
    window->resize(1000, 760);
  }

  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* sheet = qobject_cast<zunaro::BottomSheetDialog*>(top)) sheet->reject();
    }
    StandinScopeFixture::TearDown();
    QCoreApplication::processEvents();
    window.reset();
  }

  void signIn(const char* email, const char* password) {
    StandinScopeFixture::signIn(email, password);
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

  standin::StandinCash* cash{nullptr};
  std::unique_ptr<QWidget> window;
};

}  // namespace cash_test
