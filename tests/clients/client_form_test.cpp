// The client form: phone lengths per country, stored numbers read back into
// country and number, the checks in their order, the body the server
// receives, and the document mask following the phone's country.
#include <QApplication>
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "client_fixture.h"
#include "provider/client_register_widget_provider.h"
#include "utils/currency_input_mask.h"
#include "utils/phone/phone_countries.h"
#include "utils/phone/phone_numbers.h"
#include "widgets/clients/client_register_widget.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/switch_app.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::Client;
using zunaro::ClientRegisterWidgetProvider;
using zunaro::PhoneCountries;

struct LengthCase {
  const char* iso;
  const char* number;
  bool valid;
};

TEST(ClientPhoneRules, EachCountryTakesItsOwnLengths) {
  // Rows sit on the edges of each rule: Brazil takes 11 digits but neither 10 nor 12, Argentina
  // takes 10 or 11 but not 9, and Uruguay takes 094123456 but not the eight digits without the
  // zero. Spaces around a number do not count against its length, and an empty number is not
  // valid.
  const LengthCase cases[] = {
      {"BR", "1198765432", false}, {"BR", "11987654321", true},     {"BR", "119876543210", false},
      {"AR", "1123456789", true},  {"AR", "91123456789", true},     {"AR", "112345678", false},
      {"UY", "094123456", true},   {"UY", "94123456", false},       {"PY", "981123456", true},
      {"CL", "912345678", true},   {"CL", "91234567", false},       {"BO", "71234567", true},
      {"BO", "712345678", false},  {"PE", "912345678", true},       {"EC", "991234567", true},
      {"CO", "3001234567", true},  {"CO", "300123456", false},      {"VE", "4121234567", true},
      {"VE", "412123456", false},  {"BR", "  11987654321  ", true}, {"BR", "", false},
  };
  for (const LengthCase& c : cases) {
    EXPECT_EQ(
        PhoneCountries::isValidNational(QString::fromLatin1(c.iso), QString::fromLatin1(c.number)),
        c.valid)
        << c.iso << " " << c.number;
  }
  // List equality compares positions too, so a country moved within the offered list fails here
  // just as a missing one does.
  QStringList offered;
  for (const zunaro::PhoneCountry& country : PhoneCountries::offered()) offered << country.iso;
  EXPECT_EQ(offered, (QStringList{"BR", "AR", "UY", "PY", "CL", "BO", "PE", "EC", "CO", "VE"}));
}

class ClientFormTest : public ClientFixture {
 protected:
  // Clears the last saved client, so an earlier save cannot satisfy a later check, and hands the
  // new provider to the fixture. The provider from the previous call is deleted here, so a pointer
  // kept from it must not be used again.
  ClientRegisterWidgetProvider* form(std::optional<Client> client = std::nullopt) {
    saved.reset();
    auto* made = new ClientRegisterWidgetProvider(
        api.get(), &feedback, std::move(client), [this](const Client& c) { saved = c; }, 1);
    owned.reset(made);
    return made;
  }
  // Saves and answers the body the server received (none: nothing was sent).
  std::optional<QJsonObject> saveAndRead(ClientRegisterWidgetProvider* holder) {
    // Counted before the save, so requests left over from earlier saves in the same test are not
    // taken for this one.
    const int before = int(server.requests().size());
    run(holder->save());
    if (server.requests().size() == before) return std::nullopt;
    // Reads the newest request, which holds only while the save is the last thing the form sends.
    return server.lastRequest().json().toObject();
  }
  // The fixed uuid is what makes a save go to clients/update/ instead of clients/save. Document,
  // e-mail and credit limit are left at the defaults of Client.
  static Client stored(const char* countryCode, const char* phone) {
    Client client;
    client.uuid = QStringLiteral("0b7c3a52-1d7e-4c61-9a55-3f1f6f0c2a01");
    client.name = QStringLiteral("Ana Souza");
    client.countryCode = QString::fromLatin1(countryCode);
    client.phone = QString::fromLatin1(phone);
    return client;
  }

  std::unique_ptr<ClientRegisterWidgetProvider> owned;
  std::optional<Client> saved;
};

struct StoredCase {
  const char* name;
  const char* countryCode;
  const char* phone;
  const char* country;
  const char* number;
  const char* dialCode;
};

TEST_F(ClientFormTest, AStoredPhoneOpensWithItsCountryOrElseBrazilAndTheStoredDigits) {
  // The code is matched with or without its plus sign. An unknown code falls back to BR and keeps
  // the stored text untouched, so "(11) 9876" keeps its brackets and space. A blank phone drops
  // the code as well: "+54" with two spaces opens as BR with an empty number.
  const StoredCase cases[] = {
      {"Brazil with +", "+55", "11987654321", "BR", "11987654321", "55"},
      {"Brazil without +", "55", "41999998888", "BR", "41999998888", "55"},
      {"Argentinian mobile", "+54", "91123456789", "AR", "91123456789", "54"},
      {"Argentinian landline", "54", "1123456789", "AR", "1123456789", "54"},
      {"empty code", "", "11987654321", "BR", "11987654321", "55"},
      {"unknown code", "+999", "(11) 9876", "BR", "(11) 9876", "55"},
      {"no phone", "+54", "  ", "BR", "", "55"},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClientRegisterWidgetProvider* holder = form(stored(c.countryCode, c.phone));
    EXPECT_EQ(holder->phoneCountry(), QString::fromLatin1(c.country));
    EXPECT_EQ(holder->phoneNumberController().text(), QString::fromUtf8(c.number));
    EXPECT_EQ(holder->dialCode(), QString::fromLatin1(c.dialCode));
  }
}

TEST_F(ClientFormTest, ChecksRunNameThenEmailThenPhoneAndNothingIsSentUntilAllPass) {
  ClientRegisterWidgetProvider* holder = form();
  // Both name and e-mail are bad here. Only the name gets an error, which shows that the checks
  // stop at the first failure.
  holder->name().controller.setText(QStringLiteral("   "));
  holder->email().controller.setText(QStringLiteral("ana@semponto"));
  EXPECT_EQ(saveAndRead(holder), std::nullopt);
  EXPECT_EQ(holder->name().error, QStringLiteral("informe_um_nome_valido"));
  EXPECT_EQ(holder->email().error, QString());

  holder->name().controller.setText(QStringLiteral("Ana"));
  EXPECT_EQ(saveAndRead(holder), std::nullopt);
  // A second save clears the error of a field that now passes; otherwise the old message would
  // stay beside a good name.
  EXPECT_EQ(holder->name().error, QString());
  EXPECT_EQ(holder->email().error, QStringLiteral("informe_um_email_valido"));

  struct Email {
    const char* text;
    bool accepted;
  };
  // An empty address passes, since the e-mail is optional. Plus signs, dots and hyphens are
  // accepted; a domain without a dot, an inner space and a missing part before the @ are refused.
  const Email emails[] = {{"", true},
                          {"joao.silva+pedidos@minha-loja.com.br", true},
                          {"ana@exemplo.com", true},
                          {"ana@semponto", false},
                          {"ana @exemplo.com", false},
                          {"@exemplo.com", false}};
  // One digit short for Brazil, so even a good address ends at the phone check and no round of the
  // loop sends anything.
  holder->phoneNumberController().setText(QStringLiteral("1198765432"));
  for (const Email& e : emails) {
    SCOPED_TRACE(e.text);
    holder->email().controller.setText(QString::fromUtf8(e.text));
    feedback.toasts.clear();
    EXPECT_EQ(saveAndRead(holder), std::nullopt);
    // An accepted address gets as far as the ten-digit Brazilian phone.
    EXPECT_EQ(holder->email().error.isEmpty(), e.accepted);
    // Fatal on purpose: the lines below read the first toast, which must exist. A refused address
    // shows its error on the field and raises no toast.
    ASSERT_EQ(feedback.toasts.size(), e.accepted ? 1u : 0u);
    if (e.accepted) {
      EXPECT_EQ(feedback.toasts[0].message, QStringLiteral("informeTelefoneValido BR"));
      EXPECT_EQ(feedback.toasts[0].options.type, zunaro::ToastOverlayTypeEnum::error);
    }
  }
  // Covers every save attempted in this test, not just the last round.
  EXPECT_EQ(server.requestCount("clients/save"), 0);
  EXPECT_FALSE(holder->isLoading());
}

TEST_F(ClientFormTest, TheBodyCarriesPhoneKeysOnlyWithAPhoneAndTheLimitAsCents) {
  // A new client with an Argentinian phone, a document, credit with a limit.
  ClientRegisterWidgetProvider* holder = form();
  holder->name().controller.setText(QStringLiteral("  Martín Pérez "));
  // The country decides two keys of the body: "AR" is sent as phone_country_iso, and its dial code
  // as country_code "+54".
  holder->setPhoneCountry(QStringLiteral("AR"));
  holder->phoneNumberController().setText(QStringLiteral("1123456789"));
  holder->document().controller.setText(QStringLiteral("20-12345678-9"));
  holder->setAllowCredit(true);
  // The masked text is turned into a number of reais, so "R$ 150,00" leaves as 150, not 15000.
  holder->creditLimitController().setText(QStringLiteral("R$ 150,00"));
  const std::optional<QJsonObject> argentinian = saveAndRead(holder);
  ASSERT_TRUE(argentinian.has_value());
  // Compares the whole body as bytes, so an added or missing key fails too. QJsonObject keeps its
  // keys sorted, which is why the expected text is alphabetical. The untouched e-mail goes as null
  // and the name loses its outer spaces.
  EXPECT_EQ(QJsonDocument(*argentinian).toJson(QJsonDocument::Compact),
            QByteArray(R"({"accept_order":true,"allow_credit":true,"company_id":1,)"
                       R"("country_code":"+54","cpf":"20-12345678-9","credit_limit":150,)"
                       R"("email":null,"name":"Martín Pérez","phone":"1123456789",)"
                       R"("phone_country_iso":"AR"})"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->name, QStringLiteral("Martín Pérez"));

  // Editing a client stored with "+55": no phone now, credit switched off
  // after a limit was typed; the limit still goes.
  Client edited = stored("+55", "11987654321");
  holder = form(edited);
  // Emptying the number takes all three phone keys out of the body; they are absent, not null.
  holder->phoneNumberController().setText(QString());
  holder->setAllowCredit(true);
  holder->creditLimitController().setText(QStringLiteral("R$ 1,00"));
  // Switching credit off must not wipe the limit: the body below carries allow_credit false
  // together with credit_limit 1.
  holder->setAllowCredit(false);
  const std::optional<QJsonObject> body = saveAndRead(holder);
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(server.lastRequest().path, QStringLiteral("clients/update/") + edited.uuid);
  EXPECT_FALSE(body->contains("phone"));
  EXPECT_FALSE(body->contains("country_code"));
  EXPECT_FALSE(body->contains("phone_country_iso"));
  EXPECT_EQ(body->value("allow_credit"), QJsonValue(false));
  EXPECT_EQ(body->value("credit_limit").toDouble(), 1.0);
  // isNull() is true only for an explicit null; a key left out would read as undefined and fail.
  // So the document key has to be present.
  EXPECT_TRUE(body->value("cpf").isNull());

  // A stored client without a limit keeps it null; a valid BR phone goes
  // with one "+" however the code was stored.
  holder = form(stored("55", "11987654321"));
  const std::optional<QJsonObject> untouched = saveAndRead(holder);
  ASSERT_TRUE(untouched.has_value());
  EXPECT_TRUE(untouched->value("credit_limit").isNull());
  EXPECT_EQ(untouched->value("country_code").toString(), QStringLiteral("+55"));
  EXPECT_EQ(untouched->value("phone").toString(), QStringLiteral("11987654321"));
}

TEST_F(ClientFormTest, ARefusedSaveListsTheServersErrorsAndKeepsTheForm) {
  ClientRegisterWidgetProvider* holder = form();
  holder->name().controller.setText(QStringLiteral("Ana"));
  // The fault answers one request with 422 and is then used up.
  server.setFault(
      QStringLiteral("POST clients/save"),
      standin::StandinFault::error(
          422, QJsonObject{{"code", 422},
                           {"message", "Telefone já cadastrado"},
                           {"data", QJsonObject{{"errors", QJsonArray{"Telefone já cadastrado"}}}}})
          .once());
  // The request did go out, so a body comes back even though the server refused it. The empty
  // saved client below shows that the success callback did not run.
  EXPECT_TRUE(saveAndRead(holder).has_value());
  EXPECT_FALSE(saved.has_value());
  ASSERT_EQ(feedback.errorAlerts.size(), 1u);
  EXPECT_EQ(holder->name().controller.text(), QStringLiteral("Ana"));
  EXPECT_FALSE(holder->isLoading());
}

TEST_F(ClientFormTest, TabGoesFromTheNameStraightToThePhoneAndOnToTheEmail) {
  QWidget window;
  window.resize(900, 900);
  window.show();
  auto* holder = new ClientRegisterWidgetProvider(api.get(), &feedback, std::nullopt, {}, 1);
  // The window is the parent, so the widget goes with it when the test ends.
  auto* widget = new zunaro::ClientRegisterWidget(holder, &window);
  widget->resize(700, 860);
  widget->show();
  window.activateWindow();
  // Without an active window there is no focus widget, and the keys below would have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QLineEdit* name = widget->nameField()->lineEdit();
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("Ana Souza"));
  // Keys go to whichever widget has focus at that moment, so each Tab starts from where the
  // previous one really landed.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // A country button that accepted Tab focus would be caught here, and again on the way back with
  // Backtab.
  EXPECT_EQ(QApplication::focusWidget(), widget->phoneField()->lineEdit());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("11987654321"));
  EXPECT_EQ(holder->phoneNumberController().text(), QStringLiteral("11987654321"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  auto* email = widget->findChild<zunaro::InputApp*>(QStringLiteral("emailField"));
  ASSERT_NE(email, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), email->lineEdit());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), widget->phoneField()->lineEdit());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), name);
  // The country is still chosen with the mouse.
  QTest::mouseClick(widget->countryButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return widget->countryPicker() != nullptr; }));
  // Closes the picker without choosing a country.
  widget->countryPicker()->reject();
}

TEST_F(ClientFormTest, TheDocumentMaskFollowsThePhonesCountry) {
  QWidget window;
  window.resize(900, 900);
  window.show();
  auto* holder = new ClientRegisterWidgetProvider(api.get(), &feedback, std::nullopt, {}, 1);
  auto* widget = new zunaro::ClientRegisterWidget(holder, &window);
  widget->resize(700, 860);
  widget->show();
  QLineEdit* document = widget->documentField()->lineEdit();
  // Picks a country as a user would. A fatal assertion leaves only this lambda, so callers wrap it
  // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  const auto choose = [&](const char* iso) {
    QTest::mouseClick(widget->countryButton(), Qt::LeftButton);
    zunaro::CountryPickerDialog* picker = nullptr;
    // Existing is not enough: the row's rectangle is needed for the click, so the picker must also
    // be visible.
    ASSERT_TRUE(
        waitUntil([&] { return (picker = widget->countryPicker()) && picker->isVisible(); }));
    // Relies on shownCodes() and the list having the same order; a code that is not shown gives -1
    // and stops here.
    const int row = int(picker->shownCodes().indexOf(QString::fromLatin1(iso)));
    ASSERT_GE(row, 0);
    QListWidget* list = picker->list();
    const QRect cell = list->visualItemRect(list->item(row));
    // visualItemRect() is in viewport coordinates, so the click must go to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  };
  QTest::keyClicks(document, QStringLiteral("12345678901"));
  EXPECT_EQ(document->text(), QStringLiteral("123.456.789-01"));

  ASSERT_NO_FATAL_FAILURE(choose("AR"));
  EXPECT_TRUE(widget->countryButton()->text().endsWith(QStringLiteral(" AR  +54")));
  EXPECT_EQ(holder->dialCode(), QStringLiteral("54"));
  document->clear();
  // 29 digits are typed and the first 25 stay, without punctuation: outside Brazil the field only
  // limits the length.
  QTest::keyClicks(document, QStringLiteral("20123456789012345678901234567"));
  EXPECT_EQ(document->text(), QStringLiteral("2012345678901234567890123"));

  ASSERT_NO_FATAL_FAILURE(choose("BR"));
  // 18 is the length of the longer Brazilian layout, 14 digits plus four separators, as typed
  // below. Eleven digits give the shorter layout seen above.
  EXPECT_EQ(widget->documentField()->options().maxLength, 18);
  document->clear();
  QTest::keyClicks(document, QStringLiteral("12345678000199"));
  EXPECT_EQ(document->text(), QStringLiteral("12.345.678/0001-99"));

  // Credit: the limit shows only while credit is allowed; digits are cents.
  EXPECT_FALSE(widget->creditBlock()->isVisible());
  QTest::mouseClick(widget->allowCreditSwitch(), Qt::LeftButton);
  ASSERT_TRUE(holder->allowCredit());
  EXPECT_TRUE(widget->creditBlock()->isVisible());
  // 15000 typed digits are read as cents and come out as 150.00, with a dot once unformatted.
  QTest::keyClicks(widget->creditLimitField()->lineEdit(), QStringLiteral("15000"));
  EXPECT_EQ(zunaro::CurrencyInputMask::unformat(holder->creditLimitController().text()),
            QStringLiteral("150.00"));
  // Takes a picture only when the variable names a folder. The rounds of processEvents() let
  // pending layout and paint work finish before the grab.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    widget->grab().save(out + QStringLiteral("/client_form.png"));
  }
}

// While the save is on its way the button only greys: its caption stays
// and presses meanwhile send nothing more.
TEST_F(ClientFormTest, WhileSavingTheSaveGreysKeepingItsCaption) {
  QWidget window;
  window.resize(900, 900);
  window.show();
  auto* holder = new ClientRegisterWidgetProvider(api.get(), &feedback, std::nullopt, {}, 1);
  auto* widget = new zunaro::ClientRegisterWidget(holder, &window);
  widget->resize(700, 860);
  widget->show();
  QPushButton* save = widget->saveButton();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->objectName(), QStringLiteral("saveClient"));
  const QString caption = save->text();
  EXPECT_FALSE(caption.isEmpty());
  QTest::keyClicks(widget->nameField()->lineEdit(), QStringLiteral("Ana"));
  // The delay of 400 ms keeps the first save unanswered long enough for the checks and extra
  // presses below.
  server.setFault(QStringLiteral("POST clients/save"), standin::StandinFault::delay(400).once());
  const auto saves = [&] {
    int count = 0;
    for (const auto& request : server.requests()) {
      if (request.path.endsWith(QStringLiteral("clients/save"))) ++count;
    }
    return count;
  };

  QTest::mouseClick(save, Qt::LeftButton);
  // Loading must be set by the press itself, before any answer, or a quick second press could send
  // again.
  ASSERT_TRUE(holder->isLoading());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(save->text(), caption);
  QTest::mouseClick(save, Qt::LeftButton);
  // Calls the save past the disabled button, so the form's own guard against a second save is
  // tested and not just the greying.
  widget->save();
  ASSERT_TRUE(waitUntil([&] { return !holder->isLoading(); }));
  // Checked after the answer is in: the second click and the direct call must not have been queued
  // for later either.
  EXPECT_EQ(saves(), 1);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_EQ(save->text(), caption);
}

}  // namespace
}  // namespace clients_test
