// Replies past their limit: a JSON reply is refused with its own text before
// it is held, whether its length is announced or it comes chunked; a body
// kept on disk (an export, a download) has its own, larger limit and never
// leaves a partial file where it was going.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <cstdio>

#include "api_fixture.h"
#include "service/api/order_service.h"
#include "standin_updates.h"
#include "support/peak_memory.h"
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

using testing_support::peakResidentKiB;
using testing_support::resetPeakResident;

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

// 1 MiB that compresses to about 100 KB, like a workbook's sheets.
QByteArray workbookBytes() {
  QByteArray bytes("PK\x03\x04", 4);
  quint32 state = 7;
  while (bytes.size() < kMiB) {
    state = state * 1103515245u + 12345u;
    bytes += QByteArray::number(state >> 20) + "<c r=\"A1\"/>";
  }
  return bytes;
}

// A page envelope around `rows` (JSON text of the rows, without brackets).
QByteArray pageOf(const QByteArray& rows) {
  return R"({"code":200,"data":{"data":[)" + rows + R"(],"pagination":{"per_page":45}}})";
}

// `pattern` repeated between `start` and `end` to at most `length` bytes in
// all, whole patterns only, so the text stays well-formed.
StandinFault filled(qint64 length, bool chunked, const QByteArray& start, const QByteArray& pattern,
                    const QByteArray& end) {
  const qint64 repeats = (length - start.size() - end.size()) / pattern.size();
  return StandinFault::stream(start.size() + end.size() + repeats * pattern.size(), chunked, start,
                              end)
      .filledWith(pattern);
}

// Qt inflates a compressed reply it asked for; one it cannot inflate to its
// end arrives under its 200 as a content error, which is no reply.
TEST_F(ApiReplyLimit, ACompressedReplyThatCannotBeInflatedToItsEndIsAFailure) {
  const QByteArray envelope = R"({"code":200,"data":")" + workbookBytes().toHex() + R"("})";
  server.setFault(QStringLiteral("GET _test/echo"),
                  StandinFault::gzipped(envelope, -1, "application/json").once());
  const ApiResult whole = run(api().get(QStringLiteral("_test/echo")));
  ASSERT_EQ(whole.outcome, ApiOutcome::Replied);
  EXPECT_TRUE(whole.isSuccess());
  EXPECT_EQ(whole.rawBody, envelope);

  server.setFault(QStringLiteral("GET _test/echo"),
                  StandinFault::gzipped(envelope, 40000, "application/json").once());
  const ApiResult cut = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_EQ(cut.outcome, ApiOutcome::Failed);
  EXPECT_EQ(cut.failure, ApiFailureKind::BadResponse);
  EXPECT_EQ(cut.httpStatus, 200);
  EXPECT_EQ(cut.message(), QStringLiteral("Resposta inválida do servidor."));
}

TEST_F(ApiReplyLimit, TheBuildTakesAMillionValuesAReply) {
  EXPECT_EQ(api().replyLimits().values, 1000000);
}

// Replies under the byte limit that would still take the client's memory:
// a tree of millions of tiny values, or a page of far more rows than asked
// (each row a whole order). Each is refused before it is built, and the
// process's peak stays within 100 MB of what it was.
TEST_F(ApiReplyLimit, HostileRepliesUnderTheByteLimitAreRefusedBeforeTheyAreBuilt) {
  struct Case {
    const char* name;
    StandinFault reply;
    zunaro::ApiErrorKind kind;
    QString message;
  };
  const QString invalid = QStringLiteral("Resposta inválida do servidor.");
  const QByteArray pageStart = R"({"code":200,"data":{"data":[)";
  const QByteArray pageEnd = R"({}],"pagination":{"per_page":45}}})";
  const Case cases[] = {
      {"16 MiB page of empty orders, chunked", filled(16 * kMiB, true, pageStart, "{},", pageEnd),
       zunaro::ApiErrorKind::Transport, kTooLarge},
      {"16 MiB page of empty orders, announced",
       filled(16 * kMiB, false, pageStart, "{},", pageEnd), zunaro::ApiErrorKind::Transport,
       kTooLarge},
      {"32 MiB of zeros", filled(32 * kMiB, true, "[", "0,", "0]"), zunaro::ApiErrorKind::Transport,
       kTooLarge},
      {"16 MiB of members",
       filled(16 * kMiB, false, R"({"code":200,"data":{)", R"("k":0,)", R"("z":0}})"),
       zunaro::ApiErrorKind::Transport, kTooLarge},
      {"8 MiB of nested lists", filled(8 * kMiB, true, "", "[", ""),
       zunaro::ApiErrorKind::Transport, kTooLarge},
      {"1,000 orders where 45 were asked",
       StandinFault::error(200, pageOf(QByteArray("{},").repeated(999) + "{}"), "application/json"),
       zunaro::ApiErrorKind::Malformed, invalid},
      {"46 orders where 45 were asked",
       StandinFault::error(200, pageOf(QByteArray("{},").repeated(45) + "{}"), "application/json"),
       zunaro::ApiErrorKind::Malformed, invalid},
  };
  zunaro::Json body = zunaro::JsonObject{{"page", 1}, {"per_page", 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetPeakResident();
    const qint64 before = peakResidentKiB();
    server.setFault(QStringLiteral("POST orders/list"), c.reply.once());
    const auto reply = testing_support::drive(zunaro::OrderService::list(api(), body), 30000);
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().kind, c.kind);
    EXPECT_EQ(reply.message(), c.message);
#ifdef Q_OS_LINUX
    const qint64 grownMiB = (peakResidentKiB() - before) / 1024;
    EXPECT_LT(grownMiB, 100) << "peak grew by " << grownMiB << " MiB";
#endif
  }
  // The page asked for is read as ever.
  server.setFault(
      QStringLiteral("POST orders/list"),
      StandinFault::error(200, pageOf(QByteArray("{},").repeated(44) + "{}"), "application/json")
          .once());
  const auto whole = testing_support::drive(zunaro::OrderService::list(api(), body));
  ASSERT_TRUE(whole.ok()) << whole.message().toStdString();
  EXPECT_EQ(whole.value().rows.size(), 45);
}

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
  // No name in the folder even while it is held: nothing to leave behind.
  EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(u',').toStdString();
  const zunaro::ReplyFile copy = result.replyFile;
  result = ApiResult{};
  EXPECT_EQ(copy.readAll().size(), 5 * kMiB);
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
      // Sent whole with its length, but compressed although asked for as it
      // is, and cut inside the compressed stream: never a file.
      {"gzip cut short", StandinFault::gzipped(workbookBytes(), 40000),
       ApiFailureKind::BadResponse},
      {"gzip whole", StandinFault::gzipped(workbookBytes()), ApiFailureKind::BadResponse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.setFault(QStringLiteral("POST _test/echo"), c.fault.once());
    result = run(api().post(QStringLiteral("_test/echo"), zunaro::JsonObject{}, options));
    EXPECT_EQ(server.lastRequest().header("Accept-Encoding"), "identity");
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
      {"gzip cut short", StandinFault::gzipped(workbookBytes(), 40000),
       ApiFailureKind::BadResponse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Twice: Qt sends a GET once more by itself when its kept-alive
    // connection closes before a reply byte, and a real server answers the
    // second the same. What is left is cleared before the next case.
    server.setFault(QStringLiteral("GET downloads/windows/latest"), c.fault.repeat(2));
    const ApiResult result = run(api().download(url, target));
    server.clearFault(QStringLiteral("GET downloads/windows/latest"));
    EXPECT_EQ(server.lastRequest().header("Accept-Encoding"), "identity");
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

#ifdef Q_OS_LINUX
// An export of any size goes through to disk without being held: the
// process's peak stays within 60 MB of what it was, and what it holds
// afterwards comes back down.
TEST_F(ApiReplyLimit, AnExportOfAnySizeKeepsMemoryBounded) {
  zunaro::ApiCallOptions options;
  options.binaryReply = true;
  StandinFault workbook = StandinFault::stream(1024 * kMiB, false, QByteArray("PK\x03\x04", 4));
  workbook.contentType = "application/octet-stream";
  server.setFault(QStringLiteral("POST _test/echo"), workbook.once());
  resetPeakResident();
  const qint64 before = peakResidentKiB();
  ApiResult result =
      run(api().post(QStringLiteral("_test/echo"), zunaro::JsonObject{}, options), 120000);
  ASSERT_EQ(result.outcome, ApiOutcome::Replied);
  EXPECT_EQ(result.replyFile.size(), 1024 * kMiB);
  const qint64 grownMiB = (peakResidentKiB() - before) / 1024;
  EXPECT_LT(grownMiB, 60) << "peak grew by " << grownMiB << " MiB";
}
#endif

// Only as the child of the test below: a stand-in in a process of its own,
// whose "POST _test/export" streams a workbook of the given MiB as fast as
// the connection takes it. Prints its origin, then serves until killed.
TEST_F(ApiReplyLimit, ChildServesAnExportUntilKilled) {
  const qint64 mib = qgetenv("ZUNARO_EXPORT_SERVER_MIB").toLongLong();
  if (mib <= 0) GTEST_SKIP() << "run by AnExportFromAFasterServerKeepsMemoryBounded";
  StandinFault workbook = StandinFault::stream(mib * kMiB, false, QByteArray("PK\x03\x04", 4));
  workbook.contentType = "application/octet-stream";
  server.setFault(QStringLiteral("POST _test/export"), workbook);
  std::printf("origin=%s\n", qPrintable(server.origin()));
  std::fflush(stdout);
  QEventLoop().exec();
}

#ifdef Q_OS_LINUX
// The same from a server that is not held back by this process: one that
// shares the client's thread writes only while the client is not reading,
// and a server of its own can send faster than the body is written to disk.
// The client reads no more ahead than its read limit, so the process's peak
// stays within 60 MB of what it was and nothing is kept afterwards.
TEST_F(ApiReplyLimit, AnExportFromAFasterServerKeepsMemoryBounded) {
  constexpr qint64 kSize = 128;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUNARO_EXPORT_SERVER_MIB"), QString::number(kSize));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ApiReplyLimit.ChildServesAnExportUntilKilled")});
  ASSERT_TRUE(child.waitForStarted());
  QByteArray origin;
  while (origin.isEmpty() && child.waitForReadyRead(20000)) {
    while (child.canReadLine()) {
      const QByteArray line = child.readLine().trimmed();
      if (line.startsWith("origin=")) origin = line.mid(7);
    }
  }
  ASSERT_FALSE(origin.isEmpty()) << "the serving child did not start";
  testing_support::ScopedEnv served;
  served.set("ZUNARO_API_ORIGIN", origin);

  zunaro::ApiCallOptions options;
  options.binaryReply = true;
  const qint64 residentBefore = testing_support::residentKiB();
  resetPeakResident();
  const qint64 peakBefore = peakResidentKiB();
  {
    ApiResult result =
        run(api().post(QStringLiteral("_test/export"), zunaro::JsonObject{}, options), 120000);
    ASSERT_EQ(result.outcome, ApiOutcome::Replied);
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(result.replyFile.size(), kSize * kMiB);
  }
  const qint64 grownMiB = (peakResidentKiB() - peakBefore) / 1024;
  const qint64 keptMiB = (testing_support::residentKiB() - residentBefore) / 1024;
  child.kill();
  child.waitForFinished(10000);
  EXPECT_LT(grownMiB, 60) << "peak grew by " << grownMiB << " MiB";
  EXPECT_LT(keptMiB, 60) << "kept " << keptMiB << " MiB afterwards";
}
#endif

// Only as the child of the test below: an export from the parent's
// stand-in into the parent's temporary folder, until the parent kills it.
TEST_F(ApiReplyLimit, ChildExportsUntilKilled) {
  const QByteArray origin = qgetenv("ZUNARO_EXPORT_CHILD_ORIGIN");
  if (origin.isEmpty()) GTEST_SKIP() << "run by AnExportKilledHalfwayLeavesNoFileBehind";
  testing_support::ScopedEnv child;
  child.set("ZUNARO_API_ORIGIN", origin);
  child.set("TMPDIR", qgetenv("ZUNARO_EXPORT_CHILD_TMP"));
  zunaro::ApiCallOptions options;
  options.binaryReply = true;
  run(api().post(QStringLiteral("_test/echo"), zunaro::JsonObject{}, options), 120000);
}

#ifdef Q_OS_LINUX
// The files a process has open in `folder`, named or not ("/tmp/x/#123
// (deleted)" for a file without a name).
QStringList openIn(qint64 pid, const QString& folder) {
  QStringList open;
  const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
  for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
    const QString target = QFile::symLinkTarget(fds.filePath(fd));
    if (target.startsWith(folder + u'/')) open << target;
  }
  return open;
}

TEST_F(ApiReplyLimit, AnExportKilledHalfwayLeavesNoFileBehind) {
  StandinFault endless = StandinFault::stream(900 * kMiB, false, QByteArray("PK\x03\x04", 4));
  endless.contentType = "application/octet-stream";
  server.setFault(QStringLiteral("POST _test/echo"), endless.once());
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ZUNARO_EXPORT_CHILD_ORIGIN"), server.origin());
  env.insert(QStringLiteral("ZUNARO_EXPORT_CHILD_TMP"), temp.path());
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ApiReplyLimit.ChildExportsUntilKilled")});
  ASSERT_TRUE(child.waitForStarted());
  // Killed once the body is being written.
  const QString folder = QDir(temp.path()).canonicalPath();
  ASSERT_TRUE(testing_support::waitUntil(
      [&] { return !openIn(child.processId(), folder).isEmpty(); }, 20000));
  child.kill();
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(u',').toStdString();
}
#endif

// What a killed run of an older build left (named files) goes at the next
// start, but nothing another process holds, nothing made since this process
// started and nothing of another name.
TEST(ReplyFileSweep, RemovesOnlyOurOwnStaleUnheldFiles) {
  testing_support::TempDir folder;
  const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
  const auto make = [&](const char* name, bool old) {
    const QString path = folder.write(QString::fromLatin1(name), "body");
    if (old) {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::ReadWrite));
      EXPECT_TRUE(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
    }
    return path;
  };
  make("zunaro-reply-Ab12Cd", true);
  make("zunaro-reply-Ef34Gh", true);
  const QString held = make("zunaro-reply-held01", true);
  make("zunaro-reply-fresh1", false);
  make("other-file-Ab12Cd", true);
  QFile holder(held);
  ASSERT_TRUE(holder.open(QIODevice::ReadOnly));

  EXPECT_EQ(zunaro::ReplyFile::sweepStaleIn(folder.path()), 2);
  QStringList left = QDir(folder.path()).entryList(QDir::Files);
  left.sort();
#ifdef Q_OS_LINUX
  EXPECT_EQ(left, (QStringList{"other-file-Ab12Cd", "zunaro-reply-fresh1", "zunaro-reply-held01"}));
#endif
  holder.close();
  EXPECT_EQ(zunaro::ReplyFile::sweepStaleIn(folder.path()), 1);
}

}  // namespace
}  // namespace api_test
