/*
 * Checks which replies to an export end up as a file on disk and which end in an alert. An
 * exporter posts the filter it is given, judges the reply by status and content, and passes a good
 * one to the fake feedback, which saves it in the test's folder and notes the attempt. Requests,
 * alerts and saved files are recorded in objects that outlive an exporter, so tests that loop
 * clear what they count. A fixed clock makes the file name predictable.
 */
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>

#include "provider/notifier_default.h"
#include "provider/reports/report_export.h"
#include "report_fixture.h"
#include "service/api/report_service.h"
#include "standin_fault.h"

namespace reports_test {
namespace {

using standin::StandinFault;
using zunaro::AlertAnswer;
using zunaro::JsonObject;
using zunaro::ReportExport;
using zunaro::ReportService;

const QString kBestSellerPath = QStringLiteral("reports/best-seller");

// Lists a zip's entry names, one a line, with the system's unzip tool. A missing tool, a run over
// 10 seconds or a failing exit code all give an empty list, which then fails the caller's check.
QStringList zipEntries(const QString& path) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
  if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) return {};
  return QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

struct ExportCase {
  const char* name;
  // The reply in place of the workbook; none: the stand-in's workbook.
  std::optional<StandinFault> reply;
  bool saved;
  const char* alert;  // empty: none
};

class ReportExportTest : public ReportFixture {
 protected:
  // The base setup runs first, since seeding looks up the reports object on the running server.
  void SetUp() override {
    ReportFixture::SetUp();
    QJsonArray rows{QJsonObject{{"name", "X-Burger"}, {"amount", 3}, {"value", 60.5}}};
    reports().setSeed(kBestSellerPath, QJsonObject{{"rows", rows}});
    // The fake save dialog answers with this folder; an empty one stands for a cancelled dialog.
    feedback.saveFolder = dir.path();
  }
  ReportExport makeExport() {
    // The clock is passed in as a function that returns one fixed moment, so fileName() gives the
    // same text before and after the download.
    return ReportExport(holder, *api, &feedback, QStringLiteral("bestSellerReport_"),
                        &ReportService::bestSellerDownload,
                        [] { return QDateTime(QDate(2026, 12, 13), QTime(21, 7, 57)); });
  }
  // Shared by the exporters of a test; its loading flag must be down again after each download,
  // failed ones included.
  zunaro::NotifierDefault holder;
};

TEST_F(ReportExportTest, RepliesSavedOnlyWhenTheyAreWorkbooks) {
  const QJsonObject refusal{{"message", "Nenhum dado para exportar"}};
  // Status and content must both be right: a 500 is refused even when its bytes start like a zip,
  // and a 200 is refused when it is empty or holds JSON. A message in the JSON is shown as it
  // stands under 422 and 200 alike; replies without one get the general text.
  const ExportCase cases[] = {
      {"workbook", std::nullopt, true, ""},
      {"refusal_message", StandinFault::error(422, refusal), false, "Nenhum dado para exportar"},
      {"message_with_200", StandinFault::error(200, refusal), false, "Nenhum dado para exportar"},
      {"html_500", StandinFault::error(500, "<html><body>Erro</body></html>", "text/html"), false,
       "Erro desconhecido no servidor."},
      {"empty_200", StandinFault::error(200, QByteArray(), "application/octet-stream"), false,
       "Erro desconhecido no servidor."},
      {"json_without_message", StandinFault::error(500, QJsonObject{{"code", 500}}), false,
       "Erro desconhecido no servidor."},
      {"zip_with_error_status",
       StandinFault::error(500, QByteArray("PK\x03\x04zzzz", 8), "application/zip"), false,
       "Erro desconhecido no servidor."},
      // A workbook compressed on the way and cut inside its compressed
      // stream, sent whole with a 200: no file, an error.
      {"gzip_workbook_cut_short",
       StandinFault::gzipped(QByteArray("PK\x03\x04", 4) + QByteArray("<row/>").repeated(50000),
                             200),
       false, "Resposta inválida do servidor."},
  };
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Alerts, saved files and requests pile up from case to case, so they are emptied for the
    // exact counts below.
    feedback.alerts.clear();
    feedback.savedFiles.clear();
    server.clearRequests();
    if (c.reply) server.setFault(QStringLiteral("POST ") + kBestSellerPath, c.reply->once());
    ReportExport exporter = makeExport();
    run(exporter.downloadReport(JsonObject{{"page", 1}, {"per_page", 45}}));
    const auto received = server.requests(kBestSellerPath);
    ASSERT_EQ(received.size(), 1);
    // `export` is not in the filter passed in, so finding it shows that the download adds it,
    // while page goes through unchanged.
    EXPECT_TRUE(received.first().field(QStringLiteral("export")).toBool());
    EXPECT_EQ(received.first().field(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(feedback.savedFiles.size(), c.saved ? 1u : 0u);
    if (std::string(c.alert).empty()) {
      EXPECT_TRUE(feedback.alerts.empty());
    } else {
      ASSERT_EQ(feedback.alerts.size(), 1u);
      EXPECT_EQ(feedback.alerts.front().message, QString::fromUtf8(c.alert));
    }
    EXPECT_FALSE(holder.isLoading());
  }
}

TEST_F(ReportExportTest, SavedWorkbookIsARealFileWithItsName) {
  ReportExport exporter = makeExport();
  EXPECT_EQ(exporter.fileName(), QStringLiteral("bestSellerReport_13/12/2026 21:07:57.xlsx"));
  run(exporter.downloadReport(JsonObject{}));
  ASSERT_EQ(feedback.savedFiles.size(), 1u);
  EXPECT_EQ(feedback.savedFiles.front().name, exporter.fileName());
  // The suggested name has characters that don't suit a file name: slashes and colons become
  // underscores and the space is dropped, so "13/12/2026 21:07:57" turns into
  // "13_12_202621_07_57".
  const QString path = dir.filePath(QStringLiteral("bestSellerReport_13_12_202621_07_57.xlsx"));
  ASSERT_TRUE(QFileInfo::exists(path));
  const QStringList entries = zipEntries(path);
  // An xlsx is a zip with this entry in it, so listing it shows the bytes reached the disk in
  // readable form.
  EXPECT_TRUE(entries.contains(QStringLiteral("xl/workbook.xml")))
      << entries.join(u',').toStdString();
}

TEST_F(ReportExportTest, ConfirmationAsksFirst) {
  ReportExport exporter = makeExport();
  // The answer has to be queued before the call, as the fake dialog replies from this list.
  feedback.alertAnswers = {AlertAnswer::Cancelled};
  run(exporter.alertDownloadReport(JsonObject{}));
  ASSERT_EQ(feedback.alerts.size(), 1u);
  // Refers to an entry inside feedback.alerts, so it is read before the second dialog adds to that
  // list.
  const auto& asked = feedback.alerts.front();
  EXPECT_EQ(asked.options.title, QStringLiteral("Salvar relatório"));
  EXPECT_EQ(asked.options.titleOk, QStringLiteral("Exportar"));
  EXPECT_EQ(asked.options.cancelText, QStringLiteral("Cancelar"));
  EXPECT_EQ(asked.message,
            QStringLiteral("\n\nSerá exportado um relatório de acordo com os filtros aplicados em "
                           "tela, deseja continuar?\n\n"));
  // Cancelling stops before the request, so the count of 1 after the confirmed run belongs to that
  // run alone.
  EXPECT_EQ(server.requestCount(kBestSellerPath), 0);

  feedback.alertAnswers = {AlertAnswer::Confirmed};
  run(exporter.alertDownloadReport(JsonObject{}));
  EXPECT_EQ(server.requestCount(kBestSellerPath), 1);
  EXPECT_EQ(feedback.savedFiles.size(), 1u);
}

TEST_F(ReportExportTest, CancelledSaveDialogSavesNothing) {
  feedback.saveFolder.clear();
  ReportExport exporter = makeExport();
  run(exporter.downloadReport(JsonObject{}));
  // The attempt is noted even though the dialog was cancelled, so the proof that nothing was
  // written is the folder without any xlsx.
  EXPECT_EQ(feedback.savedFiles.size(), 1u);
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.xlsx")}).isEmpty());
  EXPECT_TRUE(feedback.alerts.empty());
}

TEST_F(ReportExportTest, AnExportPastItsLimitOrCutSavesNothingAndAWholeOneLandsWhole) {
  // The limits come to 256 KiB for JSON and 4 MiB for an export. Bodies of 5 MiB are over both,
  // while one of 3 MiB passes under the export limit alone.
  constexpr qint64 kMiB = 1024 * 1024;
  // Far past the JSON limit, so only the export's own limit can let it by.
  api->setReplyLimits({kMiB / 4, 4 * kMiB});
  // Sits under the very name the export will use, so a failed download that opened or emptied its
  // target early would show here.
  const QString previous =
      dir.write(QStringLiteral("bestSellerReport_13_12_202621_07_57.xlsx"), "previous workbook");
  const QByteArray zip("PK\x03\x04", 4);
  struct Case {
    const char* name;
    StandinFault fault;
    const char* alert;
  };
  const char* tooLarge =
      "A resposta do servidor passou do tamanho máximo aceito e foi recusada.\n\n"
      "Se for um relatório ou uma exportação, escolha um período menor.";
  // An announced length can be refused up front, a chunked body only once it has grown too big.
  // The cut one stays under the limit with 1 of its 3 MiB, so it fails for being incomplete and
  // gets another message.
  const Case cases[] = {
      {"announced over its limit", StandinFault::stream(5 * kMiB, false, zip), tooLarge},
      {"chunked over its limit", StandinFault::stream(5 * kMiB, true, zip), tooLarge},
      {"cut midway", StandinFault::stream(3 * kMiB, false, zip).cutAfter(kMiB),
       "Resposta inválida do servidor."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.alerts.clear();
    server.setFault(QStringLiteral("POST ") + kBestSellerPath, c.fault.once());
    ReportExport exporter = makeExport();
    run(exporter.downloadReport(JsonObject{}));
    // Not cleared between cases, as it has to stay empty through all of them.
    EXPECT_TRUE(feedback.savedFiles.empty());
    ASSERT_EQ(feedback.alerts.size(), 1u);
    EXPECT_EQ(feedback.alerts.front().message, QString::fromUtf8(c.alert));
    EXPECT_EQ(testing_support::readFile(previous), "previous workbook");
    EXPECT_FALSE(holder.isLoading());
  }

  feedback.alerts.clear();
  server.setFault(QStringLiteral("POST ") + kBestSellerPath,
                  StandinFault::stream(3 * kMiB, true, zip, "END").once());
  ReportExport exporter = makeExport();
  run(exporter.downloadReport(JsonObject{}));
  EXPECT_TRUE(feedback.alerts.empty());
  ASSERT_EQ(feedback.savedFiles.size(), 1u);
  const QByteArray saved = testing_support::readFile(previous);
  // Size, opening bytes and the closing END together show that the old file was replaced by the
  // whole body, with nothing lost at either end.
  EXPECT_EQ(saved.size(), 3 * kMiB);
  EXPECT_TRUE(saved.startsWith(zip + "xxx"));
  EXPECT_TRUE(saved.endsWith("xxxEND"));
}

}  // namespace
}  // namespace reports_test
