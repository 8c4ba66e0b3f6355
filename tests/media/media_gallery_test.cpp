// The photo tiles, the viewer, the crop dialog's card and the emoji panel
// laid out on one page and saved as a picture (build/media_gallery.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "media_fixture.h"
#include "widgets/emoji/emoji_widget.h"
#include "widgets/kit/crop_image_dialog.h"
#include "widgets/kit/image_view_widget.h"
#include "widgets/kit/list_photos.h"

namespace media_test {
namespace {

using zunaro::ListPhotos;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class MediaGallery : public MediaFixture {};

TEST_F(MediaGallery, RendersTilesViewerCropAndEmojiPanel) {
  auto* page = new QWidget();
  // Owns the whole page. The widgets made with plain `new` below have the page or one of its
  // children as parent, so Qt deletes them with it, also when an ASSERT leaves the test early.
  std::unique_ptr<QWidget> owner(page);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
  page->setPalette(palette);
  page->setAutoFillBackground(true);
  auto* grid = new QGridLayout(page);

  auto* tiles = new QWidget(page);
  auto* row = new QHBoxLayout(tiles);
  // The same broken picture appears at 80 and at 120 pixels to show both forms of the failed tile,
  // the symbol alone and the symbol with its text. The last row has no address and gives the empty
  // tile.
  const struct {
    QString path;
    int size;
    bool cover;
  } shown[] = {
      {QStringLiteral("/images/products/4_thumb.png"), 90, true},
      {QStringLiteral("/images/users/2_thumb.png"), 60, false},
      {QStringLiteral("/images/broken.png"), 80, false},
      {QStringLiteral("/images/broken.png"), 120, false},
      {QString(), 90, false},
  };
  std::vector<ListPhotos*> made;
  for (const auto& s : shown) {
    ListPhotos::Options options;
    // image() puts the server's origin in front of any path, so an empty path is passed on as
    // empty; otherwise the tile would request the origin itself.
    options.url = s.path.isEmpty() ? QString() : image(s.path);
    options.size = s.size;
    if (s.cover) options.fit = Qt::KeepAspectRatioByExpanding;
    made.push_back(new ListPhotos(options, tiles));
    row->addWidget(made.back(), 0, Qt::AlignTop);
  }
  row->addStretch(1);
  grid->addWidget(tiles, 0, 0, 1, 2);

  auto* viewer = new zunaro::ImageViewWidget(image(QStringLiteral("/images/products/6.png")), page);
  viewer->setFixedSize(520, 420);
  grid->addWidget(viewer, 1, 0);

  zunaro::EmojiWidget::Options emojiOptions;
  // The panel gets the fixture's preferences, a file in the temporary folder, so nothing on the
  // machine is read or changed.
  emojiOptions.store = store.get();
  auto* emoji = new zunaro::EmojiWidget(emojiOptions, page);
  emoji->setFixedWidth(420);
  emoji->showCategory(3);
  grid->addWidget(emoji, 1, 1);

  QImage photo(900, 600, QImage::Format_RGB32);
  photo.fill(QColor(70, 130, 180));
  QPainter painter(&photo);
  painter.setBrush(QColor(250, 200, 60));
  painter.drawEllipse(QPoint(450, 300), 200, 200);
  // The painter must finish before the photo is encoded, so that all of the drawing is in the
  // image.
  painter.end();
  zunaro::CropImageDialog crop(pngBytes(photo));
  // The disc spans x 250 to 650 and y 100 to 500. The selection starts at (200, 100) and measures
  // 500 × 400, so it frames the disc with 50 pixels to spare on the left and right.
  crop.area()->setSelection(QRect(200, 100, 500, 400));
  // Moves the card out of its dialog and into the page, so it can be laid out with the other
  // widgets although the dialog itself is never shown. The page becomes its parent and so its
  // owner.
  crop.card()->setParent(page);
  grid->addWidget(crop.card(), 2, 0, 1, 2, Qt::AlignLeft);

  page->resize(1000, 1150);
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
  ASSERT_TRUE(testing_support::waitUntil([&] {
    // Anything other than loading counts as finished, because the broken and empty tiles are meant
    // to end without a picture.
    for (ListPhotos* t : made) {
      if (t->state() == ListPhotos::State::loading) return false;
    }
    return viewer->state() != zunaro::ImageViewWidget::State::loading;
  }));
  // A loaded tile still fades in after its state changes. Waiting out the fade, with 100 ms to
  // spare, keeps half-transparent tiles out of the saved picture.
  QTest::qWait(ListPhotos::kFadeInMs + 100);

  const QImage picture = page->grab().toImage();
  // The picture goes one folder above the test program, wherever the test was started from.
  const QString path = QDir(QCoreApplication::applicationDirPath())
                           .absoluteFilePath(QStringLiteral("../media_gallery.png"));
  ASSERT_TRUE(picture.save(path));
  // The indexes follow the rows of the table above: 0 is the covering thumbnail and 2 is the
  // broken picture at 80 pixels.
  EXPECT_EQ(made[0]->state(), ListPhotos::State::loaded);
  EXPECT_EQ(made[2]->state(), ListPhotos::State::failed);
  EXPECT_EQ(viewer->state(), zunaro::ImageViewWidget::State::loaded);
  // The viewer's header is the theme's primary colour.
  const QPoint header = viewer->mapTo(page, QPoint(viewer->width() / 2, 30));
  EXPECT_NE(picture.pixelColor(header), QColor(Qt::black));
}

}  // namespace
}  // namespace media_test

#include "utils/fire_and_forget.h"
#include "provider/list_photos_provider.h"

namespace media_test {
namespace {

TEST_F(MediaGallery, ViewerDialogOverTheWindow) {
  // Comes first because the viewer is laid over the main window, and the fixture does not show
  // that window by itself.
  showWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  zunaro::ListPhotosProvider provider(&zunaro::showImageInViewer);
  // The task is started without being awaited, so the test can go on to examine and close the
  // dialog. That is why each following step polls for its condition.
  zunaro::fireAndForget(provider.showImage(image(QStringLiteral("/images/products/9.png"))));
  ASSERT_TRUE(testing_support::waitUntil(
      [] { return zunaro::DialogService::instance().openDialogs().size() == 1; }));
  QDialog* dialog = zunaro::DialogService::instance().openDialogs().first();
  auto* view = dialog->findChild<zunaro::ImageViewWidget*>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(testing_support::waitUntil(
      [view] { return view->state() == zunaro::ImageViewWidget::State::loaded; }));
  QTest::qWait(50);
  const QImage shot = dialog->grab().toImage();
  ASSERT_TRUE(shot.save(QDir(QCoreApplication::applicationDirPath())
                            .absoluteFilePath(QStringLiteral("../media_viewer_dialog.png"))));
  // The viewer fits inside the window it covers.
  EXPECT_LE(view->width(), window.width());
  EXPECT_LE(view->height(), window.height());
  // A press outside the card closes it (rejected, as Esc does).
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(testing_support::waitUntil(
      [] { return zunaro::DialogService::instance().openDialogs().isEmpty(); }));
}

}  // namespace
}  // namespace media_test
