// The company's CEP as the user leaves it: the profile's address line and
// the address sheet show it masked, while the sheet saves it as typed, or,
// untouched, exactly as it came.
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

#include "company_address_fixture.h"
#include "standin_addresses.h"
#include "widgets/kit/button_app.h"
#include "widgets/company/address_with_map_pin.h"
#include "widgets/kit/input_clicable.h"
#include "widgets/kit/kit_text.h"
#include "widgets/map/map_picker_screen.h"

namespace company_test {
namespace {

class CompanyCepTest : public CompanyAddressTest {
 protected:
  QJsonObject storedCompany() { return server.store().value(QStringLiteral("company")).toObject(); }
  // The stored address fields, as text.
  QMap<QString, QString> storedAddress() {
    QMap<QString, QString> fields;
    const QJsonObject company = storedCompany();
    for (const char* key : {"cep", "street", "number", "neighborhood", "city", "uf", "country"}) {
      fields.insert(QString::fromLatin1(key), company.value(QLatin1String(key)).toString());
    }
    return fields;
  }
  QString addressLine(CompanyUpdateScreen* page) {
    return page->addressRow()->field()->shownText()->text();
  }
  // The row, the map as it opens, its confirm: the sheet prefilled with
  // what the stand-in's reverse geocoding finds there.
  CompanyAddAddressWidget* openSheetFromRow(CompanyUpdateScreen* page) {
    QTest::mouseClick(page->addressRow()->field()->box(), Qt::LeftButton);
    if (!waitUntil([this] { return currentScreen<zunaro::MapPickerScreen>() != nullptr; })) {
      return nullptr;
    }
    QTest::mouseClick(currentScreen<zunaro::MapPickerScreen>()->confirmButton(), Qt::LeftButton);
    waitUntil([this] { return sheet() != nullptr; });
    return sheet();
  }
};

// Each case opens the sheet from the profile's address row over the
// company's own point, where the geocoding finds the company's stored
// address with the case's CEP; what the stand-in stores after "Salvar" is
// compared byte for byte.
TEST_F(CompanyCepTest, TheSheetSavesTheCepAsTheUserLeftIt) {
  struct Case {
    const char* what;
    const char* found;   // the CEP the geocoding finds
    const char* typed;   // typed key by key over it; null: untouched
    const char* number;  // typed after the CEP; null: untouched
    const char* stored;
    const char* lookedUp;  // the look-up's path; null: none
  } cases[] = {
      {"untouched without the dash", "01310100", nullptr, nullptr, "01310100", nullptr},
      {"untouched with the dash", "01310-100", nullptr, nullptr, "01310-100", nullptr},
      {"the same CEP typed without the dash", "01310-100", "01310100", nullptr, "01310100",
       nullptr},
      {"the same CEP typed with the dash", "01310100", "01310-100", nullptr, "01310-100", nullptr},
      {"another CEP typed without the dash: looked up by its digits", "01310100", "01001000", "250",
       "01001000", "/ws/01001000/json"},
      {"another CEP typed with the dash: looked up by its digits", "01310100", "20040-020", "250",
       "20040-020", "/ws/20040020/json"},
  };
  CompanyUpdateScreen* page = open();
  ASSERT_NE(page, nullptr);
  // The seeded company holds its CEP without the dash; the line shows it
  // as the sheet does.
  ASSERT_EQ(storedCompany().value("cep").toString(), QStringLiteral("01310100"));
  EXPECT_EQ(addressLine(page),
            QStringLiteral("Avenida Paulista, 1000 - Bela Vista - São Paulo / SP - 01310-100"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The company as stored before the case, which the geocoding finds.
    QJsonObject company = storedCompany();
    company.insert(QStringLiteral("cep"), QString::fromLatin1(c.found));
    company.insert(QStringLiteral("street"), QStringLiteral("Avenida Paulista"));
    company.insert(QStringLiteral("number"), QStringLiteral("1000"));
    company.insert(QStringLiteral("neighborhood"), QStringLiteral("Bela Vista"));
    company.insert(QStringLiteral("city"), QStringLiteral("São Paulo"));
    company.insert(QStringLiteral("uf"), QStringLiteral("SP"));
    server.store().set(QStringLiteral("company"), company);
    QJsonObject found;
    for (const char* key : {"cep", "street", "number", "neighborhood", "city", "uf", "country"}) {
      found.insert(QLatin1String(key), company.value(QLatin1String(key)));
    }
    server.findChild<standin::StandinAddresses*>()->setGeocodedAddress(found);
    const QMap<QString, QString> before = storedAddress();
    server.clearRequests();

    CompanyAddAddressWidget* form = openSheetFromRow(page);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->field(Field::cep)->lineEdit()->text(), QStringLiteral("01310-100"));
    if (c.typed != nullptr) {
      type(form->field(Field::cep), QString::fromLatin1(c.typed));
      if (c.lookedUp != nullptr) {
        ASSERT_TRUE(waitUntil([&] { return cepRequests() == 1 && !form->provider().isLoading(); }));
      }
    }
    if (c.number != nullptr) type(form->field(Field::number), QString::fromLatin1(c.number));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return sheet() == nullptr; }));

    const QMap<QString, QString> after = storedAddress();
    EXPECT_EQ(after.value("cep").toUtf8(), QByteArray(c.stored));
    QStringList lookUps;
    for (const standin::StandinRequest& request : server.requests()) {
      if (request.fullPath.startsWith(QStringLiteral("/ws/"))) lookUps.append(request.fullPath);
    }
    EXPECT_EQ(lookUps, c.lookedUp ? QStringList{QString::fromLatin1(c.lookedUp)} : QStringList());
    if (c.typed == nullptr && c.number == nullptr) {
      // A save that touched nothing changes nothing stored.
      EXPECT_EQ(after, before);
    }
    // The line shows the stored CEP masked, whichever way it is stored.
    const QString shownCep = QString::fromLatin1(c.stored).remove(u'-').insert(5, u'-');
    EXPECT_TRUE(addressLine(page).endsWith(QStringLiteral(" - ") + shownCep))
        << addressLine(page).toStdString();
    if (&c == &cases[0]) shot(page->window(), QStringLiteral("company_address_line_cep"));
  }
}

// The line shows a CEP the way the sheet does: a Brazilian one of eight
// digits masked, anything else as stored.
TEST_F(CompanyCepTest, TheAddressLineShowsTheCepAsTheSheetDoes) {
  const struct {
    const char* what;
    const char* country;
    const char* cep;
    const char* line;
  } cases[] = {
      {"bare digits", "BR", "04538133",
       "Rua Tabapuã, 12 - Itaim Bibi - São Paulo / SP - 04538-133"},
      {"already masked", "BR", "04538-133",
       "Rua Tabapuã, 12 - Itaim Bibi - São Paulo / SP - 04538-133"},
      {"no country is Brazil", "", "04538133",
       "Rua Tabapuã, 12 - Itaim Bibi - São Paulo / SP - 04538-133"},
      {"seven digits stay", "BR", "4538133",
       "Rua Tabapuã, 12 - Itaim Bibi - São Paulo / SP - 4538133"},
      {"another country's code stays", "PT", "1000001",
       "Rua Tabapuã, 12 - Itaim Bibi - São Paulo / SP - 1000001"},
      {"no CEP", "BR", "", "Rua Tabapuã, 12 - Itaim Bibi - São Paulo / SP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    changeCompany([&c](zunaro::Company& company) {
      company.country = QString::fromLatin1(c.country);
      company.cep = QString::fromLatin1(c.cep);
      company.street = QStringLiteral("Rua Tabapuã");
      company.number = QStringLiteral("12");
      company.neighborhood = QStringLiteral("Itaim Bibi");
    });
    CompanyUpdateScreen* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(addressLine(page), QString::fromUtf8(c.line));
    navigation().pop();
    ASSERT_TRUE(waitUntil([this] { return currentScreen<CompanyUpdateScreen>() == nullptr; }));
  }
}

}  // namespace
}  // namespace company_test
