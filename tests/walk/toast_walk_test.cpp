// What the user is told, through the screens the route table builds: one
// message per outcome. A posting whose reply was lost says what the list
// read back found, and nothing about the connection that failed; the
// toast of an opened till is shown once, over the payment that asked for
// it, and leaves no picture of itself behind that dialog; a saved sales
// PDF says where it went; a money change of an order whose reply was lost
// is read back, and the order view shows what the server holds.
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMoveEvent>
#include <QTextEdit>

#include <utility>
#include <vector>

#include "models/payment_method.h"
#include "pages/cash_register/cash_movement_screens.h"
#include "pages/cash_register/cash_register_screen.h"
#include "pages/cash_register/cash_register_shift_screen.h"
#include "pages/reports/stock/report_low_stock_screen.h"
#include "models/client.h"
#include "provider/cash_register_screen_provider.h"
#include "provider/cash_register_shift_form_provider.h"
#include "provider/order_payments_widget_provider.h"
#include "service/api/order_service.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "widgets/clients/client_prepaid_change_screen.h"
#include "widgets/clients/client_prepaid_profile_screen.h"
#include "widgets/clients/prepaid_movement_tile.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/payments/order_payments_deps.h"
#include "widgets/payments/order_payments_widget.h"
#include "support/payment_dialog_driver.h"
#include "widgets/payments/payment_method_widget_select.h"
#include "models/order.h"
#include "pages/order/order_view_screen.h"
#include "provider/order_view_screen_provider.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "walk_app.h"

namespace walk_test {
namespace {

using testing_support::waitUntil;

void typeInto(zunaro::InputApp* field, const QString& text) {
  QWidget* editor = field->editor();
  editor->setFocus();
  QTest::keyClicks(editor, text);
}

QStringList toastsTold(const WalkApp& app) {
  QStringList out;
  for (const Told& told : app.told) {
    if (told.kind == Told::Kind::toast || told.kind == Told::Kind::errorToast) out << told.text;
  }
  return out;
}

// Whether `dialog` shows a picture of a toast in its backdrop: the dialog
// drawn without its toast differs from the dialog drawn once its backdrop
// was taken again by about a toast's card (the picture may lie elsewhere
// than the toast, placed for the window under it).
bool picturedUnder(zunaro::ToastOverlayBody* toast, QWidget* dialog, QWidget& covered) {
  toast->hide();
  const QImage shown = dialog->grab().toImage();
  QMoveEvent moved(covered.pos(), covered.pos());
  QCoreApplication::sendEvent(&covered, &moved);
  const QImage fresh = dialog->grab().toImage();
  toast->show();
  if (shown.size() != fresh.size()) return true;
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != fresh.pixel(x, y)) ++differing;
    }
  }
  // A toast's card: a line of text at least 250 px wide, about 60 px high.
  const int card = 250 * 40;
  EXPECT_LT(differing, card) << differing << " pixels differ";
  return differing >= card;
}

// A cash-in entry stored by the server whose reply was lost: the list read
// back shows it, and the form alone says so, in green.
void lostCashEntry(WalkApp& app) {
  app.navigation().navigateTo(QStringLiteral("/cash-flow/deposit"));
  app.settle();
  auto* list = app.screen()->findChild<zunaro::CashDepositListScreen*>();
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(list->addButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return list->formDialog() != nullptr; }));
  auto* form = list->formDialog()->findChild<zunaro::CashMovementRegisterView*>();
  ASSERT_NE(form, nullptr);
  typeInto(form->valueField(), QStringLiteral("2000"));
  typeInto(form->descriptionField(), QStringLiteral("Reforco do caixa da noite"));
  app.server.setFault(QStringLiteral("POST cash-deposit/"),
                      standin::StandinFault::applyThenDrop().once());
  app.told.clear();
  zunaro::ButtonApp* save = form->buttons()->confirmButton();
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] {
    return app.server.requestCount(QStringLiteral("cash-deposit/")) == 1 &&
           !save->options().isLoading && form->uncertainNote()->isVisible();
  }));
  app.settle();
  EXPECT_EQ(form->uncertainNote()->text(),
            QStringLiteral("A resposta se perdeu, mas o lançamento foi registrado: ele está na "
                           "lista. O formulário foi limpo."));
  EXPECT_TRUE(toastsTold(app).isEmpty()) << toastsTold(app).join(" / ").toStdString();
}

// A stock entry stored by the server whose reply was lost: the history read
// back shows it; the form says so alone and shows the stock the server now
// holds.
void lostStockEntry(WalkApp& app) {
  app.navigation().navigateTo(QStringLiteral("/reports/lowStock"));
  app.settle();
  for (QAbstractButton* search : buttonsLabelled(app.screen(), {tr("buscar")})) {
    QTest::mouseClick(search, Qt::LeftButton);
    app.settle();
  }
  QList<QWidget*> offered;
  for (QWidget* action : app.screen()->findChildren<QWidget*>(QStringLiteral("add_estoque"))) {
    if (action->isVisible()) offered << action;
  }
  ASSERT_FALSE(offered.isEmpty());
  QTest::mouseClick(offered.first(), Qt::LeftButton, {}, offered.first()->rect().center());
  zunaro::StockMovimentationRegisterWidget* form = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QDialog* dialog : WalkApp::openDialogs()) {
      if (auto* found = dialog->findChild<zunaro::StockMovimentationRegisterWidget*>()) {
        form = found;
      }
    }
    return form != nullptr;
  }));
  bool read = false;
  const double before = form->stockText()->text().replace(u',', u'.').toDouble(&read);
  ASSERT_TRUE(read) << form->stockText()->text().toStdString();
  typeInto(form->quantityField(), QStringLiteral("5"));
  app.server.setFault(QStringLiteral("POST stock-movimentations/"),
                      standin::StandinFault::applyThenDrop().once());
  app.told.clear();
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] {
    return app.server.requestCount(QStringLiteral("stock-movimentations/")) == 1 &&
           !form->saveButton()->options().isLoading && form->notice()->isVisible();
  }));
  app.settle();
  EXPECT_EQ(form->notice()->text(),
            QStringLiteral("A resposta se perdeu, mas a movimentação foi registrada: ela está no "
                           "histórico. O formulário foi limpo."));
  EXPECT_TRUE(toastsTold(app).isEmpty()) << toastsTold(app).join(" / ").toStdString();
  // Five more than before the entry.
  EXPECT_EQ(form->stockText()->text().replace(u',', u'.').toDouble(), before + 5)
      << form->stockText()->text().toStdString();
  EXPECT_TRUE(form->quantityField()->lineEdit()->text().isEmpty());
}

// The payment of an order refused for want of a shift; "abrir caixa" opens
// the till in front, the shift opens, and the payment comes back. The till's
// toast is told once, over the payment, goes on its own time while the
// payment stays open, and the payment's backdrop holds no picture of it.
void tillOpenedFromThePayment(WalkApp& app) {
  auto* cash = app.server.findChild<standin::StandinCash*>();
  ASSERT_NE(cash, nullptr);
  cash->reset();
  zunaro::Api& api = app.scope->get<zunaro::Api>();
  const QString table = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000107");
  ASSERT_TRUE(testing_support::drive(zunaro::OrderService::startService(api, table)).ok());
  zunaro::JsonObject batch;
  batch["items"] = boost::json::array{boost::json::object{
      {"name", "X-Burguer"}, {"value", 28.5}, {"amount", 2}, {"product_id", 11}}};
  ASSERT_TRUE(
      testing_support::drive(zunaro::OrderItemService::saveBatch(api, zunaro::Json(batch), table))
          .ok());
  const auto loaded = testing_support::drive(zunaro::OrderService::getById(api, table));
  ASSERT_TRUE(loaded.ok());
  cash->setRequireOpenShift(true);
  // A laptop's screen: the window shows beside the payment's card.
  const QSize size = app.window.size();
  app.window.resize(1600, 900);
  app.settle();

  zunaro::OrderPaymentsDeps deps;
  deps.api = &api;
  deps.feedback = &app.scope->get<zunaro::Feedback>();
  deps.session = &app.auth();
  QCoro::Task<std::optional<zunaro::Order>> paying =
      zunaro::OrderPaymentsWidget::open(deps, zunaro::DialogService::instance(), loaded.value());
  ASSERT_TRUE(
      waitUntil([] { return zunaro::DialogService::instance().openDialogs().size() == 1; }));
  QPointer<zunaro::OrderPaymentsWidget> payment = qobject_cast<zunaro::OrderPaymentsWidget*>(
      zunaro::DialogService::instance().openDialogs().first());
  ASSERT_TRUE(payment);
  testing_support::insertCash(payment, QStringLiteral("1000"));
  ASSERT_TRUE(
      waitUntil([] { return zunaro::DialogService::instance().openDialogs().size() == 2; }));
  QDialog* alert = zunaro::DialogService::instance().openDialogs().last();
  auto* confirm = alert->findChild<QAbstractButton*>(QStringLiteral("confirm"));
  ASSERT_NE(confirm, nullptr);
  QTest::mouseClick(confirm, Qt::LeftButton);
  QPointer<zunaro::CashRegisterScreen> till;
  ASSERT_TRUE(waitUntil([&] {
    zunaro::RoutePage* page = app.navigation().currentPage();
    till = page ? page->findChild<zunaro::CashRegisterScreen*>() : nullptr;
    return till && !till->provider().isLoading();
  }));
  QCoreApplication::processEvents();
  QTest::mouseClick(till->currentTab()->openButton(), Qt::LeftButton);
  QPointer<zunaro::CashRegisterShiftScreen> opening;
  ASSERT_TRUE(waitUntil([&] {
    zunaro::RoutePage* page = app.navigation().currentPage();
    opening = page ? page->findChild<zunaro::CashRegisterShiftScreen*>() : nullptr;
    return opening && !opening->provider().isLoading();
  }));
  QCoreApplication::processEvents();
  app.told.clear();
  QTest::mouseClick(opening->actionButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return payment && payment->isVisible(); }));
  app.settle();

  const QString opened = QStringLiteral("Caixa aberto com sucesso");
  EXPECT_EQ(toastsTold(app), QStringList{opened});
  zunaro::ToastOverlay& overlay = zunaro::ToastOverlay::instance();
  QPointer<zunaro::ToastOverlayBody> toast = overlay.current();
  ASSERT_TRUE(toast);
  // Over the payment, where it is seen.
  ASSERT_TRUE(waitUntil([&] { return toast && toast->window() == payment.data(); }));
  // Its picture is nowhere under the payment.
  EXPECT_FALSE(picturedUnder(toast, payment, app.window));
  // Gone on its own time, with the payment still open.
  ASSERT_TRUE(waitUntil([&] { return !toast || !toast->isVisible(); }, 10000));
  EXPECT_TRUE(payment && payment->isVisible());
  EXPECT_EQ(toastsTold(app), QStringList{opened});
  payment->reject();
  ASSERT_TRUE(waitUntil([&] { return paying.isReady(); }));
  cash->setRequireOpenShift(false);
  app.window.resize(size);
}

QRect areaIn(QWidget* widget, QWidget* window) {
  return QRect(widget->mapTo(window, QPoint()), widget->size());
}

// A toast showing when the products' export question opens: it goes onto
// the question, where it is seen, and leaves no picture under it.
void toastUnderTheExportQuestion(WalkApp& app) {
  app.navigation().navigateTo(QStringLiteral("/products/list"));
  app.settle();
  const QList<QAbstractButton*> exports = buttonsLabelled(app.screen(), {tr("exportar")});
  ASSERT_FALSE(exports.isEmpty());
  app.scope->get<zunaro::Feedback>().toast(QStringLiteral("Produto salvo com sucesso"),
                                           zunaro::ToastOverlayTypeEnum::ok);
  QPointer<zunaro::ToastOverlayBody> toast = zunaro::ToastOverlay::instance().current();
  ASSERT_TRUE(toast && toast->isVisible());
  QTest::mouseClick(exports.first(), Qt::LeftButton);
  QDialog* question = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    const QList<QDialog*> open = WalkApp::openDialogs();
    question = open.isEmpty() ? nullptr : open.first();
    return question != nullptr;
  }));
  ASSERT_TRUE(waitUntil([&] { return toast && toast->window() == question; }));
  EXPECT_FALSE(picturedUnder(toast, question, app.window));
  ASSERT_TRUE(waitUntil([&] { return !toast || !toast->isVisible(); }, 10000));
  EXPECT_TRUE(question->isVisible());
}

// A prepaid top-up from the client's prepaid profile: the toast that tells
// it, back on the profile, lies over neither "Extrato" nor the newest
// movement's amount.
void prepaidTopUp(WalkApp& app) {
  const QVariant client = QVariant::fromValue(zunaro::Client::fromMap(app.seededClient(3)));
  app.navigation().navigateTo(QStringLiteral("/clients/prepaid-profile"),
                              QVariantMap{{QStringLiteral("client"), client}});
  app.settle();
  auto* profile = app.screen()->findChild<zunaro::ClientPrepaidProfileScreen*>();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(waitUntil([&] { return profile->depositButton()->isVisible(); }));
  QTest::mouseClick(profile->depositButton(), Qt::LeftButton);
  zunaro::ClientPrepaidChangeScreen* change = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    zunaro::RoutePage* page = app.navigation().currentPage();
    change = page ? page->findChild<zunaro::ClientPrepaidChangeScreen*>() : nullptr;
    return change && change->isVisible();
  }));
  app.settle();
  QLineEdit* value = change->valueField()->lineEdit();
  value->setFocus();
  QTest::keyClicks(value, QStringLiteral("2000"));
  QTest::mouseClick(change->methodField()->box(), Qt::LeftButton);
  zunaro::PaymentMethodCardListSelect* method = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QDialog* dialog : WalkApp::openDialogs()) {
      for (auto* row : dialog->findChildren<zunaro::PaymentMethodCardListSelect*>()) {
        if (row->isVisible() && !method) method = row;
      }
    }
    return method != nullptr;
  }));
  QTest::mouseClick(method, Qt::LeftButton, {}, method->rect().center());
  ASSERT_TRUE(waitUntil([] { return WalkApp::openDialogs().isEmpty(); }));
  app.told.clear();
  QTest::mouseClick(change->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return app.confirmQuestion(); }));
  ASSERT_TRUE(waitUntil([&] {
    return app.navigation().currentRouteName() == QStringLiteral("/clients/prepaid-profile");
  }));
  app.settle();
  ASSERT_TRUE(waitUntil([&] { return !profile->tiles().isEmpty(); }));
  app.settle();
  EXPECT_EQ(toastsTold(app).size(), 1) << toastsTold(app).join(" / ").toStdString();
  zunaro::ToastOverlayBody* toast = zunaro::ToastOverlay::instance().current();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(toast->isVisible());
  QWidget* window = toast->window();
  const QRect toastArea = areaIn(toast, window);
  auto* statement = profile->findChild<QWidget*>(QStringLiteral("prepaidStatement"));
  ASSERT_NE(statement, nullptr);
  EXPECT_FALSE(toastArea.intersects(areaIn(statement, window))) << "over \"Extrato\"";
  // The amount stands on the right of the newest movement.
  zunaro::PrepaidMovementTile* newest = profile->tiles().first();
  const QRect tile = areaIn(newest, window);
  const QRect amount(tile.center().x(), tile.top(), tile.right() - tile.center().x(),
                     tile.height());
  EXPECT_FALSE(toastArea.intersects(amount))
      << "over the amount " << newest->valueText().toStdString();
}

// The sales report saved as a PDF: the toast names the file written.
void salesPdfSaved(WalkApp& app) {
  app.navigation().navigateTo(QStringLiteral("/reports/sales"));
  app.settle();
  for (QAbstractButton* search : buttonsLabelled(app.screen(), {tr("buscar")})) {
    QTest::mouseClick(search, Qt::LeftButton);
    app.settle();
  }
  auto* save = app.screen()->findChild<QAbstractButton*>(QStringLiteral("reportSave"));
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(waitUntil([&] { return save->isVisible() && save->isEnabled(); }));
  const QString target = app.exportDir.filePath(QStringLiteral("vendas.pdf"));
  app.saves->answer = target;
  app.told.clear();
  QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
  ASSERT_TRUE(waitUntil([&] { return !toastsTold(app).isEmpty(); }, 8000));
  EXPECT_TRUE(QFile::exists(target));
  EXPECT_EQ(toastsTold(app), QStringList{QStringLiteral("Arquivo salvo com sucesso: ") +
                                         QDir::toNativeSeparators(target)});
  for (const Told& told : app.told) EXPECT_NE(told.kind, Told::Kind::errorToast);
}

const QString kLostChangeOrder = QStringLiteral("9b1c0d3e-0000-4000-8000-000000000101");

struct LostChange {
  const char* name;
  const char* button;  // the order view's grid action
  const char* dialog;
  std::vector<std::pair<const char*, const char*>> typed;
  const char* confirm;
  const char* path;  // after orders/<id>
  const char* key;   // the order's field the change sets
  double value;
  double (*shown)(const zunaro::Order& order);  // that field as the view holds it
  const char* entry = nullptr;                  // the entry of the sheet the button opens, if any
};

// A change of the order view's money dialogs that the server took while its
// reply was lost: the view reads the order back and shows what the server
// holds once the dialog is closed, not its copy from before the change.
void lostMoneyChange(WalkApp& app, const LostChange& change) {
  const QJsonObject kept = app.server.orders().order(kLostChangeOrder);
  QVariantMap arguments;
  arguments.insert(QStringLiteral("id"), kLostChangeOrder);
  app.navigation().navigateTo(QStringLiteral("/order"), arguments);
  app.settle();
  auto* screen = app.screen()->findChild<zunaro::OrderViewScreen*>();
  if (!screen) screen = qobject_cast<zunaro::OrderViewScreen*>(app.screen());
  ASSERT_NE(screen, nullptr);
  const QString put =
      QStringLiteral("orders/") + kLostChangeOrder + QString::fromLatin1(change.path);
  app.server.setFault(QStringLiteral("PUT ") + put, standin::StandinFault::applyThenDrop().once());

  QWidget* button = screen->findChild<QWidget*>(QString::fromLatin1(change.button));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  if (change.entry) {
    QWidget* entry = nullptr;
    ASSERT_TRUE(testing_support::waitUntil([&] {
      for (QDialog* open : WalkApp::openDialogs()) {
        if (!entry) entry = open->findChild<QWidget*>(QString::fromLatin1(change.entry));
      }
      return entry != nullptr;
    }));
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
  }
  QDialog* dialog = nullptr;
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
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }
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
  EXPECT_DOUBLE_EQ(change.shown(screen->provider().order()), change.value);
  app.server.orders().replace(kept);
}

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
    // 200.00 in cash for the 78.00 due, from the order's menu.
    {"CashChange",
     "gridAction_7",
     "cashChangeSheet",
     {{"cashField", "20000"}},
     "save",
     "/cash-change",
     "cash_change_value",
     122,
     [](const zunaro::Order& order) { return order.cashChangeValue; },
     "menu_valor_do_troco"},
};

void lostMoneyChanges(WalkApp& app) {
  for (const LostChange& change : kLostChanges) {
    SCOPED_TRACE(change.name);
    app.backToBoard();
    lostMoneyChange(app, change);
  }
}

struct ToastCase {
  const char* name;
  void (*run)(WalkApp& app);
};

const ToastCase kToastCases[] = {
    {"ALostCashEntryFoundInTheListIsToldOnceByItsForm", lostCashEntry},
    {"ALostStockEntryFoundInTheHistoryIsToldOnceWithTheNewStock", lostStockEntry},
    {"TheTillOpenedFromThePaymentIsToastedOnceOverItAndGoesOnTime", tillOpenedFromThePayment},
    {"AToastGoesOverTheExportQuestionAndNotUnderIt", toastUnderTheExportQuestion},
    {"APrepaidTopUpsToastKeepsOffExtratoAndTheAmount", prepaidTopUp},
    {"TheSalesPdfSaysWhereItWasSaved", salesPdfSaved},
    {"AMoneyChangeWhoseReplyWasLostIsReadBackByTheOrderView", lostMoneyChanges},
};

class ToastWalk : public ::testing::TestWithParam<ToastCase> {
 protected:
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

TEST_P(ToastWalk, OneMessagePerOutcome) {
  GetParam().run(*app_);
}

std::string toastCaseName(const ::testing::TestParamInfo<ToastCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Toasts, ToastWalk, ::testing::ValuesIn(kToastCases), toastCaseName);

}  // namespace
}  // namespace walk_test
