// Money carries the signed-in company's currency symbol, and the locale's
// again once nobody is signed in.
#include <QJsonObject>

#include "models/configuration.h"
#include "models/currency_symbol_in_force.h"
#include "shell_fixture.h"
#include "utils/currency_input_mask.h"

namespace shell_test {
namespace {

using testing_support::drive;
using zunaro::Configuration;
using zunaro::CurrencyInputMask;
using zunaro::currencySymbolInForce;

const QString nbsp(QChar(0x00A0));

class CompanyCurrencyTest : public NavigatorFixture {
 protected:
  // The stand-in's company answers with this configuration from now on.
  void setServerConfiguration(const QJsonObject& configuration) {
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
    QString inForce;
    QString newConfiguration;
  };
  static MoneyView money() {
    CurrencyInputMask mask;
    return {CurrencyInputMask::getCurrencySymbol(),
            CurrencyInputMask::formatDouble(1234.5),
            mask.formatEditUpdate({QString(), 0}, {QStringLiteral("123"), 3}).text,
            CurrencyInputMask::unformat(CurrencyInputMask::formatDouble(1234.5)),
            currencySymbolInForce(),
            Configuration().currencySymbol};
  }
  static void expectSymbol(const QString& symbol) {
    const MoneyView view = money();
    EXPECT_EQ(view.symbol, symbol);
    EXPECT_EQ(view.formatted, symbol + nbsp + QStringLiteral("1.234,50"));
    EXPECT_EQ(view.typed, symbol + nbsp + QStringLiteral("1,23"));
    EXPECT_EQ(view.unformatted, QStringLiteral("1234.50"));
    EXPECT_EQ(view.inForce, symbol);
    EXPECT_EQ(view.newConfiguration, symbol);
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSymbol(QStringLiteral("R$"));
    setServerConfiguration({{QStringLiteral("currency_symbol"), c.companySymbol}});
    signIn("dono@zunaro.test", "Dono123");
    ASSERT_TRUE(auth->isSignedIn());
    expectSymbol(c.companySymbol.trimmed());

    ASSERT_TRUE(drive(auth->signOutSession(false)));
    ASSERT_FALSE(auth->isSignedIn());
    expectSymbol(QStringLiteral("R$"));
  }
}

TEST_F(CompanyCurrencyTest, BlankCompanySymbolFallsBackToTheLocale) {
  setServerConfiguration({{QStringLiteral("currency_symbol"), QString()}});
  signIn("dono@zunaro.test", "Dono123");
  ASSERT_TRUE(auth->isSignedIn());
  EXPECT_EQ(auth->user().company.configuration.currencySymbol, QString());
  expectSymbol(QStringLiteral("R$"));
}

TEST_F(CompanyCurrencyTest, RestoredSessionBringsItsCompanySymbol) {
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
  expectSymbol(QStringLiteral("R$"));
}

TEST_F(CompanyCurrencyTest, UserWithoutCompanyKeepsTheLocaleSymbol) {
  setServerConfiguration({{QStringLiteral("currency_symbol"), QStringLiteral("US$")}});
  signIn("novo@zunaro.test", "Novo1234");
  ASSERT_TRUE(auth->isSignedIn());
  ASSERT_EQ(auth->user().company.id, 0);
  expectSymbol(QStringLiteral("R$"));
}

}  // namespace
}  // namespace shell_test
