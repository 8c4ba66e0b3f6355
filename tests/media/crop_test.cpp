// Cropping a picked photo: the prepared picture in the dialog, "Recortar"
// with the selection, "cancelar", and a file that is no picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "media_fixture.h"
#include "utils/files/file_utils.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/crop_image_dialog.h"

namespace media_test {
namespace {

using testing_support::waitUntil;
using zunaro::CropImageDialog;
using zunaro::FileUtils;
using zunaro::ImageData;

// Runs FileUtils::cropImage against a shown window: a file is written to the fixture's directory,
// the crop is started, and the dialog it opens is fetched and clicked. The pending operation stays
// in a local until a button has been pressed, and only then is it driven to its end. Answers are
// collected in a vector, so an empty vector means the callback never ran, while one entry without
// a value means it answered none.
class CropTest : public MediaFixture {
 protected:
  // The base fixture goes first, then the window is shown. Qt reports widgets inside a hidden
  // window as not visible, so without this the scroll bar check below would prove nothing.
  void SetUp() override {
    MediaFixture::SetUp();
    showWindow();
  }

  // The QFile closes when it goes out of scope, so the bytes are on disk before a caller uses the
  // path. The check is EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Returns null when the wait ends without exactly one open dialog, or when that dialog is of
  // another type, so callers assert the pointer before using it.
  CropImageDialog* openDialog() {
    if (!waitUntil([] { return zunaro::DialogService::instance().openDialogs().size() == 1; })) {
      return nullptr;
    }
    return qobject_cast<CropImageDialog*>(zunaro::DialogService::instance().openDialogs().first());
  }
};

TEST_F(CropTest, RecortarHandsTheSelectionOfThePreparedPicture) {
  // A transparent 1600 × 1200 picture with a red square at its centre.
  QImage photo(1600, 1200, QImage::Format_ARGB32);
  // QImage's constructor leaves its pixels uninitialised, so the transparent background has to be
  // painted.
  photo.fill(Qt::transparent);
  for (int y = 500; y < 700; ++y)
    for (int x = 700; x < 900; ++x) photo.setPixelColor(x, y, Qt::red);
  const QString path = writeFile(QStringLiteral("photo.png"), pngBytes(photo));

  std::vector<std::optional<ImageData>> results;
  auto cropping = FileUtils::cropImage(
      fileAccess(), &window, path,
      [&results](std::optional<ImageData> r) { results.push_back(std::move(r)); });
  CropImageDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  auto* title = dialog->findChild<QLabel*>(QStringLiteral("title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Selecione a área de recorte"));
  EXPECT_EQ(dialog->card()->width(), CropImageDialog::kWidth);
  EXPECT_EQ(dialog->buttons()->confirmButton()->text(), QStringLiteral("Recortar"));
  EXPECT_LE(dialog->buttons()->confirmButton()->width(), 150);
  // Prepared: 800 × 600 on white; select the red square (now 100 × 100).
  EXPECT_EQ(dialog->area()->selection(), QRect(0, 0, 800, 600));
  // The selection is in the coordinates of the prepared picture, which is half the size of the
  // photo: the square's corner (700, 500) becomes (350, 250) and its side of 200 becomes 100.
  dialog->area()->setSelection(QRect(350, 250, 100, 100));
  QTest::mouseClick(dialog->buttons()->confirmButton(), Qt::LeftButton);
  testing_support::drive(std::move(cropping));

  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].has_value());
  const QImage cropped = QImage::fromData(results[0]->bytes, "PNG");
  EXPECT_EQ(cropped.size(), QSize(100, 100));
  // The middle pixel is sampled because halving the photo may blend red with white along the edges
  // of the square.
  EXPECT_EQ(cropped.pixelColor(50, 50), QColor(Qt::red));
}

TEST_F(CropTest, CancelarGivesNone) {
  const QString path = writeFile(QStringLiteral("p.png"), solidPng(300, 200));
  std::vector<std::optional<ImageData>> results;
  auto cropping = FileUtils::cropImage(
      fileAccess(), &window, path,
      [&results](std::optional<ImageData> r) { results.push_back(std::move(r)); });
  CropImageDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->buttons()->cancelButton(), Qt::LeftButton);
  testing_support::drive(std::move(cropping));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].has_value());
}

// At each window size the title stands whole inside the card, clear of its
// top edge, and the whole dialog is seen without scrolling.
TEST_F(CropTest, TheTitleStandsClearOfTheCardsTopEdge) {
  const QString path = writeFile(QStringLiteral("wide.png"), solidPng(1200, 900));
  // Each round cancels its own dialog before the next one starts, since openDialog waits for
  // exactly one.
  for (const QSize size : {QSize(800, 600), QSize(1100, 700), QSize(1366, 768)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    std::vector<std::optional<ImageData>> results;
    auto cropping = FileUtils::cropImage(
        fileAccess(), &window, path,
        [&results](std::optional<ImageData> r) { results.push_back(std::move(r)); });
    CropImageDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Lets pending resize and layout events be handled before any geometry is measured.
    QCoreApplication::processEvents();
    auto* title = dialog->findChild<QLabel*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    QWidget* frame = dialog->cardFrame()->viewport();
    // The text's own box, in the visible frame.
    const QFontMetrics metrics(title->font());
    const QRect text = title->contentsRect();
    // The label centres its text vertically, so half the spare height is added to the box's top: a
    // box 40 high at y 10 with text 20 high gives 10 + 10 = 20, which passes the limit of 16.
    const int textTop =
        title->mapTo(frame, text.topLeft()).y() + (text.height() - metrics.height()) / 2;
    EXPECT_GE(textTop, 16) << "text at " << textTop;
    EXPECT_FALSE(dialog->cardFrame()->verticalScrollBar()->isVisible());
    const QRect buttons(dialog->buttons()->mapTo(frame, QPoint(0, 0)), dialog->buttons()->size());
    EXPECT_TRUE(frame->rect().contains(buttons));
    QTest::mouseClick(dialog->buttons()->cancelButton(), Qt::LeftButton);
    testing_support::drive(std::move(cropping));
    ASSERT_EQ(results.size(), 1u);
  }
}

TEST_F(CropTest, AFileThatIsNoPictureShowsNoDialog) {
  const QString path = writeFile(QStringLiteral("menu.pdf"), QByteArray("%PDF-1.4 not a picture"));
  std::vector<std::optional<ImageData>> results;
  // Driven at once, since no dialog is expected that would need a click.
  testing_support::drive(FileUtils::cropImage(
      fileAccess(), &window, path,
      [&results](std::optional<ImageData> r) { results.push_back(std::move(r)); }));
  EXPECT_TRUE(zunaro::DialogService::instance().openDialogs().isEmpty());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].has_value());
  // The callback's answer is the same as after a cancel; the toast is what tells the user that
  // loading failed.
  ASSERT_EQ(feedback->toasts.size(), 1u);
  EXPECT_EQ(feedback->toasts[0].message, QStringLiteral("Falha ao carregar a imagem"));
}

TEST_F(CropTest, PickFileAnswersTheChosenFileOrNone) {
  selector->answer = QStringLiteral("/tmp/foto.jpg");
  EXPECT_EQ(testing_support::drive(FileUtils::pickFile(fileAccess())),
            QStringLiteral("/tmp/foto.jpg"));
  ASSERT_EQ(selector->asked.size(), 1u);
  EXPECT_FALSE(selector->asked[0].save);
  selector->answer = std::nullopt;
  selector->later = true;
  EXPECT_EQ(testing_support::drive(FileUtils::pickFile(fileAccess())), std::nullopt);
}

}  // namespace
}  // namespace media_test
