// The company profile driven as a user would, against the stand-in: what
// it shows for each company, the form it sends, the time zone under three
// machine zones, the name warning, and the replies it must not trust.
#include <QJsonArray>
#include <QLabel>
#include <QVariantAnimation>

#include <ctime>

#include "company_fixture.h"
#include "models/company.h"
#include "models/user.h"
#include "pages/company/company_form_screen.h"
#include "provider/company_form_provider.h"
#include "standin_fault.h"
#include "widgets/company/address_with_map_pin.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/crop_image_dialog.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/phone_number_field.h"

namespace company_test {
namespace {

using CompanyUpdateScreen = zunaro::CompanyFormScreen;

// The machine's zone for one test: TZ set and read again, then put back.
class MachineZone {
 public:
  // The initialiser reads TZ before the body overwrites it, so the old value is at hand for the
  // destructor. Setting the variable alone is not enough: tzset makes the C library read it again.
  // A test must create this before it opens the screen whose time zone it wants to influence.
  explicit MachineZone(const char* zone) : before_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~MachineZone() {
    qputenv("TZ", before_);
    tzset();
  }

 private:
  QByteArray before_;
};

// One sent multipart form, taken apart for comparison. The map sorts its keys, so the order in
// which the text fields arrived is kept in its own list. If a name came twice, the map would hold
// the last value while the list showed both.
struct ProfileForm {
  QMap<QString, QString> fields;
  QList<standin::StandinFormPart> files;
  QStringList order;
};

class CompanyProfileTest : public CompanyFixture {
 protected:
  void SetUp() override {
    CompanyFixture::SetUp();
    // A fatal assertion returns just from the function it stands in, so a failed base SetUp would
    // otherwise carry on here and sign in without a working window or server.
    if (HasFatalFailure()) return;
    signIn("dono@zunaro.test", "Dono123");
    ASSERT_TRUE(auth->isSignedIn());
    ASSERT_EQ(auth->user().company.id, 1);
    // The sign-in's start-up replaces every page with the dashboard: wait
    // for it before opening the profile on top.
    ASSERT_TRUE(waitUntil(
        [this] {
          zunaro::RoutePage* page = navigation().currentPage();
          return page && page->name() == QStringLiteral("/dashboard");
        },
        8000));
  }

  // The session's company changed in memory before the screen opens.
  void changeCompany(const std::function<void(zunaro::Company&)>& change) {
    // The change is made on a copy, which then replaces the session's user. Fields the callback
    // leaves alone keep what an earlier case put there, so each table row sets every field it
    // depends on.
    zunaro::User user = auth->user();
    change(user.company);
    auth->setUser(user);
  }
  CompanyUpdateScreen* screen() { return currentScreen<CompanyUpdateScreen>(); }
  CompanyUpdateScreen* open() {
    // Tests open a second profile while the first may still be the current page. Waiting for a
    // non-null screen alone would then return at once with the old one, still filled from the
    // earlier company. The old pointer is compared, not dereferenced.
    CompanyUpdateScreen* before = screen();
    navigation().navigateTo(QStringLiteral("/company/myCompany"));
    waitUntil([&] { return screen() != nullptr && screen() != before; });
    return screen();
  }

  int sentCount() { return server.requestCount(QStringLiteral("companies/update/")); }
  // With nothing sent yet the result is an empty form, whose lookups give empty strings. File
  // parts go to their own list and do not appear in the order.
  ProfileForm lastSent() {
    ProfileForm form;
    const auto sent = server.requests(QStringLiteral("companies/update/"));
    if (sent.isEmpty()) return form;
    for (const standin::StandinFormPart& part : sent.last().formParts()) {
      if (part.isFile) {
        form.files.append(part);
        continue;
      }
      form.fields.insert(QString::fromUtf8(part.name), QString::fromUtf8(part.value));
      form.order.append(QString::fromUtf8(part.name));
    }
    return form;
  }
  // Waits in two steps. The first ends when a new request has arrived, or when the form is not
  // loading, which is how a save refused before sending gets through: a blank name leaves the
  // count at 0 and the wait still ends. The second lets the reply be handled, so callers can check
  // the session straight after. Success is not asserted here.
  void save(CompanyUpdateScreen* page) {
    const int before = sentCount();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    waitUntil([&] { return sentCount() > before || !page->provider().isLoading(); });
    waitUntil([&] { return !page->provider().isLoading(); });
  }
  void closeDialogs() {
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();
  }
};

TEST_F(CompanyProfileTest, ShowsTheCompanyForEachWayItIsStored) {
  struct Case {
    const char* name;
    const char* country;
    std::optional<QString> phone;
    QString document;
    const char* wantIso;
    const char* wantDigits;
    bool documentShown;
    const char* wantDocument;
    // The stored "01310100" in the address line: masked only in Brazil.
    const char* wantCep;
  };
  // The phone's country and the company's country are separate. In the second row +54 selects AR
  // and leaves 91123456789 as the digits, yet the document and the masked CEP stay because the
  // company is still in BR. In the last row the phone field falls back to BR, while the document
  // stays hidden and the CEP bare because the stored country is ZZ.
  const Case cases[] = {
      {"national phone under Brazil", "BR", QStringLiteral("11987654321"), "11222333000181", "BR",
       "11987654321", true, "11.222.333/0001-81", "01310-100"},
      {"international Argentine phone", "BR", QStringLiteral("+5491123456789"), "12345678909", "AR",
       "91123456789", true, "123.456.789-09", "01310-100"},
      {"a phone that does not parse stays national", "UY", QStringLiteral("+999123"), "", "UY",
       "999123", false, "", "01310100"},
      {"no phone, unknown country: Brazil", "ZZ", std::nullopt, "", "BR", "", false, "",
       "01310100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changeCompany([&](zunaro::Company& company) {
      company.country = QString::fromLatin1(c.country);
      company.phone = c.phone;
      company.document = c.document;
    });
    CompanyUpdateScreen* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->nameInput()->lineEdit()->text(), QStringLiteral("Restaurante Demonstração"));
    EXPECT_EQ(page->phoneField()->isoCode(), QString::fromLatin1(c.wantIso));
    EXPECT_EQ(page->phoneField()->digits(), QString::fromLatin1(c.wantDigits));
    // Asks whether the input would show if the page did, so the answer depends on the input's own
    // state and not on whether the page is on screen.
    EXPECT_EQ(page->documentInput()->isVisibleTo(page), c.documentShown);
    if (c.documentShown) {
      EXPECT_EQ(page->documentInput()->lineEdit()->text(), QString::fromLatin1(c.wantDocument));
    }
    EXPECT_EQ(page->addressRow()->field()->shownText()->text(),
              QStringLiteral("Avenida Paulista, 1000 - Bela Vista - São Paulo / SP - ") +
                  QString::fromLatin1(c.wantCep));
    EXPECT_FALSE(page->addressRow()->pulsing());
    EXPECT_EQ(page->timezoneInput()->lineEdit()->text(), QStringLiteral("UTC -03:00"));
    // The value is alpha, red, green, blue: FF is full opacity, then 1E, 48, 7B. The form sends
    // the same eight digits as text.
    EXPECT_EQ(page->provider().primaryColor(), QColor::fromRgba(0xFF1E487B));
    EXPECT_EQ(page->provider().outline(), QColor::fromRgba(0xFF00C19D));
  }
  shot(&window, QStringLiteral("company_profile"));
}

// Three saves in one test, each starting from the session the previous one left. The traces share
// one scope, so a failure in a later part also prints the earlier descriptions.
TEST_F(CompanyProfileTest, TheFormSentForEachWayOfFillingItIn) {
  const QStringList colours{"primary_color", "secondary_color", "tertiary_color", "outline_color"};
  SCOPED_TRACE("Brazil: every field in order, the name untrimmed, no file");
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  type(page->nameInput(), QStringLiteral(" Bar do Zé "));
  save(page);
  ProfileForm form = lastSent();
  // Comparing the whole list catches a missing, extra or moved field at once. The values below
  // show that the document travels as bare digits although the screen masks it, and that the phone
  // gains its country code: 11987654321 becomes +5511987654321.
  EXPECT_EQ(form.order,
            (QStringList{"name", "phone", "document", "primary_color", "secondary_color",
                         "tertiary_color", "outline_color", "delivery_message", "timezone"}));
  EXPECT_EQ(form.fields.value("name"), QStringLiteral(" Bar do Zé "));
  EXPECT_EQ(form.fields.value("phone"), QStringLiteral("+5511987654321"));
  EXPECT_EQ(form.fields.value("document"), QStringLiteral("11222333000181"));
  EXPECT_EQ(form.fields.value("primary_color"), QStringLiteral("FF1E487B"));
  EXPECT_EQ(form.fields.value("secondary_color"), QStringLiteral("FF000000"));
  EXPECT_EQ(form.fields.value("tertiary_color"), QStringLiteral("FFD9A21B"));
  EXPECT_EQ(form.fields.value("outline_color"), QStringLiteral("FF00C19D"));
  EXPECT_EQ(form.fields.value("timezone"), QStringLiteral("-3:00:00.000000"));
  EXPECT_TRUE(form.files.isEmpty());
  // The session took the server's company.
  EXPECT_EQ(auth->user().company.name, QStringLiteral(" Bar do Zé "));
  EXPECT_EQ(toastText(), QStringLiteral("Empresa atualizada"));

  SCOPED_TRACE("outside Brazil: no document; a cleared phone: no phone");
  changeCompany([](zunaro::Company& company) { company.country = QStringLiteral("PT"); });
  page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->documentInput()->isVisibleTo(page));
  QLineEdit* phone = page->phoneField()->lineEdit();
  phone->setFocus();
  phone->selectAll();
  QTest::keyClick(phone, Qt::Key_Backspace);
  save(page);
  form = lastSent();
  // Checks for presence, since looking up a missing field gives the same empty string as a field
  // sent empty.
  EXPECT_FALSE(form.fields.contains("document"));
  EXPECT_FALSE(form.fields.contains("phone"));
  for (const QString& key : colours) EXPECT_TRUE(form.fields.contains(key)) << key.toStdString();

  SCOPED_TRACE("a picked logo: one JPEG part named image.jpg");
  QImage square(200, 200, QImage::Format_RGB32);
  square.fill(Qt::darkGreen);
  // The answer must be set before the click, because the file plugin replies from within the call
  // that opens the dialog.
  files->answer = writePicture(QStringLiteral("logo.png"), square, "PNG");
  QTest::mouseClick(page->logoTile(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return shownDialog<zunaro::CropImageDialog>() != nullptr; }));
  QTest::mouseClick(shownDialog<zunaro::CropImageDialog>()->buttons()->confirmButton(),
                    Qt::LeftButton);
  // The logo reaches the provider after the crop is confirmed; saving earlier could send a form
  // without the file.
  ASSERT_TRUE(waitUntil([page] { return page->provider().logo().has_value(); }));
  save(page);
  form = lastSent();
  ASSERT_EQ(form.files.size(), 1);
  EXPECT_EQ(form.files.first().name, QByteArray("logo"));
  EXPECT_EQ(form.files.first().fileName, QStringLiteral("image.jpg"));
  EXPECT_EQ(form.files.first().contentType, QByteArray("image/jpg"));
  // FF D8 are the bytes a JPEG starts with. The picked file was a PNG, so this proves the picture
  // was encoded again and not just renamed.
  EXPECT_TRUE(form.files.first().value.startsWith("\xFF\xD8"));
  EXPECT_TRUE(auth->user().company.logoThumb.has_value());
}

TEST_F(CompanyProfileTest, RefusesBlankNamesAndCompaniesWithoutCountry) {
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  type(page->nameInput(), QStringLiteral("   "));
  save(page);
  EXPECT_EQ(sentCount(), 0);
  EXPECT_EQ(page->nameInput()->options().error, QStringLiteral("Informe um nome válido"));

  changeCompany([](zunaro::Company& company) { company.country = QStringLiteral("  "); });
  // A new page starts from the session's name, which the refused save left intact, so the blank
  // name typed above cannot be what stops this save.
  page = open();
  ASSERT_NE(page, nullptr);
  save(page);
  EXPECT_EQ(sentCount(), 0);
  ASSERT_TRUE(waitUntil([] { return !zunaro::DialogService::instance().openDialogs().isEmpty(); }));
  closeDialogs();
}

TEST_F(CompanyProfileTest, TheNameWarningFollowsTheNameWhileTheMenuIsOnline) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online menu on" : "online menu off");
    changeCompany(
        [online](zunaro::Company& company) { company.configuration.showOnlineMenu = online; });
    CompanyUpdateScreen* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->nameWarning()->isVisibleTo(page));
    type(page->nameInput(), QStringLiteral("Outro Nome"));
    EXPECT_EQ(page->nameWarning()->isVisibleTo(page), online);
    // Typing the session's own name back hides the warning, so it depends on the comparison with
    // that name and not on the field having been edited.
    type(page->nameInput(), QStringLiteral("Restaurante Demonstração"));
    EXPECT_FALSE(page->nameWarning()->isVisibleTo(page));
  }
}

TEST_F(CompanyProfileTest, TimeZoneFromTheMachineShownAndSent) {
  struct Case {
    const char* name;
    const char* zone;
    const char* shown;
    const char* sent;
  };
  // POSIX zone strings count hours west of UTC as positive, so the sign is the reverse of the one
  // shown: "<-03>3" is UTC -03:00. The sent form has no plus sign and no leading zero on the hour:
  // +05:30 goes out as 5:30:00.000000.
  const Case cases[] = {
      {"three hours behind", "<-03>3", "UTC -03:00", "-3:00:00.000000"},
      {"five and a half ahead", "<+0530>-5:30", "UTC +05:30", "5:30:00.000000"},
      {"UTC itself", "UTC0", "UTC +00:00", "0:00:00.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MachineZone zone(c.zone);
    // Cleared in every round, because an empty zone is what makes the screen take the machine's,
    // and the previous save sent one.
    changeCompany([](zunaro::Company& company) { company.timezone = QString(); });
    CompanyUpdateScreen* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->timezoneInput()->lineEdit()->text(), QString::fromLatin1(c.shown));
    save(page);
    EXPECT_EQ(lastSent().fields.value("timezone"), QString::fromLatin1(c.sent));
  }

  SCOPED_TRACE("a stored zone name: shown as UTC, sent back unchanged until refreshed");
  // An offset unlike São Paulo's, so the refresh below visibly replaces the stored zone.
  MachineZone zone("<+0530>-5:30");
  changeCompany(
      [](zunaro::Company& company) { company.timezone = QStringLiteral("America/Sao_Paulo"); });
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->timezoneInput()->lineEdit()->text(), QStringLiteral("UTC"));
  save(page);
  EXPECT_EQ(lastSent().fields.value("timezone"), QStringLiteral("America/Sao_Paulo"));
  QTest::mouseClick(page->timezoneRefresh(), Qt::LeftButton);
  EXPECT_EQ(page->timezoneInput()->lineEdit()->text(), QStringLiteral("UTC +05:30"));
  save(page);
  EXPECT_EQ(lastSent().fields.value("timezone"), QStringLiteral("5:30:00.000000"));
}

TEST_F(CompanyProfileTest, RepliesWithoutTheCompanyChangeNothing) {
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  server.store().set(QStringLiteral("companies_update_reply_without_data"), true);
  type(page->nameInput(), QStringLiteral("Nome Novo"));
  save(page);
  // The request did go out, so it is the reply without a company that must leave the session's id
  // and name as they were.
  EXPECT_EQ(sentCount(), 1);
  EXPECT_EQ(auth->user().company.id, 1);
  EXPECT_EQ(auth->user().company.name, QStringLiteral("Restaurante Demonstração"));

  SCOPED_TRACE("a refusal: the error alert, the form kept");
  server.setFault(QStringLiteral("POST companies/update"),
                  standin::StandinFault::error(
                      422, QJsonObject{{"code", 422}, {"message", "Dados inválidos"}}));
  // Saves the same page without retyping: the name entered before the first save is still in the
  // field, and must survive the refusal too.
  save(page);
  EXPECT_EQ(page->nameInput()->lineEdit()->text(), QStringLiteral("Nome Novo"));
  EXPECT_EQ(auth->user().company.name, QStringLiteral("Restaurante Demonstração"));
  ASSERT_TRUE(waitUntil([] { return !zunaro::DialogService::instance().openDialogs().isEmpty(); }));
  closeDialogs();
}

TEST_F(CompanyProfileTest, WaitersAreRefusedByTheServer) {
  // The route is guarded; the stand-in refuses a waiter's call as well.
  zunaro::JsonObject body;
  body["email"] = "garcom@zunaro.test";
  body["password"] = "Garcom123";
  drive(auth->login(zunaro::Json(body)));
  zunaro::ApiMultipart form;
  form.addField("name", QStringLiteral("Garçom"));
  const auto reply = drive(api().postMultipart(QStringLiteral("companies/update/"), form));
  EXPECT_EQ(reply.httpStatus, 403);
}

}  // namespace
}  // namespace company_test
