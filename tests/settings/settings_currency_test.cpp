// A company's currency symbol through the settings screen in each language:
// money shows the company's own symbol, else its country's currency, else
// the interface's; the stored user and every save keep only what the server
// sent. One language's symbol must never become the company's currency.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>

#include "settings_fixture.h"
#include "standin_company.h"
#include "translations/localization_scope.h"
#include "widgets/settings/settings_controlls_widget.h"

namespace settings_test {
namespace {

using zunaro::AppLocale;
using zunaro::Configuration;

const QString nbsp(QChar(0x00A0));

struct CurrencyCase {
  const char* name;
  AppLocale locale;
  const char* email;
  const char* password;
  qint64 companyId;
  // What the server holds; nothing: the key is absent.
  std::optional<QString> serverSymbol;
  // A couvert of 78 as the screen shows it.
  QString couvert;
};

void PrintTo(const CurrencyCase& c, std::ostream* out) {
  *out << c.name;
}

// Readable in a failure: "none", "undefined", "null" or the quoted text.
std::string shown(const std::optional<QString>& symbol) {
  return symbol ? '"' + symbol->toStdString() + '"' : std::string("none");
}
std::string shown(const QJsonValue& value) {
  if (value.isUndefined()) return "undefined";
  if (value.isNull()) return "null";
  return '"' + value.toString().toStdString() + '"';
}

const AppLocale kPortuguese{QStringLiteral("pt"), QStringLiteral("BR")};
const AppLocale kEnglish{QStringLiteral("en"), {}};
const AppLocale kSpanish{QStringLiteral("es"), {}};

class SettingsCurrencyTest : public SettingsFixture,
                             public ::testing::WithParamInterface<CurrencyCase> {
 protected:
  // The company on the stand-in: a couvert of 78 and the case's symbol.
  void seedCompany(const CurrencyCase& c) {
    QJsonObject company = standin::companyOf(server.store(), c.companyId);
    ASSERT_FALSE(company.isEmpty());
    QJsonObject configuration = company.value(QStringLiteral("configuration")).toObject();
    configuration.insert(QStringLiteral("couvert_value"), 78);
    configuration.remove(QStringLiteral("currency_symbol"));
    if (c.serverSymbol) configuration.insert(QStringLiteral("currency_symbol"), *c.serverSymbol);
    company.insert(QStringLiteral("configuration"), configuration);
    ASSERT_TRUE(standin::storeCompany(server.store(), company));
  }
  QJsonValue serverSymbol(const CurrencyCase& c) {
    return standin::companyOf(server.store(), c.companyId)
        .value(QStringLiteral("configuration"))
        .toObject()
        .value(QStringLiteral("currency_symbol"));
  }
  // The stored user's symbol as the preferences file holds it.
  QJsonValue storedSymbol() {
    store().waitForBackgroundWork();
    QFile file(store().filePath());
    if (!file.open(QIODevice::ReadOnly)) return QJsonValue::Undefined;
    const QString user =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("user")).toString();
    return QJsonDocument::fromJson(user.toUtf8())
        .object()
        .value(QStringLiteral("company"))
        .toObject()
        .value(QStringLiteral("configuration"))
        .toObject()
        .value(QStringLiteral("currency_symbol"));
  }
  // The server's symbol, or null where it has none.
  static QJsonValue asStored(const std::optional<QString>& symbol) {
    return symbol ? QJsonValue(*symbol) : QJsonValue(QJsonValue::Null);
  }
  // The server's symbol as a JSON value: undefined when it has none.
  static QJsonValue serverValue(const CurrencyCase& c) {
    return c.serverSymbol ? QJsonValue(*c.serverSymbol) : QJsonValue(QJsonValue::Undefined);
  }
  // The last save's symbol: undefined when the key was left out.
  QJsonValue sentSymbol() { return lastPut().value(QStringLiteral("currency_symbol")); }
};

TEST_P(SettingsCurrencyTest, MoneyShowsTheSymbolInForceAndOnlyTheServersIsKeptOrSent) {
  const CurrencyCase& c = GetParam();
  seedCompany(c);
  scope.get<zunaro::LocalizationScope>().setLocale(c.locale);
  signIn(c.email, c.password);
  ASSERT_TRUE(auth->isSignedIn());
  ASSERT_EQ(auth->user().company.id, c.companyId);

  // Signing in stores the user as the server sent it.
  const QJsonValue stored = storedSymbol();
  EXPECT_EQ(shown(stored), shown(asStored(c.serverSymbol)));
  EXPECT_EQ(shown(auth->user().company.configuration.currencySymbol), shown(c.serverSymbol));

  ASSERT_NE(open(), nullptr);
  zunaro::SettingsControllsWidget* page = screen->controlsWidget();
  EXPECT_EQ(page->couvertField()->lineEdit()->text().toStdString(), c.couvert.toStdString());
  // The symbol field shows the company's own symbol, never the display one.
  zunaro::InputApp* symbol = page->currencySymbolField();
  EXPECT_EQ(symbol->lineEdit()->text().toStdString(),
            c.serverSymbol.value_or(QString()).toStdString());

  // An edit elsewhere, then Save: the server's symbol goes back, or nothing.
  tap(page->switchFor(&Configuration::showClientInDashboardCard));
  save();
  EXPECT_TRUE(lastPut().value(QStringLiteral("show_client_in_dashboard_card")).toBool());
  EXPECT_EQ(shown(sentSymbol()), shown(serverValue(c)));

  // Typed and erased key by key: still what the server sent.
  symbol->lineEdit()->setFocus();
  QTest::keyClick(symbol->lineEdit(), Qt::Key_End);
  QTest::keyClicks(symbol->lineEdit(), QStringLiteral("Kz"));
  EXPECT_EQ(
      shown(holder().configuration().currencySymbol),
      shown(std::optional<QString>(c.serverSymbol.value_or(QString()) + QStringLiteral("Kz"))));
  QTest::keyClick(symbol->lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(symbol->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(shown(holder().configuration().currencySymbol), shown(c.serverSymbol));
  save();
  EXPECT_EQ(shown(sentSymbol()), shown(serverValue(c)));

  // After the run: the stand-in, the session and the stored user hold the
  // symbol they started with, and money still shows the same one.
  EXPECT_EQ(server.requestCount(QStringLiteral("configurations/")), 2);
  EXPECT_EQ(shown(serverSymbol(c)), shown(serverValue(c)));
  EXPECT_EQ(shown(auth->user().company.configuration.currencySymbol), shown(c.serverSymbol));
  EXPECT_EQ(shown(storedSymbol()), shown(stored));
  EXPECT_EQ(page->couvertField()->lineEdit()->text().toStdString(), c.couvert.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SettingsCurrencyTest,
    ::testing::Values(
        // A Brazilian company without a symbol: the real's, in every language.
        CurrencyCase{"none_pt_BR", kPortuguese, "dono@zunaro.test", "Dono123", 1, std::nullopt,
                     QStringLiteral("R$") + nbsp + QStringLiteral("78,00")},
        CurrencyCase{"none_en", kEnglish, "dono@zunaro.test", "Dono123", 1, std::nullopt,
                     QStringLiteral("R$78.00")},
        CurrencyCase{"none_es", kSpanish, "dono@zunaro.test", "Dono123", 1, std::nullopt,
                     QStringLiteral("78,00") + nbsp + QStringLiteral("R$")},
        // A blank symbol is the server's to keep; money shows the country's.
        CurrencyCase{"blank_es", kSpanish, "dono@zunaro.test", "Dono123", 1, QString(),
                     QStringLiteral("78,00") + nbsp + QStringLiteral("R$")},
        // The company's own symbol wins over the country's and the language's.
        CurrencyCase{"own_en", kEnglish, "dono@zunaro.test", "Dono123", 1, QStringLiteral("US$"),
                     QStringLiteral("US$78.00")},
        // Without a country only the interface's currency is left to show,
        // and it is still not the company's.
        CurrencyCase{"no_country_es", kSpanish, "sempais@zunaro.test", "SemPais123", 2,
                     std::nullopt, QStringLiteral("78,00") + nbsp + QStringLiteral("\u20AC")},
        CurrencyCase{"no_country_en", kEnglish, "sempais@zunaro.test", "SemPais123", 2,
                     std::nullopt, QStringLiteral("$78.00")}),
    [](const ::testing::TestParamInfo<CurrencyCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace settings_test
