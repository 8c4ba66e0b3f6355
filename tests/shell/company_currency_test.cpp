// Money carries the signed-in company's currency symbol (or its country's
// currency's), and the locale's again once nobody is signed in; none of them
// is ever taken into a configuration that is stored or sent.
#include <QJsonDocument>
#include <QJsonObject>

#include "models/configuration.h"
#include "shell_fixture.h"
#include "translations/localization_scope.h"
#include "utils/currency_input_mask.h"

namespace shell_test {
namespace {

using testing_support::drive;
using zunaro::Configuration;
using zunaro::CurrencyInputMask;

// The expected strings join symbol and digits with U+00A0, so a formatter that puts an ordinary
// space there fails these comparisons.
const QString nbsp(QChar(0x00A0));

class CompanyCurrencyTest : public NavigatorFixture {
 protected:
  // The stand-in's company answers with this configuration from now on.
  void setServerConfiguration(const QJsonObject& configuration) {
    // QJsonObject is a value, so the company is taken out as a copy, changed and stored back;
    // inserting alone would leave the server's store as it was. The configuration is replaced as a
    // whole, while the company's other keys stay.
    QJsonObject company = server.store().value(QStringLiteral("company")).toObject();
    company.insert(QStringLiteral("configuration"), configuration);
    server.store().set(QStringLiteral("company"), company);
  }

  // Every way money meets the symbol, gathered for one comparison.
  struct MoneyView {
    QString symbol;
    QString formatted;
    QString typed;
    QString unformatted;
    std::optional<QString> newConfiguration;
  };
  // The typed sample goes from an empty field to "123" with the cursor at 3, and the mask reads
  // those digits as cents, giving 1,23. The unformat sample takes back the formatter's own output,
  // so 1234.5 makes the round trip through "1.234,50" to "1234.50".
  static MoneyView money() {
    CurrencyInputMask mask;
    return {CurrencyInputMask::getCurrencySymbol(), CurrencyInputMask::formatDouble(1234.5),
            mask.formatEditUpdate({QString(), 0}, {QStringLiteral("123"), 3}).text,
            CurrencyInputMask::unformat(CurrencyInputMask::formatDouble(1234.5)),
            Configuration().currencySymbol};
  }
  // The layout is fixed to symbol first, point for thousands and comma for decimals, so this
  // helper suits only tests that stay in the fixture's starting locale. Whatever symbol is shown,
  // a newly made Configuration must hold none, or the shown symbol would slip into data that is
  // sent.
  static void expectSymbol(const QString& symbol) {
    const MoneyView view = money();
    EXPECT_EQ(view.symbol, symbol);
    EXPECT_EQ(view.formatted, symbol + nbsp + QStringLiteral("1.234,50"));
    EXPECT_EQ(view.typed, symbol + nbsp + QStringLiteral("1,23"));
    EXPECT_EQ(view.unformatted, QStringLiteral("1234.50"));
    EXPECT_EQ(view.newConfiguration, std::nullopt);
  }
};

TEST_F(CompanyCurrencyTest, SignedInCompanySymbolUntilSignOut) {
  struct Case {
    const char* name;
    QString companySymbol;
  };
  const Case cases[] = {
      {"dollar", QStringLiteral("US$")},
      {"euro", QStringLiteral("\u20AC")},
      {"padded symbol is trimmed", QStringLiteral(" Kz ")},
  };
  // Each pass starts and ends signed out, so the checks for R$ on both sides show that no symbol
  // is carried over from the pass before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSymbol(QStringLiteral("R$"));
    setServerConfiguration({{QStringLiteral("currency_symbol"), c.companySymbol}});
    signIn("dono@zunaro.test", "Dono123");
    ASSERT_TRUE(auth->isSignedIn());
    // For the padded case the server holds " Kz " and money must show "Kz", with only the
    // non-breaking space before the digits.
    expectSymbol(c.companySymbol.trimmed());

    ASSERT_TRUE(drive(auth->signOutSession(false)));
    ASSERT_FALSE(auth->isSignedIn());
    expectSymbol(QStringLiteral("R$"));
  }
}

TEST_F(CompanyCurrencyTest, BlankCompanySymbolFallsBackToTheCountrysCurrency) {
  setServerConfiguration({{QStringLiteral("currency_symbol"), QString()}});
  signIn("dono@zunaro.test", "Dono123");
  ASSERT_TRUE(auth->isSignedIn());
  // The blank value is kept as it came: the fallback changes what money shows, not what the user's
  // configuration holds. An absent symbol would fail here, because an empty optional does not
  // equal a string.
  EXPECT_EQ(auth->user().company.configuration.currencySymbol, QString());
  expectSymbol(QStringLiteral("R$"));
}

TEST_F(CompanyCurrencyTest, RestoredSessionBringsItsCompanySymbol) {
  // User and both tokens are put in the store before init(), which then restores the session
  // without a login request from the test.
  store().setString(
      QStringLiteral("user"),
      QStringLiteral(
          R"({"id":1,"company_id":1,"type":"owner","company":{"id":1,"configuration":{"currency_symbol":"US$"}}})"));
  store().setString(QStringLiteral("jwt"), QStringLiteral("a-jwt"));
  store().setString(QStringLiteral("refresh"), QStringLiteral("a-refresh"));
  drive(auth->init());
  ASSERT_TRUE(auth->isSignedIn());
  expectSymbol(QStringLiteral("US$"));

  // Without the navigator's context the session is not read.
  scope.get<zunaro::NavigationService>().setNavigator(nullptr);
  // Nothing has signed out here; the locale's symbol returns only because the navigator is gone.
  expectSymbol(QStringLiteral("R$"));
}

TEST_F(CompanyCurrencyTest, UserWithoutCompanyKeepsTheLocaleSymbol) {
  // The server's company does have a symbol, so US$ would appear here if it reached a user whose
  // own company id is 0.
  setServerConfiguration({{QStringLiteral("currency_symbol"), QStringLiteral("US$")}});
  signIn("novo@zunaro.test", "Novo1234");
  ASSERT_TRUE(auth->isSignedIn());
  ASSERT_EQ(auth->user().company.id, 0);
  expectSymbol(QStringLiteral("R$"));
}

// The country decides the symbol in money and the locale decides its place and the separators:
// "en" with BR gives R$78.00, "es" with BR gives 78,00 R$. The signedOut text depends on the
// locale alone.
struct LaterStartCase {
  const char* name;
  zunaro::AppLocale locale;
  const char* country;
  QString money;  // 78 as money
  QString signedOut;
};

// A later start reads the user stored by an earlier one, here as this client
// writes a company without a symbol: money shows the country's currency in
// every language, the interface's without a country, and the stored symbol
// stays none.
TEST_F(CompanyCurrencyTest, ALaterStartShowsTheCountrysCurrencyAndKeepsTheStoredNone) {
  const LaterStartCase cases[] = {
      {"pt_BR",
       {QStringLiteral("pt"), QStringLiteral("BR")},
       "BR",
       QStringLiteral("R$") + nbsp + QStringLiteral("78,00"),
       QStringLiteral("R$") + nbsp + QStringLiteral("78,00")},
      {"en", {QStringLiteral("en"), {}}, "BR", QStringLiteral("R$78.00"), QStringLiteral("$78.00")},
      {"es",
       {QStringLiteral("es"), {}},
       "BR",
       QStringLiteral("78,00") + nbsp + QStringLiteral("R$"),
       QStringLiteral("78,00") + nbsp + QStringLiteral("\u20AC")},
      {"es in Portugal",
       {QStringLiteral("es"), {}},
       "PT",
       QStringLiteral("78,00") + nbsp + QStringLiteral("\u20AC"),
       QStringLiteral("78,00") + nbsp + QStringLiteral("\u20AC")},
      {"en without a country",
       {QStringLiteral("en"), {}},
       "",
       QStringLiteral("$78.00"),
       QStringLiteral("$78.00")},
  };
  for (const LaterStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The locale is set again in each case and stays through the sign-out, so both amounts of a
    // case are formatted in the same language.
    scope.get<zunaro::LocalizationScope>().setLocale(c.locale);
    // Only %1 varies; the case without a country stores an empty string there, not a missing key.
    const QString user =
        QStringLiteral(R"({"id":1,"company_id":1,"type":"owner","company":{"id":1,"country":"%1",)"
                       R"("configuration":{"currency_symbol":null}}})")
            .arg(QString::fromLatin1(c.country));
    store().setString(QStringLiteral("user"), user);
    store().setString(QStringLiteral("jwt"), QStringLiteral("a-jwt"));
    store().setString(QStringLiteral("refresh"), QStringLiteral("a-refresh"));
    drive(auth->init());
    ASSERT_TRUE(auth->isSignedIn());
    EXPECT_EQ(CurrencyInputMask::formatDouble(78), c.money);
    EXPECT_EQ(auth->user().company.configuration.currencySymbol, std::nullopt);
    // The session writes its user back: still without a symbol.
    auth->setUser(auth->user());
    const std::optional<QString> stored = store().getString(QStringLiteral("user"));
    ASSERT_TRUE(stored.has_value());
    // A missing key reads as undefined, for which isNull() is false, so the symbol has to be
    // written as an explicit null. Dropping the key would fail just as writing R$ would.
    EXPECT_TRUE(QJsonDocument::fromJson(stored->toUtf8())
                    .object()
                    .value(QStringLiteral("company"))
                    .toObject()
                    .value(QStringLiteral("configuration"))
                    .toObject()
                    .value(QStringLiteral("currency_symbol"))
                    .isNull());

    // Ending the session removes the country from the choice of currency, so "es" with BR goes
    // from R$ back to the euro, and the next case starts signed out.
    ASSERT_TRUE(drive(auth->signOutSession(false)));
    EXPECT_EQ(CurrencyInputMask::formatDouble(78), c.signedOut);
  }
}

}  // namespace
}  // namespace shell_test
