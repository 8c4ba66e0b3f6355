#include <QFile>

#include "api_fixture.h"
#include "standin_updates.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::ApiFailureKind;
using zunaro::ApiOutcome;
using zunaro::ApiResult;

class ApiDownload : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    api().initialize();
  }
  void TearDown() override { server.releaseHung(); }
  // A full address, since download() takes a URL and not an API path. The fault key for it is the
  // part after /api/v1/, as in "GET downloads/windows/latest".
  QUrl installerUrl() const {
    return QUrl(server.origin() + QStringLiteral("/api/v1/downloads/windows/latest"));
  }
  QString target() const { return files.filePath(QStringLiteral("setup.exe")); }
  testing_support::TempDir files;
};

TEST_F(ApiDownload, WritesTheBodyToTheFileAndReportsProgressWithoutTheApisHeaders) {
  QByteArray installer(300 * 1024, '\0');
  // A period of 251 does not line up with block sizes that are powers of two, so a lost or swapped
  // block changes the content: byte 0 is 0 but byte 256 is 5.
  for (qsizetype i = 0; i < installer.size(); ++i) installer[i] = char(i % 251);
  standin::StandinUpdates::of(server)->installer = installer;
  qint64 lastReceived = 0;
  qint64 lastTotal = 0;
  zunaro::ApiDownloadOptions options;
  // Captures locals by reference, which holds because run() finishes the download before they go
  // out of scope. Only the last report is kept, and it must show 307200 of 307200.
  options.onProgress = [&](qint64 received, qint64 total) {
    lastReceived = received;
    lastTotal = total;
  };
  const ApiResult result = run(api().download(installerUrl(), target(), options));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_EQ(result.httpStatus, 200);
  EXPECT_EQ(lastReceived, installer.size());
  EXPECT_EQ(lastTotal, installer.size());
  QFile file(target());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), installer);
  // Another server's address: the session's token never goes there.
  EXPECT_FALSE(server.lastRequest().hasHeader("Authorization"));
  EXPECT_FALSE(server.lastRequest().hasHeader("app-version"));
  EXPECT_TRUE(logText().isEmpty());
}

TEST_F(ApiDownload, ARefusalLeavesNoFileAndIsAWarningEntry) {
  server.setFault(QStringLiteral("GET downloads/windows/latest"),
                  StandinFault::error(404, "<html>Not here</html>", "text/html"));
  const ApiResult result = run(api().download(installerUrl(), target()));
  EXPECT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_EQ(result.httpStatus, 404);
  // The body of an HTTP error is handed back in the result and not written to the target.
  EXPECT_EQ(result.rawBody, "<html>Not here</html>");
  EXPECT_FALSE(QFile::exists(target()));
  ASSERT_EQ(logEntries().size(), 1);
  EXPECT_TRUE(logEntries().front().contains(QStringLiteral("RESPOSTA HTTP COM ERRO (404)")));
}

TEST_F(ApiDownload, FailuresRemoveThePartialFileAndAreLogged) {
  struct Case {
    const char* name;
    StandinFault fault;
    ApiFailureKind kind;
    const char* label;
  };
  const Case cases[] = {
      {"stalled", StandinFault::hang(), ApiFailureKind::ReceiveTimeout, "Timeout ao Receber"},
      {"cut halfway", StandinFault::truncate(), ApiFailureKind::BadResponse,
       "Resposta Inválida do Servidor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases write to the same log, so each one counts from the entries already there.
    const qsizetype before = logEntries().size();
    server.setFault(QStringLiteral("GET downloads/windows/latest"), c.fault.once());
    zunaro::ApiDownloadOptions options;
    // Only the receive limit is shortened, and for this call alone; with the fixture's 5000 ms the
    // stalled case would take five seconds.
    options.timeouts = zunaro::ApiTimeouts{5000ms, 5000ms, 300ms};
    const ApiResult result = run(api().download(installerUrl(), target(), options));
    // Frees the request held by the stalled case before the next case starts.
    server.releaseHung();
    EXPECT_EQ(result.outcome, ApiOutcome::Failed);
    EXPECT_EQ(result.failure, c.kind);
    EXPECT_FALSE(QFile::exists(target()));
    const QStringList log = logEntries();
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_TRUE(log.back().contains(QStringLiteral("ERRO DE REQUISIÇÃO HTTP")));
    EXPECT_TRUE(log.back().contains(QString::fromUtf8(c.label)));
  }
}

TEST_F(ApiDownload, TheCallersTokenCancelsIt) {
  // The hang is meant for one request, as the second download at the end needs the normal reply.
  server.setFault(QStringLiteral("GET downloads/windows/latest"), StandinFault::hang().once());
  zunaro::CancelToken token;
  zunaro::ApiDownloadOptions options;
  options.cancelToken = token;
  auto download = api().download(installerUrl(), target(), options);
  // The timer fires inside the event loop that run() drives. The lambda holds a copy of the token,
  // and cancelling that copy must reach the one in the options.
  QTimer::singleShot(50, [token] { token.cancel(); });
  const ApiResult result = run(std::move(download));
  EXPECT_EQ(result.failure, ApiFailureKind::Cancelled);
  EXPECT_FALSE(QFile::exists(target()));
  // The shared token is not the download's: cancelling it touches nothing.
  api().cancelRequest();
  EXPECT_EQ(run(api().download(installerUrl(), target())).httpStatus, 200);
}

}  // namespace
}  // namespace api_test
