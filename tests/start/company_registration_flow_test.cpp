// From the login to the dashboard for an owner without a company: the
// start-up sends them to the registration, which cannot be left until the
// company is registered; then the dashboard shows in its colours.
#include <QCoreApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "main/app_access.h"
#include "pages/company/company_form_screen.h"
#include "pages/dashboard/dashboard_screen.h"
#include "pages/login/login_screen.h"
#include "provider/company_form_provider.h"
#include "start_fixture.h"
#include "widgets/company/color_picker_area.h"
#include "widgets/company/color_picker_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/phone_number_field.h"
#include "widgets/kit/toast_overlay.h"
#include "widgets/kit/toolbar_app.h"
#include "translations/translations.h"

namespace start_test {
namespace {

using testing_support::waitUntil;

class CompanyRegistrationFlowTest : public StartFixture {
 protected:
  static void type(zunaro::InputApp* input, const QString& text) {
    QLineEdit* line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    // The selection is removed first, so the field ends up with exactly the given text, even an
    // empty one.
    QTest::keyClick(line, Qt::Key_Backspace);
    // Key presses carrying the text: QTest::keyClicks knows ASCII only.
    for (const QChar c : text) {
      // QLineEdit inserts the text the event carries, so the key code can be 0. This is how the
      // "ô" of "Bistrô" gets in. sendEvent delivers before it returns, so an event on the stack is
      // enough.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(line, &press);
    }
  }
  // Gives an empty string while no toast is up, so a wait can call it from the start.
  QString toastText() {
    auto* toast = zunaro::ToastOverlay::instance().current();
    return toast ? toast->text() : QString();
  }
};

TEST_F(CompanyRegistrationFlowTest, AnOwnerRegistersTheCompanyAndSeesTheDashboardInItsColours) {
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  auto* login = currentScreen<zunaro::LoginScreen>();
  ASSERT_NE(login, nullptr);
  type(login->emailInput(), QStringLiteral("novo@zunaro.test"));
  type(login->passwordInput(), QStringLiteral("Novo1234"));
  QTest::mouseClick(login->loginButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/company/registration")));
  // A single page in the stack means the login is not waiting underneath to be returned to.
  EXPECT_EQ(navigation().pages().size(), 1);
  auto* page = currentScreen<zunaro::CompanyFormScreen>();
  ASSERT_NE(page, nullptr);

  // Going back keeps the screen and says why.
  ASSERT_TRUE(navigation().currentPage()->hasLeaveGuard());
  // The refusal shows up later as a toast. The route is compared only after that wait, when the
  // attempt to leave has been answered.
  zunaro::kit::closeRoute(page);

  ASSERT_TRUE(waitUntil([this] {
    return toastText() ==
           zunaro::Translations::tr(QStringLiteral("aviso_cadastro_obrigatorio_negocio"));
  }));
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/company/registration"));
  auto* bar = page->findChild<zunaro::ToolbarApp*>();
  ASSERT_NE(bar, nullptr);
  // Either form is accepted, no back button or a hidden one. isVisibleTo(bar) asks about the
  // button within its bar, whatever the state of the window around it.
  EXPECT_TRUE(bar->backButton() == nullptr || !bar->backButton()->isVisibleTo(bar));

  type(page->nameInput(), QStringLiteral("Bistrô da Esquina"));
  // Digits are ASCII, so keyClicks is enough here. Only the national number is typed: 41999998888
  // is expected in the company as +5541999998888.
  QTest::keyClicks(page->phoneField()->lineEdit(), QStringLiteral("41999998888"));
  type(page->documentInput(), QStringLiteral("12345678000195"));
  // A wine-red primary colour through the picker.
  QTest::mouseClick(page->colorField(0)->box(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([] {
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) {
      if (qobject_cast<zunaro::ColorPickerWidget*>(dialog)) return true;
    }
    return false;
  }));
  // Takes the dialog opened last. If that is not the picker the cast gives null and the next check
  // stops the test.
  auto* picker = qobject_cast<zunaro::ColorPickerWidget*>(
      zunaro::DialogService::instance().openDialogs().last());
  ASSERT_NE(picker, nullptr);
  // Selecting the old value makes the typed digits replace it.
  picker->picker()->hexField()->selectAll();
  QTest::keyClicks(picker->picker()->hexField(), QStringLiteral("7B1E48"));
  QTest::mouseClick(picker->selectButton(), Qt::LeftButton);
  // Six digits are typed and the colour comes out opaque: 7B1E48 becomes 0xFF7B1E48, alpha first.
  // The company keeps the same eight digits as text.
  ASSERT_TRUE(waitUntil([page] { return page->provider().primaryColor().rgba() == 0xFF7B1E48u; }));

  QTest::mouseClick(page->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/dashboard")));
  EXPECT_EQ(navigation().pages().size(), 1);

  zunaro::AuthProvider* auth = zunaro::currentAuthProvider();
  ASSERT_NE(auth, nullptr);
  const zunaro::Company& company = auth->user().company;
  EXPECT_GT(company.id, 0);
  EXPECT_EQ(company.name, QStringLiteral("Bistrô da Esquina"));
  EXPECT_EQ(company.phone.value_or(QString()), QStringLiteral("+5541999998888"));
  EXPECT_EQ(company.document, QStringLiteral("12345678000195"));
  EXPECT_EQ(company.primaryColor, QStringLiteral("FF7B1E48"));
  // The server links the user: its auth/me answers the same company.
  const QJsonObject user = server.store().row(QStringLiteral("users"), 5);
  // Compares the server's own row with the id the session holds, so the link is proved on both
  // sides.
  EXPECT_EQ(user.value(QStringLiteral("company_id")).toInteger(), company.id);

  auto* dashboard = currentScreen<zunaro::DashboardScreen>();
  ASSERT_NE(dashboard, nullptr);
  ASSERT_TRUE(waitUntil([dashboard] { return dashboard->isVisible(); }));
  const QImage bar_ = dashboard->toolbar()->grab().toImage();
  // rgb() gives an opaque value on both sides, so only red, green and blue are compared.
  EXPECT_EQ(bar_.pixelColor(1, 1).rgb(), QColor(0x7B, 0x1E, 0x48).rgb());
}

}  // namespace
}  // namespace start_test
