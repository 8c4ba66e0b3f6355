// The way into the till from elsewhere: a sale refused because no shift is
// open raises the cash-register alert, whose "abrir caixa" lands an owner on
// the register screen through the real route table; a waiter only reads
// the message. The history detail is reached by its route too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QDialog>
#include <QPointer>
#include <QJsonDocument>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <boost/json.hpp>

#include "cash_test_json.h"
#include "main/app_scope.h"
#include "pages/cash_register/cash_register_history_detail_screen.h"
#include "pages/cash_register/cash_register_shift_screen.h"
#include "pages/cash_register/cash_register_screen.h"
#include "provider/auth_provider.h"
#include "provider/cash_register_history_detail_screen_provider.h"
#include "provider/cash_register_shift_form_provider.h"
#include "provider/cash_register_screen_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "service/api/api.h"
#include "service/api/order_service.h"
#include "singleton/configurations_singleton.h"
#include "standin_cash_routes.h"
#include "standin_server.h"
#include "cash_route_fixture.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/payments/order_payments_deps.h"
#include "widgets/payments/order_payments_widget.h"
#include "support/payment_dialog_driver.h"
#include "provider/order_payments_widget_provider.h"

namespace cash_test {
namespace {

using namespace std::chrono_literals;
using testing_support::waitUntil;
using zunaro::DialogService;

class CashRouteTest : public CashRouteFixture {};

// Both accounts meet the same refusal; landsOnTill alone decides which buttons, labels and
// destination are expected.
TEST_F(CashRouteTest, ASaleRefusedForWantOfAShiftLeadsOwnersToTheTillAndTellsWaitersWhy) {
  struct Case {
    const char* name;
    const char* email;
    const char* password;
    bool landsOnTill;
  };
  const Case cases[] = {{"owner", "dono@zunaro.test", "Dono123", true},
                        {"waiter", "garcom@zunaro.test", "Garcom123", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signIn(c.email, c.password);
    cash->setRequireOpenShift(true);
    const QString before = stack.currentWidget() ? stack.currentWidget()->objectName() : QString();
    // Taken before the refusal, so that an unchanged count later proves the waiter's button pushed
    // no page.
    const int pages = stack.count();
    zunaro::JsonObject payment;
    payment["order_id"] = "1";
    payment["value"] = 10;
    // Posted through the Api directly, with no payment widget involved, so the alert must come
    // from the handling of the reply itself. The status alone could also mean another validation
    // error; the dialog's text settles which refusal it was.
    const zunaro::ApiResult refused =
        testing_support::drive(api().post(QStringLiteral("payments/"), zunaro::Json(payment)));
    EXPECT_EQ(refused.httpStatus, 422);
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
    QDialog* dialog = DialogService::instance().openDialogs().first();
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(),
              QStringLiteral("É necessário abrir o caixa para realizar essa operação."));
    auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("cancel"));
    auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("confirm"));
    ASSERT_NE(confirm, nullptr);
    // The waiter's alert has no cancel button at all, so a null pointer is the expected result
    // there and not a failed lookup.
    EXPECT_EQ(cancel != nullptr, c.landsOnTill);
    EXPECT_EQ(confirm->text(),
              c.landsOnTill ? QStringLiteral("Abrir caixa") : QStringLiteral("Voltar"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().isEmpty(); }));
    if (c.landsOnTill) {
      ASSERT_TRUE(waitUntil([&] { return topScreen<zunaro::CashRegisterScreen>() != nullptr; }));
      QPointer<zunaro::CashRegisterScreen> screen = topScreen<zunaro::CashRegisterScreen>();
      ASSERT_TRUE(waitUntil([&] { return screen && !screen->provider().isLoading(); }));
      // The sale opened nothing: the register tab shows its view for no open shift, while the
      // history beside it is already filled with its first page of 45.
      EXPECT_EQ(screen->currentTab()->views()->currentWidget()->objectName(),
                QStringLiteral("_NoOpenRegister"));
      EXPECT_EQ(screen->historyTab()->cards().size(), 45);
    } else {
      // An absence cannot be waited for, so the event loop gets 50 ms in which a wrong navigation
      // would show.
      QTest::qWait(50);
      EXPECT_EQ(stack.count(), pages);
      EXPECT_EQ(topScreen<zunaro::CashRegisterScreen>(), nullptr);
      (void)before;
    }
    // Ends the session so the next case signs in afresh on the same fixture.
    testing_support::drive(auth->signOut(false));
  }
}

// The payment dialog has to survive the detour: it is hidden while the till is in front and comes
// back as the same object with its entry intact.
TEST_F(CashRouteTest, AbrirCaixaFromThePaymentShowsTheTillInFrontThenThePaymentAgain) {
  signIn("dono@zunaro.test", "Dono123");
  // "Mesa 1" with something to pay.
  const QString table = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000107");
  // The one id starts the service, receives the items and loads the order. Two items at 28.5 leave
  // 57 to pay.
  ASSERT_TRUE(testing_support::drive(zunaro::OrderService::startService(api(), table)).ok());
  zunaro::JsonObject batch;
  batch["items"] = boost::json::array{boost::json::object{
      {"name", "X-Burguer"}, {"value", 28.5}, {"amount", 2}, {"product_id", 11}}};
  ASSERT_TRUE(
      testing_support::drive(zunaro::OrderItemService::saveBatch(api(), zunaro::Json(batch), table))
          .ok());
  const auto loaded = testing_support::drive(zunaro::OrderService::getById(api(), table));
  ASSERT_TRUE(loaded.ok());
  // Switched on only once the order is ready, so the preparation cannot be refused for want of a
  // shift.
  cash->setRequireOpenShift(true);

  zunaro::OrderPaymentsDeps deps;
  deps.api = &api();
  deps.feedback = &scope.get<zunaro::Feedback>();
  deps.session = auth;
  // The task is kept and not driven, because it finishes only when the dialog closes; waiting for
  // it here would never end.
  QCoro::Task<std::optional<zunaro::Order>> paying =
      zunaro::OrderPaymentsWidget::open(deps, DialogService::instance(), loaded.value());
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 1; }));
  QPointer<zunaro::OrderPaymentsWidget> payment =
      qobject_cast<zunaro::OrderPaymentsWidget*>(DialogService::instance().openDialogs().first());
  ASSERT_TRUE(payment);
  testing_support::insertCash(payment, QStringLiteral("1000"));

  // Refused for want of a shift: the alert over the payment, then the till.
  ASSERT_TRUE(waitUntil([] { return DialogService::instance().openDialogs().size() == 2; }));
  // The payment was opened first and the alert after it, so the alert is the last in the list.
  QDialog* alert = DialogService::instance().openDialogs().last();
  auto* confirm = alert->findChild<QAbstractButton*>(QStringLiteral("confirm"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->text(), QStringLiteral("Abrir caixa"));
  QTest::mouseClick(confirm, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return topScreen<zunaro::CashRegisterScreen>() != nullptr; }));
  QPointer<zunaro::CashRegisterScreen> till = topScreen<zunaro::CashRegisterScreen>();
  // In front: no dialog over it, nothing modal blocks the window.
  EXPECT_TRUE(DialogService::instance().openDialogs().isEmpty());
  // Hidden but still alive: the dialog has left the open list, yet the pointer stays valid for its
  // return.
  EXPECT_FALSE(payment->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(till->isVisible());
  ASSERT_TRUE(waitUntil([&] { return till && !till->provider().isLoading(); }));
  // Lets events still queued after loading, such as layout, run before the click needs the
  // button's final position.
  QCoreApplication::processEvents();

  // The shift opens with the proposed fund.
  QTest::mouseClick(till->currentTab()->openButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return topScreen<zunaro::CashRegisterShiftScreen>() != nullptr; }));
  QPointer<zunaro::CashRegisterShiftScreen> opening = topScreen<zunaro::CashRegisterShiftScreen>();
  ASSERT_TRUE(waitUntil([&] { return opening && !opening->provider().isLoading(); }));
  QCoreApplication::processEvents();
  QTest::mouseClick(opening->actionButton(), Qt::LeftButton);

  // Back to the payment, over the screen it was opened on.
  ASSERT_TRUE(waitUntil([&] { return payment && payment->isVisible(); }));
  EXPECT_FALSE(cash->openShiftOf(1).isEmpty());
  // The QPointer turns null only when the screen is deleted, so the till is gone and not merely
  // covered.
  ASSERT_TRUE(waitUntil([&] { return !till; }));
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/dashboard"));
  EXPECT_EQ(DialogService::instance().openDialogs(), QList<QDialog*>{payment.data()});
  EXPECT_EQ(QApplication::activeModalWidget(), payment.data());
  // And the payment the till stood in the way of now goes through.
  QTest::mouseClick(payment->insertButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return payment->paymentCards().size() == 1; }));
  EXPECT_EQ(server.requestCount(QStringLiteral("cash-register/open")), 1);
  payment->reject();
  // Rejecting the dialog lets open() finish; waiting for that keeps the task from outliving the
  // test's locals.
  ASSERT_TRUE(waitUntil([&] { return paying.isReady(); }));
}

TEST_F(CashRouteTest, TheDetailRouteShowsTheShiftHandedOverAndNothingElse) {
  signIn("dono@zunaro.test", "Dono123");
  // The fourth closed shift is used, so a screen that simply showed the first one would fail the
  // id check.
  const QJsonObject seeded = cash->closedShifts(1).at(3).toObject();
  const zunaro::CashRegister shift =
      zunaro::CashRegister::fromMap(parsed(QJsonDocument(seeded).toJson().constData()));
  QVariantMap arguments{{QStringLiteral("register"), QVariant::fromValue(shift)}};
  zunaro::fireAndForget(
      navigation().push(QStringLiteral("/cash-flow/register/history/detail"), arguments));
  ASSERT_TRUE(
      waitUntil([&] { return topScreen<zunaro::CashRegisterHistoryDetailScreen>() != nullptr; }));
  auto* detail = topScreen<zunaro::CashRegisterHistoryDetailScreen>();
  // The shift is there from the route's arguments, but the summary stays empty until it has been
  // loaded.
  ASSERT_TRUE(waitUntil([&] { return detail->provider().summary().has_value(); }));
  EXPECT_EQ(detail->provider().cashRegister().id, shift.id);

  // Without a shift there is nothing to show.
  zunaro::fireAndForget(navigation().push(QStringLiteral("/cash-flow/register/history/detail"),
                                          QVariantMap{{QStringLiteral("register"), 5}}));
  // The argument is present but holds an int, not a shift. Waiting for a different screen on top
  // matters: checked too early, the first detail would still be there and fail the test.
  ASSERT_TRUE(waitUntil([&] {
    auto* page = qobject_cast<zunaro::RoutePage*>(stack.currentWidget());
    return page && page->screen() != detail;
  }));
  EXPECT_EQ(topScreen<zunaro::CashRegisterHistoryDetailScreen>(), nullptr);
}

}  // namespace
}  // namespace cash_test
