// The company profile's address row, map pin and address sheet, and its
// business hours, driven as a user would against the stand-in (its map
// tiles and postal-code service included).
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QVariantAnimation>

#include "company_address_fixture.h"
#include "models/company.h"
#include "models/user.h"
#include "pages/company/company_form_screen.h"
#include "pages/settings/settings_screen.h"
#include "provider/company_business_hours_widget_provider.h"
#include "provider/company_form_provider.h"
#include "standin_addresses.h"
#include "standin_fault.h"
#include "support/fake_feedback.h"
#include "widgets/company/add_edit_business_hour_widget.h"
#include "widgets/company/address_with_map_pin.h"
#include "widgets/company/company_add_address_widget.h"
#include "widgets/company/company_business_hours_widget.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/form_frame.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_text.h"
#include "widgets/map/map_picker_screen.h"
#include "widgets/settings/settings_delivery_widget.h"

namespace company_test {
namespace {

// Follows one address from the map pick through the sheet to the server, the session and the
// profile's row.
TEST_F(CompanyAddressTest, AMapPickOpensTheSheetAndSavesAddressWithPosition) {
  changeCompany([](zunaro::Company& company) {
    // With the address emptied as well, the texts found in the sheet later can only have come from
    // the look-up at the picked point.
    company.latitude.reset();
    company.cep.clear();
    company.street.clear();
    company.number.clear();
    company.neighborhood.clear();
    company.city.clear();
    company.uf.clear();
  });
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->addressRow()->pulsing());
  EXPECT_EQ(page->addressRow()->field()->shownText()->text(),
            QStringLiteral("Toque para selecionar"));
  QTest::mouseClick(page->addressRow()->field()->box(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return currentScreen<zunaro::MapPickerScreen>() != nullptr; }));
  zunaro::MapPickerScreen* map = currentScreen<zunaro::MapPickerScreen>();
  // Without a latitude the map starts at its default point; the pick is
  // wherever the map stands.
  QTest::mouseClick(map->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return sheet() != nullptr; }));
  CompanyAddAddressWidget* form = sheet();
  // Prefilled from the stand-in's reverse geocoding.
  EXPECT_EQ(form->field(Field::street)->lineEdit()->text(), QStringLiteral("Praça da Sé"));
  EXPECT_EQ(form->field(Field::cep)->lineEdit()->text(), QStringLiteral("01001-000"));
  EXPECT_EQ(form->provider().country()->code, QStringLiteral("BR"));
  shot(form->window(), QStringLiteral("company_address_sheet"));
  type(form->field(Field::state), QStringLiteral("sp"));
  type(form->field(Field::number), QStringLiteral("250"));
  // Read while the sheet is still open, because it closes after the save and the value is needed
  // for the checks below.
  const double latitude = form->provider().latitude();
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return sheet() == nullptr; }));
  const QMap<QString, QString> sent = lastUpdate();
  // Typed as sp, so the upper-casing happens on the way out.
  EXPECT_EQ(sent.value("uf"), QStringLiteral("SP"));
  EXPECT_EQ(sent.value("cep"), QStringLiteral("01001-000"));
  EXPECT_EQ(sent.value("number"), QStringLiteral("250"));
  EXPECT_EQ(sent.value("country"), QStringLiteral("BR"));
  // The text has to carry enough digits to read back as the same double; a rounded coordinate
  // would fail here.
  EXPECT_DOUBLE_EQ(sent.value("latitude").toDouble(), latitude);
  // The coordinate must go out in plain decimal notation, never in a form such as -2.35e+01.
  EXPECT_FALSE(sent.value("latitude").contains(u'e'));
  // The session and the row follow; the pin stops pulsing.
  const zunaro::Company& company = auth->user().company;
  ASSERT_TRUE(company.latitude.has_value());
  EXPECT_DOUBLE_EQ(*company.latitude, latitude);
  EXPECT_EQ(company.coordinatesSource.value_or(QString()), QStringLiteral("manual"));
  EXPECT_EQ(company.street, QStringLiteral("Praça da Sé"));
  EXPECT_FALSE(page->addressRow()->pulsing());
  EXPECT_EQ(page->addressRow()->field()->shownText()->text(),
            QStringLiteral("Praça da Sé, 250 - Sé - São Paulo / SP - 01001-000"));
}

// Leaving the map without confirming must bring the user back to the profile and nothing more.
TEST_F(CompanyAddressTest, ACancelledMapPickOpensNoSheet) {
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->addressRow()->field()->box(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return currentScreen<zunaro::MapPickerScreen>() != nullptr; }));
  navigation().pop();
  ASSERT_TRUE(waitUntil([this] { return currentScreen<CompanyUpdateScreen>() != nullptr; }));
  // That something does not happen can't be waited for, so the event loop runs a little to give a
  // wrongly opened sheet time to appear.
  QTest::qWait(50);
  EXPECT_EQ(sheet(), nullptr);
}

// Works on the provider alone, with the map and the sheet replaced by functions, so that answers
// the real map screen would not give can be tried.
TEST_F(CompanyAddressTest, MapResultsThatAreNotTwoNumbersOpenNoSheet) {
  struct Case {
    const char* name;
    QVariant result;
  };
  const Case cases[] = {
      {"nothing", QVariant()},
      {"coordinates as text",
       QVariantMap{{"latitude", QStringLiteral("-23.5")}, {"longitude", QStringLiteral("-46.6")}}},
      {"whole numbers", QVariantMap{{"latitude", -23}, {"longitude", -46}}},
      {"one coordinate", QVariantMap{{"latitude", -23.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::FakeFeedback feedback;
    zunaro::CompanyFormDeps deps;
    deps.auth = auth;
    deps.feedback = &feedback;
    QVariant answer = c.result;
    deps.pickLocation = [answer](QVariantMap) -> QCoro::Task<QVariant> { co_return answer; };
    int opened = 0;
    // Stands in for the sheet and only counts its openings; it returns an empty close function as
    // there is nothing to close.
    deps.openAddressSheet = [&opened](zunaro::Company, double, double,
                                      std::function<void(std::optional<zunaro::Company>)>) {
      ++opened;
      return zunaro::CompanyFormDeps::CloseSheet();
    };
    zunaro::CompanyFormProvider holder(zunaro::CompanyFormProvider::Mode::profile, deps);
    drive(holder.pickLocationOnMap());
    EXPECT_EQ(opened, 0);
  }
}

// One sheet serves all the steps, so the request count runs on from step to step: 1, still 1, 2, 3
// and still 3.
TEST_F(CompanyAddressTest, PostalCodeLookUps) {
  zunaro::Company prefill;
  prefill.country = QStringLiteral("BR");
  CompanyAddAddressWidget* form = openSheet(prefill);
  ASSERT_NE(form, nullptr);

  SCOPED_TRACE("typed with its dash: one look-up of its digits that fills and locks");
  // Typed before the code, so that the look-up can be seen to clear it: a number belongs to the
  // old street.
  type(form->field(Field::number), QStringLiteral("12"));
  typeCep(form, QStringLiteral("20040-020"));
  // The provider remembers the digits only, so 20040-020 is kept as 20040020. That is what lets
  // the next step recognise the same code without its dash.
  ASSERT_TRUE(waitUntil([&] { return form->provider().lastLookedUpCep() == "20040020"; }));
  EXPECT_EQ(cepRequests(), 1);
  // The dashboard's live channel asks the server too: find the look-up.
  for (const standin::StandinRequest& request : server.requests()) {
    if (!request.fullPath.startsWith(QStringLiteral("/ws/"))) continue;
    EXPECT_EQ(request.fullPath, QStringLiteral("/ws/20040020/json"));
    // The look-up must not carry the session's Authorization header, which is meant for the
    // company API.
    EXPECT_TRUE(request.header("Authorization").isEmpty());
  }
  EXPECT_EQ(form->field(Field::street)->lineEdit()->text(), QStringLiteral("Praça Pio X"));
  EXPECT_EQ(form->field(Field::state)->lineEdit()->text(), QStringLiteral("RJ"));
  EXPECT_EQ(form->field(Field::number)->lineEdit()->text(), QString());
  // What the service filled in is locked, while the number, which it can't know, stays open.
  EXPECT_FALSE(form->field(Field::street)->options().enabled);
  EXPECT_TRUE(form->field(Field::number)->options().enabled);

  SCOPED_TRACE("the same code again, or one with a letter: no look-up");
  typeCep(form, QStringLiteral("20040020"));
  // The fifth character is the letter O, which leaves only seven digits.
  typeCep(form, QStringLiteral("0131O100"));
  QTest::qWait(50);
  EXPECT_EQ(cepRequests(), 1);

  SCOPED_TRACE("a code the service does not know: the fields unlock and keep their text");
  typeCep(form, QStringLiteral("99999-999"));
  // The count rises when the request reaches the server, before its reply is handled, so the wait
  // also needs loading to have ended.
  ASSERT_TRUE(waitUntil([&] { return cepRequests() == 2 && !form->provider().isLoading(); }));
  EXPECT_TRUE(form->field(Field::street)->options().enabled);
  EXPECT_EQ(form->field(Field::street)->lineEdit()->text(), QStringLiteral("Praça Pio X"));

  SCOPED_TRACE("an HTML answer changes nothing");
  // The reply arrives but is no usable address, so the texts of the first look-up must survive it.
  server.findChild<standin::StandinAddresses*>()->setCepAnswersHtml(true);
  typeCep(form, QStringLiteral("01001000"));
  ASSERT_TRUE(waitUntil([&] { return cepRequests() == 3 && !form->provider().isLoading(); }));
  EXPECT_EQ(form->field(Field::street)->lineEdit()->text(), QStringLiteral("Praça Pio X"));
  // Switched back so that the last step runs against a server answering normally.
  server.findChild<standin::StandinAddresses*>()->setCepAnswersHtml(false);

  SCOPED_TRACE("another country: no look-up whatever is typed");
  // The country is set on the provider directly. The code typed next has eight digits and would be
  // looked up for Brazil.
  form->provider().setCountry(
      zunaro::CountryOption{QStringLiteral("PT"), QStringLiteral("Portugal"), {}});
  typeCep(form, QStringLiteral("01310-100"));
  QTest::qWait(50);
  EXPECT_EQ(cepRequests(), 3);
}

// A CEP the sheet is opened with shows as a typed one does, and goes back
// as given unless the user changes it; opening it looks nothing up.
TEST_F(CompanyAddressTest, AGivenCepShowsMaskedAndGoesAsGiven) {
  // The dash appears only for a Brazilian code of exactly eight digits, blanks around it aside:
  // 01001000 shows as 01001-000, while seven or nine digits and a Portuguese code show unchanged.
  const struct {
    const char* what;
    const char* country;
    const char* given;
    const char* shown;
  } cases[] = {
      {"bare digits", "BR", "01001000", "01001-000"},
      {"already masked", "BR", "01001-000", "01001-000"},
      {"with blanks around", "BR", " 01001000 ", "01001-000"},
      {"seven digits stay as given", "BR", "1001000", "1001000"},
      {"nine digits stay as given", "BR", "010010001", "010010001"},
      {"another country's code stays", "PT", "1000001", "1000001"},
      {"nothing", "BR", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zunaro::Company prefill;
    prefill.country = QString::fromLatin1(c.country);
    prefill.cep = QString::fromLatin1(c.given);
    CompanyAddAddressWidget* form = openSheet(prefill);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->field(Field::cep)->lineEdit()->text(), QString::fromLatin1(c.shown));
    // Each round closes its sheet and waits, since sheet() returns the first visible one and could
    // otherwise hand the next round the old form.
    form->window()->close();
    ASSERT_TRUE(waitUntil([this] { return sheet() == nullptr; }));
  }
  EXPECT_EQ(cepRequests(), 0);

  // A complete address, so that the save passes the sheet's checks without any typing.
  zunaro::Company prefill;
  prefill.country = QStringLiteral("BR");
  prefill.cep = QStringLiteral("01001000");
  prefill.street = QStringLiteral("Praça da Sé");
  prefill.number = QStringLiteral("100");
  prefill.neighborhood = QStringLiteral("Sé");
  prefill.city = QStringLiteral("São Paulo");
  prefill.uf = QStringLiteral("SP");
  CompanyAddAddressWidget* form = openSheet(prefill);
  ASSERT_NE(form, nullptr);
  // Pictures are taken only when the variable names a folder; otherwise the test goes straight on
  // to the save.
  if (const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR"); !out.isEmpty()) {
    for (const int width : {800, 1100, 1366}) {
      window.resize(width, 760);
      // A resize takes effect through queued events, so a few rounds are run before the picture is
      // taken.
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      form->window()->grab().save(out + QStringLiteral("/company_address_cep_%1.png").arg(width));
    }
  }
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return saved.size() == 1; }));
  // The field shows 01001-000, yet the code goes out without the dash, just as it came in.
  EXPECT_EQ(lastUpdate().value("cep"), QStringLiteral("01001000"));
  EXPECT_EQ(cepRequests(), 0);
  form->window()->close();
  ASSERT_TRUE(waitUntil([this] { return sheet() == nullptr; }));

  // Typed key by key after a backspace in the middle, it goes the same way.
  form = openSheet(prefill);
  ASSERT_NE(form, nullptr);
  QLineEdit* cep = form->field(Field::cep)->lineEdit();
  cep->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(cep, Qt::Key_End);
  // Four steps left from the end of 01001-000 put the cursor just before the dash, so the
  // backspace takes the fifth digit, the 1.
  for (int i = 0; i < 4; ++i) QTest::keyClick(cep, Qt::Key_Left);
  QTest::keyClick(cep, Qt::Key_Backspace);
  // Seven digits remain, 0100000, and the dash moves to stay after the fifth of them.
  EXPECT_EQ(cep->text(), QStringLiteral("01000-00"));
  QTest::keyClicks(cep, QStringLiteral("2"));
  // The 2 lands where the 1 was, which holds only if the cursor stayed behind the fourth digit
  // when the text was masked again.
  EXPECT_EQ(cep->text(), QStringLiteral("01002-000"));
  // The code is back to eight digits and differs from the given one, so this is the first look-up
  // of the whole test.
  ASSERT_TRUE(waitUntil([&] { return cepRequests() == 1 && !form->provider().isLoading(); }));
  // Changed in place, it keeps the way it was given: no dash.
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return saved.size() == 2; }));
  EXPECT_EQ(lastUpdate().value("cep"), QStringLiteral("01002000"));
}

// The checks stop at the first field that fails: with everything empty only the CEP is marked, and
// no request is sent.
TEST_F(CompanyAddressTest, SaveChecksInOrderAndSendsTheStateUpperCased) {
  zunaro::Company prefill;
  CompanyAddAddressWidget* form = openSheet(prefill);
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  QTest::qWait(20);
  EXPECT_EQ(form->field(Field::cep)->options().error, QStringLiteral("Informe o CEP"));
  for (const Field other :
       {Field::state, Field::city, Field::neighborhood, Field::street, Field::number}) {
    EXPECT_TRUE(form->field(other)->options().error.isEmpty());
  }
  EXPECT_EQ(server.requestCount(QStringLiteral("companies/update/")), 0);

  type(form->field(Field::cep), QStringLiteral("78890-000"));
  // The look-up has to be finished before more is entered, or its answer could overwrite the texts
  // set below.
  ASSERT_TRUE(waitUntil([&] { return form->provider().lastLookedUpCep() == "78890000"; }));
  // A code for a whole town: the street stays open.
  EXPECT_TRUE(form->field(Field::street)->options().enabled);
  EXPECT_FALSE(form->field(Field::city)->options().enabled);
  type(form->field(Field::state), QStringLiteral("m"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  QTest::qWait(20);
  // The street and number are still empty, so the save is refused again, but the CEP's error from
  // the first try is gone.
  EXPECT_TRUE(form->field(Field::cep)->options().error.isEmpty());
  EXPECT_EQ(server.requestCount(QStringLiteral("companies/update/")), 0);
  // Entered in lower case on purpose; the update must carry MT.
  form->provider().controller(Field::state).setText(QStringLiteral("mt"));
  form->provider().controller(Field::neighborhood).setText(QStringLiteral("Centro"));
  type(form->field(Field::street), QStringLiteral("Rua das Flores"));
  type(form->field(Field::number), QStringLiteral("7"));
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return saved.size() == 1; }));
  EXPECT_EQ(lastUpdate().value("uf"), QStringLiteral("MT"));
  EXPECT_EQ(lastUpdate().value("latitude"), QStringLiteral("-23.5"));
  EXPECT_EQ(lastUpdate().value("longitude"), QStringLiteral("-46.25"));
  ASSERT_TRUE(saved.first().has_value());
  // Nobody typed the city: it came from the postal-code look-up and went through the save into the
  // company handed on.
  EXPECT_EQ(saved.first()->city, QStringLiteral("Sorriso"));

  SCOPED_TRACE("a reply without the company hands nothing on");
  // The fixture's callback only records the result and leaves the sheet open, so the same form can
  // save a second time.
  server.store().set(QStringLiteral("companies_update_reply_without_data"), true);
  QTest::mouseClick(form->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return saved.size() == 2; }));
  // The callback still runs, with an empty value, so whoever opened the sheet learns that the save
  // has ended.
  EXPECT_FALSE(saved.last().has_value());
}

// Runs through all four combinations; a single known coordinate counts as no position at all.
TEST_F(CompanyAddressTest, ThePinPulsesUntilBothCoordinatesAreKnown) {
  struct Case {
    const char* name;
    std::optional<double> latitude;
    std::optional<double> longitude;
    bool pulsing;
  };
  const Case cases[] = {
      {"both", -23.5, -46.6, false},
      {"latitude only", -23.5, std::nullopt, true},
      {"longitude only", std::nullopt, -46.6, true},
      {"neither", std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changeCompany([&c](zunaro::Company& company) {
      // Both coordinates are set in every round, an empty one included, so nothing remains from
      // the round before.
      company.latitude = c.latitude;
      company.longitude = c.longitude;
    });
    CompanyUpdateScreen* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->addressRow()->pulsing(), c.pulsing);
    // isVisibleTo() asks whether the notice would show along with the page, so the answer does not
    // depend on the page itself being on screen.
    EXPECT_EQ(page->addressRow()->notice()->isVisibleTo(page), c.pulsing);
  }
}

TEST_F(CompanyAddressTest, ThePinFrameIsDrawnAtThePulsesOpacity) {
  zunaro::AddressWithMapPin pin(QString(), false, [] {});
  pin.resize(400, 110);
  ASSERT_NE(pin.pulse(), nullptr);
  // Paused, the animation moves only when the test sets its time, so the opacity can't change
  // between the check and the picture.
  pin.pulse()->pause();
  const QColor red = QColor::fromRgba(zunaro::AddressWithMapPin::kPinRed);
  // The top edge of the frame, halfway across.
  const QPoint edge(200, 1);
  // The end of the pulse is full opacity and its start is 0.35, the faintest the test expects.
  pin.pulse()->setCurrentTime(zunaro::AddressWithMapPin::kPulseMs);
  EXPECT_DOUBLE_EQ(pin.frameOpacity(), 1.0);
  QImage full = pin.grab().toImage();
  // The point is in widget coordinates but the image is in device pixels: at a ratio of 2, (200,
  // 1) is read at (400, 2).
  const QColor strong = full.pixelColor(edge * full.devicePixelRatio());
  EXPECT_NEAR(strong.red(), red.red(), 30);
  EXPECT_LT(strong.green(), 90);
  pin.pulse()->setCurrentTime(0);
  EXPECT_NEAR(pin.frameOpacity(), 0.35, 1e-9);
  QImage faint = pin.grab().toImage();
  const QColor weak = faint.pixelColor(edge * faint.devicePixelRatio());
  // At lower opacity more of the background shows through the red, which raises the green channel.
  EXPECT_GT(weak.green(), strong.green() + 40);
  const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
  if (!out.isEmpty()) full.save(out + QStringLiteral("/company_map_pin.png"));
}

// ---- business hours -----------------------------------------------------

class CompanyHoursTest : public CompanyAddressTest {
 protected:
  // Days run from 0 to 6, the same numbers the server uses in day_of_week.
  zunaro::CardListBusinessHour* row(CompanyUpdateScreen* page, int day) {
    return page->hoursWidget()->row(day);
  }
  // Like sheet(), this skips hidden sheets, so a closed one from an earlier add is not taken for
  // the new one.
  zunaro::AddEditBusinessHourWidget* addSheet() {
    for (auto* found : window.findChildren<zunaro::AddEditBusinessHourWidget*>()) {
      if (found->isVisible()) return found;
    }
    return nullptr;
  }
  // Adds 18:00 to 00:00 on the row's day through its sheet.
  void addOn(CompanyUpdateScreen* page, int day) {
    QTest::mouseClick(row(page, day)->addButton(), Qt::LeftButton);
    // A failed assertion in here ends only this helper; the calling test carries on.
    ASSERT_TRUE(waitUntil([this] { return addSheet() != nullptr; }));
    zunaro::AddEditBusinessHourWidget* sheet = addSheet();
    EXPECT_EQ(sheet->provider().day(), day);
    EXPECT_EQ(sheet->openText()->text(), QStringLiteral("18:00"));
    EXPECT_EQ(sheet->closeText()->text(), QStringLiteral("00:00"));
    // The kit's frame around it, its save the frame's.
    auto* frame = qobject_cast<zunaro::FormFrame*>(static_cast<QWidget*>(sheet));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->saveButton(), nullptr);
    EXPECT_EQ(frame->saveButton()->objectName(), QStringLiteral("businessHourSave"));
    // Returns right after the click without waiting for the server, so callers can look at the
    // state before the reply comes.
    QTest::mouseClick(frame->saveButton(), Qt::LeftButton);
  }
  int posts() { return server.requestCount(QStringLiteral("companies/hours/")); }
  int deletes() {
    int count = 0;
    for (const standin::StandinRequest& request : server.requests()) {
      // Adds go to the same path, so the method has to be checked as well.
      if (request.method == "DELETE" &&
          request.fullPath.contains(QStringLiteral("companies/hours/")))
        ++count;
    }
    return count;
  }
};

// Covers the add from both ends: what the page shows before the reply, and what the request
// contains.
TEST_F(CompanyHoursTest, AnAddShowsAtOnceAndSendsTheRowsDay) {
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  // The demo company starts without hours, so all seven rows carry the closed badge.
  for (int day = 0; day <= 6; ++day) EXPECT_NE(row(page, day)->closedBadge(), nullptr);
  // The reply is held back for 300 ms, which leaves time to see the page before it arrives; once()
  // limits this to a single request.
  server.setFault(QStringLiteral("POST companies/hours"), standin::StandinFault::delay(300).once());
  addOn(page, 1);
  // The chip is there before the server answers.
  EXPECT_EQ(row(page, 1)->chipTexts(), QStringList{QStringLiteral("18:00 às 00:00")});
  EXPECT_EQ(row(page, 1)->closedBadge(), nullptr);
  // The session takes the new interval at once too, not only the row.
  EXPECT_EQ(auth->user().company.hours.size(), 1);
  // The id becomes positive only with the server's reply, so this waits for the add to be
  // confirmed.
  ASSERT_TRUE(waitUntil([this] {
    return !auth->user().company.hours.isEmpty() && auth->user().company.hours.first().id > 0;
  }));
  ASSERT_EQ(posts(), 1);
  const QJsonObject body =
      server.requests(QStringLiteral("companies/hours/")).last().json().toObject();
  EXPECT_EQ(body.value("day_of_week").toInt(), 1);
  EXPECT_EQ(body.value("open_time").toString(), QStringLiteral("18:00"));
  EXPECT_EQ(body.value("close_time").toString(), QStringLiteral("00:00"));
  // The default of -1 tells a missing id from a sent 0; a new interval must send 0.
  EXPECT_EQ(body.value("id").toInt(-1), 0);
  EXPECT_FALSE(body.contains("company_id"));
  // The time of creation goes out without the UTC mark.
  EXPECT_FALSE(body.value("created_at").toString().endsWith(u'Z'));
  // Stored on the server, sorted by opening time with a second one.
  shot(page->hoursWidget(), QStringLiteral("company_hours"));
}

// The steps share one page and one server, so the number of posts includes the refused one from
// the first step.
TEST_F(CompanyHoursTest, RefusalsUndoAndListRepliesSettleOnce) {
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);

  SCOPED_TRACE("a refused add: the chip goes and the errors show");
  server.setFault(
      QStringLiteral("POST companies/hours"),
      standin::StandinFault::error(422, QJsonObject{{"code", 422}, {"message", "Horário inválido"}})
          .once());
  addOn(page, 3);
  // The chip shows at once after the save, so the badge can only return when the refusal has taken
  // the chip away again.
  ASSERT_TRUE(waitUntil([&] { return row(page, 3)->closedBadge() != nullptr; }));
  EXPECT_TRUE(auth->user().company.hours.isEmpty());
  ASSERT_TRUE(waitUntil([] { return !zunaro::DialogService::instance().openDialogs().isEmpty(); }));
  // The error dialogs are closed here so that they don't stand in the way of the next add.
  for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();

  SCOPED_TRACE("list replies: every interval once");
  // From here on the server answers an add with a list of intervals instead of the new one alone.
  server.store().set(QStringLiteral("company_hours_reply_list"), true);
  addOn(page, 2);
  // Two posts means that the second has reached the server; its reply may still be on the way when
  // the next add starts.
  ASSERT_TRUE(waitUntil([this] { return posts() == 2; }));
  addOn(page, 2);
  // The second list may name the first interval again. Adding list entries blindly would give more
  // than two, and an unreplaced chip would keep an id that is not positive.
  ASSERT_TRUE(waitUntil([this] {
    const auto hours = auth->user().company.hours;
    return posts() == 3 && hours.size() == 2 && hours.at(0).id > 0 && hours.at(1).id > 0;
  }));
  EXPECT_EQ(row(page, 2)->chipTexts().size(), 2);

  SCOPED_TRACE("a refused delete: the chip comes back");
  server.setFault(QStringLiteral("DELETE companies/hours/{id}"),
                  standin::StandinFault::error(500, QJsonObject{{"code", 500}}).once());
  QTest::mouseClick(row(page, 2)->removeButton(0), Qt::LeftButton);
  // The chip goes on the click, before the server has answered; the wait below sees it return
  // after the refusal.
  EXPECT_EQ(row(page, 2)->chipTexts().size(), 1);
  ASSERT_TRUE(waitUntil([&] { return row(page, 2)->chipTexts().size() == 2; }));
  EXPECT_EQ(auth->user().company.hours.size(), 2);
}

// A chip can be removed while its add is still unanswered, when there is no id yet to delete it
// by.
TEST_F(CompanyHoursTest, RemovingAnUnansweredChipSendsNothingUntilItsIdArrives) {
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  // The delay keeps the add unanswered long enough to click its remove button.
  server.setFault(QStringLiteral("POST companies/hours"), standin::StandinFault::delay(300).once());
  addOn(page, 5);
  ASSERT_NE(row(page, 5)->removeButton(0), nullptr);
  QTest::mouseClick(row(page, 5)->removeButton(0), Qt::LeftButton);
  EXPECT_NE(row(page, 5)->closedBadge(), nullptr);
  EXPECT_EQ(deletes(), 0);
  // Once stored, the interval is deleted by the id its reply brought.
  ASSERT_TRUE(waitUntil([this] { return deletes() == 1; }));
  const QJsonArray stored = server.store()
                                .value(QStringLiteral("company"))
                                .toObject()
                                .value(QStringLiteral("hours"))
                                .toArray();
  // The delete is counted when it arrives, so the test waits separately for the stored list to
  // become empty.
  ASSERT_TRUE(waitUntil([this] {
    return server.store()
        .value(QStringLiteral("company"))
        .toObject()
        .value("hours")
        .toArray()
        .isEmpty();
  }));
  // The late reply to the add must not bring the removed interval back into the session.
  EXPECT_TRUE(auth->user().company.hours.isEmpty());
  EXPECT_NE(row(page, 5)->closedBadge(), nullptr);
}

// The delivery page's error box sends the owner here; once the company has
// hours (its address it has already), the box is gone on the way back.
TEST_F(CompanyHoursTest, TheDeliveryPagesErrorBoxGoesOnceTheCompanyHasHours) {
  // Qt's JSON objects are values: the inner configuration is changed as a copy, then put back into
  // the company, and the company back into the store. Without either step the change would be
  // lost.
  QJsonObject company = server.store().value(QStringLiteral("company")).toObject();
  QJsonObject configuration = company.value(QStringLiteral("configuration")).toObject();
  configuration.insert(QStringLiteral("show_online_menu"), true);
  configuration.insert(QStringLiteral("accept_online_orders"), true);
  company.insert(QStringLiteral("configuration"), configuration);
  company.insert(QStringLiteral("has_payment_method"), true);
  server.store().set(QStringLiteral("company"), company);
  // Opened only after the store is prepared, so the page starts from the changed company.
  navigation().navigateTo(QStringLiteral("/settings"), QVariantMap{{"page", "delivery"}});
  zunaro::SettingsDeliveryWidget* delivery = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    // The settings screen may not be there yet on the first polls, so its delivery widget is
    // fetched anew each time and may be null.
    auto* settings = currentScreen<zunaro::SettingsScreen>();
    delivery = settings ? settings->deliveryWidget() : nullptr;
    return delivery != nullptr && delivery->hoursLine() != nullptr &&
           delivery->hoursLine()->isVisibleTo(delivery);
  }));
  // The address is not among the complaints, so adding hours should be enough to clear the box.
  EXPECT_FALSE(delivery->addressLine()->isVisibleTo(delivery));
  QTest::mouseClick(delivery->companyBlock(), Qt::LeftButton, {},
                    delivery->companyBlock()->rect().center());
  ASSERT_TRUE(waitUntil([this] { return currentScreen<CompanyUpdateScreen>() != nullptr; }));
  CompanyUpdateScreen* page = currentScreen<CompanyUpdateScreen>();
  addOn(page, 1);
  // Waits for the confirmed id before going back, so that the return is tested with hours the
  // server has stored.
  ASSERT_TRUE(waitUntil([this] {
    return !auth->user().company.hours.isEmpty() && auth->user().company.hours.first().id > 0;
  }));
  navigation().pop();
  ASSERT_TRUE(waitUntil([&] { return currentScreen<zunaro::SettingsScreen>() != nullptr; }));
  // The settings page stayed underneath the profile, so the widget found earlier is still the one
  // to look at.
  EXPECT_TRUE(waitUntil([&] { return !delivery->companyBlock()->isVisibleTo(delivery); }));
  EXPECT_FALSE(delivery->errorsBox()->isVisibleTo(delivery));
}

// Puts odd intervals straight into the session, parsed from the same kind of JSON the server
// sends, before the profile is opened.
TEST_F(CompanyHoursTest, ServerHoursOutOfRangeShowNoRowAndBreakNothing) {
  changeCompany([](zunaro::Company& company) {
    // The list has a day beyond the week, hours beyond 24, a missing opening time and one ordinary
    // interval, in no order of time.
    const char* bodies[] = {
        R"({"id": 1, "day_of_week": 9, "open_time": "10:00", "close_time": "12:00"})",
        R"({"id": 2, "day_of_week": 0, "open_time": "25:00", "close_time": "26:00"})",
        R"({"id": 3, "day_of_week": 0, "open_time": null, "close_time": "22:00:00"})",
        R"({"id": 4, "day_of_week": 0, "open_time": "18:00:00", "close_time": "23:30:00"})",
    };
    for (const char* body : bodies) {
      company.hours.append(
          zunaro::CompanyBusinessHour::fromMap(zunaro::parseJson(std::string_view(body)).value()));
    }
  });
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  // Sorted by opening time: the missing one is an empty text and comes first, then 18:00, then
  // 25:00, which is shown as received. Seconds are dropped, so 22:00:00 reads 22:00.
  EXPECT_EQ(row(page, 0)->chipTexts(),
            (QStringList{QStringLiteral(" às 22:00"), QStringLiteral("18:00 às 23:30"),
                         QStringLiteral("25:00 às 26:00")}));
  // The interval for day 9 has no row to show it, but it stays in the company's data with the
  // other three.
  EXPECT_EQ(page->provider().company().hours.size(), 4);
}

}  // namespace
}  // namespace company_test
