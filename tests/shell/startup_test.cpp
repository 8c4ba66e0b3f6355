// Start-up in its fixed order, observed through fake plug-ins; the error
// hooks; the root app's theme and banner.
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QLabel>
#include <QStackedWidget>
#include <QUrl>

#include "main/app_access.h"
#include "interface/platform_plugins.h"
#include "main/app_startup.h"
#include "utils/error_hooks.h"
#include "main/print_transports.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/update_provider.h"
#include "main/my_app.h"
#include "pages/default_screens/default_screens.h"
#include "provider/theme_provider.h"
#include "routes/route_page.h"
#include "shell_fixture.h"
#include "standin_company.h"
#include "support/fake_plugins.h"
#include "utils/fire_and_forget.h"
#include "widgets/enviorment_banner/environment_banner.h"
#include "widgets/kit/app_text_style.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/my_tab_widget.h"

namespace shell_test {
namespace {

using testing_support::drive;
using testing_support::FakeUrlLauncher;
using testing_support::FakeWindowManager;
using testing_support::waitUntil;

// The host's part: a hidden main window 1280 x 720 with the engine's view.
class StartupTest : public ::testing::Test {
 protected:
  // The server must listen before its origin goes into the environment. The plug-ins, the error
  // logger and the preferences are in place before start(), so a test can still change the
  // preferences file and the app meets it at launch.
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    view = testing_support::addEngineView(window);
    // The raw pointer is taken before the move: afterwards the registrar owns the plug-in and
    // launcherPlugin is null, yet the tests still need to read what was launched.
    auto launcherPlugin = std::make_unique<FakeUrlLauncher>();
    launcher = launcherPlugin.get();
    registrar.registerPlugin("window_manager", std::make_unique<FakeWindowManager>(&window));
    registrar.registerPlugin("url_launcher", std::move(launcherPlugin));

    // Setting the logger in the scope here sends the run's log to a temporary folder and leaves
    // the test a pointer for reading it back.
    logger = &scope->set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    prefsPath = dataDir.filePath(QStringLiteral("preferences.json"));
    scope->set<zunaro::ConfigurationsSingleton>(testing_support::preferencesAt(prefsPath));
  }
  // The root app goes before the scope whose services it was started with. Deleting through the
  // QPointer does nothing when a test never started the app or it is already gone. The hooks are
  // reached through static calls and outlive the fixture, so they come out here, or the next test
  // would begin with them installed.
  void TearDown() override {
    delete app.data();
    scope.reset();
    zunaro::ErrorHooks::uninstall();
  }

  // Runs the start-up task to its end and returns the root app, which TearDown deletes. Along the
  // way the trace callback fills steps and takes one sample of the window's visibility. Call it
  // once per test, as a second run would append to the same steps.
  zunaro::MyApp* start() {
    zunaro::StartupOptions options;
    options.view = view;
    options.window = nullptr;  // from the window manager plug-in
    options.registrar = &registrar;
    options.trace = [this](const QString& step) {
      steps << step;
      // The sample has to be taken inside the callback: by the time run() has finished the window
      // may already be shown, and the order could no longer be told.
      if (step == QLatin1String("auth_init")) visibleAtAuthInit = window.isVisible();
    };
    app = drive(zunaro::AppStartup::run(*scope, options));
    return app;
  }

  zunaro::NavigationService& navigation() { return scope->get<zunaro::NavigationService>(); }
  // Reads the log file afresh on each call, so a text taken before an action does not show what
  // the action logged. An empty path gives an empty string, and a contains() check then fails
  // plainly.
  QString logText() const {
    return logger->filePath().isEmpty()
               ? QString()
               : QString::fromUtf8(testing_support::readFile(logger->filePath()));
  }

  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  QWidget window;
  QWidget* view{};
  zunaro::PluginRegistrar registrar;
  // Borrowed from the registrar, which owns the plug-in after SetUp.
  FakeUrlLauncher* launcher{};
  std::unique_ptr<zunaro::AppScope> scope = std::make_unique<zunaro::AppScope>();
  // Borrowed from the scope; it dangles once TearDown has reset the scope.
  zunaro::ErrorLogger* logger{};
  // Turns null by itself when the app is deleted elsewhere, which keeps the delete in TearDown
  // from running twice on one object.
  QPointer<zunaro::MyApp> app;
  QString prefsPath;
  QStringList steps;
  // Starts as true so that a run that never reaches the auth_init step fails the checks that
  // expect false, instead of passing by default.
  bool visibleAtAuthInit{true};
};

// Compares the whole trace, so a missing, extra or swapped step fails, not just a wrong first or
// last one.
TEST_F(StartupTest, StepsRunInTheirFixedOrder) {
  ASSERT_NE(start(), nullptr);
  QStringList expected{QStringLiteral("http_overrides"), QStringLiteral("window_manager"),
                       QStringLiteral("print_log"),      QStringLiteral("error_log"),
                       QStringLiteral("error_hooks"),    QStringLiteral("auth_init"),
                       QStringLiteral("window_options")};
  // The expected names come from holderOrder() itself, so this part proves that registration
  // follows that list, not that the list is right. The two position checks at the end pin it:
  // AuthProvider at index 0 and AutoPrintProvider at index 7, the eighth entry.
  for (const QString& holder : zunaro::AppStartup::holderOrder()) {
    expected << QStringLiteral("register:") + holder;
  }
  expected << QStringLiteral("auto_print_created") << QStringLiteral("my_app");
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(zunaro::AppStartup::holderOrder().first(), QStringLiteral("AuthProvider"));
  EXPECT_EQ(zunaro::AppStartup::holderOrder().at(7), QStringLiteral("AutoPrintProvider"));
}

// Asks with find(), which can answer null for a holder that is registered but not built yet; get()
// returns a reference and has no such answer. Looking up a holder with get() before these checks
// could spoil them.
TEST_F(StartupTest, HoldersAreLazyExceptAutomaticPrinting) {
  start();
  EXPECT_NE(scope->find<zunaro::AutoPrintProvider>(), nullptr);
  EXPECT_EQ(scope->find<zunaro::UpdateProvider>(), nullptr);
  EXPECT_EQ(scope->find<zunaro::LocalPrinterProvider>(), nullptr);
  EXPECT_EQ(scope->find<zunaro::ThemeProvider>(), nullptr);
  EXPECT_NE(zunaro::currentAuthProvider(), nullptr);
}

// QWidget::resize() is bounded by the minimum size: 800 x 500 comes out as 1100 x 700, while 1300
// x 800 lies above the minimum in both directions and is taken as asked.
TEST_F(StartupTest, WindowIsSizedCentredThenShownAndKeepsItsMinimum) {
  start();
  EXPECT_FALSE(visibleAtAuthInit);
  EXPECT_EQ(window.size(), QSize(1100, 700));
  EXPECT_EQ(window.minimumSize(), QSize(1100, 700));
  // Showing may come after the start-up task has finished, hence a wait and not a direct check.
  ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
  window.resize(800, 500);
  EXPECT_EQ(window.size(), QSize(1100, 700));
  window.resize(1300, 800);
  EXPECT_EQ(window.size(), QSize(1300, 800));
}

// Opening the log folder has to go through the plug-in from the registrar, so the fake records one
// launch. Its URL is the folder: absolutePath() drops the file name from the log's path.
TEST_F(StartupTest, ErrorLogGetsTheUrlLauncherAndHooksAreInstalled) {
  start();
  EXPECT_TRUE(zunaro::ErrorHooks::isInstalled());
  EXPECT_TRUE(logger->openLogFolder());
  // Fatal on purpose, as first() on an empty list is not allowed.
  ASSERT_EQ(launcher->launched.size(), 1);
  EXPECT_EQ(launcher->launched.first().toLocalFile(), QFileInfo(logger->filePath()).absolutePath());
}

TEST_F(StartupTest, SignedOutStartEndsAtTheLoginRoute) {
  start();
  EXPECT_TRUE(
      waitUntil([&] { return navigation().currentRouteName() == QStringLiteral("/login"); }));
  // The login page stands alone on the stack, with no start page left beneath it to go back to.
  EXPECT_EQ(navigation().pages().size(), 1);
}

TEST_F(StartupTest, StoredSessionIsRestoredAndOpensTheDashboard) {
  {
    // The braces destroy the seeding store before start(), so it is out of the way when the app
    // reads the same file.
    zunaro::PreferencesStore::Options options;
    options.filePath = prefsPath;
    zunaro::PreferencesStore seed(options);
    seed.setString(QStringLiteral("user"),
                   QStringLiteral(R"({"id":1,"name":"Ana Dona Lima","company_id":1,"type":"owner",)"
                                  R"("company":{"id":1,"primary_color":"#336699"}})"));
    seed.setString(QStringLiteral("jwt"), server.auth().accessToken());
    seed.setString(QStringLiteral("refresh"), server.auth().refreshToken());
  }
  start();
  auto* auth = zunaro::currentAuthProvider();
  ASSERT_NE(auth, nullptr);
  EXPECT_TRUE(auth->isSignedIn());
  EXPECT_TRUE(
      waitUntil([&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }));
  // The theme follows the company's colours.
  EXPECT_EQ(app->palette().color(QPalette::Highlight), QColor::fromRgba(0xFF336699));
  // And navigation by route name works from there.
  navigation().navigateTo(QStringLiteral("/order/closed"));
  // Checked without a wait: navigateTo() has to change the current route before it returns.
  EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("/order/closed"));
}

// The stand-in's own sign-in: its tokens renew with the user as the server
// holds it now. Answers the reply's data (token, refresh_token, user).
QJsonObject signInOnStandin(const standin::StandinServer& server) {
  // Posts over real HTTP and runs the event loop until the reply is finished. A reply that is no
  // JSON object ends as an empty object, which the caller notices by its missing token.
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/api/v1/auth/login")));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setRawHeader("Accept", "application/json");
  const QJsonObject body{{QStringLiteral("email"), QStringLiteral("dono@zunaro.test")},
                         {QStringLiteral("password"), QStringLiteral("Dono123")}};
  QNetworkReply* reply = manager.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
  // EXPECT and not ASSERT, because the fatal macros return without a value and this function
  // returns one.
  EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 5000));
  const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
  reply->deleteLater();
  return answer.value(QStringLiteral("data")).toObject();
}

// Three colours keep the outcomes apart: 2E7D32 on the server, 336699 in the stored user, and the
// default 1E487B. Whichever one shows up tells where the theme took it from.
TEST_F(StartupTest, RestartTakesTheServersBrandColourOverTheStoredOne) {
  // This machine stored the company's colour of an earlier run; on the
  // server it has changed since (to neither that one nor the default blue).
  const QJsonObject session = signInOnStandin(server);
  ASSERT_FALSE(session.value(QStringLiteral("token")).toString().isEmpty());
  QJsonObject user = session.value(QStringLiteral("user")).toObject();
  QJsonObject company = user.value(QStringLiteral("company")).toObject();
  // QJsonObject is a value, so onServer and company change independently: one goes to the server,
  // the other into the stored user.
  QJsonObject onServer = company;
  onServer.insert(QStringLiteral("primary_color"), QStringLiteral("FF2E7D32"));
  ASSERT_TRUE(standin::storeCompany(server.store(), onServer));
  company.insert(QStringLiteral("primary_color"), QStringLiteral("#336699"));
  // The changed company must be put back, since user still holds its own earlier copy with the
  // server's first colour.
  user.insert(QStringLiteral("company"), company);
  {
    zunaro::PreferencesStore::Options options;
    options.filePath = prefsPath;
    zunaro::PreferencesStore seed(options);
    seed.setString(QStringLiteral("user"),
                   QString::fromUtf8(QJsonDocument(user).toJson(QJsonDocument::Compact)));
    seed.setString(QStringLiteral("jwt"), session.value(QStringLiteral("token")).toString());
    seed.setString(QStringLiteral("refresh"),
                   session.value(QStringLiteral("refresh_token")).toString());
  }
  start();
  ASSERT_TRUE(
      waitUntil([&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }));
  const QColor server = QColor::fromRgba(0xFF2E7D32);
  EXPECT_EQ(zunaro::KitTheme::current().primary, server);
  EXPECT_EQ(scope->get<zunaro::ThemeProvider>().primaryColor(), server);
  EXPECT_EQ(app->palette().color(QPalette::Highlight), server);

  // The board's tab selector paints its selected pill in the server's colour.
  zunaro::MyTabWidget* selected = nullptr;
  // The board builds its tabs after the route has changed, so the search repeats until a visible,
  // selected tab has the new pill colour. The lambda sets selected as a side effect; with several
  // matches the last one found is used.
  ASSERT_TRUE(waitUntil([&] {
    for (auto* tab : app->findChildren<zunaro::MyTabWidget*>()) {
      if (tab->isVisible() && tab->options().isSelected && tab->pillColor() == server) {
        selected = tab;
      }
    }
    return selected != nullptr;
  }));
  const QImage shot = selected->grab().toImage();
  int serverPixels = 0;
  int storedPixels = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      // The mask drops the alpha byte: 0xFF2E7D32 becomes 0x2E7D32. The match is exact, so blended
      // pixels at rounded edges or around text count for neither colour; that is why the check
      // asks for more than zero and not for an area.
      const QRgb pixel = shot.pixel(x, y) & 0xFFFFFF;
      if (pixel == (server.rgb() & 0xFFFFFF)) ++serverPixels;
      if (pixel == 0x336699) ++storedPixels;
    }
  }
  EXPECT_GT(serverPixels, 0);
  EXPECT_EQ(storedPixels, 0);
}

TEST_F(StartupTest, CorruptStoreAtLaunchIsRepairedBeforeTheWindowShows) {
  // Leaves JSON cut off after the key, written once SetUp has set up the preferences and before
  // the app starts. Closing the file flushes it, so the start-up reads these bytes.
  QFile file(prefsPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"user\": ");
  file.close();
  start();
  EXPECT_FALSE(visibleAtAuthInit);
  EXPECT_FALSE(zunaro::currentAuthProvider()->isSignedIn());
  EXPECT_TRUE(logText().contains(QStringLiteral("auth_init_storage_recovery")));
  EXPECT_TRUE(
      waitUntil([&] { return navigation().currentRouteName() == QStringLiteral("/login"); }));
}

TEST_F(StartupTest, ExceptionsInTasksAndSlotsAreLoggedAndTheAppGoesOn) {
  start();
  auto failing = []() -> QCoro::Task<void> {
    throw std::runtime_error("falha de teste assíncrona");
    // Not reached, but it makes the lambda a coroutine. Without it the exception would leave the
    // call failing() directly and never travel inside the task.
    co_return;
  };
  zunaro::fireAndForget(failing());
  // guard() wraps the callable, and the wrapper must swallow the exception: one that escaped
  // slot() would fail the test right here. The name given to it comes back in the log as the
  // Context line.
  auto slot = zunaro::ErrorHooks::guard(QStringLiteral("clique de teste"),
                                        [] { throw std::runtime_error("falha no slot"); });
  slot();
  // Read once, with no wait before it, so both errors must be in the file by the time the calls
  // return. The checks search the whole text and do not tie a line to one of the two entries.
  const QString log = logText();
  EXPECT_TRUE(log.contains(QStringLiteral("falha de teste assíncrona")));
  EXPECT_TRUE(log.contains(QStringLiteral("Erro assíncrono não tratado")));
  EXPECT_TRUE(log.contains(QStringLiteral("falha no slot")));
  EXPECT_TRUE(log.contains(QStringLiteral("Context: clique de teste")));
  EXPECT_TRUE(log.contains(QStringLiteral("Library: widgets")));
  EXPECT_TRUE(log.contains(QStringLiteral("Informação adicional: N/A")));
}

TEST_F(StartupTest, KitTextsAreInTheShippedPoppinsOnceStarted) {
  ASSERT_NE(start(), nullptr);
  // Poppins is not installed on the test machines: only the files the
  // application ships can answer these.
  struct Case {
    const char* name;
    int weight;
    QString style;
  };
  // Each weight must reach its own face. If a file were not loaded, the font match would settle on
  // a neighbouring weight or another family, and the style name would show it.
  const Case cases[] = {
      {"normal text", 400, QStringLiteral("Regular")},
      {"link", 500, QStringLiteral("Medium")},
      {"button", 600, QStringLiteral("SemiBold")},
      {"label", 700, QStringLiteral("Bold")},
      {"empty page title", 800, QStringLiteral("ExtraBold")},
      {"big label", 900, QStringLiteral("Black")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // QFontInfo reports the font really matched, while QFont would just repeat the family that was
    // asked for.
    const QFontInfo info(zunaro::KitPainting::font(16, c.weight));
    EXPECT_EQ(info.family(), QStringLiteral("Poppins"));
    EXPECT_EQ(info.styleName(), c.style);
  }
  std::unique_ptr<QWidget> text(zunaro::AppTextStyle::normalText(QStringLiteral("Pedidos")));
  EXPECT_EQ(QFontInfo(text->font()).family(), QStringLiteral("Poppins"));
  // Widgets outside the kit too, as the root app's theme names the family.
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Poppins"));
}

TEST_F(StartupTest, ScreenshotOfTheSignedOutApp) {
  start();
  ASSERT_TRUE(
      waitUntil([&] { return navigation().currentRouteName() == QStringLiteral("/login"); }));
  // No route has this name, so the navigator answers with the not-found page.
  navigation().navigateTo(QStringLiteral("/nao-existe"));
  // The pixel checks below use widget coordinates as image coordinates, which holds at a device
  // pixel ratio of 1; at 2 the image would be 2200 x 1400 and this size check fails first.
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.size(), QSize(1100, 700));
  // The not-found page says so in words a user reads on it.
  auto* page = window.findChild<zunaro::NotFoundScreen*>();
  ASSERT_NE(page, nullptr);
  QStringList texts;
  for (const QLabel* label : page->findChildren<const QLabel*>()) {
    // isVisibleTo() asks whether the label shows within the page, whatever the state of the
    // windows above it.
    if (label->isVisibleTo(page) && !label->text().isEmpty()) texts << label->text();
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("Página não encontrada")))
      << qPrintable(texts.join('|'));
  EXPECT_TRUE(texts.contains(QStringLiteral("A página solicitada não foi encontrada")))
      << qPrintable(texts.join('|'));
  // Its top bar in the default brand colour over a white page.
  EXPECT_EQ(image.pixelColor(page->mapTo(&window, QPoint(page->width() / 2, 3))),
            QColor::fromRgba(0xFF1E487B));
  // mapTo() turns a point near the page's lower left corner into window coordinates, as the
  // picture is of the whole window.
  EXPECT_EQ(image.pixelColor(page->mapTo(&window, QPoint(2, page->height() - 3))),
            QColor(Qt::white));
  // With the variable unset or empty no file is written.
  const QString folder = qEnvironmentVariable("ZUNARO_SHELL_SCREENSHOTS");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("shell_not_found.png"))));
  }
}

TEST(EnvironmentBannerLabel, FromTheBaseAddress) {
  using zunaro::EnvironmentBanner;
  EXPECT_EQ(EnvironmentBanner::labelFor(QStringLiteral("https://api.zunaro.com.br/api/v1/")),
            std::nullopt);
  EXPECT_EQ(EnvironmentBanner::labelFor(QStringLiteral("https://Homolog.zunaro.com.br/api/v1/")),
            QStringLiteral("HML"));
  EXPECT_EQ(EnvironmentBanner::labelFor(QStringLiteral("http://192.168.0.10:8000/api/v1/")),
            QStringLiteral("IP"));
  EXPECT_EQ(EnvironmentBanner::labelFor(QStringLiteral("https://192.168.0.10/api/v1/")),
            std::nullopt);
  EXPECT_EQ(EnvironmentBanner::labelFor(QStringLiteral("http://10.0.0.1/api/v1/")), std::nullopt);
  EXPECT_EQ(EnvironmentBanner::labelFor(QStringLiteral("http://127.0.0.1:4000/api/v1/")),
            std::nullopt);
  EXPECT_EQ(EnvironmentBanner::colorFor(QStringLiteral("HML")), QColor::fromRgba(0xFFF44336));
  EXPECT_EQ(EnvironmentBanner::colorFor(QStringLiteral("IP")), QColor::fromRgba(0xFFFF9800));
}

TEST(MyAppTheme, CompanyColoursOrDefaults) {
  zunaro::User nobody;
  EXPECT_EQ(zunaro::MyApp::themeFor(nobody, QPalette()).color(QPalette::Highlight),
            QColor::fromRgba(0xFF1E487B));
  zunaro::User user;
  // Eight digits carry the alpha first and need no leading hash: 80 is the alpha, 11, 22 and 33
  // are red, green and blue.
  user.company.primaryColor = QStringLiteral("80112233");
  EXPECT_EQ(zunaro::MyApp::themeFor(user, QPalette()).color(QPalette::Highlight),
            QColor::fromRgba(0x80112233));
  // Five digits form no colour, so the theme falls back to the default as it does for a user
  // without a company colour.
  user.company.primaryColor = QStringLiteral("#12345");
  EXPECT_EQ(zunaro::MyApp::themeFor(user, QPalette()).color(QPalette::Highlight),
            QColor::fromRgba(0xFF1E487B));
}

}  // namespace
}  // namespace shell_test
