// The online payment gateway section's holder against the stand-in: each
// load state, the save's checks and replies, cancel, start-edit and
// disconnect, the rights, and the typed key kept out of every log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "payment_api_fixture.h"
#include "service/api/payment_gateway_service.h"
#include "support/fake_feedback.h"
#include "utils/json.h"
#include "widgets/settings/settings_payment_gateway_widget.h"
#include "provider/settings_payment_gateway_widget_provider.h"

namespace payments_test {
namespace {

using testing_support::waitUntil;
using zunaro::SettingsPaymentGatewayWidgetProvider;
using Status = SettingsPaymentGatewayWidgetProvider::Status;

QJsonObject gatewayState(bool configured, bool active, const char* provider, const char* wallet,
                         const char* verifiedAt) {
  return QJsonObject{{QStringLiteral("configured"), configured},
                     {QStringLiteral("is_active"), active},
                     {QStringLiteral("provider"), QString::fromUtf8(provider)},
                     {QStringLiteral("wallet_id"), QString::fromUtf8(wallet)},
                     {QStringLiteral("verified_at"), QString::fromUtf8(verifiedAt)}};
}

class PaymentGatewayTest : public PaymentApiFixture {
 protected:
  void TearDown() override { server.releaseHung(); }

  void seedGateway(const QJsonObject& state) {
    server.store().set(QStringLiteral("payment_gateway_1"), state);
  }

  // A holder for a user who manages registrations (or not), loaded.
  std::unique_ptr<SettingsPaymentGatewayWidgetProvider> loaded(bool manage = true) {
    // Nothing here asks for a load: constructing the holder starts it. The wait below relies on
    // `isLoading()` being true from that moment, or it would end before the reply is in.
    auto holder = std::make_unique<SettingsPaymentGatewayWidgetProvider>(
        api.get(), &feedback, [manage](const QString& alias) {
          // `manage` is captured by value because the holder keeps asking after this function has
          // returned. An alias other than "manage_registrations" is refused even for a manager, so
          // a holder that asked for a different right would fail the tests.
          return manage && alias == QLatin1String("manage_registrations");
        });
    // EXPECT and not ASSERT: a fatal assertion returns without a value and would not compile in a
    // function that returns one. After a timeout the holder is still handed back, with the failure
    // recorded.
    EXPECT_TRUE(waitUntil([&holder] { return !holder->isLoading(); }));
    return holder;
  }

  // Drives the save to its end, so the expectations that follow see the settled state and not a
  // request still under way.
  void saveAndWait(SettingsPaymentGatewayWidgetProvider& holder) { run(holder.save()); }

  // Loads and disconnects use the same path as saves, so the requests are told apart by method.
  // Each comparison adds 1 or 0.
  int gatewayPosts() {
    int count = 0;
    for (const standin::StandinRequest& request :
         server.requests(QStringLiteral("payment-gateway")))
      count += request.method == "POST";
    return count;
  }

  // Joins the text of the files below the test's folder, subfolders included. A file that cannot
  // be opened is skipped without a failure, so a caller looking for absent text should also check
  // that some expected text is there.
  QString logText() {
    QString all;
    QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      QFile file(files.next());
      if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
    }
    return all;
  }

  // Shared by the holders of one test. Toasts and alerts pile up across them, so a test either
  // clears the lists between cases or counts what has gathered so far.
  testing_support::FakeFeedback feedback;
};

// One load and what the holder must show after it. `failReply` refuses the request whatever is
// seeded; `walletField` is the text expected in the wallet input, not the stored value.
struct LoadCase {
  const char* name;
  QJsonObject seeded;  // empty: nothing seeded
  bool failReply;
  Status status;
  bool editing;
  const char* provider;
  const char* walletField;
};

// The two flags decide the status: not configured is empty, configured and active is connected,
// configured but not active is invalid. Only connected leaves the form closed.
TEST_F(PaymentGatewayTest, LoadLandsInTheFormOrTheConnectedViewByStatus) {
  // The last row seeds an active woovi account and refuses the load. Expecting "asaas" and the
  // empty status there shows that the holder falls back to its defaults and takes nothing from the
  // store.
  const LoadCase cases[] = {
      {"nothing stored", {}, false, Status::empty, true, "asaas", ""},
      {"connected woovi", gatewayState(true, true, "woovi", "", "2026-12-01T10:00:00Z"), false,
       Status::connected, false, "woovi", ""},
      {"invalid asaas", gatewayState(true, false, "asaas", "wal_12345678", ""), false,
       Status::invalid, true, "asaas", "wal_12345678"},
      {"refused load", gatewayState(true, true, "woovi", "", ""), true, Status::empty, true,
       "asaas", ""},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.toasts.clear();
    feedback.alerts.clear();
    server.store().set(QStringLiteral("payment_gateway_1"), QJsonValue());
    if (!c.seeded.isEmpty()) seedGateway(c.seeded);
    // Has to be set before `loaded()`, as the request goes out on construction. `once()` limits
    // the refusal to that load, so the next case gets a normal reply.
    if (c.failReply) {
      server.setFault(QStringLiteral("GET payment-gateway"),
                      standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
    }
    auto holder = loaded();
    EXPECT_EQ(holder->status(), c.status);
    EXPECT_EQ(holder->isEditing(), c.editing);
    EXPECT_EQ(holder->provider(), QString::fromUtf8(c.provider));
    EXPECT_EQ(holder->walletId().controller.text(), QString::fromUtf8(c.walletField));
    // The key input stays empty in each case, also for a connected account: the stored record has
    // no key to fill it from.
    EXPECT_TRUE(holder->apiKey().controller.text().isEmpty());
    // A refused load opens the form silently.
    EXPECT_TRUE(feedback.alerts.empty());
    EXPECT_TRUE(feedback.toasts.empty());
  }
}

TEST_F(PaymentGatewayTest, OddRepliesReadAsTheEmptyOrWhatTheyHold) {
  // `data` that is not a map: no connection.
  server.setFault(QStringLiteral("GET payment-gateway"),
                  standin::StandinFault::error(
                      200, QJsonObject{{"code", 200}, {"message", "OK"}, {"data", "conectado"}})
                      .once());
  // The reply is a success by its HTTP status and its `code`, yet `data` is a string. The holder
  // must treat that as no connection and open the form, as it does when nothing is stored.
  auto holder = loaded();
  EXPECT_EQ(holder->status(), Status::empty);
  EXPECT_TRUE(holder->isEditing());

  // An unknown provider and a date that does not parse.
  seedGateway(gatewayState(true, true, "paypal", "", "ontem"));
  // The fault was for one request, so this second holder reads the seeded record. It is fully
  // loaded before the assignment destroys the first one.
  holder = loaded();
  EXPECT_EQ(holder->status(), Status::connected);
  // The flags alone make the account connected; a provider the app does not know changes its label
  // to a dash but not its status.
  EXPECT_EQ(SettingsPaymentGatewayWidgetProvider::providerDisplayName(holder->gateway().provider),
            QStringLiteral("\u2014"));
  // "ontem" is no date. The field is left without a value and the rest of the record is still
  // used.
  EXPECT_FALSE(holder->gateway().verifiedAt.has_value());
  EXPECT_TRUE(
      SettingsPaymentGatewayWidgetProvider::tutorialUrl(QStringLiteral("paypal")).isEmpty());
  // The counterpart of the check above: a known provider does have a tutorial, so the empty result
  // for "paypal" is not simply what the function returns for everything.
  EXPECT_FALSE(
      SettingsPaymentGatewayWidgetProvider::tutorialUrl(QStringLiteral("woovi")).isEmpty());
}

// Nothing is seeded, so the provider is the default asaas, the one that needs a wallet. The three
// saves move through the checks one at a time and none of them may reach the network.
TEST_F(PaymentGatewayTest, SaveChecksTheKeyFirstThenTheAsaasWallet) {
  auto holder = loaded();
  holder->walletId().controller.clear();
  saveAndWait(*holder);
  EXPECT_EQ(holder->apiKey().error, QStringLiteral("campo_obrigatorio"));
  // The wallet is empty here too, but carries no error: the check stops at the key, so one press
  // marks one field.
  EXPECT_FALSE(holder->walletId().error.has_value());

  // Blanks and a line break count as an empty key, because the check looks at the trimmed text.
  holder->apiKey().controller.setText(QStringLiteral("  \n "));
  saveAndWait(*holder);
  EXPECT_EQ(holder->apiKey().error, QStringLiteral("campo_obrigatorio"));

  holder->apiKey().controller.setText(QStringLiteral("valid-key"));
  holder->walletId().controller.setText(QStringLiteral("   "));
  saveAndWait(*holder);
  // With a usable key the earlier error is gone and the check moves on to the wallet, whose three
  // blanks count as empty as well.
  EXPECT_FALSE(holder->apiKey().error.has_value());
  EXPECT_EQ(holder->walletId().error, QStringLiteral("campo_obrigatorio"));
  EXPECT_EQ(gatewayPosts(), 0);

  // Choosing a provider clears the wallet's error; Woovi needs none.
  holder->setProvider(QStringLiteral("woovi"));
  EXPECT_FALSE(holder->walletId().error.has_value());
}

TEST_F(PaymentGatewayTest, WooviNeverSendsTheWalletAndAKeyWithBlanksIsTrimmed) {
  auto holder = loaded();
  // The wallet is filled while asaas is still chosen, then the provider is switched. Text left in
  // the input must not slip into a woovi request.
  holder->walletId().controller.setText(QStringLiteral("wal_from_asaas"));
  holder->setProvider(QStringLiteral("woovi"));
  holder->apiKey().controller.setText(QStringLiteral(" valid-woovi-app \n"));
  saveAndWait(*holder);
  // The last request being the POST also shows that the holder does not load again after a save:
  // the connected state below comes from the save's own reply.
  const standin::StandinRequest sent = server.lastRequest();
  EXPECT_EQ(sent.method, "POST");
  // Compared as text, so the order of the keys counts, and so does the absence of `wallet_id`. The
  // typed " valid-woovi-app \n" goes out without its blanks and line break.
  EXPECT_EQ(sent.body, R"({"provider":"woovi","api_key":"valid-woovi-app"})");
  EXPECT_EQ(holder->status(), Status::connected);
  EXPECT_FALSE(holder->isEditing());
  // A stored key is wiped from the input at once; the form does not keep it for the next edit.
  EXPECT_TRUE(holder->apiKey().controller.text().isEmpty());
  ASSERT_EQ(feedback.toasts.size(), 1u);
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::ok);
}

// One holder goes through a save, an edit, two refusals and a cancel. Each step starts from the
// state the previous one left, so the order of the blocks matters, as do the alert counts, which
// add up.
TEST_F(PaymentGatewayTest, AsaasSaveStates) {
  auto holder = loaded();
  holder->apiKey().controller.setText(QStringLiteral("valid-asaas"));
  // The blanks are trimmed for the request but stay in the input, which is why the check after
  // `startEditing()` still expects them.
  holder->walletId().controller.setText(QStringLiteral(" wal_0001234567 "));
  saveAndWait(*holder);
  EXPECT_EQ(server.lastRequest().body,
            R"({"provider":"asaas","api_key":"valid-asaas","wallet_id":"wal_0001234567"})");
  EXPECT_EQ(holder->status(), Status::connected);
  // The masked form is four bullets, a space and the last four characters: "wal_0001234567" is
  // shown as "•••• 4567".
  EXPECT_EQ(holder->gateway().walletIdMasked(), QStringLiteral("\u2022\u2022\u2022\u2022 4567"));
  ASSERT_TRUE(holder->gateway().verifiedAt.has_value());
  EXPECT_TRUE(holder->apiKey().controller.text().isEmpty());

  // Start editing: the key is emptied, the provider and wallet stay.
  holder->apiKey().controller.setText(QStringLiteral("left over"));
  holder->startEditing();
  EXPECT_TRUE(holder->isEditing());
  EXPECT_TRUE(holder->apiKey().controller.text().isEmpty());
  EXPECT_EQ(holder->walletId().controller.text(), QStringLiteral(" wal_0001234567 "));

  // A refused key with `data`: the pill turns invalid, the form stays with
  // what was typed, the server's message in an alert.
  holder->apiKey().controller.setText(QStringLiteral("wrong-key"));
  holder->walletId().controller.setText(QStringLiteral("wal_9"));
  saveAndWait(*holder);
  // A refusal that carries `data` is applied to the held account, so the status moves from
  // connected to invalid although the save failed.
  EXPECT_EQ(holder->status(), Status::invalid);
  EXPECT_TRUE(holder->isEditing());
  EXPECT_EQ(holder->apiKey().controller.text(), QStringLiteral("wrong-key"));
  // The count of one also shows that the successful save raised no alert, since the list has not
  // been cleared since the start.
  ASSERT_EQ(feedback.alerts.size(), 1u);
  EXPECT_EQ(feedback.alerts.back().message, QStringLiteral("Credenciais inválidas no provedor"));

  // Refused without `data`: nothing changes but the alert.
  server.setFault(QStringLiteral("POST payment-gateway"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  // The fields still hold the refused values, so the local checks pass and the request goes out.
  // The fault's body has no message, and the alert falls back to the app's own "falha_ao_salvar".
  saveAndWait(*holder);
  EXPECT_EQ(holder->status(), Status::invalid);
  ASSERT_EQ(feedback.alerts.size(), 2u);
  EXPECT_EQ(feedback.alerts.back().message, QStringLiteral("falha_ao_salvar"));

  // Cancel: the saved wallet back, the key gone, the connected view.
  holder->cancelEditing();
  EXPECT_FALSE(holder->isEditing());
  EXPECT_TRUE(holder->apiKey().controller.text().isEmpty());
  // The wallet after the cancel is "wal_9", the one sent with the refused key, and not the
  // "wal_0001234567" of the earlier successful save.
  EXPECT_EQ(holder->walletId().controller.text(), QStringLiteral("wal_9"));
}

// Three rounds against one connected account: the question is declined, the server refuses, the
// server accepts. The first two must leave the account as it was, so that the third still has
// something to disconnect.
TEST_F(PaymentGatewayTest, DisconnectAsksThenEmptiesEverything) {
  seedGateway(gatewayState(true, true, "woovi", "", "2026-12-01T10:00:00Z"));
  auto holder = loaded();
  // Cancelled: nothing sent.
  feedback.alertAnswers = {zunaro::AlertAnswer::Cancelled};
  run(holder->alertDisconnect());
  // The single request is the holder's own load; declining the question adds none.
  EXPECT_EQ(server.requestCount(QStringLiteral("payment-gateway")), 1);
  ASSERT_EQ(feedback.alerts.size(), 1u);
  EXPECT_EQ(feedback.alerts.back().options.title, QStringLiteral("desconectar_provedor_pagamento"));

  // A refusal changes nothing.
  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  server.setFault(QStringLiteral("DELETE payment-gateway"),
                  standin::StandinFault::error(
                      422, QJsonObject{{"code", 422}, {"message", "Há cobranças pendentes"}})
                      .once());
  run(holder->alertDisconnect());
  EXPECT_EQ(holder->status(), Status::connected);
  // The confirmation is an alert too, so the refusal is read from the end of the list. The
  // server's message is shown as it came.
  EXPECT_EQ(feedback.alerts.back().message, QStringLiteral("Há cobranças pendentes"));

  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed};
  // Puts text in the key input so that the check for an empty one after the disconnect means
  // something.
  holder->apiKey().controller.setText(QStringLiteral("x"));
  run(holder->alertDisconnect());
  EXPECT_EQ(holder->status(), Status::empty);
  EXPECT_TRUE(holder->isEditing());
  // The account was woovi; a disconnect goes back to the default provider and does not keep the
  // last one.
  EXPECT_EQ(holder->provider(), QStringLiteral("asaas"));
  EXPECT_TRUE(holder->apiKey().controller.text().isEmpty());
  EXPECT_TRUE(holder->walletId().controller.text().isEmpty());
  EXPECT_EQ(feedback.toasts.back().options.type, zunaro::ToastOverlayTypeEnum::ok);
  EXPECT_EQ(server.store()
                .value(QStringLiteral("payment_gateway_1"))
                .toObject()
                .value(QStringLiteral("configured"))
                .toBool(),
            false);
}

// Both calls are made before either is awaited. A QCoro task starts running when it is called, so
// the first request is already out, held back by the 300 ms delay, when the second call comes in.
TEST_F(PaymentGatewayTest, OnePressOneRequest) {
  auto holder = loaded();
  holder->setProvider(QStringLiteral("woovi"));
  holder->apiKey().controller.setText(QStringLiteral("valid-1"));
  server.setFault(QStringLiteral("POST payment-gateway"), standin::StandinFault::delay(300).once());
  QCoro::Task<void> first = holder->save();
  QCoro::Task<void> second = holder->save();
  // The second task is awaited first: it has to finish by itself, without a request of its own,
  // while the first is still waiting for its reply.
  run(std::move(second));
  run(std::move(first));
  EXPECT_EQ(gatewayPosts(), 1);

  feedback.alertAnswers = {zunaro::AlertAnswer::Confirmed, zunaro::AlertAnswer::Confirmed};
  server.setFault(QStringLiteral("DELETE payment-gateway"),
                  standin::StandinFault::delay(300).once());
  // The same race for the disconnect, with the method called directly. The count below picks the
  // DELETE requests, as this path has also seen the load and the save.
  QCoro::Task<void> a = holder->disconnect();
  QCoro::Task<void> b = holder->disconnect();
  run(std::move(b));
  run(std::move(a));
  int deletes = 0;
  for (const standin::StandinRequest& request : server.requests(QStringLiteral("payment-gateway")))
    deletes += request.method == "DELETE";
  EXPECT_EQ(deletes, 1);
}

// The right is checked twice, on each side of the network: first the holder must stop the actions
// itself, then the service is called without the holder to see the server refuse them.
TEST_F(PaymentGatewayTest, WithoutTheRightNothingChanges) {
  seedGateway(gatewayState(true, false, "asaas", "wal_12345678", ""));
  auto holder = loaded(false);
  EXPECT_FALSE(holder->canManage());
  holder->setProvider(QStringLiteral("woovi"));
  EXPECT_EQ(holder->provider(), QStringLiteral("asaas"));
  holder->apiKey().controller.setText(QStringLiteral("valid-k"));
  saveAndWait(*holder);
  // No alert appears at all, so the holder returns before it even asks for confirmation.
  run(holder->alertDisconnect());
  EXPECT_EQ(gatewayPosts(), 0);
  EXPECT_TRUE(feedback.alerts.empty());

  // The stand-in refuses the writes too: a waiter gets 403.
  signInAs(3);
  // Calls the service directly, with a complete woovi request, so the 403 comes from the server's
  // check of the user and not from the holder's.
  auto saved = run(zunaro::PaymentGatewayService::save(*api, QStringLiteral("valid-k"),
                                                       QStringLiteral("woovi"), QString()));
  EXPECT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().httpStatus, 403);
  auto removed = run(zunaro::PaymentGatewayService::remove(*api));
  EXPECT_EQ(removed.error().httpStatus, 403);
  // Reading stays open to the same user; the refusals above concern the writes.
  EXPECT_TRUE(run(zunaro::PaymentGatewayService::get(*api)).ok());
}

TEST_F(PaymentGatewayTest, TheTypedKeyNeverReachesTheLogs) {
  // The key and the wallet both contain "S3CR3T", so the single search at the end covers the two
  // of them. Keep that part in both if the values change.
  const QString secret = QStringLiteral("valid-S3CR3T-9f8e7d");
  const QString wallet = QStringLiteral("wal_S3CR3TW4LL3T");
  // The kinds of failure that could carry the values into a log: a plain error, a JSON reply and a
  // text reply that echo what was sent, a dropped connection and a reply cut short.
  const standin::StandinFault faults[] = {
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falhou"}}),
      standin::StandinFault::error(
          422, QJsonObject{{"code", 422},
                           {"message", "Chave recusada"},
                           {"data", QJsonObject{{"api_key", secret}, {"wallet_id", wallet}}}}),
      standin::StandinFault::error(400, QByteArray("api_key=") + secret.toUtf8() + "&x=1",
                                   "text/plain"),
      standin::StandinFault::drop(),
      standin::StandinFault::truncate(),
  };
  auto holder = loaded();
  for (const standin::StandinFault& fault : faults) {
    server.setFault(QStringLiteral("POST payment-gateway"), fault.once());
    // Both inputs are filled again for each fault, so that each round sends the values whatever
    // the previous reply did to the form.
    holder->apiKey().controller.setText(secret);
    holder->walletId().controller.setText(wallet);
    saveAndWait(*holder);
  }
  holder->apiKey().controller.setText(QStringLiteral("wrong-") + secret);
  saveAndWait(*holder);
  // A dropped connection may be sent again by the network layer.
  EXPECT_GE(gatewayPosts(), 6);
  // Every file of the test's folder: the error log and the preferences.
  const QString written = logText();
  // Shows that the failures were logged and the files were read. Without it, the next check would
  // also pass on an empty text.
  EXPECT_TRUE(written.contains(QStringLiteral("payment-gateway")));
  EXPECT_FALSE(written.contains(QStringLiteral("S3CR3T"))) << written.toStdString();
}

TEST_F(PaymentGatewayTest, TheSectionShowsItsViewsAndButtonsByStateAndRight) {
  // Configured but not active gives the invalid status, the one state in which the form and its
  // cancel button are both there at the start; the connected view is then one click away.
  seedGateway(gatewayState(true, false, "asaas", "wal_12345678", "2026-12-01T13:30:00Z"));
  for (const bool manage : {true, false}) {
    SCOPED_TRACE(manage ? "manager" : "waiter");
    // This callback grants or refuses whatever right is asked for, unlike the one in `loaded()`.
    // The holder is handed to the section as a plain pointer, and the test does not delete it.
    auto* holder = new SettingsPaymentGatewayWidgetProvider(
        api.get(), &feedback, [manage](const QString&) { return manage; });
    zunaro::SettingsPaymentGatewayWidget section(holder, &feedback);
    section.resize(800, 600);
    section.show();
    ASSERT_TRUE(waitUntil([holder] { return !holder->isLoading(); }));
    // An invalid account opens in the form, with cancel and "validar".
    EXPECT_EQ(section.currentView()->objectName(), QStringLiteral("gatewayForm"));
    auto* save = section.findChild<QAbstractButton*>(QStringLiteral("saveGateway"));
    auto* cancel = section.findChild<QAbstractButton*>(QStringLiteral("cancelEditing"));
    EXPECT_EQ(save->text(), QStringLiteral("validar"));
    // `isVisibleTo` asks whether the button would show when the section does, so the result does
    // not depend on the window system having drawn anything yet.
    EXPECT_TRUE(cancel->isVisibleTo(&section));
    EXPECT_EQ(save->isEnabled(), manage);
    EXPECT_EQ(section.findChild<QPushButton*>(QStringLiteral("wooviChip"))->isEnabled(), manage);
    // The form's own pill (the connected view has one too).
    EXPECT_TRUE(section.currentView()
                    ->findChild<QLabel*>(QStringLiteral("statusPill"))
                    ->text()
                    .contains(QStringLiteral("credenciais_invalidas")));
    // Pictures are taken only when the variable names a folder. The save in this block has a key
    // but no wallet, so it stops at the local check and leaves the field's error on the form for
    // the picture; the wallet is put back afterwards.
    if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty() && manage) {
      holder->apiKey().controller.setText(QStringLiteral("wrong"));
      holder->walletId().controller.clear();
      run(holder->save());
      // A few rounds of the event loop let pending layout and paint events run before the form is
      // grabbed.
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      section.grab().save(out + QStringLiteral("/gateway_form.png"));
      holder->walletId().controller.setText(QStringLiteral("wal_12345678"));
    }
    // Cancel: the connected view with the orange pill.
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancel is not bound to the right: both users get from the form to the connected view. There,
    // the buttons that change something are disabled for the one without it.
    EXPECT_EQ(section.currentView()->objectName(), QStringLiteral("gatewayConnected"));
    EXPECT_EQ(section.findChild<QPushButton*>(QStringLiteral("disconnectGateway"))->isEnabled(),
              manage);
    EXPECT_EQ(section.findChild<QPushButton*>(QStringLiteral("changeProvider"))->isEnabled(),
              manage);
    // The fee notice opens for everyone.
    QTest::mouseClick(section.findChild<QPushButton*>(QStringLiteral("feesButton")),
                      Qt::LeftButton);
    EXPECT_EQ(feedback.alerts.back().options.title, QStringLiteral("taxas"));
  }
}

}  // namespace
}  // namespace payments_test
