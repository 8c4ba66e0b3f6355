#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QStackedWidget>
#include <QWidget>

#include <chrono>

#include "routes/route_page.h"
#include "standin_cash_routes.h"
#include "support/standin_scope_fixture.h"
#include "widgets/kit/dialog_service.h"

namespace cash_test {

// The till's routes as the navigator opens them over a shown window, in
// Brazilian Portuguese, against the stand-in; signing in lands on the board
// and what a test opens goes on top of it.
class CashRouteFixture : public testing_support::StandinScopeFixture {
 protected:
  CashRouteFixture() { options.timeout = std::chrono::milliseconds(3000); }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinScopeFixture::SetUp());
    cash = server.findChild<standin::StandinCash*>();
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    window.resize(1000, 760);
    stack.setParent(&window);
    stack.resize(1000, 760);
    navigation().setNavigator(&stack);
    navigation().setMainWindow(&window);
    window.show();
  }
  void TearDown() override {
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();
    StandinScopeFixture::TearDown();
    navigation().setNavigator(nullptr);
  }

  void signIn(const char* email = "dono@zunaro.test", const char* password = "Dono123") {
    StandinScopeFixture::signIn(email, password);
    ASSERT_TRUE(auth->isSignedIn());
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }));
  }

  template <typename Screen>
  Screen* topScreen() {
    auto* page = qobject_cast<zunaro::RoutePage*>(stack.currentWidget());
    return page ? qobject_cast<Screen*>(page->screen()) : nullptr;
  }

  standin::StandinCash* cash{};
  QWidget window;
  QStackedWidget stack;
};

}  // namespace cash_test
