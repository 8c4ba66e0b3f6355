// The order view's money dialogs, opened through the route as the owner,
// when the server took the change and its reply was lost: the order view
// reads the order back, so its totals show what the server holds once the
// dialog is closed, and not the copy from before the change.
#include <QLineEdit>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "models/order.h"
#include "pages/order/order_view_screen.h"
#include "provider/order_view_screen_provider.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "widgets/kit/input_app.h"
#include "walk_app.h"

namespace lost_order_change_walk_test {

using walk_test::Role;
using walk_test::WalkApp;

// Every case changes this same order, so its stored state has to be put back before the next case
// runs.
const QString kLostChangeOrder = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");

struct LostChange {
  const char* name;
  const char* button;  // the order view's grid action
  const char* dialog;
  // Pairs of an input's object name and the keys typed into it, entered in this order.
  std::vector<std::pair<const char*, const char*>> typed;
  const char* confirm;
  const char* path;  // after orders/<id>
  const char* key;   // the order's field the change sets
  // The resulting number, not the typed text: the discount case types "1000" and expects 10, while
  // the percentage case types "10" and expects 10.
  double value;
  double (*shown)(const zunaro::Order& order);  // that field as the view holds it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LostChange.
void PrintTo(const LostChange& change, std::ostream* out) {
  *out << change.name;
}

class LostOrderChangeWalk : public ::testing::TestWithParam<LostChange> {
 protected:
  // The cases share one application; it is destroyed here rather than during static destruction,
  // after main has returned.
  static void TearDownTestSuite() { app_.reset(); }
  void SetUp() override {
    if (!app_) app_ = std::make_unique<WalkApp>();
    app_->signInAs(Role::owner);
    app_->backToBoard();
  }
  void TearDown() override {
    if (app_) app_->backToBoard();
  }
  static inline std::unique_ptr<WalkApp> app_;
};

TEST_P(LostOrderChangeWalk, TheOrderIsReadBack) {
  const LostChange& change = GetParam();
  WalkApp& app = *app_;
  const QJsonObject kept = app.server.orders().order(kLostChangeOrder);
  QVariantMap arguments;
  arguments.insert(QStringLiteral("id"), kLostChangeOrder);
  app.navigation().navigateTo(QStringLiteral("/order"), arguments);
  app.settle();
  // findChild searches descendants only, so the cast below covers a screen that is itself the
  // order view.
  auto* screen = app.screen()->findChild<zunaro::OrderViewScreen*>();
  if (!screen) screen = qobject_cast<zunaro::OrderViewScreen*>(app.screen());
  ASSERT_NE(screen, nullptr);
  const QString put =
      QStringLiteral("orders/") + kLostChangeOrder + QString::fromLatin1(change.path);
  // Armed before the dialog can send anything. The key names the PUT and its full path, such as
  // "PUT orders/<id>/discount", which keeps it distinct from the read of "orders/<id>".
  app.server.setFault(QStringLiteral("PUT ") + put, standin::StandinFault::applyThenDrop().once());

  QWidget* button = screen->findChild<QWidget*>(QString::fromLatin1(change.button));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  QDialog* dialog = nullptr;
  // The dialog may appear after the click returns, so the open ones are polled until the object
  // name matches.
  ASSERT_TRUE(testing_support::waitUntil([&] {
    for (QDialog* open : WalkApp::openDialogs()) {
      if (open->objectName() == QLatin1String(change.dialog)) dialog = open;
    }
    return dialog != nullptr;
  }));
  for (const auto& [name, text] : change.typed) {
    auto* field = dialog->findChild<zunaro::InputApp*>(QString::fromLatin1(name));
    ASSERT_NE(field, nullptr) << name;
    QLineEdit* edit = field->lineEdit();
    edit->setFocus();
    // Clears what the field opened with; otherwise the typed digits would be added to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }
  // Counted after the view has loaded and just before confirming, so the reads made on opening
  // cannot pass for the read-back.
  const int readsBefore = app.server.requestCount(QStringLiteral("orders/") + kLostChangeOrder);
  QWidget* confirm = dialog->findChild<QWidget*>(QString::fromLatin1(change.confirm));
  ASSERT_NE(confirm, nullptr);
  QTest::mouseClick(confirm, Qt::LeftButton, {}, confirm->rect().center());
  ASSERT_TRUE(testing_support::waitUntil([&] { return app.server.requestCount(put) == 1; }));
  // The server holds the change.
  EXPECT_DOUBLE_EQ(app.server.orders().order(kLostChangeOrder).value(change.key).toDouble(),
                   change.value);
  // The view asks for the order again and takes it.
  EXPECT_TRUE(testing_support::waitUntil([&] {
    return app.server.requestCount(QStringLiteral("orders/") + kLostChangeOrder) > readsBefore;
  }));
  app.closeDialogs();
  app.settle();
  // Compares the view's own copy: an order kept from before the change fails here even though the
  // server check passed.
  EXPECT_DOUBLE_EQ(change.shown(screen->provider().order()), change.value);
  app.server.orders().replace(kept);
}

// The cover charge case fills in two fields but checks only the number of people, converted to
// double to fit the shared signature.
const LostChange kLostChanges[] = {
    {"Discount",
     "gridAction_3",
     "discountDialog",
     {{"discountField", "1000"}},
     "confirm",
     "/discount",
     "discount",
     10,
     [](const zunaro::Order& order) { return order.discount; }},
    {"ServicePercentage",
     "gridAction_4",
     "servicePercentageDialog",
     {{"percentageField", "10"}},
     "confirm",
     "/service-percentage",
     "service_percentage",
     10,
     [](const zunaro::Order& order) { return order.servicePercentage; }},
    {"CoverCharge",
     "gridAction_6",
     "couvertSheet",
     {{"couvertValue", "1500"}, {"couvertPeople", "2"}},
     "save",
     "/artistic-couvert",
     "peoples_couvert",
     2,
     [](const zunaro::Order& order) { return double(order.peoplesCouvert); }},
};

// Becomes the test name's suffix, so each name must be unique and free of spaces and punctuation.
std::string lostChangeName(const ::testing::TestParamInfo<LostChange>& info) {
  return info.param.name;
}

// Each row becomes its own test, for example
// MoneyDialogs/LostOrderChangeWalk.TheOrderIsReadBack/Discount.
INSTANTIATE_TEST_SUITE_P(MoneyDialogs, LostOrderChangeWalk, ::testing::ValuesIn(kLostChanges),
                         lostChangeName);

}  // namespace lost_order_change_walk_test
