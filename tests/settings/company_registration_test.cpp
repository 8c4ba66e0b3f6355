// The company registration driven as a user would, against the stand-in:
// the form it sends for each way of filling it in, the logo, the refusals
// and the replies it must not trust.
#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "company_fixture.h"
#include "models/company.h"
#include "pages/company/company_form_screen.h"
#include "provider/company_form_provider.h"
#include "standin_fault.h"
#include "widgets/company/color_picker_area.h"
#include "widgets/company/color_picker_widget.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/country_picker_dialog.h"
#include "widgets/kit/crop_image_dialog.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/phone_number_field.h"

namespace company_test {
namespace {

using CompanyRegistrationScreen = zunaro::CompanyFormScreen;

// What one registration request carried: its text fields and its files.
struct SentForm {
  // One value is kept per name, so a field sent twice would leave only its last value here.
  QMap<QString, QString> fields;
  QList<standin::StandinFormPart> files;
  // The names of the text fields in the order they arrived. The map sorts by name and cannot tell
  // that order, and file parts are not listed.
  QStringList order;
};

class CompanyRegistrationTest : public CompanyFixture {
 protected:
  void SetUp() override {
    CompanyFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // sign-in would run on a half-built fixture.
    if (HasFatalFailure()) return;
    // The seed's owner without a company: the sign-in leads here.
    signIn("novo@zunaro.test", "Novo1234");
    ASSERT_TRUE(auth->isSignedIn());
    // An id of 0 is how the session says there is no company. Later tests wait for an id above 0
    // as the sign of a finished registration.
    ASSERT_EQ(auth->user().company.id, 0);
    ASSERT_TRUE(waitUntil([this] { return screen() != nullptr; }));
  }

  // Null while another kind of screen is current, which the success tests use as proof that the
  // form was left.
  CompanyRegistrationScreen* screen() { return currentScreen<CompanyRegistrationScreen>(); }
  // A fresh form on top.
  CompanyRegistrationScreen* reopen() {
    // The old form is of the same type, so it is remembered and compared. Otherwise the wait could
    // end on the form that is about to be replaced.
    CompanyRegistrationScreen* before = screen();
    navigation().navigateTo(QStringLiteral("/company/registration"));
    waitUntil([&] { return screen() != nullptr && screen() != before; });
    return screen();
  }

  // A running total since the server started, so a test that saves more than once has to compare
  // it with an earlier count.
  int sentCount() { return server.requestCount(QStringLiteral("companies/")); }
  SentForm lastSent() {
    SentForm form;
    const auto sent = server.requests(QStringLiteral("companies/"));
    // With nothing sent the form is empty, and a lookup in it gives empty texts, not a failure.
    if (sent.isEmpty()) return form;
    for (const standin::StandinFormPart& part : sent.last().formParts()) {
      // A file's bytes stay as received. Only text parts are decoded, as UTF-8, so that accents in
      // names compare correctly.
      if (part.isFile) {
        form.files.append(part);
        continue;
      }
      form.fields.insert(QString::fromUtf8(part.name), QString::fromUtf8(part.value));
      form.order.append(QString::fromUtf8(part.name));
    }
    return form;
  }
  // Presses salvar and waits for its request (or for the check to refuse).
  // The screen goes once a registration succeeds.
  void save(CompanyRegistrationScreen* page) {
    // The pointer turns null when the screen is deleted, so the waits below can ask about it
    // before touching its provider.
    const QPointer<CompanyRegistrationScreen> shown(page);
    // Taken before the press, so that requests of earlier saves do not end the wait.
    const int before = sentCount();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // This wait ends when the request arrives or when the form is not loading, which is the case
    // of a name refused on the screen. The next wait then covers the time until the reply has been
    // handled, so callers can check its effects at once.
    waitUntil([&] { return !shown || sentCount() > before || !shown->provider().isLoading(); });
    waitUntil([&] { return !shown || !shown->provider().isLoading(); });
  }
  void choosePhoneCountry(CompanyRegistrationScreen* page, const char* iso) {
    page->phoneField()->openCountries();
    zunaro::CountryPickerDialog* picker = page->phoneField()->countryPicker();
    ASSERT_NE(picker, nullptr);
    // The choice is signalled directly instead of through a click in the list, and carries only
    // the country code. The picker is then closed so that it does not cover the form.
    Q_EMIT picker->countryChosen(zunaro::CountryOption{QString::fromLatin1(iso), {}, {}});
    picker->reject();
  }
  // Picks the file, then crops as offered.
  void addLogo(CompanyRegistrationScreen* page, const QString& path) {
    // The answer has to be in place before the tap, because the tap is what asks for a file.
    files->answer = path;
    QTest::mouseClick(page->logoTile(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return shownDialog<zunaro::CropImageDialog>() != nullptr; }));
    QTest::mouseClick(shownDialog<zunaro::CropImageDialog>()->buttons()->confirmButton(),
                      Qt::LeftButton);
    // The cropped logo reaches the provider some time after the confirmation. Saving without this
    // wait could send a form that has no file.
    ASSERT_TRUE(waitUntil([page] { return page->provider().logo().has_value(); }));
  }
  void refuseRegistrations() {
    QJsonObject body{{"code", 422}, {"message", "Dados inválidos"}};
    // Set without once(), the fault answers every later registration too. The request is still
    // recorded, so lastSent() can read what a refused form carried.
    server.setFault(QStringLiteral("POST companies/"), standin::StandinFault::error(422, body));
  }
};

TEST_F(CompanyRegistrationTest, TheFormSentForEachWayOfFillingItIn) {
  // Refused on the server, so every row's form stays on screen.
  refuseRegistrations();
  // Eight hex digits with the opacity first: FF003453 is an opaque colour of red 00, green 34 and
  // blue 53. The order is primary, secondary, tertiary, outline.
  const QString defaults[4] = {"FF003453", "FF000000", "FFD9A21B", "FF229E74"};

  SCOPED_TRACE("only a name: the defaults, no phone, no file");
  CompanyRegistrationScreen* page = screen();
  shot(&window, QStringLiteral("company_registration"));
  type(page->nameInput(), QStringLiteral("  Bar do Zé  "));
  save(page);
  SentForm form = lastSent();
  // Comparing the whole list also proves that no phone field goes out when no number was typed.
  EXPECT_EQ(form.order, (QStringList{"name", "document", "country", "primary_color",
                                     "secondary_color", "tertiary_color", "outline_color"}));
  EXPECT_EQ(form.fields.value("name"), QStringLiteral("Bar do Zé"));
  // A missing field would give the same empty text. It is the order list above that shows the
  // document was sent, though empty.
  EXPECT_EQ(form.fields.value("document"), QString());
  EXPECT_EQ(form.fields.value("country"), QStringLiteral("BR"));
  EXPECT_EQ(form.fields.value("primary_color"), defaults[0]);
  EXPECT_EQ(form.fields.value("secondary_color"), defaults[1]);
  EXPECT_EQ(form.fields.value("tertiary_color"), defaults[2]);
  EXPECT_EQ(form.fields.value("outline_color"), defaults[3]);
  EXPECT_TRUE(form.files.isEmpty());
  // The refusal is an alert; the form is kept as typed.
  EXPECT_EQ(page->nameInput()->lineEdit()->text(), QStringLiteral("  Bar do Zé  "));
  // Closes the refusal alert so that it does not stand over the next form.
  for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();

  SCOPED_TRACE("a Brazilian phone and a CPF typed with its dots and dash");
  page = reopen();
  ASSERT_NE(page, nullptr);
  type(page->nameInput(), QStringLiteral("Lanchonete Paraná"));
  QTest::keyClicks(page->phoneField()->lineEdit(), QStringLiteral("41999998888"));
  EXPECT_EQ(page->documentLabel()->text(), QStringLiteral("CNPJ ou CPF"));
  type(page->documentInput(), QStringLiteral("123.456.789-09"));
  EXPECT_EQ(page->documentInput()->lineEdit()->text(), QStringLiteral("123.456.789-09"));
  // A fifteenth digit is refused by the mask.
  type(page->documentInput(), QStringLiteral("123456789012345"));
  // The first 14 of the 15 digits remain and take the longer grouping, while the 11 digits above
  // took the shorter one: the number of digits picks the mask.
  EXPECT_EQ(page->documentInput()->lineEdit()->text(), QStringLiteral("12.345.678/9012-34"));
  type(page->documentInput(), QStringLiteral("123.456.789-09"));
  save(page);
  form = lastSent();
  // Under a Brazilian phone the punctuation of the mask is dropped and only the digits are sent.
  EXPECT_EQ(form.fields.value("document"), QStringLiteral("12345678909"));
  EXPECT_EQ(form.fields.value("phone"), QStringLiteral("+5541999998888"));
  // A missing phone has index -1, which can never be the country's index plus one, so this checks
  // that the field is there as well as its place.
  EXPECT_EQ(form.order.indexOf("phone"), form.order.indexOf("country") + 1);
  for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();

  SCOPED_TRACE("the phone switched to Argentina after typing: the document as typed");
  page = reopen();
  ASSERT_NE(page, nullptr);
  type(page->nameInput(), QStringLiteral("Parrilla del Sur"));
  type(page->documentInput(), QStringLiteral("123.456.789-09"));
  // The document is already typed, and masked, when the country changes. The switch must neither
  // rewrite it nor strip it on sending.
  choosePhoneCountry(page, "AR");
  QTest::keyClicks(page->phoneField()->lineEdit(), QStringLiteral("1123456789"));
  // The document follows the country of the phone, not the country field, which is still Brazil
  // here.
  EXPECT_EQ(page->documentLabel()->text(), QStringLiteral("Documento de identificação"));
  // The country field keeps its own choice.
  EXPECT_TRUE(page->countryField()->shownText()->text().contains(QStringLiteral("Brasil")));
  save(page);
  form = lastSent();
  EXPECT_EQ(form.fields.value("document"), QStringLiteral("123.456.789-09"));
  EXPECT_EQ(form.fields.value("phone"), QStringLiteral("+541123456789"));
  EXPECT_EQ(form.fields.value("country"), QStringLiteral("BR"));
  for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();
  // Typed afresh under Argentina: capitals, at most 20 characters.
  type(page->documentInput(), QStringLiteral("dni 30.123.456 extra letras"));
  // The text is cut after 20 characters: 4 for "DNI ", 10 for the number and 6 for " EXTRA".
  EXPECT_EQ(page->documentInput()->lineEdit()->text(), QStringLiteral("DNI 30.123.456 EXTRA"));
}

TEST_F(CompanyRegistrationTest, ANameOfOneLetterOrOnlyEmojiIsRefusedAndNothingIsSent) {
  CompanyRegistrationScreen* page = screen();
  // The first name has one letter once its blanks are trimmed. The second is four units long as a
  // QString, so a plain length check would let it through.
  for (const QString& name : {QStringLiteral("  a  "), QStringLiteral("🍔🍟")}) {
    SCOPED_TRACE(name.toStdString());
    type(page->nameInput(), name);
    save(page);
    // The refusal comes from the form itself, before any request, so the server has seen none.
    EXPECT_EQ(sentCount(), 0);
    ASSERT_NE(page->nameInput()->errorText(), nullptr);
    EXPECT_EQ(page->nameInput()->errorText()->text(), QStringLiteral("Informe um nome válido"));
  }
  // Two characters go.
  refuseRegistrations();
  type(page->nameInput(), QStringLiteral(" Zé "));
  save(page);
  EXPECT_EQ(sentCount(), 1);
  EXPECT_EQ(lastSent().fields.value("name"), QStringLiteral("Zé"));
}

TEST_F(CompanyRegistrationTest, TheLogoPartIsAJpegOnWhite) {
  refuseRegistrations();
  CompanyRegistrationScreen* page = screen();
  // A transparent picture with a red square in its middle.
  QImage picture(400, 400, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it is filled before anything is painted on it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.fillRect(QRect(150, 150, 100, 100), Qt::red);
  // The painter has to let go of the picture before it is written to a file.
  painter.end();
  addLogo(page, writePicture(QStringLiteral("logo.png"), picture, "PNG"));
  type(page->nameInput(), QStringLiteral("Pizzaria Bella"));
  save(page);
  const SentForm form = lastSent();
  ASSERT_EQ(form.files.size(), 1);
  const standin::StandinFormPart& logo = form.files.first();
  EXPECT_EQ(logo.name, QByteArray("logo"));
  EXPECT_EQ(logo.fileName, QStringLiteral("logo.jpg"));
  EXPECT_EQ(logo.contentType, QByteArray("image/jpg"));
  // The file name and content type could be right over PNG data, so the bytes themselves are
  // checked too.
  EXPECT_TRUE(logo.value.startsWith(QByteArray("\xFF\xD8\xFF", 3)));
  const QImage sent = QImage::fromData(logo.value, "JPEG");
  ASSERT_FALSE(sent.isNull());
  // Transparency became white; the middle stays red.
  const QColor corner = sent.pixelColor(2, 2);
  // JPEG does not keep exact colours, hence limits instead of equal values. Point (2, 2) lies far
  // outside the square, which starts at 150 of 400.
  EXPECT_GT(corner.red(), 240);
  EXPECT_GT(corner.green(), 240);
  const QColor middle = sent.pixelColor(sent.width() / 2, sent.height() / 2);
  EXPECT_GT(middle.red(), 200);
  // White is as red as red is, so only the low green tells the square from the background.
  EXPECT_LT(middle.green(), 60);
}

TEST_F(CompanyRegistrationTest, ANonPictureOrACancelledCropKeepsTheLogoAsItWas) {
  CompanyRegistrationScreen* page = screen();
  // The name says PNG but the content is text, so the refusal has to come from reading the file.
  files->answer = writeBytes(QStringLiteral("notes.png"), QByteArray("no picture here"));
  QTest::mouseClick(page->logoTile(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return files->asked == 1; }));
  // A dialog that must not appear gives no event to wait for, so a fixed pause gives it time to
  // show up.
  QTest::qWait(100);
  EXPECT_EQ(shownDialog<zunaro::CropImageDialog>(), nullptr);
  EXPECT_FALSE(page->provider().logo().has_value());

  // A real picture next, which proves that the tile still works after the bad file and that the
  // crop dialog can be left without a logo.
  QImage picture(200, 200, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  files->answer = writePicture(QStringLiteral("blue.png"), picture, "PNG");
  QTest::mouseClick(page->logoTile(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return shownDialog<zunaro::CropImageDialog>() != nullptr; }));
  QTest::mouseClick(shownDialog<zunaro::CropImageDialog>()->buttons()->cancelButton(),
                    Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return shownDialog<zunaro::CropImageDialog>() == nullptr; }));
  // Leaves time for a logo set after the dialog closed, which would be just as wrong.
  QTest::qWait(50);
  EXPECT_FALSE(page->provider().logo().has_value());
}

TEST_F(CompanyRegistrationTest, ADoubleTapSendsOnceAndGoingBackIsRefused) {
  CompanyRegistrationScreen* page = screen();
  type(page->nameInput(), QStringLiteral("Bar Duplo"));
  // The held reply keeps the form loading while the second press and both attempts to go back take
  // place.
  server.setFault(QStringLiteral("POST companies/"), standin::StandinFault::delay(400));
  QTest::mouseClick(page->saveButton(), Qt::LeftButton);
  QTest::mouseClick(page->saveButton(), Qt::LeftButton);
  EXPECT_TRUE(page->saveButton()->options().isLoading);
  // Going back never leaves the screen and says why.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Old toasts are removed before each attempt, so the text read below belongs to that attempt.
    zunaro::ToastOverlay::instance().removeAllOverlays();
    zunaro::kit::closeRoute(page);
    ASSERT_TRUE(waitUntil([this] {
      return toastText().startsWith(QStringLiteral("Mesmo que você não tenha uma empresa aberta"));
    }));
    EXPECT_EQ(screen(), page);
  }
  // The success leaves for the start route with the company in the session.
  ASSERT_TRUE(waitUntil([this] { return auth->user().company.id > 0; }, 5000));
  // Counted after the reply, when a second request from the double press would have arrived as
  // well.
  EXPECT_EQ(sentCount(), 1);
  EXPECT_EQ(auth->user().company.name, QStringLiteral("Bar Duplo"));
  EXPECT_EQ(auth->user().company.primaryColor, QStringLiteral("FF003453"));
  ASSERT_TRUE(waitUntil([this] { return screen() == nullptr; }));
}

TEST_F(CompanyRegistrationTest, ASuccessWithoutTheCompanyAsksTheServerWhoWeAre) {
  // Registered, but the reply does not say so: auth/me does.
  server.store().set(QStringLiteral("companies_reply_without_data"), true);
  CompanyRegistrationScreen* page = screen();
  type(page->nameInput(), QStringLiteral("Café Sem Dados"));
  // The sign-in may have read auth/me already, so only a rise from this count shows that the
  // registration caused a read.
  const int reads = server.requestCount(QStringLiteral("auth/me"));
  save(page);
  ASSERT_TRUE(waitUntil([this] { return auth->user().company.id > 0; }, 5000));
  EXPECT_GT(server.requestCount(QStringLiteral("auth/me")), reads);
  EXPECT_EQ(auth->user().company.name, QStringLiteral("Café Sem Dados"));
  EXPECT_EQ(toastText(), QStringLiteral("Cadastro realizado com sucesso"));
}

TEST_F(CompanyRegistrationTest, ASuccessThatRegisteredNothingKeepsTheForm) {
  // A success envelope with nothing behind it: the user still has no company.
  QJsonObject body{{"code", 201}, {"message", "ok"}};
  server.setFault(QStringLiteral("POST companies/"), standin::StandinFault::error(201, body));
  CompanyRegistrationScreen* page = screen();
  type(page->nameInput(), QStringLiteral("Bar Fantasma"));
  save(page);
  // The alert is looked for by its text in every open dialog, and may come after save() has
  // returned.
  ASSERT_TRUE(waitUntil([] {
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) {
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("Falha ao salvar")) return true;
      }
    }
    return false;
  }));
  EXPECT_EQ(auth->user().company.id, 0);
  EXPECT_EQ(screen(), page);
  EXPECT_EQ(page->nameInput()->lineEdit()->text(), QStringLiteral("Bar Fantasma"));
  EXPECT_NE(toastText(), QStringLiteral("Cadastro realizado com sucesso"));
}

TEST_F(CompanyRegistrationTest, AColourTileOpensThePickerAndShowsTheChosenColour) {
  refuseRegistrations();
  CompanyRegistrationScreen* page = screen();
  EXPECT_EQ(page->colorField(0)->options().color->rgba(), 0xFF003453u);
  QTest::mouseClick(page->colorField(0)->box(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return shownDialog<zunaro::ColorPickerWidget>() != nullptr; }));
  zunaro::ColorPickerWidget* dialog = shownDialog<zunaro::ColorPickerWidget>();
  QLineEdit* hex = dialog->picker()->hexField();
  // The field already holds the present colour, so it is selected for the typed digits to replace
  // it.
  hex->selectAll();
  QTest::keyClicks(hex, QStringLiteral("7b1e48"));
  QTest::mouseClick(dialog->selectButton(), Qt::LeftButton);
  // The provider takes the colour first and the tile is checked after it, since a tile could be
  // left showing the old one.
  ASSERT_TRUE(waitUntil([page] { return page->provider().primaryColor().rgba() == 0xFF7B1E48u; }));
  ASSERT_TRUE(
      waitUntil([page] { return page->colorField(0)->options().color->rgba() == 0xFF7B1E48u; }));
  type(page->nameInput(), QStringLiteral("Bar Vinho"));
  save(page);
  // Six digits in small letters were typed; what is sent has capitals and the full opacity FF in
  // front.
  EXPECT_EQ(lastSent().fields.value("primary_color"), QStringLiteral("FF7B1E48"));
}

}  // namespace
}  // namespace company_test
