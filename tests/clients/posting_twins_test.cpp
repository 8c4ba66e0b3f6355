// Every posting form (cash-in entry, withdrawal, prepaid top-up and debit,
// credit settlement, stock movement) against the stand-in: a press whose
// reply is lost, then a second press. An identical posting made earlier, by
// this device or another, or dated by a server clock that runs ahead, or a
// list whose records carry no date, never decides: after the second press
// the stand-in holds exactly what the user meant, and the form tells the
// one message that fits.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

#include "client_fixture.h"
#include "pages/cash_register/cash_movement_screens.h"
#include "provider/cash_movement_providers.h"
#include "provider/client_credit_profile_screen_provider.h"
#include "provider/client_prepaid_change_provider.h"
#include "provider/stock_movimentation_register_widget_provider.h"
#include "service/api/cash_movement_service.h"
#include "service/api/client_credit_service.h"
#include "service/api/client_prepaid_service.h"
#include "service/api/movimentations_service.h"
#include "service/api/product_service.h"
#include "standin_cash_routes.h"
#include "standin_catalog.h"
#include "standin_credit.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_store.h"
#include "translations/localization_scope.h"
#include "utils/currency_input_mask.h"
#include "widgets/catalog/stock_movimentation_widgets.h"
#include "widgets/clients/client_credit_profile_screen.h"
#include "widgets/clients/client_prepaid_change_screen.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/input_clicable.h"

namespace clients_test {
namespace {

using standin::StandinFault;
using testing_support::drive;
using testing_support::waitUntil;

// Carla's account takes the prepaid postings and Elisa's the credit settlements, so the two kinds
// of form do not touch the same client.
const QString kTwinCarla = QStringLiteral("7a1e4c20-3b5d-4f6a-8c9e-0d1f2a3b4c03");
const QString kTwinElisa = QStringLiteral("9c3a6e42-5d7f-4b8c-8e1a-2f3b4c5d6e05");

// The texts a user reads after the lost reply (Portuguese).
const QString kCashRecorded = QStringLiteral(
    "A resposta se perdeu, mas o lançamento foi registrado: ele está na lista. O formulário foi "
    "limpo.");
const QString kCashUnknown = QStringLiteral(
    "A resposta se perdeu: o lançamento pode ter sido registrado. A lista foi atualizada; "
    "confira antes de salvar de novo.");
const QString kStockRecorded = QStringLiteral(
    "A resposta se perdeu, mas a movimentação foi registrada: ela está no histórico. O "
    "formulário foi limpo.");
const QString kStockUnknown = QStringLiteral(
    "A resposta se perdeu: a movimentação pode ter sido registrada. Confira o histórico e o "
    "estoque antes de repetir.");
const QString kPrepaidUnknown = QStringLiteral(
    "A resposta se perdeu: a operação pode ter sido registrada. O saldo foi lido de novo; "
    "confira antes de repetir.");
// Unlike the cash and stock texts, this one says nothing of a lost reply. The prepaid forms have
// no constant for the recorded case, because their text carries the new balance and is put
// together in prepaidForm.
const QString kCreditRecorded = QStringLiteral("Pagamento realizado com sucesso!");
const QString kCreditUnknown = QStringLiteral(
    "A resposta se perdeu: o pagamento pode ter sido registrado. O fiado foi lido de novo; "
    "confira antes de pagar outra vez.");

// Sends key presses instead of setting the text, so the field's own input handling takes part:
// "5000" typed into a money field has to end up as 50.00.
void typeTwinForm(QWidget* editor, const QString& text) {
  editor->setFocus();
  QTest::keyClicks(editor, text);
}

void clickTwinForm(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// One posting form as a user drives it, and what the stand-in holds of it.
struct PostingForm {
  // runRow calls the actions in the order fresh, open, fill, press and close, and polls stored,
  // idle and message in between. What differs between the forms sits behind these callbacks, so
  // one sequence serves them all.
  const char* name;
  QString postPath;  // the posting's request path, for its fault and count
  // Not always "POST " plus postPath: the credit form names the route by its pattern with {uuid},
  // while postPath holds the real uuid because it is matched against received requests.
  QString faultKey;
  // Compared with the count taken at the start of the row, so records from earlier rows or from
  // the server's own data do not disturb it.
  std::function<int()> stored;  // postings like the one typed, on the server
  std::function<void()> open;   // a new form, shown
  std::function<void()> fill;   // the posting typed
  std::function<void()> press;  // the save pressed (and confirmed)
  std::function<bool()> idle;
  std::function<QString()> message;  // the one message read after the lost reply
  // A function, unlike unknownText, because the prepaid text depends on the balance after the
  // posting and can only be built then.
  std::function<QString()> recordedText;
  QString unknownText;
  std::function<void()> otherDevice;  // the same posting sent by another device
  std::function<void()> close;
  // Called at the start of each row (the credit form's new order).
  std::function<void()> fresh{[] {}};
};

// Says where an identical earlier posting comes from, and by its date how easily it could be
// mistaken for the lost one. With none there is no earlier posting in the row.
enum class Twin { none, thisDevice, otherDevice, clockAhead, threeDaysOld };

struct TwinRow {
  const char* name;
  Twin twin;
  bool undated;  // the lists answer their records without dates
  // Chooses between a fault that applies the request and then drops the connection and one that
  // drops it without storing anything. The form sees a lost reply in both cases.
  bool stored;   // the server stored the press whose reply was lost
};

class PostingTwinsTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The expected messages are Portuguese texts, so the language has to be set before a form is
    // built.
    language.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    language.setContextProbe([] { return true; });
  }

  standin::StandinCash& cash() { return *server.findChild<standin::StandinCash*>(); }
  standin::StandinCredit& credit() { return *server.findChild<standin::StandinCredit*>(); }
  standin::StandinCatalog& catalog() { return *server.findChild<standin::StandinCatalog*>(); }

  // The method the pickers hand back. Its id is the payment_method_id that the otherDevice
  // callbacks send, which keeps the twin identical to the posting typed in the form.
  static zunaro::PaymentMethod money() {
    zunaro::PaymentMethod method;
    method.id = 1;
    method.name = QStringLiteral("Dinheiro");
    return method;
  }

  template <typename Record>
  PostingForm cashForm(const char* name, const QString& reason, const char* typed, double value) {
    // Picks the path, the kind of record counted and the extra key in the body at compile time.
    // The caller must pass typed and value as the same amount, such as "5000" and 50.0, or stored
    // will not count what was typed.
    constexpr bool withdrawal = std::is_same_v<Record, zunaro::CashWithdrawal>;
    const QString resource =
        withdrawal ? QStringLiteral("cash-withdrawal/") : QStringLiteral("cash-deposit/");
    // The callbacks are copied into the PostingForm, so they share one slot through the
    // shared_ptr; open fills it, close empties it and the others look at whatever form is there at
    // the time.
    auto view = std::make_shared<std::unique_ptr<zunaro::CashMovementRegisterWidget<Record>>>();
    PostingForm form;
    form.name = name;
    form.postPath = resource;
    form.faultKey = QStringLiteral("POST ") + resource;
    form.stored = [this, reason, value] {
      const auto kind =
          withdrawal ? standin::StandinCash::Kind::Withdrawal : standin::StandinCash::Kind::Deposit;
      int count = 0;
      // The reason and the amount together identify the posting. The date plays no part, so the
      // count also holds in the rows where records are sent without one.
      for (const QJsonValue& row : cash().entries(1, kind)) {
        if (row[u"description"].toString() == reason && row[u"value"].toDouble() == value) ++count;
      }
      return count;
    };
    // Opened as the list opens it: the list's holder hands the form its hooks.
    auto list = std::make_shared<std::unique_ptr<zunaro::CashMovementListScreenProvider<Record>>>();
    form.open = [this, view, list] {
      *list =
          std::make_unique<zunaro::CashMovementListScreenProvider<Record>>(api.get(), &feedback);
      (*list)->setOpenForm([this, view](zunaro::CashMovementFormHooks<Record> hooks) {
        *view = std::make_unique<zunaro::CashMovementRegisterWidget<Record>>(
            new zunaro::CashMovementRegisterWidgetProvider<Record>(api.get(), &feedback, hooks));
        (*view)->show();
      });
      // The dialog stays: a new form is opened for each posting.
      (*list)->setCloseForm([] {});
      (*list)->newCashMovement();
      // newCashMovement has to call the open hook before it returns. The slot is empty until then,
      // since close resets it before a form is opened again.
      ASSERT_TRUE(*view != nullptr);
      ASSERT_TRUE(waitUntil([list] { return !(*list)->isLoading(); }));
    };
    form.fill = [view, reason, typed] {
      typeTwinForm((*view)->valueField()->editor(), QString::fromLatin1(typed));
      typeTwinForm((*view)->descriptionField()->editor(), reason);
    };
    form.press = [view] { clickTwinForm((*view)->buttons()->confirmButton()); };
    form.idle = [view] { return !(*view)->provider().isLoading(); };
    // An invisible note counts as no message, whatever text it still holds.
    form.message = [view] {
      return (*view)->uncertainNote()->isVisible() ? (*view)->uncertainNote()->text() : QString();
    };
    form.recordedText = [] { return kCashRecorded; };
    form.unknownText = kCashUnknown;
    form.otherDevice = [this, reason, value] {
      zunaro::JsonObject map;
      map["value"] = value;
      map["description"] = reason.toStdString();
      if constexpr (withdrawal) map["remove_cashier"] = false;
      ASSERT_TRUE(drive(zunaro::CashMovementService<Record>::save(*api, zunaro::Json(map))).ok());
    };
    // The form goes first, because it was built with hooks handed out by the list's holder.
    form.close = [view, list] {
      view->reset();
      list->reset();
    };
    return form;
  }

  PostingForm stockForm() {
    auto view = std::make_shared<std::unique_ptr<zunaro::StockMovimentationRegisterWidget>>();
    const QString reason = QStringLiteral("Caixa com 12");
    PostingForm form;
    form.name = "stock entry";
    form.postPath = QStringLiteral("stock-movimentations/");
    form.faultKey = QStringLiteral("POST stock-movimentations/");
    form.stored = [this, reason] {
      int count = 0;
      for (const QJsonValue& row : catalog().movements()) {
        if (row[u"reason"].toString() == reason && row[u"quantity"].toDouble() == 12.0) ++count;
      }
      return count;
    };
    form.open = [this, view] {
      // Fetched anew at each opening, so the form gets the product as the server holds it after
      // the postings of earlier rows.
      auto product = drive(zunaro::ProductService::getById(*api, 101));
      ASSERT_TRUE(product.ok());
      zunaro::StockMovimentationRegisterWidgetProvider::Deps deps;
      deps.api = api.get();
      deps.feedback = &feedback;
      *view = std::make_unique<zunaro::StockMovimentationRegisterWidget>(
          new zunaro::StockMovimentationRegisterWidgetProvider(
              deps, [](const std::optional<zunaro::StockMovimentation>&) {}, product.value()));
      (*view)->show();
    };
    // Quantity 12 and this reason are what stored looks for and what otherDevice sends; change
    // them in all three places together.
    form.fill = [view, reason] {
      typeTwinForm((*view)->quantityField()->editor(), QStringLiteral("12"));
      typeTwinForm((*view)->reasonField()->editor(), reason);
    };
    form.press = [view] { clickTwinForm((*view)->saveButton()); };
    form.idle = [view] { return !(*view)->provider().isLoading(); };
    form.message = [view] {
      return (*view)->notice()->isVisible() ? (*view)->notice()->text() : QString();
    };
    form.recordedText = [] { return kStockRecorded; };
    form.unknownText = kStockUnknown;
    form.otherDevice = [this, reason] {
      zunaro::JsonObject map;
      map["product_id"] = qint64(101);
      map["quantity"] = 12.0;
      map["reason"] = reason.toStdString();
      map["type"] = "entry";
      ASSERT_TRUE(drive(zunaro::MovimentationsService::save(*api, zunaro::Json(map))).ok());
    };
    form.close = [view] { view->reset(); };
    return form;
  }

  PostingForm prepaidForm(bool debit) {
    auto view = std::make_shared<std::unique_ptr<zunaro::ClientPrepaidChangeScreen>>();
    // A top-up has no reason: fill then leaves the second field alone, and otherDevice sends no
    // observations.
    const QString reason = debit ? QStringLiteral("Devolvido em dinheiro") : QString();
    PostingForm form;
    form.name = debit ? "prepaid debit" : "prepaid top-up";
    form.postPath = QStringLiteral("clients/") + kTwinCarla +
                    (debit ? QStringLiteral("/prepaid/debit") : QStringLiteral("/prepaid/deposit"));
    form.faultKey = QStringLiteral("POST ") + form.postPath;
    form.stored = [this, debit] {
      int count = 0;
      // Counts by type and amount. The type is needed because deposits and debits of 20.00 by both
      // prepaid forms end up among the movements of the same client.
      for (const QJsonValue& row : credit().movements(kTwinCarla)) {
        if (row[u"type"].toString() == (debit ? u"debit" : u"deposit") &&
            row[u"value"].toDouble() == 20.0) {
          ++count;
        }
      }
      return count;
    };
    form.open = [this, view, debit] {
      zunaro::Client carla;
      carla.uuid = kTwinCarla;
      carla.name = QStringLiteral("Carla Mendes");
      // Only the figure the form opens with. recordedText takes the balance from the server's
      // rows, where earlier postings have changed it.
      carla.prepaidBalance = 80;
      // The cast gives both branches of the conditional one pointer type; two different derived
      // classes would not compile here.
      zunaro::ClientPrepaidChangeProvider* holder =
          debit ? static_cast<zunaro::ClientPrepaidChangeProvider*>(
                      new zunaro::ClientPrepaidDebitScreenProvider(api.get(), &feedback, carla, 80))
                : new zunaro::ClientPrepaidDepositScreenProvider(api.get(), &feedback, carla);
      // Answers at once with the fixed method, so a click on the method box in fill makes the
      // choice without a dialog.
      holder->setPickMethod(
          [](std::function<void(const zunaro::PaymentMethod&)> picked) { picked(money()); });
      *view = std::make_unique<zunaro::ClientPrepaidChangeScreen>(holder, zunaro::ToolbarDeps{},
                                                                  [](double) {});
      (*view)->resize(800, 900);
      (*view)->show();
    };
    form.fill = [view, reason] {
      // Typed as cents: 2000 stands for the 20.00 that stored counts.
      typeTwinForm((*view)->valueField()->lineEdit(), QStringLiteral("2000"));
      if (!reason.isEmpty()) typeTwinForm((*view)->secondField()->editor(), reason);
      clickTwinForm((*view)->methodField()->box());
    };
    form.press = [this, view] {
      // Queues exactly one confirmation for this press. An answer left from an earlier press that
      // asked nothing is dropped first, so answers cannot pile up.
      feedback.alertAnswers.clear();
      feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
      clickTwinForm((*view)->confirmButton());
    };
    form.idle = [view] { return !(*view)->provider().isLoading(); };
    form.message = [this] {
      return feedback.toastTexts().isEmpty() ? QString() : feedback.toastTexts().last();
    };
    // Must be called after the posting was stored, as runRow does, so that the balance read here
    // already includes it.
    form.recordedText = [this, debit] {
      // The success text with the balance the server holds.
      double balance = 0;
      for (const QJsonValue& row : server.store().rows(QStringLiteral("clients"))) {
        if (row[u"uuid"].toString() == kTwinCarla) balance = row[u"prepaid_balance"].toDouble();
      }
      return (debit ? QStringLiteral("Saldo debitado. Novo saldo: ")
                    : QStringLiteral("Crédito adicionado. Novo saldo: ")) +
             zunaro::CurrencyInputMask::formatDouble(balance);
    };
    form.unknownText = kPrepaidUnknown;
    form.otherDevice = [this, debit, reason] {
      zunaro::JsonObject map;
      map["value"] = "20.00";
      if (debit) map["observations"] = reason.toStdString();
      map["payment_method_id"] = qint64(1);
      const zunaro::Json body(map);
      ASSERT_TRUE((debit ? drive(zunaro::ClientPrepaidService::debit(*api, body, kTwinCarla))
                         : drive(zunaro::ClientPrepaidService::deposit(*api, body, kTwinCarla)))
                      .ok());
    };
    form.close = [view] { view->reset(); };
    return form;
  }

  PostingForm creditForm() {
    auto view = std::make_shared<std::unique_ptr<zunaro::ClientCreditProfileScreen>>();
    // The id of the order the current row works on. fresh writes it; stored, fill and otherDevice
    // read it when they are called, so they follow the row.
    auto order = std::make_shared<QString>();
    PostingForm form;
    form.name = "credit settlement";
    form.postPath = QStringLiteral("clients/") + kTwinElisa + QStringLiteral("/credit/pay");
    form.faultKey = QStringLiteral("POST clients/{uuid}/credit/pay");
    form.stored = [this, order] {
      int count = 0;
      // Looks at this row's order alone, so payments of 10.00 made to the orders of earlier rows
      // are not counted.
      for (const QJsonValue& payment : server.orders().order(*order)[u"payments"].toArray()) {
        if (payment[u"value"].toDouble() == 10.0) ++count;
      }
      return count;
    };
    // Has to run before open, so that the screen loads the new order. A row stores at most two
    // payments of 10.00 on it, the twin and the user's own, which leaves 40.00 of the 60.00 open
    // and the order still payable.
    form.fresh = [this, order] {
      *order = credit().addCreditOrder(
          1, kTwinElisa, QStringLiteral("Mesa 9"),
          {QJsonObject{{"name", "Rodízio"}, {"value", 60.0}, {"amount", 1}}});
    };
    form.open = [this, view] {
      zunaro::Client elisa;
      elisa.uuid = kTwinElisa;
      elisa.name = QStringLiteral("Elisa Prado");
      zunaro::ClientCreditProfileScreenProvider::Deps deps;
      deps.api = api.get();
      deps.feedback = &feedback;
      deps.can = [](const QString&) { return true; };
      // With a payment method required, the settlement depends on the click on the method box in
      // fill.
      deps.paymentMethodRequired = [] { return true; };
      deps.pickMethod = [](std::function<void(const zunaro::PaymentMethod&)> picked) {
        picked(money());
      };
      *view = std::make_unique<zunaro::ClientCreditProfileScreen>(
          new zunaro::ClientCreditProfileScreenProvider(elisa, deps), zunaro::ToolbarDeps{});
      (*view)->resize(1100, 1000);
      (*view)->show();
      ASSERT_TRUE(waitUntil([view] { return !(*view)->provider().isLoading(); }));
    };
    form.fill = [view, order] {
      ASSERT_TRUE(waitUntil([view] { return !(*view)->provider().isLoading(); }));
      // Lets the events left after loading run, so the cards are in place before one is clicked.
      QCoreApplication::processEvents();
      for (zunaro::CreditOrderCard* card : (*view)->orderCards()) {
        if (card->orderId() == *order) clickTwinForm(card);
      }
      // Orders from earlier rows can still be open on this screen. Paying any of them as well
      // would make the posting differ from the twin, so exactly this one must be selected.
      ASSERT_EQ((*view)->provider().selectedIds(), QStringList{*order});
      clickTwinForm((*view)->methodField()->box());
      QLineEdit* amount = (*view)->amountField()->lineEdit();
      amount->setFocus();
      // Clears whatever amount the field holds before typing. Digits added to an existing amount
      // would not give the 10.00 that stored counts.
      QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(amount, Qt::Key_Backspace);
      QTest::keyClicks(amount, QStringLiteral("1000"));
    };
    form.press = [this, view] {
      feedback.alertAnswers.clear();
      feedback.alertAnswers.push_back(zunaro::AlertAnswer::Confirmed);
      clickTwinForm((*view)->settleButton());
    };
    // Both have to be over: the payment itself, and the reading of the credit again that follows
    // it.
    form.idle = [view] {
      return !(*view)->provider().isPaying() && !(*view)->provider().isLoading();
    };
    form.message = [this] {
      return feedback.toastTexts().isEmpty() ? QString() : feedback.toastTexts().last();
    };
    form.recordedText = [] { return kCreditRecorded; };
    form.unknownText = kCreditUnknown;
    form.otherDevice = [this, order] {
      zunaro::JsonObject map;
      zunaro::JsonArray ids;
      ids.push_back(zunaro::jsonString(*order));
      map["order_ids"] = ids;
      map["payment_method_id"] = qint64(1);
      map["apply_tax"] = true;
      map["tax_for_accounting"] = false;
      map["tax_value"] = 0;
      map["tax_percentage"] = 0;
      // The same order, method and amount as the form's own settlement, which makes this payment a
      // true twin of it.
      map["value"] = 10.0;
      ASSERT_TRUE(
          drive(zunaro::ClientCreditService::payCredit(*api, zunaro::Json(map), kTwinElisa)).ok());
    };
    form.close = [view] { view->reset(); };
    return form;
  }

  // Plays one row on one form: makes the twin if there is one, loses the reply to a first press,
  // checks the message and the count, then presses again. The outcome must be the same however the
  // row began: the twin plus one posting, before + twins + 1.
  void runRow(PostingForm& form, const TwinRow& row) {
    SCOPED_TRACE(std::string(form.name) + ": " + row.name);
    server.setUndatedPostings(row.undated);
    server.setClockOffset(0);
    form.fresh();
    // An ASSERT that fails inside a callback only leaves that callback, so the calls are wrapped
    // to end the row as well.
    ASSERT_NO_FATAL_FAILURE(form.open());
    // Taken once the form is open and before any posting; the later counts are all measured from
    // here.
    const int before = form.stored();
    int twins = 0;
    switch (row.twin) {
      case Twin::none:
        break;
      case Twin::thisDevice:
        // Posted and answered a moment ago, from a form of this device.
        ASSERT_NO_FATAL_FAILURE(form.fill());
        form.press();
        ASSERT_TRUE(waitUntil([&] { return form.idle() && form.stored() == before + 1; }));
        // The twin is sent from a form of its own. Opening another means the lost press comes from
        // a form that has posted nothing yet.
        form.close();
        ASSERT_NO_FATAL_FAILURE(form.open());
        twins = 1;
        break;
      case Twin::otherDevice:
        // The clock is set back only while the twin is stored. It returns to 0 below, which leaves
        // the twin dated 110 seconds before the press.
        server.setClockOffset(-110);
        ASSERT_NO_FATAL_FAILURE(form.otherDevice());
        twins = 1;
        break;
      case Twin::clockAhead:
        // The server's clock runs 10 minutes ahead; the twin is 5 minutes old.
        server.setClockOffset(300);
        ASSERT_NO_FATAL_FAILURE(form.otherDevice());
        twins = 1;
        break;
      case Twin::threeDaysOld:
        // 259200 seconds back. Both rows that use this also leave out the dates, so the form
        // cannot tell from the list that the twin is old.
        server.setClockOffset(-3 * 24 * 3600);
        ASSERT_NO_FATAL_FAILURE(form.otherDevice());
        twins = 1;
        break;
    }
    server.setClockOffset(row.twin == Twin::clockAhead ? 600 : 0);
    // Makes sure the twin really is on the server; without it the row would pass without testing
    // anything about twins.
    ASSERT_EQ(form.stored(), before + twins);

    ASSERT_NO_FATAL_FAILURE(form.fill());
    // Read after the twin was made, because a twin posted by this device or another uses the same
    // path and would be counted too.
    const int sent = server.requestCount(form.postPath);
    // once() limits the fault to the first press, so the second one reaches the server normally.
    server.setFault(form.faultKey,
                    (row.stored ? StandinFault::applyThenDrop() : StandinFault::drop()).once());
    form.press();
    // The request arriving is not enough: the form may still be finding out what became of it, so
    // the wait also needs it idle with a message to show.
    ASSERT_TRUE(waitUntil([&] {
      return server.requestCount(form.postPath) == sent + 1 && form.idle() &&
             !form.message().isEmpty();
    }));
    QCoreApplication::processEvents();
    // With a twin present and nothing stored, the form must not claim the posting was recorded
    // just because a matching record exists.
    EXPECT_EQ(form.message(), row.stored ? form.recordedText() : form.unknownText);
    EXPECT_EQ(form.stored(), before + twins + (row.stored ? 1 : 0));

    // Pressed again: what the user meant is on the server, once.
    form.press();
    // If the first press was stored, the second must send nothing and the count stays at sent + 1.
    // If it was not, the second press is the one that gets stored, at sent + 2. Either way one
    // posting is added to the twin.
    ASSERT_TRUE(waitUntil([&] {
      return form.idle() && form.stored() == before + twins + 1 &&
             server.requestCount(form.postPath) == sent + (row.stored ? 1 : 2);
    }));
    QCoreApplication::processEvents();
    // Checked again after the pending events have run, so a further posting they bring about would
    // show.
    EXPECT_EQ(form.stored(), before + twins + 1);
    // A second press that asks nothing leaves its confirmation in the queue, where the next row
    // could use it up by mistake.
    feedback.alertAnswers.clear();
    form.close();
    server.clearFaults();
  }

  zunaro::LocalizationScope language;
};

TEST_F(PostingTwinsTest, ALostPostingIsNeverTakenForAnEarlierTwin) {
  // The columns after the twin are undated and stored. In "that twin, and the lost one stored",
  // for example, the server gains two records and the form must report its own as recorded; in the
  // row before, it gains one and the form must say it does not know.
  const TwinRow rows[] = {
      {"lost but stored", Twin::none, false, true},
      {"lost and not stored", Twin::none, false, false},
      {"a twin this device made a moment before", Twin::thisDevice, false, false},
      {"a twin another device made 110 s before", Twin::otherDevice, false, false},
      {"that twin, and the lost one stored", Twin::otherDevice, false, true},
      {"the server's clock 10 min ahead, a twin 5 min old", Twin::clockAhead, false, false},
      {"records without dates, a twin 3 days old", Twin::threeDaysOld, true, false},
      {"records without dates, lost but stored", Twin::threeDaysOld, true, true},
  };
  // Six forms by eight rows make 48 runs against one server, with records building up from run to
  // run. That is why runRow compares differences and not totals.
  std::vector<PostingForm> forms;
  // The reasons differ between the two cash forms, and each amount is given twice: as the digits
  // typed and as the value the server should hold.
  forms.push_back(cashForm<zunaro::CashDeposit>(
      "cash-in entry", QStringLiteral("Troco trazido do banco"), "5000", 50.0));
  forms.push_back(cashForm<zunaro::CashWithdrawal>(
      "withdrawal", QStringLiteral("Sangria do caixa da noite"), "10000", 100.0));
  forms.push_back(prepaidForm(false));
  forms.push_back(prepaidForm(true));
  forms.push_back(creditForm());
  forms.push_back(stockForm());
  for (PostingForm& form : forms) {
    // Stops the whole test at the first fatal failure, since a row that broke off may leave its
    // fault, clock or queued answer behind for the next one.
    for (const TwinRow& row : rows) ASSERT_NO_FATAL_FAILURE(runRow(form, row));
  }
}

}  // namespace
}  // namespace clients_test
