// The update check's comparison, offer rule and installer download.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "support/scope_setup.h"
#include "pages/update/update_screen.h"
#include "provider/update_provider.h"
#include "routes/route_page.h"
#include "service/api/api.h"
#include "translations/app_localizations_delegate.h"
#include "utils/build_version.h"
#include "widgets/kit/toast_overlay.h"
#include "start_fixture.h"

namespace start_test {
namespace {

using testing_support::drive;
using testing_support::waitUntil;

// One row of the comparison table. The name becomes the test's suffix, so it must be unique and
// made of letters and digits.
struct CompareCase {
  const char* name;
  const char* installed;
  const char* latest;
  bool update;
};

class UpdateCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(UpdateCompareTest, NumericDottedComparison) {
  const CompareCase& row = GetParam();
  EXPECT_EQ(zunaro::UpdateProvider::hasUpdate(QString::fromUtf8(row.installed),
                                              QString::fromUtf8(row.latest)),
            row.update);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UpdateCompareTest,
    ::testing::Values(CompareCase{"NumericNotTextual", "1.14.8", "1.14.10", true},
                      CompareCase{"TrailingZeroIsEqual", "1.14.8", "1.14.8.0", false},
                      CompareCase{"ShorterGreater", "1.14.8", "1.15", true},
                      CompareCase{"ShorterSmaller", "1.14.8", "1.14", false},
                      CompareCase{"EmptyLatest", "1.14.8", "", false},
                      CompareCase{"BuildSuffix", "1.14.8", "1.14.9+104", false},
                      CompareCase{"Letters", "1.14.8", "1.x.9", false},
                      CompareCase{"Older", "2.0.0", "1.99.99", false},
                      CompareCase{"EmptyInstalled", "", "1.0.0", false}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown installed version must not make every server version look newer.
TEST(UpdateCompare, NoInstalledVersionNoUpdate) {
  EXPECT_FALSE(zunaro::UpdateProvider::hasUpdate(std::nullopt, QStringLiteral("9.9.9")));
}

// The version text comes from the server and becomes part of a file name, so both kinds of path
// separator and the empty text are refused.
TEST(UpdateInstallerName, OnlySafeVersionTextsNameAFile) {
  EXPECT_TRUE(zunaro::UpdateProvider::isSafeVersionText(QStringLiteral("1.14.10")));
  EXPECT_FALSE(zunaro::UpdateProvider::isSafeVersionText(QStringLiteral("1.0/../../evil")));
  EXPECT_FALSE(zunaro::UpdateProvider::isSafeVersionText(QStringLiteral("1.0\\x")));
  EXPECT_FALSE(zunaro::UpdateProvider::isSafeVersionText(QString()));
  EXPECT_EQ(zunaro::UpdateProvider::installerFileName(QStringLiteral("1.2.3")),
            QStringLiteral("Zunaro_Setup_1.2.3.exe"));
}

// Accepts every installer and notes how it was asked. Tests hand it to the provider and keep a raw
// pointer to read the notes, valid only while the provider holds this verifier.
class AcceptingVerifier : public zunaro::InstallerVerifier {
 public:
  bool verify(const QString& path, QString*) override {
    checked << path;
    // Looked up during the call, because the file may be moved or removed afterwards.
    sawFile = QFile::exists(path);
    onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    return true;
  }
  QStringList checked;
  bool sawFile{false};
  // Starts as true so that a verifier that was never called cannot pass the check for a background
  // thread.
  bool onUiThread{true};
};

// Refuses the way a verifier may: with its reason, without one, or by throwing.
class RefusingVerifier : public zunaro::InstallerVerifier {
 public:
  enum class Way { reason, silent, throws };
  explicit RefusingVerifier(Way way) : way_(way) {}
  bool verify(const QString&, QString* error) override {
    if (way_ == Way::throws) throw std::runtime_error("leitura interrompida");
    // The reason is optional for both sides: the caller may pass null, and Way::silent leaves the
    // text untouched.
    if (way_ == Way::reason && error) *error = QStringLiteral("assinado por outra empresa");
    return false;
  }

 private:
  Way way_;
};

// Finishes without suspending, so the provider's pause takes no real time.
QCoro::Task<void> noPause() {
  co_return;
}

class UpdateFlowTest : public UpdateFixture {
 protected:
  // Builds the services on top of the base scope, so a test can call checkUpdate() directly
  // without running start() first.
  void SetUp() override {
    UpdateFixture::SetUp();
    testing_support::buildScope(*scope, testing_support::uiFeedbackIn(*scope));
    scope->get<zunaro::Api>().initialize();
    // The pause before the installer starts is noted, not waited for.
    provider().setSleeper([this](std::chrono::milliseconds delay) {
      pauses.push_back(delay);
      return noPause();
    });
  }

  // In call order. An empty list means the flow never reached the pause ahead of the installer's
  // start.
  std::vector<std::chrono::milliseconds> pauses;
};

// The installed version is the build's, whatever Qt's application version
// says: nothing sets that one in the real program.
TEST(UpdateInstalledVersion, IsTheBuildsOwnVersion) {
  // A precondition: with Qt's version empty, the value below cannot have come from there.
  ASSERT_TRUE(QCoreApplication::applicationVersion().isEmpty());
  const QString installed = zunaro::UpdateProvider::platformVersion();
  EXPECT_EQ(installed, QStringLiteral("1.14.8"));
  EXPECT_EQ(installed, zunaro::buildVersion());
  // The full form adds the build number after a plus sign. The comparison uses the short form, as
  // a suffix is not a dotted number.
  EXPECT_EQ(zunaro::buildFullVersion(), QStringLiteral("1.14.8+103"));
}

TEST_F(UpdateFlowTest, CheckPostsTheOperatingSystem) {
  publish("1.14.10", false, false);
  drive(provider().checkUpdate());
  const auto requests = server.requests(QStringLiteral("versions/check-for-update"));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests.first().json().toObject().value(QStringLiteral("operating_system")).toString(),
            QStringLiteral("windows"));
  EXPECT_TRUE(provider().updateAvailable());
  EXPECT_EQ(provider().installedVersion(), QStringLiteral("1.14.8"));
}

// Although marked mandatory, a version that cannot be compared is not offered, so the start goes
// on to the login screen instead of stopping at the update.
TEST_F(UpdateFlowTest, MalformedVersionOffersNothing) {
  publish("1.14.9+104", true, false);
  ASSERT_NE(start(), nullptr);
  EXPECT_TRUE(waitForRoute(QStringLiteral("/login")));
  EXPECT_FALSE(provider().updateAvailable());
}

// The text begins like a newer version, 2.0.0, but holds path separators, so it is dropped as a
// whole rather than cut down to its valid beginning.
TEST_F(UpdateFlowTest, UnsafeVersionTextOffersNothing) {
  publish("2.0.0/../../x", true, false);
  drive(provider().checkUpdate());
  EXPECT_FALSE(provider().updateAvailable());
}

// A failed check must not keep the user out: a 503 answer leads to the login screen with no update
// on offer.
TEST_F(UpdateFlowTest, ServerInMaintenanceLeavesTheCheckAsItWas) {
  server.setFault(QStringLiteral("POST versions/check-for-update"),
                  standin::StandinFault::error(503, R"({"code":503,"message":"Manutenção"})"));
  ASSERT_NE(start(), nullptr);
  EXPECT_TRUE(waitForRoute(QStringLiteral("/login")));
  EXPECT_FALSE(provider().updateAvailable());
}

TEST_F(UpdateFlowTest, AbsentSilentFlagSendsTheUserToTheUpdateScreen) {
  publish("1.14.10", false, std::nullopt);
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/update")));
  // The update screen is the only page, so there is no login screen beneath it to go back to.
  EXPECT_EQ(navigation().pages().size(), 1);
  EXPECT_TRUE(provider().updatePromptHandled());
  // "depois": the sequence runs again and goes on without checking.
  auto* screen = currentScreen<zunaro::UpdateScreen>();
  ASSERT_NE(screen, nullptr);
  QTest::mouseClick(screen->laterButton(), Qt::LeftButton);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  // Still one request after the second pass: the handled prompt makes the sequence skip the check.
  // The update itself stays available, so it can still be offered later.
  EXPECT_EQ(server.requestCount(QStringLiteral("versions/check-for-update")), 1);
  EXPECT_TRUE(provider().updateAvailable());
}

// The silent flag outweighs the mandatory one: the update screen is not opened, the prompt stays
// unhandled and a toast alone tells of the update.
TEST_F(UpdateFlowTest, MandatorySilentUpdateGoesOnWithAToast) {
  publish("1.15.0", true, true);
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  EXPECT_TRUE(provider().updateAvailable());
  EXPECT_FALSE(provider().updatePromptHandled());
  auto* toast = zunaro::ToastOverlay::instance().current();
  ASSERT_NE(toast, nullptr);
  // In the language the window shows, which follows the system's.
  const QString language = zunaro::AppLocalizationsDelegate::resolve(QLocale::system()).text();
  const QString expected =
      language == QLatin1String("pt_BR")
          ? QStringLiteral("Nova atualização disponível. Toque para saber mais.")
      : language == QLatin1String("es")
          ? QStringLiteral("Nueva actualización disponible. Toque para saber más.")
          : QStringLiteral("New update available. Tap to learn more.");
  EXPECT_EQ(toast->text(), expected) << language.toStdString();
}

TEST_F(UpdateFlowTest, InstallerFailingVerificationNeverRunsAndIsRemoved) {
  publish("1.14.10", true, false);
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/update")));
  auto* screen = currentScreen<zunaro::UpdateScreen>();
  ASSERT_NE(screen, nullptr);
  // A mandatory update offers no way to put it off.
  EXPECT_FALSE(screen->laterButton()->isVisible());
  // The platform's own verifier here: it cannot check, so it refuses.
  drive(provider().downloadAndInstallUpdate());
  // A refusal must neither start the installer nor end the app, which stays open for another try.
  EXPECT_TRUE(process->started.isEmpty());
  EXPECT_TRUE(process->exits.isEmpty());
  EXPECT_FALSE(provider().isDownloading());
  EXPECT_EQ(provider().downloadStatus(), QStringLiteral("Erro ao baixar atualização"));
  EXPECT_FALSE(QFile::exists(provider().installerPath()));
  // The folder made for the download goes too, not just the file in it.
  EXPECT_FALSE(QFileInfo(provider().installerPath()).absoluteDir().exists());
  EXPECT_TRUE(screen->updateButton()->isVisibleTo(screen));
  // The toast says the verification, not the download, failed.
  auto* toast = zunaro::ToastOverlay::instance().current();
  ASSERT_NE(toast, nullptr);
  // Only the beginning is compared, which leaves open any detail that follows it.
  EXPECT_TRUE(toast->text().startsWith(
      QStringLiteral("Erro ao baixar atualização: a verificação do instalador falhou")))
      << toast->text().toStdString();
}

// One app runs through all three refusals in turn, which also shows that a failed attempt does not
// block the next download.
TEST_F(UpdateFlowTest, EveryVerifierRefusalIsReportedAndLeavesNothingBehind) {
  publish("1.14.10", false, true);
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  const struct {
    const char* name;
    RefusingVerifier::Way way;
    QString toast;
  } rows[] = {
      {"with its reason", RefusingVerifier::Way::reason,
       QStringLiteral("Erro ao baixar atualização: assinado por outra empresa")},
      {"without a reason", RefusingVerifier::Way::silent,
       QStringLiteral("Erro ao baixar atualização: a verificação do instalador falhou")},
      {"by throwing", RefusingVerifier::Way::throws,
       QStringLiteral("Erro ao baixar atualização: leitura interrompida")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Replaces the verifier of the row before; each row downloads the installer afresh.
    provider().setVerifier(std::make_unique<RefusingVerifier>(row.way));
    drive(provider().downloadAndInstallUpdate(), 20000);
    EXPECT_TRUE(process->started.isEmpty());
    EXPECT_FALSE(provider().isDownloading());
    EXPECT_EQ(provider().downloadStatus(), QStringLiteral("Erro ao baixar atualização"));
    EXPECT_FALSE(QFileInfo(provider().installerPath()).absoluteDir().exists());
    auto* toast = zunaro::ToastOverlay::instance().current();
    ASSERT_NE(toast, nullptr);
    // The expected texts differ from row to row, so a toast left over from the row before would
    // not match.
    EXPECT_EQ(toast->text(), row.toast);
  }
}

TEST_F(UpdateFlowTest, DownloadCutHalfwayIsAFailureAndLeavesNoFile) {
  publish("1.14.10", false, false);
  drive(provider().checkUpdate());
  auto verifier = std::make_unique<AcceptingVerifier>();
  // Taken before the move below, which leaves the local unique_ptr empty.
  auto* seen = verifier.get();
  provider().setVerifier(std::move(verifier));
  server.setFault(QStringLiteral("GET downloads/windows/latest"),
                  standin::StandinFault::truncate());
  drive(provider().downloadAndInstallUpdate(), 20000);
  // An incomplete file must fail before the verifier sees it, and so before the pause and the
  // start.
  EXPECT_TRUE(seen->checked.isEmpty());
  EXPECT_TRUE(pauses.empty());
  EXPECT_TRUE(process->started.isEmpty());
  EXPECT_EQ(provider().downloadStatus(), QStringLiteral("Erro ao baixar atualização"));
  EXPECT_FALSE(QFile::exists(provider().installerPath()));
}

TEST_F(UpdateFlowTest, DownloadThatStopsReceivingFailsInsteadOfWaitingForever) {
  publish("1.14.10", false, true);
  ASSERT_NE(start(), nullptr);
  ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
  provider().setVerifier(std::make_unique<AcceptingVerifier>());
  // Far below the 20000 limit given to drive, so the provider's own stall check ends the download
  // and not the test's limit.
  provider().setStallTimeout(std::chrono::milliseconds(300));
  server.setFault(QStringLiteral("GET downloads/windows/latest"), standin::StandinFault::hang());
  drive(provider().downloadAndInstallUpdate(), 20000);
  EXPECT_TRUE(process->started.isEmpty());
  EXPECT_FALSE(provider().isDownloading());
  EXPECT_EQ(provider().downloadStatus(), QStringLiteral("Erro ao baixar atualização"));
  EXPECT_FALSE(QFileInfo(provider().installerPath()).absoluteDir().exists());
  auto* toast = zunaro::ToastOverlay::instance().current();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(),
            QStringLiteral("Erro ao baixar atualização: o servidor parou de enviar o instalador"));
}

TEST_F(UpdateFlowTest, VerifiedInstallerStartsFromAPrivateFolderAndTheAppEnds) {
  publish("1.14.10", false, false);
  drive(provider().checkUpdate());
  auto verifier = std::make_unique<AcceptingVerifier>();
  auto* seen = verifier.get();
  provider().setVerifier(std::move(verifier));
  QStringList statuses;
  QObject::connect(&provider(), &zunaro::NotifierDefault::changed, [&] {
    // The signal does not say what changed and may fire while the status stays the same, so a text
    // is kept only when it differs from the last one.
    if (statuses.isEmpty() || statuses.last() != provider().downloadStatus()) {
      statuses << provider().downloadStatus();
    }
  });
  drive(provider().downloadAndInstallUpdate(), 20000);
  ASSERT_EQ(process->started.size(), 1);
  const QString path = process->started.first();
  // The verified path and the started one must be the same, or the check would say nothing about
  // the program that runs.
  EXPECT_EQ(seen->checked, QStringList{path});
  EXPECT_TRUE(seen->sawFile);
  // The trust check may wait on the network: never on the UI thread.
  EXPECT_FALSE(seen->onUiThread);
  EXPECT_TRUE(path.endsWith(QStringLiteral("/Zunaro_Setup_1.14.10.exe")));
  // The installer lies in a folder of its own, not directly in the shared temporary folder.
  EXPECT_NE(QFileInfo(path).absolutePath(), QDir::tempPath());
  // A single exit with code 0. The fake returns from it, which is why the test can go on looking.
  EXPECT_EQ(process->exits, QList<int>{0});
  // One second between the finished download and the installer's start.
  EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)});
  EXPECT_TRUE(statuses.contains(QStringLiteral("Baixando: 100%")));
  EXPECT_EQ(statuses.last(), QStringLiteral("Download concluído! Iniciando instalador..."));
  EXPECT_EQ(server.requestCount(QStringLiteral("downloads/windows/latest")), 1);
  // The download must go out without the header that would carry the user's credentials.
  EXPECT_FALSE(server.requests(QStringLiteral("downloads/windows/latest"))
                   .first()
                   .hasHeader("Authorization"));
  // After a success the folder has to stay, since the installer runs from it; the test therefore
  // removes it itself.
  QDir(QFileInfo(path).absolutePath()).removeRecursively();
}

}  // namespace
}  // namespace start_test
