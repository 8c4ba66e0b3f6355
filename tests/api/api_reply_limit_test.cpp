// Replies past their limit: a JSON reply is refused with its own text before
// it is held, whether its length is announced or it comes chunked; a body
// kept on disk (an export, a download) has its own, larger limit and never
// leaves a partial file where it was going.
#include <QDir>
#include <QFile>

#include "api_fixture.h"
#include "standin_updates.h"
#include "translations/localization_scope.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::ApiFailureKind;
using zunaro::ApiOutcome;
using zunaro::ApiReplyLimits;
using zunaro::ApiResult;

constexpr qint64 kMiB = 1024 * 1024;

const QString kTooLarge = QStringLiteral(
    "A resposta do servidor passou do tamanho máximo aceito e foi recusada.\n\n"
    "Se for um relatório ou uma exportação, escolha um período menor.");

// A reply envelope of exactly `length` bytes.
StandinFault envelopeOf(qint64 length, bool chunked) {
  return StandinFault::stream(length, chunked, R"({"code":200,"data":")", R"("})");
}

// The process's peak resident memory in KiB since the last reset (Linux);
// -1 where it cannot be read.
qint64 peakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  return -1;
}

void resetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

class ApiReplyLimit : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    api().initialize();
    // Temporary reply files go to a folder of this test.
    tmpEnv.set("TMPDIR", temp.path().toUtf8());
    // Texts as on a shown window.
    language.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    language.setContextProbe([] { return true; });
  }
  void TearDown() override { server.releaseHung(); }

  QStringList leftInTemp() const {
    return QDir(temp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
  }

  testing_support::TempDir temp;
  testing_support::ScopedEnv tmpEnv;
  zunaro::LocalizationScope language;
};

TEST_F(ApiReplyLimit, TheBuildTakesJsonRepliesUpTo32MiB) {
  EXPECT_EQ(api().replyLimits().json, 32 * kMiB);
  EXPECT_GT(api().replyLimits().file, api().replyLimits().json);
}

TEST_F(ApiReplyLimit, AJsonReplyOverTheLimitIsRefusedWithItsOwnTextAnnouncedOrChunked) {
  api().setReplyLimits({1 * kMiB, 8 * kMiB});
  struct Case {
    const char* name;
    qint64 length;
    bool chunked;
    bool refused;
  };
  const Case cases[] = {
      {"announced, at the limit", 1 * kMiB, false, false},
      {"announced, one byte over", 1 * kMiB + 1, false, true},
      {"announced, 200 MiB", 200 * kMiB, false, true},
      {"chunked, at the limit", 1 * kMiB, true, false},
      {"chunked, one byte over", 1 * kMiB + 1, true, true},
      {"chunked, 200 MiB", 200 * kMiB, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setFault(QStringLiteral("GET _test/echo"), envelopeOf(c.length, c.chunked).once());
    const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
    if (!c.refused) {
      ASSERT_EQ(result.outcome, ApiOutcome::Replied);
      EXPECT_TRUE(result.isSuccess());
      EXPECT_EQ(result.rawBody.size(), c.length);
      continue;
    }
    EXPECT_EQ(result.outcome, ApiOutcome::Failed);
    // Our own abort, never told as the user's cancel.
    EXPECT_EQ(result.failure, ApiFailureKind::ReplyTooLarge);
    EXPECT_FALSE(result.cancelled());
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(result.message(), kTooLarge);
    EXPECT_TRUE(result.rawBody.isEmpty());
  }
  // The connection is usable afterwards.
  EXPECT_TRUE(run(api().get(QStringLiteral("_test/echo"))).isSuccess());

  // In the interface's language.
  language.setLocale({QStringLiteral("en"), QString()});
  server.setFault(QStringLiteral("GET _test/echo"), envelopeOf(2 * kMiB, true).once());
  EXPECT_EQ(run(api().get(QStringLiteral("_test/echo"))).message(),
            QStringLiteral("The server's reply is larger than the app accepts and was refused.\n\n"
                           "For a report or an export, choose a shorter period."));
}

TEST_F(ApiReplyLimit, TheRefusalIsAnErrorLogEntryOfItsOwnKind) {
  server.setFault(QStringLiteral("POST _test/echo"), envelopeOf(64 * kMiB, true).once());
  const ApiResult result = run(api().post(QStringLiteral("_test/echo")));
  EXPECT_EQ(result.failure, ApiFailureKind::ReplyTooLarge);
  const QStringList log = logEntries();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log.back().contains(QStringLiteral("ERRO DE REQUISIÇÃO HTTP")));
  EXPECT_TRUE(log.back().contains(QStringLiteral("Resposta Grande Demais")));
  EXPECT_TRUE(log.back().contains(QStringLiteral("ApiFailureKind.replyTooLarge")));
}

#ifdef Q_OS_LINUX
TEST_F(ApiReplyLimit, RefusingAHugeReplyKeepsMemoryBounded) {
  // With the build's 32 MiB limit, 512 MiB replies: held whole they would
  // raise the peak by their size.
  for (const bool chunked : {false, true}) {
    SCOPED_TRACE(chunked ? "chunked" : "announced");
    resetPeakResident();
    const qint64 before = peakResidentKiB();
    ASSERT_GT(before, 0);
    server.setFault(QStringLiteral("GET _test/echo"), envelopeOf(512 * kMiB, chunked).once());
    const ApiResult result = run(api().get(QStringLiteral("_test/echo")), 30000);
    EXPECT_EQ(result.failure, ApiFailureKind::ReplyTooLarge);
    const qint64 grownMiB = (peakResidentKiB() - before) / 1024;
    EXPECT_LT(grownMiB, 80) << "peak grew by " << grownMiB << " MiB";
  }
}
#endif

TEST_F(ApiReplyLimit, ABinaryReplyStreamsToDiskUnderItsOwnLimit) {
  api().setReplyLimits({1 * kMiB, 8 * kMiB});
  zunaro::ApiCallOptions options;
  options.binaryReply = true;

  // Past the JSON limit, under the file limit: whole on disk, its start in
  // rawBody, no JSON body.
  StandinFault workbook = StandinFault::stream(5 * kMiB, true, QByteArray("PK\x03\x04", 4), "END");
  workbook.contentType = "application/octet-stream";
  server.setFault(QStringLiteral("POST _test/echo"), workbook.once());
  ApiResult result = run(api().post(QStringLiteral("_test/echo"), zunaro::JsonObject{}, options));
  ASSERT_EQ(result.outcome, ApiOutcome::Replied);
  ASSERT_FALSE(result.replyFile.isNull());
  EXPECT_EQ(result.replyFile.size(), 5 * kMiB);
  EXPECT_EQ(result.rawBody.size(), ApiReplyLimits::kHeadBytes);
  EXPECT_TRUE(result.rawBody.startsWith("PK\x03\x04"));
  ASSERT_TRUE(result.body.has_value());
  EXPECT_TRUE(result.body->is_null());
  const QByteArray onDisk = result.replyFile.readAll();
  EXPECT_TRUE(onDisk.startsWith("PK\x03\x04xxxx"));
  EXPECT_TRUE(onDisk.endsWith("xxxxEND"));
  EXPECT_EQ(leftInTemp().size(), 1);
  result = ApiResult{};
  EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(u',').toStdString();

  // A small refusal still reads as JSON.
  server.setFault(
      QStringLiteral("POST _test/echo"),
      StandinFault::error(422, R"({"message":"Nada a exportar"})", "application/json").once());
  result = run(api().post(QStringLiteral("_test/echo"), zunaro::JsonObject{}, options));
  EXPECT_EQ(result.httpStatus, 422);
  EXPECT_EQ(result.message(), QStringLiteral("Nada a exportar"));

  // Past the file limit, announced or chunked, or cut: refused, and its
  // partial file is gone.
  struct Case {
    const char* name;
    StandinFault fault;
    ApiFailureKind kind;
  };
  const Case cases[] = {
      {"announced over", StandinFault::stream(9 * kMiB, false), ApiFailureKind::ReplyTooLarge},
      {"chunked over", StandinFault::stream(9 * kMiB, true), ApiFailureKind::ReplyTooLarge},
      {"cut", StandinFault::stream(4 * kMiB, false).cutAfter(2 * kMiB),
       ApiFailureKind::BadResponse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setFault(QStringLiteral("POST _test/echo"), c.fault.once());
    result = run(api().post(QStringLiteral("_test/echo"), zunaro::JsonObject{}, options));
    EXPECT_EQ(result.outcome, ApiOutcome::Failed);
    EXPECT_EQ(result.failure, c.kind);
    EXPECT_TRUE(result.replyFile.isNull());
    if (c.kind == ApiFailureKind::ReplyTooLarge) {
      EXPECT_EQ(result.message(), kTooLarge);
    }
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(u',').toStdString();
  }
}

TEST_F(ApiReplyLimit, ADownloadOverItsLimitOrCutLeavesThePreviousFile) {
  api().setReplyLimits({1 * kMiB, 2 * kMiB});
  testing_support::TempDir files;
  const QString target = files.write(QStringLiteral("setup.exe"), "the previous installer");
  const QUrl url(server.origin() + QStringLiteral("/api/v1/downloads/windows/latest"));
  struct Case {
    const char* name;
    StandinFault fault;
    ApiFailureKind kind;
  };
  const Case cases[] = {
      {"announced over", StandinFault::stream(3 * kMiB, false), ApiFailureKind::ReplyTooLarge},
      {"chunked over", StandinFault::stream(3 * kMiB, true), ApiFailureKind::ReplyTooLarge},
      {"cut", StandinFault::stream(kMiB, false).cutAfter(kMiB / 2), ApiFailureKind::BadResponse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setFault(QStringLiteral("GET downloads/windows/latest"), c.fault.once());
    const ApiResult result = run(api().download(url, target));
    EXPECT_EQ(result.outcome, ApiOutcome::Failed);
    EXPECT_EQ(result.failure, c.kind);
    EXPECT_EQ(testing_support::readFile(target), "the previous installer");
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList{QStringLiteral("setup.exe")});
  }

  // A whole one replaces it.
  QByteArray installer(300 * 1024, 'i');
  standin::StandinUpdates::of(server)->installer = installer;
  const ApiResult whole = run(api().download(url, target));
  EXPECT_EQ(whole.httpStatus, 200);
  EXPECT_EQ(testing_support::readFile(target), installer);
}

}  // namespace
}  // namespace api_test
