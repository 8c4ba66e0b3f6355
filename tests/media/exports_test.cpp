// Exports: the spreadsheet save with its proposed name, filter, toast and
// reveal; the one-page A4 PDF of a component, written before it is answered;
// a drawn PDF built off the UI thread before its dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>
#include <QVBoxLayout>

#include "media_fixture.h"
#include "utils/files/downloader.h"
#include "platform/file_reveal.h"
#include "utils/files/file_utils.h"

namespace media_test {
namespace {

using testing_support::drive;
using zunaro::FileUtils;
using zunaro::ToastOverlayTypeEnum;

// Runs the export paths to their end with drive and checks what each one answers, writes and
// reports. The fixture's selector stands in for the file dialog: its answer is set before the
// call, and it records what it was asked. Toasts collect in feedback and reveals in files, while
// the saved files are real ones that are read back from temporary folders. An answer without a
// value covers both a cancel and a failure, so the toasts are what tells the two apart. For PDFs,
// small helpers read the page count and the drawing matrices out of the raw bytes.
class ExportsTest : public MediaFixture {};

// The space is dropped rather than replaced, so "2025 10:20:30" turns into "202510_20_30". In the
// last case the leading dots stay, but with no slash left the name is a single path component.
TEST(ExportName, SlashesAndColonsBecomeUnderscoresAndSpacesGo) {
  EXPECT_EQ(zunaro::suggestedExportName(QStringLiteral("clientes_01/02/2025 10:20:30.xlsx")),
            QStringLiteral("clientes_01_02_202510_20_30.xlsx"));
  EXPECT_EQ(zunaro::suggestedExportName(QStringLiteral("products_13/12/2026 21:06:34.xlsx")),
            QStringLiteral("products_13_12_202621_06_34.xlsx"));
  EXPECT_EQ(zunaro::suggestedExportName(QStringLiteral("../a b:c.xlsx")),
            QStringLiteral(".._ab_c.xlsx"));
}

TEST_F(ExportsTest, SavesOffersOnlyTheSpreadsheetAndToastsTheFileWritten) {
  const QString name = QStringLiteral("clientes_01/02/2025 10:20:30.xlsx");
  const QString target = dir.filePath(QStringLiteral("saved.xlsx"));
  selector->answer = target;
  selector->later = true;
  const QByteArray bytes("PK\x03\x04 spreadsheet", 18);

  const std::optional<QString> saved = drive(zunaro::saveDownloadedFile(fileAccess(), bytes, name));

  ASSERT_EQ(saved, target);
  ASSERT_EQ(selector->asked.size(), 1u);
  EXPECT_TRUE(selector->asked[0].save);
  EXPECT_EQ(selector->asked[0].options.suggestedName,
            QStringLiteral("clientes_01_02_202510_20_30.xlsx"));
  // Comparing the whole list makes sure that no second filter, such as one for all files, is
  // offered.
  EXPECT_EQ(selector->asked[0].options.nameFilters, QStringList{QStringLiteral("Excel (*.xlsx)")});
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);

  ASSERT_EQ(feedback->toasts.size(), 1u);
  // The file written, not the proposed name (which holds "/" and ":").
  EXPECT_EQ(feedback->toasts[0].message, QStringLiteral("Arquivo salvo com sucesso: ") + target);
  EXPECT_EQ(feedback->toasts[0].options.type, ToastOverlayTypeEnum::ok);
  // Calling an empty std::function throws, so the action is required to be set before it is run.
  ASSERT_TRUE(feedback->toasts[0].options.action);
  // Saving alone must not open the folder; that happens only once the toast's action runs.
  EXPECT_TRUE(files->revealed.isEmpty());
  feedback->toasts[0].options.action();
  // The reveal may finish after the action has returned, so the test waits for it.
  ASSERT_TRUE(testing_support::waitUntil([this] { return !files->revealed.isEmpty(); }));
  EXPECT_EQ(files->revealed, QStringList{target});
}

TEST_F(ExportsTest, ARevealThatCannotStartToastsItsError) {
  selector->answer = dir.filePath(QStringLiteral("r.xlsx"));
  files->failure = QStringLiteral("explorer not found");
  drive(zunaro::saveDownloadedFile(fileAccess(), QByteArray("x"), QStringLiteral("r.xlsx")));
  ASSERT_EQ(feedback->toasts.size(), 1u);
  feedback->toasts[0].options.action();
  // The first toast reports the save, which did succeed; the failed reveal adds a second one and
  // does not replace it.
  ASSERT_TRUE(testing_support::waitUntil([this] { return feedback->toasts.size() == 2; }));
  EXPECT_EQ(feedback->toasts[1].message, QStringLiteral("explorer not found"));
  EXPECT_EQ(feedback->toasts[1].options.type, ToastOverlayTypeEnum::error);
}

TEST_F(ExportsTest, CancellingShowsNothingAndWritesNothing) {
  selector->answer = std::nullopt;
  // The optional is tested for holding a value, so a path that is present but empty would fail
  // here.
  EXPECT_FALSE(
      drive(zunaro::saveDownloadedFile(fileAccess(), QByteArray("x"), QStringLiteral("a.xlsx"))));
  EXPECT_TRUE(feedback->toasts.empty());
}

TEST_F(ExportsTest, AnUnwritableLocationIsAnErrorToastNotASuccess) {
  // The parent folders do not exist and saving does not create them, so the write fails.
  selector->answer = dir.filePath(QStringLiteral("missing/folder/a.xlsx"));
  EXPECT_FALSE(
      drive(zunaro::saveDownloadedFile(fileAccess(), QByteArray("x"), QStringLiteral("a.xlsx"))));
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].options.type, ToastOverlayTypeEnum::error);
  // The wording is not compared, only that the user gets some text.
  EXPECT_FALSE(feedback->toasts[0].message.isEmpty());
}

TEST_F(ExportsTest, AnExportReplacesTheChosenFileOnlyWhenItsCopyIsWhole) {
  // A folder of its own, so the listings below can be compared exactly.
  testing_support::TempDir folder;
  const QString target = folder.write(QStringLiteral("vendas.xlsx"), "previous workbook");
  selector->answer = target;
  QByteArray workbook("PK\x03\x04", 4);
  // The workbook is 4 + 3 × 1024 × 1024 = 3145732 bytes, and the cut below keeps 1572866 of them.
  workbook += QByteArray(3 * 1024 * 1024, 'w');

  // A body that lost its end on disk: the copy falls short of it.
  zunaro::ReplyFile cut = zunaro::ReplyFile::fromBytes(workbook);
  ASSERT_FALSE(cut.isNull());
  // Shortens the file behind the ReplyFile's back, after the object was made from the full bytes.
  ASSERT_TRUE(QFile::resize(cut.path(), workbook.size() / 2));
  EXPECT_FALSE(drive(zunaro::saveDownloadedFile(fileAccess(), cut, QStringLiteral("v.xlsx"))));
  // The old workbook survives a failed save, so the target cannot be opened and emptied before the
  // new copy is known to be complete.
  EXPECT_EQ(testing_support::readFile(target), "previous workbook");
  // Only the target is listed, so the failed attempt leaves no partial copy beside it.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("vendas.xlsx")});
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].options.type, ToastOverlayTypeEnum::error);

  const zunaro::ReplyFile whole = zunaro::ReplyFile::fromBytes(workbook);
  EXPECT_EQ(drive(zunaro::saveDownloadedFile(fileAccess(), whole, QStringLiteral("v.xlsx"))),
            target);
  EXPECT_EQ(testing_support::readFile(target), workbook);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("vendas.xlsx")});
}

// A component as a report hands it over: a column of labels.
QWidget* reportComponent(int rows) {
  // Has no parent, so the caller owns it and the tests hold it in a unique_ptr; the labels and the
  // layout go with it.
  auto* widget = new QWidget();
  widget->setStyleSheet(QStringLiteral("background: white;"));
  auto* column = new QVBoxLayout(widget);
  for (int i = 0; i < rows; ++i) {
    auto* label = new QLabel(QStringLiteral("Linha %1 do relatório").arg(i + 1), widget);
    // Overrides the white background inherited from the parent's style sheet. The dark bars are
    // what the rendering test looks for.
    label->setStyleSheet(QStringLiteral("background: black; color: white;"));
    column->addWidget(label);
  }
  return widget;
}

// The numbers of "/MediaBox [...]" and of the picture's placement matrix
// ("w 0 0 h x y cm" before "/Im0 Do") read back from the file.
struct PdfGeometry {
  QList<double> mediaBox;
  QList<double> placement;
  int pages{};
};

// The page's drawing commands: the one compressed stream that draws an image.
QString pageContent(const QByteArray& pdf) {
  qsizetype at = 0;
  // The search for "stream" also hits the tail of "endstream"; those hits are recognised by the
  // "end" before them and stepped over.
  while ((at = pdf.indexOf("stream", at)) >= 0) {
    if (at >= 3 && pdf.mid(at - 3, 3) == "end") {
      at += 6;
      continue;
    }
    // Skips the 6 letters of "stream" and the line ending after it, which may be CR LF or LF
    // alone. One byte too many or too few would spoil the compressed data.
    qsizetype begin = at + 6;
    if (pdf.at(begin) == '\r') ++begin;
    if (pdf.at(begin) == '\n') ++begin;
    const qsizetype end = pdf.indexOf("endstream", begin);
    if (end < 0) break;
    // qUncompress wants the expected length first; a generous one will do.
    QByteArray framed("\x00\x10\x00\x00", 4);
    framed += pdf.mid(begin, end - begin);
    // Gives an empty array for a stream that is not zlib data, so such streams fail the next test
    // and the search moves on.
    const QByteArray plain = qUncompress(framed);
    // "Do" is the PDF operator that paints an external object such as an image.
    if (plain.contains(" Do")) return QString::fromLatin1(plain);
    // Continues after the 9 letters of "endstream".
    at = end + 9;
  }
  // Without a match the caller gets an empty string, and its pattern checks then fail.
  return {};
}

PdfGeometry readPdf(const QByteArray& pdf) {
  PdfGeometry geometry;
  // Latin-1 maps each byte to one character, so binary parts of the file pass through without
  // decoding errors.
  const QString text = QString::fromLatin1(pdf);
  const auto box = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]")).match(text);
  if (box.hasMatch()) {
    for (const QString& n : box.captured(1).split(u' ', Qt::SkipEmptyParts)) {
      geometry.mediaBox << n.toDouble();
    }
  }
  // The [^s] keeps "/Type /Pages", the node that groups the pages, from being counted as a page.
  geometry.pages = text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
  return geometry;
}

TEST_F(ExportsTest, PdfIsOneA4PageWithTheComponentInsideTheMargins) {
  std::unique_ptr<QWidget> component(reportComponent(6));
  const QImage page = FileUtils::renderA4(component.get());
  // A4 is 595.28 × 841.89 points, so the picture has one pixel per point, rounded to whole
  // numbers.
  ASSERT_EQ(page.size(), QSize(595, 842));
  // The component fills the width, at the top; below it the page is white.
  EXPECT_EQ(page.pixelColor(297, 835), QColor(Qt::white));
  bool dark = false;
  // Scans down the middle column for the first dark pixel instead of testing a fixed one, because
  // the layout's margins depend on the style. value() is the HSV brightness, from 0 to 255.
  for (int y = 0; y < 200 && !dark; ++y) dark = page.pixelColor(297, y).value() < 60;
  EXPECT_TRUE(dark) << "the labels are drawn at the top";

  const QByteArray pdf = FileUtils::buildA4Pdf(page);
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  const PdfGeometry geometry = readPdf(pdf);
  EXPECT_EQ(geometry.pages, 1);
  ASSERT_EQ(geometry.mediaBox.size(), 4);
  // The tolerance accepts both the exact 595.28 and a page box rounded to 595.
  EXPECT_NEAR(geometry.mediaBox[2], 595.28, 0.6);
  EXPECT_NEAR(geometry.mediaBox[3], 841.89, 0.6);

  // Where the picture lands, from the page's content stream: the content
  // area's corner ("1 0 0 -1 x y cm"), the fitting scale and offset
  // ("s 0 0 s 0 dy cm") and the picture ("w 0 0 -h 0 h cm /Im Do").
  const QString content = pageContent(pdf);
  // Each %1 below is replaced by this same capturing group, so the captures are numbered by their
  // order in the pattern.
  const QString number = QStringLiteral("(-?[0-9.]+)");
  const auto origin =
      QRegularExpression(QStringLiteral("1 0 0 -1 %1 %1 cm").arg(number)).match(content);
  // Captures 1 and 2 are the scale, 3 the vertical offset, 4 the picture's width, and 5 and 6 its
  // height.
  const auto fit = QRegularExpression(
                       QStringLiteral("%1 0 0 %1 0 %1 cm\\s*%1 0 0 -%1 0 %1 cm\\s*/Im").arg(number))
                       .match(content);
  // Without a match the captures would be empty and read as 0, so the test stops here and prints
  // the content.
  ASSERT_TRUE(origin.hasMatch()) << content.toStdString();
  ASSERT_TRUE(fit.hasMatch()) << content.toStdString();
  const double pageHeight = geometry.mediaBox[3];
  const double left = origin.captured(1).toDouble();
  // PDF measures y upwards from the bottom of the page, so the distance from the top is the page
  // height less the captured y.
  const double top = pageHeight - origin.captured(2).toDouble();
  const double scale = fit.captured(1).toDouble();
  const double offset = fit.captured(3).toDouble();
  // The picture's size is given before scaling, so it is multiplied by the fitting scale to get
  // points on the page.
  const double width = fit.captured(4).toDouble() * scale;
  const double height = fit.captured(5).toDouble() * scale;
  const double margin = FileUtils::kPdfMargin;
  EXPECT_NEAR(left, margin, 0.5);
  EXPECT_NEAR(top, margin, 0.5);
  // Fills the content width, centred vertically in the content height.
  EXPECT_NEAR(width, geometry.mediaBox[2] - 2 * margin, 1.0);
  // The width is what limits the fit. With a margin of 20, for example, the content area is 555.28
  // × 801.89; a 595 × 842 picture scaled by 0.933 is about 785.8 high, which leaves 16.1 to share
  // and an offset of about 8.
  const double contentHeight = pageHeight - 2 * margin;
  EXPECT_NEAR(offset, (contentHeight - height) / 2, 1.0);
  EXPECT_LE(top + offset + height, pageHeight - margin + 1.0);
}

TEST_F(ExportsTest, PdfIsWrittenBeforeItsFileIsAnswered) {
  const QString target = dir.filePath(QStringLiteral("relatorio_1700000000000.pdf"));
  selector->answer = target;
  std::unique_ptr<QWidget> component(reportComponent(3));
  const std::optional<QString> saved = drive(FileUtils::generatePdfFromWidget(
      fileAccess(), QStringLiteral("relatorio_1700000000000"), component.get()));
  // The file is read back below without any waiting, so it has to be complete by the time its path
  // is answered.
  ASSERT_EQ(saved, target);
  ASSERT_EQ(selector->asked.size(), 1u);
  EXPECT_EQ(selector->asked[0].options.title, QStringLiteral("Salvar PDF"));
  // The name is passed without an extension, and ".pdf" is added to the proposal.
  EXPECT_EQ(selector->asked[0].options.suggestedName,
            QStringLiteral("relatorio_1700000000000.pdf"));
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(readPdf(file.readAll()).pages, 1);
}

TEST_F(ExportsTest, HostileNamesAreProposedAsOneFileOfTheChosenFolder) {
  std::unique_ptr<QWidget> component(reportComponent(1));
  // The dialogs are cancelled, since only the proposed names matter here.
  selector->answer = std::nullopt;
  drive(FileUtils::generatePdfFromWidget(fileAccess(), QStringLiteral("x/../../Desktop/y"),
                                         component.get()));
  drive(zunaro::saveDownloadedFile(fileAccess(), QByteArray("PK\x03\x04", 4),
                                   QStringLiteral("a\\b?*<>|.xlsx")));
  drive(zunaro::saveDownloadedFile(fileAccess(), QByteArray("PK\x03\x04", 4),
                                   QStringLiteral("con.xlsx")));
  ASSERT_EQ(selector->asked.size(), 3u);
  EXPECT_EQ(selector->asked[0].options.suggestedName, QStringLiteral("x_.._.._Desktop_y.pdf"));
  // The backslash and the five characters ? * < > | each become one underscore; none is dropped or
  // merged with its neighbour.
  EXPECT_EQ(selector->asked[1].options.suggestedName, QStringLiteral("a_b_____.xlsx"));
  // Windows reserves "con" as a device name even with an extension, so the name gets a leading
  // underscore.
  EXPECT_EQ(selector->asked[2].options.suggestedName, QStringLiteral("_con.xlsx"));
}

TEST_F(ExportsTest, PdfCancelledOrUnwritableGivesNone) {
  std::unique_ptr<QWidget> component(reportComponent(2));
  selector->answer = std::nullopt;
  EXPECT_FALSE(
      drive(FileUtils::generatePdfFromWidget(fileAccess(), QStringLiteral("r"), component.get())));
  // Checked before the second round, so the single toast counted at the end belongs to the failed
  // write.
  EXPECT_TRUE(feedback->toasts.empty());

  selector->answer = dir.filePath(QStringLiteral("no/such/dir/r.pdf"));
  EXPECT_FALSE(
      drive(FileUtils::generatePdfFromWidget(fileAccess(), QStringLiteral("r"), component.get())));
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].options.type, ToastOverlayTypeEnum::error);
}

}  // namespace
}  // namespace media_test

namespace media_test {
namespace {

TEST(FileReveal, LinuxFallbackOpensTheFolderWithAnArgumentList) {
  const platform::RevealCommand command =
      platform::FileRevealCommand("/home/caixa/Downloads/a b; rm -rf ~.xlsx");
  // The folder is opened, not the file. The path is one entry in an argument list, so spaces and
  // semicolons are not read as shell syntax.
  EXPECT_EQ(command.program, "xdg-open");
  EXPECT_EQ(command.arguments, std::vector<std::string>{"/home/caixa/Downloads"});
  // Slashes stay, while other special characters are percent-encoded: "ó" as its two UTF-8 bytes,
  // the space as %20 and "#" as %23, which would otherwise begin a fragment.
  EXPECT_EQ(platform::FileUri("/home/caixa/Relatório 1#.pdf"),
            "file:///home/caixa/Relat%C3%B3rio%201%23.pdf");
}

// A drawn PDF: built away from the UI thread, the dialog asked only once
// the bytes exist, and a failed build toasts its reason without a dialog.
TEST_F(ExportsTest, ADrawnPdfIsBuiltOffTheUiThreadThenSavedAndAFailedOneAsksNothing) {
  const QString target = dir.filePath(QStringLiteral("relatorio_1700000000000.pdf"));
  selector->answer = target;
  const QByteArray bytes("%PDF-1.4 drawn");
  // Starts as null, so the later checks can tell a build that never ran from one that ran on
  // another thread. It is read only after drive has returned.
  Qt::HANDLE builtOn = nullptr;
  zunaro::FileUtils::PdfBuild build = [&](QString*) {
    builtOn = QThread::currentThreadId();
    return bytes;
  };
  const std::optional<QString> saved =
      drive(FileUtils::savePdf(fileAccess(), QStringLiteral("relatorio_1700000000000"), build));
  ASSERT_EQ(saved, target);
  // Told where it went, like the spreadsheet exports.
  ASSERT_EQ(feedback->toasts.size(), 1u);
  // toNativeSeparators turns slashes into backslashes on Windows and changes nothing on Linux, so
  // the expected text holds on both.
  EXPECT_EQ(feedback->toasts[0].message,
            QStringLiteral("Arquivo salvo com sucesso: ") + QDir::toNativeSeparators(target));
  EXPECT_EQ(feedback->toasts[0].options.type, ToastOverlayTypeEnum::ok);
  EXPECT_NE(builtOn, nullptr);
  EXPECT_NE(builtOn, QThread::currentThreadId());
  ASSERT_EQ(selector->asked.size(), 1u);
  EXPECT_EQ(selector->asked[0].options.suggestedName,
            QStringLiteral("relatorio_1700000000000.pdf"));
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);

  // An empty result marks the build as failed, and the text written through the pointer becomes
  // the toast.
  zunaro::FileUtils::PdfBuild failing = [](QString* error) {
    *error = QStringLiteral("sem fontes");
    return QByteArray();
  };
  // Removes the toast of the successful save, so that the count below covers only the failed
  // build.
  feedback->toasts.clear();
  EXPECT_FALSE(drive(FileUtils::savePdf(fileAccess(), QStringLiteral("r"), failing)).has_value());
  // Still the one dialog from the first save: the failed build asked for no file name.
  EXPECT_EQ(selector->asked.size(), 1u);
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].message, QStringLiteral("sem fontes"));
  EXPECT_EQ(feedback->toasts[0].options.type, ToastOverlayTypeEnum::error);
}

}  // namespace
}  // namespace media_test
