// The Pix settings page and the least settings screen: the key and the
// print switch edited in the screen's holder, the save with its trimmed key
// and byte limit, and the gateway section by country.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "models/configuration.h"
#include "pages/settings/settings_screen.h"
#include "provider/settings_screen_provider.h"
#include "service/api/configuration_service.h"
#include "payment_api_fixture.h"
#include "support/glyph_icons.h"
#include "support/fake_feedback.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/switch_app.h"
#include "widgets/settings/settings_payment_gateway_widget.h"
#include "provider/settings_payment_gateway_widget_provider.h"
#include "widgets/settings/settings_pix_widget.h"

namespace payments_test {
namespace {

using testing_support::waitUntil;
using zunaro::Configuration;
using zunaro::SettingsScreenProvider;

class SettingsPixTest : public PaymentApiFixture {
 protected:
  void TearDown() override { server.releaseHung(); }

  // The holder keeps a pointer to feedback and a callback that captures the fixture, so it must
  // not outlive the test that made it.
  std::unique_ptr<SettingsScreenProvider> holder(Configuration configuration = {}) {
    return std::make_unique<SettingsScreenProvider>(
        api.get(), &feedback, std::move(configuration),
        [this](const Configuration& configuration) { saved.push_back(configuration); });
  }

  // A missing level gives an empty object in Qt's JSON classes, so a wrong path shows up as empty
  // values in the checks and not as a crash.
  QJsonObject storedConfiguration() {
    return server.store()
        .value(QStringLiteral("company"))
        .toObject()
        .value(QStringLiteral("configuration"))
        .toObject();
  }

  // The page gets the same api and feedback as the holder. Every permission is granted, which
  // leaves the country as the only thing that can decide whether a section appears.
  zunaro::SettingsPixDeps deps(const char* country) {
    zunaro::SettingsPixDeps deps;
    deps.api = api.get();
    deps.feedback = &feedback;
    deps.country = QString::fromUtf8(country);
    deps.can = [](const QString&) { return true; };
    return deps;
  }

  testing_support::FakeFeedback feedback;
  std::vector<Configuration> saved;
};

// stored matters only when accepted is true; the refused cases leave it empty.
struct KeyCase {
  const char* name;
  QString typed;
  bool accepted;
  QString stored;
};

TEST_F(SettingsPixTest, TheKeyIsStoredTrimmedAndRefusedOver77Bytes) {
  const QString e = QStringLiteral("\u00E9");  // two bytes in UTF-8
  // The limit counts bytes after trimming: 38 two-byte letters and an "a" make 77 and pass, 39
  // make 78 and fail, and 74 letters with a four-byte emoji also make 78. A key of blanks only is
  // not an error; it clears the stored one.
  const KeyCase cases[] = {
      {"blanks and a line break", QStringLiteral("  chave@zunaro.com.br \n"), true,
       QStringLiteral("chave@zunaro.com.br")},
      {"77 ASCII characters", QString(77, u'k'), true, QString(77, u'k')},
      {"38 two-byte letters and one more: 77 bytes", e.repeated(38) + u'a', true,
       e.repeated(38) + u'a'},
      {"39 two-byte letters: 78 bytes", e.repeated(39), false, {}},
      {"an emoji pushes 74 letters over",
       QString(74, u'x') + QStringLiteral("\U0001F600"),
       false,
       {}},
      {"emptied", QStringLiteral("   "), true, QString()},
  };
  // One holder serves all the cases, so the order matters: the last case follows two refusals and
  // is accepted, which shows that an earlier error is cleared by a good save.
  auto settings = holder();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    saved.clear();
    // Set directly in the holder, without the page's field, so that texts longer than the field
    // would accept reach the check made on saving.
    settings->configuration().pixKey = c.typed;
    run(settings->save());
    if (c.accepted) {
      EXPECT_FALSE(settings->pixKeyError().has_value());
      // An ASSERT, because the lines below read the last request, which would otherwise belong to
      // an earlier step.
      ASSERT_EQ(server.requestCount(QStringLiteral("configurations/")), 1);
      EXPECT_EQ(server.lastRequest().method, "PUT");
      EXPECT_EQ(server.lastRequest().field(QStringLiteral("pix_key")).toString(), c.stored);
      ASSERT_EQ(saved.size(), 1u);
      // An emptied key may be handed over as null or as an empty string; both count as empty here.
      EXPECT_EQ(saved.front().pixKey.value_or(QString()), c.stored);
      EXPECT_EQ(storedConfiguration().value(QStringLiteral("pix_key")).toString(), c.stored);
    } else {
      EXPECT_EQ(settings->pixKeyError(), QStringLiteral("chave_pix_muito_longa"));
      // The refusal happens before anything is sent: no request goes out and the callback is not
      // called.
      EXPECT_EQ(server.requestCount(QStringLiteral("configurations/")), 0);
      EXPECT_TRUE(saved.empty());
    }
  }
}

TEST_F(SettingsPixTest, SaveSendsTheWholeConfigurationAndTheStandInKeepsItsPrinters) {
  // Taken before the save, as the store is what the save changes. The list must not be empty, or
  // comparing it afterwards would prove nothing.
  const QJsonArray printersBefore =
      storedConfiguration().value(QStringLiteral("printers")).toArray();
  ASSERT_FALSE(printersBefore.isEmpty());
  Configuration configuration;
  // Only these two fields are filled in; the printers stay as the default configuration has them,
  // so the request carries the key without the stored list.
  configuration.pixPrintQrcode = true;
  configuration.addressRegisterMessage = QStringLiteral("  Informe o bloco  ");
  auto settings = holder(configuration);
  run(settings->save());
  const standin::StandinRequest sent = server.lastRequest();
  EXPECT_EQ(sent.field(QStringLiteral("pix_print_qrcode")).toBool(), true);
  // Trimming on save is not limited to the Pix key; this message loses its outer blanks too.
  EXPECT_EQ(sent.field(QStringLiteral("address_register_message")).toString(),
            QStringLiteral("Informe o bloco"));
  EXPECT_TRUE(sent.json().toObject().contains(QStringLiteral("printers")));
  EXPECT_EQ(storedConfiguration().value(QStringLiteral("printers")).toArray(), printersBefore);
  ASSERT_FALSE(feedback.toasts.empty());
  EXPECT_EQ(feedback.toasts.back().message, QStringLiteral("configuracoes_salvas_com_sucesso"));
  ASSERT_TRUE(feedback.toasts.back().options.duration.has_value());
  EXPECT_EQ(feedback.toasts.back().options.duration->count(), 9000);

  // A refusal: an alert, nothing handed over; a waiter is refused by the stand-in.
  saved.clear();
  signInAs(3);
  run(settings->save());
  EXPECT_TRUE(saved.empty());
  ASSERT_FALSE(feedback.alerts.empty());
  EXPECT_EQ(feedback.alerts.back().message, QStringLiteral("Sem permissão"));
  // The stand-in refuses a long key sent by anyone else too.
  signInAs(1);
  // Sent through the service directly, because the holder would stop a 78-byte key before any
  // request and the server's own check would not be reached.
  zunaro::JsonObject longKey;
  longKey["pix_key"] = zunaro::jsonString(QString(78, u'k'));
  auto refused = run(zunaro::ConfigurationService::update(*api, zunaro::Json(longKey)));
  EXPECT_FALSE(refused.ok());
}

TEST_F(SettingsPixTest, ThePageEditsTheHoldersCopyUntilSaved) {
  Configuration configuration;
  // An existing key shows that the holder fills its text controller from the configuration it is
  // given, before any page is built.
  configuration.pixKey = QStringLiteral("antiga");
  auto settings = holder(configuration);
  EXPECT_EQ(settings->pixKeyController().text(), QStringLiteral("antiga"));
  zunaro::SettingsPixWidget page(*settings, deps("BR"));
  page.resize(900, 1000);
  page.show();
  // The test types into the inner editor, since that is where the field's edits come from. It has
  // to be a multi-line one for the cast below to succeed.
  QWidget* editor = page.keyField()->editor();
  ASSERT_NE(editor, nullptr);
  auto* multi = qobject_cast<QPlainTextEdit*>(editor);
  ASSERT_NE(multi, nullptr);
  multi->selectAll();
  multi->insertPlainText(QStringLiteral(" nova-chave "));
  // The edit reaches the holder's configuration at once and with its blanks; trimming belongs to
  // the save.
  EXPECT_EQ(settings->configuration().pixKey, QStringLiteral(" nova-chave "));
  // A 78th character is refused by the field.
  multi->selectAll();
  multi->insertPlainText(QString(80, u'z'));
  // Of the 80 letters inserted the first 77 stay; the text is cut, not rejected whole. With one
  // byte per letter this case does not tell a limit in characters from one in bytes, so the check
  // on saving is still needed.
  EXPECT_EQ(settings->configuration().pixKey->size(), 77);
  // The switch flips the print flag; nothing reaches the server.
  QTest::mouseClick(page.printSwitch(), Qt::LeftButton, {},
                    page.printSwitch()->switchRect().center().toPoint());
  EXPECT_TRUE(settings->configuration().pixPrintQrcode);
  // Two edits and no request: until save() runs, the changes live only in the holder.
  EXPECT_EQ(server.requestCount(QStringLiteral("configurations/")), 0);
  // The gateway section under the card, for Brazil.
  ASSERT_NE(page.gatewaySection(), nullptr);
  // The section loads its own data when the page opens; waiting lets that finish before the page
  // goes out of scope.
  ASSERT_TRUE(waitUntil([&page] { return !page.gatewaySection()->provider()->isLoading(); }));
}

TEST_F(SettingsPixTest, TheGatewaySectionOnlyWhereOnlinePaymentIsOffered) {
  const std::pair<const char*, bool> cases[] = {{"", true},       {"BR", true},  {"Brasil", true},
                                                {"BRAZIL", true}, {"PT", false}, {"AR", false}};
  for (const auto& [country, shown] : cases) {
    SCOPED_TRACE(country);
    auto settings = holder();
    zunaro::SettingsPixWidget page(*settings, deps(country));
    // Where online payment is not offered the section is not created at all, so code that uses
    // gatewaySection() has to allow for null.
    EXPECT_EQ(page.gatewaySection() != nullptr, shown);
    // The card headers carry icons, not characters standing in for them.
    for (const QLabel* label : page.findChildren<QLabel*>()) {
      // Labels that draw a pixmap and have no text are proper icons. Only a label whose whole text
      // is one icon-like character fails the check below.
      if (label->text().isEmpty() && !label->pixmap().isNull()) continue;
      EXPECT_FALSE(label->text().size() == 1 && testing_support::holdsGlyphIcon(label->text()))
          << label->text().toStdString();
    }
  }
}

TEST_F(SettingsPixTest, TheSettingsScreenOpensOnItsPageAndSavesWithItsButton) {
  // The route argument may name the page or give its number: 3 is the delivery page. An unknown
  // name and a missing argument both fall back to the controls page.
  EXPECT_EQ(zunaro::SettingsScreen::pageFrom(QVariantMap{{"page", "pix"}}),
            zunaro::SettingsPageEnum::pix);
  EXPECT_EQ(zunaro::SettingsScreen::pageFrom(QVariantMap{{"page", 3}}),
            zunaro::SettingsPageEnum::delivery);
  EXPECT_EQ(zunaro::SettingsScreen::pageFrom(QVariantMap{{"page", "nada"}}),
            zunaro::SettingsPageEnum::controls);
  EXPECT_EQ(zunaro::SettingsScreen::pageFrom(QVariant()), zunaro::SettingsPageEnum::controls);

  // Put in the store before the screen is built, because the gateway section reads it while
  // loading.
  server.store().set(QStringLiteral("payment_gateway_1"),
                     QJsonObject{{"configured", true},
                                 {"is_active", true},
                                 {"provider", "asaas"},
                                 {"wallet_id", "wal_0001234567"},
                                 {"verified_at", "2026-12-01T13:30:00Z"}});
  Configuration configuration;
  configuration.pixKey = QStringLiteral("12345678000199");
  configuration.pixPrintQrcode = true;
  // release() gives the holder to the screen as a raw pointer, so the unique_ptr made here no
  // longer frees it.
  zunaro::SettingsScreen screen(holder(configuration).release(), deps("BR"),
                                zunaro::SettingsPageEnum::pix, zunaro::ToolbarDeps{});
  screen.resize(1200, 1000);
  screen.show();
  ASSERT_NE(screen.pixWidget(), nullptr);
  ASSERT_TRUE(waitUntil(
      [&screen] { return !screen.pixWidget()->gatewaySection()->provider()->isLoading(); }));
  // The picture is taken only when the variable names a folder. The rounds of event processing let
  // layout and painting settle before the grab.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    screen.grab().save(out + QStringLiteral("/settings_pix.png"));
  }
  QTest::mouseClick(screen.saveButton(), Qt::LeftButton);
  // The click only starts the save, so the test waits for the callback and not for the click to
  // return. ASSERT keeps front() from running on an empty list.
  ASSERT_TRUE(waitUntil([this] { return !saved.empty(); }));
  EXPECT_EQ(saved.front().pixKey, QStringLiteral("12345678000199"));
}

}  // namespace
}  // namespace payments_test
