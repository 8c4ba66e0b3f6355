// The client profile as the user sees it: which sections and buttons show
// for a profile and the signed-in user's rights, the verification badges,
// the personal data copied exactly as shown, the activity figures, and the
// reload after the credit profile the page opened closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>

#include "client_fixture.h"
#include "provider/client_profile_screen_provider.h"
#include "standin_credit.h"
#include "standin_fault.h"
#include "standin_orders.h"
#include "standin_store.h"
#include "translations/localization_scope.h"
#include "utils/currency_input_mask.h"
#include "utils/fire_and_forget.h"
#include "widgets/clients/client_profile_screen.h"

namespace clients_test {
namespace {

using testing_support::waitUntil;
using zunaro::ClientProfileScreen;
using zunaro::ClientProfileScreenProvider;

// The client every test here opens. The store must already hold a row with this uuid, because
// setClient only edits a row it finds.
const QString kProfileAna = QStringLiteral("0b7c3a52-1d7e-4c61-9a55-3f1f6f0c2a01");

// A feedback whose pushed screen does `work` before it closes.
class PushingFeedback : public testing_support::FakeFeedback {
 public:
  // Called with the route's name while the page still waits for openRoute; left empty, nothing
  // runs.
  std::function<void(const QString& route)> work;
  // Records the route first, so `work` can already see it in `routes`, and returns an empty
  // QVariant. The page therefore gets no result from the pushed screen, and a reload after it
  // cannot hang on one.
  QCoro::Task<QVariant> openRoute(QString name, QVariant arguments,
                                  zunaro::RouteMode mode) override {
    routes.push_back({name, arguments, mode});
    if (work) work(name);
    co_return QVariant();
  }
};

class ProfileTest : public ClientFixture {
 protected:
  // Looks the credit part up among the server's child objects, so the server must own one.
  standin::StandinCredit& credit() { return *server.findChild<standin::StandinCredit*>(); }

  // Merges `fields` into the stored row: named keys are overwritten and the others keep their
  // value. What one round of a loop sets is still there in the next, so a case must write each
  // field it depends on. An unknown uuid changes nothing and reports nothing.
  void setClient(const QString& uuid, const QJsonObject& fields) {
    for (const QJsonValue& value : server.store().rows(QStringLiteral("clients"))) {
      QJsonObject row = value.toObject();
      if (row.value("uuid").toString() != uuid) continue;
      for (auto it = fields.begin(); it != fields.end(); ++it) row.insert(it.key(), it.value());
      server.store().replaceRow(QStringLiteral("clients"), row);
    }
  }

  // Shows the page for a user holding exactly `rights` and returns once loading is over, whether
  // it succeeded or failed. `out` takes the place of the fixture's feedback when a test needs its
  // own. The pointer returned still belongs to `screen` and is valid until the next open() or
  // reset.
  ClientProfileScreen* open(const QString& uuid, QStringList rights,
                            zunaro::Feedback* out = nullptr) {
    ClientProfileScreenProvider::Deps deps;
    deps.api = api.get();
    deps.feedback = out ? out : &feedback;
    deps.can = [rights](const QString& alias) { return rights.contains(alias); };
    screen = std::make_unique<ClientProfileScreen>(new ClientProfileScreenProvider(uuid, deps),
                                                   zunaro::ToolbarDeps{});
    screen->resize(1000, 1100);
    screen->show();
    // EXPECT and not ASSERT, because gtest's ASSERT macros only work in functions that return
    // void. After a timeout the test goes on and its later checks run against an unfinished page.
    EXPECT_TRUE(waitUntil([this] { return !screen->provider().isLoading(); }));
    // Handles what is still queued, such as layout requests, before a test looks at or clicks the
    // widgets.
    QCoreApplication::processEvents();
    return screen.get();
  }

  // Reads the translation keys and not the shown texts, so the result does not depend on the
  // language. The lists are compared in order, so a swapped badge fails too.
  static QStringList badgeKeys(const ClientProfileScreen& view) {
    QStringList keys;
    for (QLabel* label : view.badges()) keys << label->property("labelKey").toString();
    return keys;
  }

  static QStringList rowKeys(const ClientProfileScreen& view) {
    QStringList keys;
    for (QWidget* row : view.personalRows()) keys << row->property("labelKey").toString();
    return keys;
  }

  // A member of the derived class is destroyed before the inherited ones, so the page goes before
  // the fixture's api and feedback that its provider points at.
  std::unique_ptr<ClientProfileScreen> screen;
};

// Which parts show, row by row: pending credit, the user's rights, and the
// client's e-mail and phone.
TEST_F(ProfileTest, SectionsFollowCreditRightsAndContacts) {
  // The cases drop one right at a time: without allow_credit_sales the credit button goes but its
  // section stays, and without manage_registrations the prepaid section goes.
  const QStringList all{"allow_credit_sales", "manage_registrations"};
  // The fields up to whatsappVerified are input, the rest is what must show. A verified flag alone
  // gives no badge: the fourth case has whatsappVerified true but an empty phone, and expects the
  // e-mail badge only.
  struct Case {
    const char* name;
    bool creditOrder;
    QStringList rights;
    QJsonValue email;
    QJsonValue phone;
    bool emailVerified;
    bool whatsappVerified;
    bool creditShown;
    bool creditButton;
    bool prepaidShown;
    QStringList badges;
    QStringList rows;
  } cases[] = {
      {"pending credit, every right, e-mail and phone",
       true,
       all,
       "ana@exemplo.com.br",
       "11987654321",
       true,
       false,
       true,
       true,
       true,
       {"email_verificado", "whatsapp_nao_verificado"},
       {"email", "telefone", "cadastrado_em", "ultimo_login"}},
      {"pending credit without allow_credit_sales: no settlement button",
       true,
       {"manage_registrations"},
       "ana@exemplo.com.br",
       "11987654321",
       false,
       true,
       true,
       false,
       true,
       {"email_nao_verificado", "whatsapp_verificado"},
       {"email", "telefone", "cadastrado_em"}},
      {"no pending credit, no registrations right: neither section",
       false,
       {"allow_credit_sales"},
       QJsonValue(),
       "11987654321",
       false,
       false,
       false,
       false,
       false,
       {"whatsapp_nao_verificado"},
       {"telefone", "cadastrado_em"}},
      {"e-mail and no phone: the e-mail badge alone",
       false,
       all,
       "ana@exemplo.com.br",
       "",
       true,
       true,
       false,
       false,
       true,
       {"email_verificado"},
       {"email", "cadastrado_em", "ultimo_login"}},
      {"neither e-mail nor phone: no badges",
       false,
       all,
       QJsonValue(),
       "",
       false,
       false,
       false,
       false,
       true,
       {},
       {"cadastrado_em"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every field is written in each round, or the previous case's value would remain in the row.
    // emailVerified also decides last_login_at: true stores a time, false stores null, which is
    // why "ultimo_login" is expected in the first and fourth cases only.
    setClient(kProfileAna,
              {{"email", c.email},
               {"phone", c.phone},
               {"created_at", "2025-03-04T12:30:00.000000Z"},
               {"last_login_at",
                c.emailVerified ? QJsonValue("2026-01-02T08:05:00.000000Z") : QJsonValue()},
               {"email_verified", c.emailVerified},
               {"whatsapp_verified", c.whatsappVerified}});
    if (c.creditOrder) {
      credit().addCreditOrder(1, kProfileAna, QStringLiteral("Mesa 9"),
                              {QJsonObject{{"name", "Prato"}, {"value", 42.5}, {"amount", 1}}});
    }
    ClientProfileScreen* view = open(kProfileAna, c.rights);
    // A page that was never built has no sections either and could pass the cases that expect
    // none, so the header is required first.
    ASSERT_NE(view->header(), nullptr);
    EXPECT_EQ(view->creditSection() != nullptr, c.creditShown);
    EXPECT_EQ(view->creditButton() != nullptr, c.creditButton);
    EXPECT_EQ(view->prepaidSection() != nullptr, c.prepaidShown);
    EXPECT_NE(view->activitySection(), nullptr);
    EXPECT_EQ(badgeKeys(*view), c.badges);
    EXPECT_EQ(rowKeys(*view), c.rows);
    screen.reset();
    // Loads the orders again from the store's rows. Without this the credit orders added in the
    // first two cases would still be pending in the third, which expects no credit section.
    server.orders().loadSeed(server.store().value(QStringLiteral("orders")).toArray(),
                             QDateTime::currentDateTimeUtc());
  }
}

// The server may report an unpaid count without pending credit: the count
// alone never shows the section.
TEST_F(ProfileTest, CountWithoutPendingCreditHidesTheSection) {
  // The handler is fetched before route() replaces it, so the new one can call it and alter only
  // three fields of an otherwise normal reply.
  auto original = server.routeHandler("GET", QStringLiteral("clients/{uuid}/profile"));
  server.route("GET", QStringLiteral("clients/{uuid}/profile"),
               [original](const standin::StandinRequest& request) {
                 standin::StandinReply reply = original(request);
                 QJsonObject body = QJsonDocument::fromJson(reply.body).object();
                 QJsonObject data = body.value("data").toObject();
                 data.insert("unpaid_credit_orders_count", 3);
                 data.insert("has_pending_credit", false);
                 data.insert("prepaid_balance", 25.0);
                 // `data` is a copy of the nested object, so it has to be put back into the body
                 // for the changes to reach the reply.
                 body.insert("data", data);
                 reply.body = QJsonDocument(body).toJson();
                 return reply;
               });
  // allow_credit_sales is granted, so a missing right cannot be what hides the credit section;
  // manage_registrations is withheld for the prepaid check below.
  ClientProfileScreen* view = open(kProfileAna, {"allow_credit_sales"});
  EXPECT_EQ(view->creditSection(), nullptr);
  // A balance, but no registrations right: no prepaid section either.
  EXPECT_EQ(view->prepaidSection(), nullptr);
}

// The phone row reads "+55 11…", or the number alone without a country
// code, and a click copies exactly that text.
TEST_F(ProfileTest, PhoneRowIsCopiedAsShown) {
  zunaro::LocalizationScope portuguese;
  portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  portuguese.setContextProbe([] { return true; });
  // With "+55" or no code, the number shows in national form without a prefix: 11987654321 becomes
  // (11) 98765-4321, and the ten-digit 1133334444 becomes (11) 3333-4444. A stored +55 is dropped
  // as well, while +351 stays in front of the digits as they are.
  struct Case {
    const char* name;
    QJsonValue countryCode;
    QString phone;
    QString shown;
  } cases[] = {
      // Brazilian numbers in the one national form of every screen.
      {"with the country code", "+55", "11987654321", "(11) 98765-4321"},
      {"empty country code", "", "11987654321", "(11) 98765-4321"},
      {"landline", "+55", "1133334444", "(11) 3333-4444"},
      {"stored in the international form", "+55", "+5511987654321", "(11) 98765-4321"},
      {"another country keeps its code", "+351", "912345678", "+351 912345678"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setClient(kProfileAna, {{"phone", c.phone}, {"country_code", c.countryCode}});
    ClientProfileScreen* view = open(kProfileAna, {});
    QWidget* row = nullptr;
    for (QWidget* candidate : view->personalRows()) {
      if (candidate->property("labelKey").toString() == QLatin1String("telefone")) row = candidate;
    }
    ASSERT_NE(row, nullptr);
    auto* value = row->findChild<QLabel*>(QStringLiteral("value"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), c.shown);
    const QString shots = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    // `c` is a reference into `cases`, so comparing addresses picks out the first case. Pictures
    // are taken for that one only, and only when the variable is set.
    if (!shots.isEmpty() && &c == &cases[0]) {
      for (const int width : {800, 1100, 1366}) {
        view->resize(width, 700);
        QCoreApplication::processEvents();
        view->grab().save(shots + QStringLiteral("/client_profile_%1.png").arg(width));
      }
    }
    // Several cases expect the same text, so without this marker a click that copied nothing would
    // pass on what the previous case left in the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    EXPECT_EQ(QApplication::clipboard()->text(), c.shown);
    EXPECT_TRUE(feedback.toasts.empty());
    screen.reset();
  }
}

// The activity figures come from the server: the client's orders counted
// and summed, money in the screen's format, the period in the line above.
TEST_F(ProfileTest, ActivityShowsTheServersFigures) {
  // One order of 2 × 10 plus 1 × 30 makes 50, so the count is 1 and both the total and the average
  // ticket (50 / 1) are 50.
  credit().addCreditOrder(1, kProfileAna, QStringLiteral("Balcão"),
                          {QJsonObject{{"name", "Suco"}, {"value", 10.0}, {"amount", 2}},
                           QJsonObject{{"name", "Prato"}, {"value", 30.0}, {"amount", 1}}});
  zunaro::LocalizationScope language;
  // The period is compared with a Portuguese literal below, so the language has to be fixed.
  language.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  language.setContextProbe([] { return true; });
  ClientProfileScreen* view = open(kProfileAna, {});
  // A missing tile gives an empty text, so the comparison fails with the key's line instead of the
  // test crashing.
  const auto tileValue = [view](const char* key) {
    auto* tile = view->activitySection()->findChild<QWidget*>(QStringLiteral("profileTile_") +
                                                              QString::fromLatin1(key));
    return tile ? tile->findChild<QLabel*>(QStringLiteral("value"))->text() : QString();
  };
  EXPECT_EQ(tileValue("pedidos"), QStringLiteral("1"));
  EXPECT_EQ(tileValue("total_gasto"), zunaro::CurrencyInputMask::formatDouble(50));
  EXPECT_EQ(tileValue("ticket_medio"), zunaro::CurrencyInputMask::formatDouble(50));
  auto* period = view->activitySection()->findChild<QLabel*>(QStringLiteral("profilePeriod"));
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->text(), QStringLiteral("Últimos 12 meses"));
  EXPECT_NE(view->activitySection()->findChild<QLabel*>(QStringLiteral("profileLastOrder")),
            nullptr);
  // This picture is saved on every run, into the fixture's `dir` when the variable is not set.
  view->grab().save(qEnvironmentVariable("ZUNARO_PICTURES_DIR", dir.path()) +
                    QStringLiteral("/client_profile.png"));
}

// Settling the client's credit in the credit profile and coming back reads
// the profile again: the credit section goes.
TEST_F(ProfileTest, ReturningFromTheCreditProfileReloads) {
  const QString order =
      credit().addCreditOrder(1, kProfileAna, QStringLiteral("Mesa 2"),
                              {QJsonObject{{"name", "Prato"}, {"value", 20.0}, {"amount", 1}}});
  PushingFeedback pushed;
  // No request count can be -1, so the check below also fails if `work` never ran.
  int loadsWhileOpen = -1;
  // Stands for the user settling the order in the credit profile: it notes how often the profile
  // was loaded so far, then marks the order paid on the server, where the next load will find it.
  pushed.work = [&](const QString&) {
    loadsWhileOpen =
        server.requestCount(QStringLiteral("clients/") + kProfileAna + QStringLiteral("/profile"));
    QJsonObject paid = server.orders().order(order);
    paid.insert("is_credit_paid", true);
    server.orders().replace(paid);
  };
  ClientProfileScreen* view =
      open(kProfileAna, {"allow_credit_sales", "manage_registrations"}, &pushed);
  ASSERT_NE(view->creditButton(), nullptr);
  QTest::mouseClick(view->creditButton(), Qt::LeftButton);
  // This can already hold between the return from the route and the start of the reload, so the
  // reload gets its own wait below, on the second request.
  ASSERT_TRUE(
      waitUntil([&] { return pushed.routes.size() == 1 && !view->provider().isLoading(); }));
  EXPECT_EQ(pushed.routes.front().name, QStringLiteral("/clients/credit-profile"));
  // If the arguments lack "client", value() gives a default-built Client, which the uuid check
  // catches.
  const zunaro::Client handed =
      pushed.routes.front().arguments.toMap().value("client").value<zunaro::Client>();
  EXPECT_EQ(handed.uuid, kProfileAna);
  EXPECT_FALSE(handed.allowCredit);
  // Only the first load has happened while the pushed screen is open; the second must wait until
  // it closes.
  EXPECT_EQ(loadsWhileOpen, 1);
  ASSERT_TRUE(waitUntil([&] {
    return server.requestCount(QStringLiteral("clients/") + kProfileAna +
                               QStringLiteral("/profile")) == 2 &&
           !view->provider().isLoading();
  }));
  QCoreApplication::processEvents();
  EXPECT_EQ(view->creditSection(), nullptr);
}

// A refused load shows the error page and the server's errors; the retry
// brings the sections back.
TEST_F(ProfileTest, RefusedLoadShowsTheErrorPageAndRetries) {
  // The fault is used up by the first load, so the retry gets the normal reply.
  server.setFault(
      QStringLiteral("GET clients/{uuid}/profile"),
      standin::StandinFault::error(500, QJsonObject{{"code", 500}, {"message", "Falhou"}}).once());
  ClientProfileScreen* view = open(kProfileAna, {});
  EXPECT_TRUE(view->provider().hasError());
  // The page index and the named page are both checked, to hold the two together: 1 is the error
  // page, 2 the content.
  EXPECT_EQ(view->body()->currentIndex(), 1);
  EXPECT_EQ(view->body()->shownPage(), zunaro::ListPage::error);
  EXPECT_EQ(feedback.errorAlerts.size(), 1u);
  // Retries through the provider and does not await the task. The wait that follows relies on
  // loadProfile turning loading on before it first suspends; otherwise it could end before the
  // retry had begun.
  zunaro::fireAndForget(view->provider().loadProfile());
  ASSERT_TRUE(waitUntil([&] { return !view->provider().isLoading(); }));
  EXPECT_EQ(view->body()->currentIndex(), 2);
  EXPECT_EQ(view->body()->shownPage(), zunaro::ListPage::content);
  EXPECT_NE(view->header(), nullptr);
}

}  // namespace
}  // namespace clients_test
