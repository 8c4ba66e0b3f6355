// The settings screen opened as the route builds it: a saved Pix key
// reaches the signed-in company's configuration, which the Pix dialog reads.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>

#include "main/app_scope.h"
#include "models/order.h"
#include "pages/settings/settings_screen.h"
#include "provider/settings_screen_provider.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "standin_server.h"
#include "support/standin_scope_fixture.h"
#include "support/test_support.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/payments/show_pix_widget.h"
#include "widgets/settings/settings_pix_widget.h"

namespace payments_test {
namespace {

using namespace std::chrono_literals;
using testing_support::waitUntil;

class SettingsSessionTest : public testing_support::StandinScopeFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StandinScopeFixture::SetUp());
    signIn();
    ASSERT_TRUE(auth->isSignedIn());
  }
};

TEST_F(SettingsSessionTest, ASavedKeyDrivesThePixCode) {
  zunaro::SettingsScreen screen(scope,
                                QVariantMap{{QStringLiteral("page"), QStringLiteral("pix")}});
  screen.resize(1200, 900);
  const int reads = server.requestCount(QStringLiteral("auth/me"));
  screen.show();
  EXPECT_EQ(screen.page(), zunaro::SettingsPageEnum::pix);
  // As a user would, typing once the screen has read the company: a save
  // pressed while it loads does nothing, and the read fills the fields. The
  // read starts once the screen is on view, so the wait is for its end, not
  // for the moment before it starts.
  ASSERT_TRUE(waitUntil([&] {
    return server.requestCount(QStringLiteral("auth/me")) == reads + 1 &&
           screen.provider().canSave();
  }));
  auto* editor = qobject_cast<QPlainTextEdit*>(screen.pixWidget()->keyField()->editor());
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  editor->insertPlainText(QStringLiteral("  pix@zunaro.test\n"));
  // Typed but not saved: the session's company is untouched.
  EXPECT_FALSE(auth->user().company.configuration.pixKey.has_value() &&
               auth->user().company.configuration.pixKey->contains(QStringLiteral("pix@")));
  QTest::mouseClick(screen.saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] {
    return auth->user().company.configuration.pixKey == QStringLiteral("pix@zunaro.test");
  }));
  // The stored user carries it too, and the Pix dialog builds its code with it.
  const zunaro::PixCompany company = zunaro::PixCompany::fromAuth(*auth);
  EXPECT_EQ(company.pixKey, QStringLiteral("pix@zunaro.test"));
  zunaro::ShowPixWidget pix(zunaro::Order{}, 12.5, company);
  EXPECT_TRUE(pix.payload().contains(QStringLiteral("pix@zunaro.test")));
}

}  // namespace
}  // namespace payments_test
