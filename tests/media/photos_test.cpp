// The photo tile's states against the stand-in's pictures, its mouse rules,
// and the enlarged viewer with its failure, retry and zoom limits.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "media_fixture.h"
#include "standin_fault.h"
#include "standin_images.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/image_view_widget.h"
#include "widgets/kit/list_photos.h"

namespace media_test {
namespace {

using standin::StandinFault;
using testing_support::waitUntil;
using zunaro::ImageViewWidget;
using zunaro::ListPhotos;

class PhotosTest : public MediaFixture {
 protected:
  std::unique_ptr<ListPhotos> tile(ListPhotos::Options options) {
    auto made = std::make_unique<ListPhotos>(std::move(options));
    made->show();
    return made;
  }
  // Loaded, failed and empty all count as settled, so a test can wait for the end and then check
  // which of them it was.
  static bool settled(const ListPhotos& t) { return t.state() != ListPhotos::State::loading; }
};

TEST_F(PhotosTest, TileStatesFromTheServersPictures) {
  // The sizes 80 and 90 lie on either side of the point where a failed tile has room for its text:
  // at 80 only the symbol is expected, at 90 and 120 the text as well. An empty tile shows no
  // failure text even at 120.
  const struct {
    const char* name;
    QString path;
    int size;
    ListPhotos::State state;
    bool text;
  } cases[] = {
      {"picture", QStringLiteral("/images/products/4_thumb.png"), 80, ListPhotos::State::loaded,
       false},
      {"failed_80_symbol_only", QStringLiteral("/images/broken.png"), 80, ListPhotos::State::failed,
       false},
      {"failed_90_with_text", QStringLiteral("/images/page.png"), 90, ListPhotos::State::failed,
       true},
      {"missing", QStringLiteral("/images/users/0.png"), 120, ListPhotos::State::failed, true},
      {"empty", QString(), 120, ListPhotos::State::empty, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListPhotos::Options options;
    options.url = c.path.isEmpty() ? QString() : image(c.path);
    options.size = c.size;
    auto t = tile(options);
    ASSERT_TRUE(waitUntil([&] { return settled(*t); }));
    EXPECT_EQ(t->state(), c.state);
    EXPECT_EQ(t->showsFailureText(), c.text);
    // The tile keeps its set size in every state, so a failure or a missing picture does not shift
    // the layout around it.
    EXPECT_EQ(t->size(), QSize(c.size, c.size));
  }
}

TEST_F(PhotosTest, PlaceholderWhileLoadingThenThePicture) {
  ListPhotos::Options options;
  options.url = image(QStringLiteral("/images/slow.png"));
  options.size = 100;
  options.fit = Qt::KeepAspectRatioByExpanding;
  auto t = tile(options);
  // No event loop has run since the tile was made, so the slow answer cannot have arrived; the
  // grab below therefore catches the placeholder.
  EXPECT_EQ(t->state(), ListPhotos::State::loading);
  const QColor waiting = t->grab().toImage().pixelColor(50, 50);
  // Five seconds outlast the cache's time-out of three, so a request that gets no answer would
  // show up as a wrong state and not just as an expired wait.
  ASSERT_TRUE(waitUntil([&] { return settled(*t); }, 5000));
  EXPECT_EQ(t->state(), ListPhotos::State::loaded);
  // The 200-pixel picture decoded at the tile's 100.
  EXPECT_EQ(t->image().size(), QSize(100, 100));
  QTest::qWait(ListPhotos::kFadeInMs + 50);
  // The placeholder showed in place of the picture, which then faded in.
  const QColor shown = t->grab().toImage().pixelColor(50, 50);
  // The picture was decoded at exactly the tile's size, so (50, 50) is the same pixel in both and
  // the colours can be compared without tolerance. Before the fade ends they would differ.
  EXPECT_EQ(shown, t->image().pixelColor(50, 50));
  EXPECT_NE(waiting, shown);
}

TEST_F(PhotosTest, ACachedThumbnailShowsInTheFirstFrame) {
  const QString url = image(QStringLiteral("/images/users/3_thumb.png"));
  // Fetches the thumbnail through the same cache first and waits for it, so the tile below finds
  // it there.
  ASSERT_TRUE(testing_support::drive(cache->getImage(url)).ok());
  ListPhotos::Options options;
  options.url = url;
  options.size = 60;
  // The tile is neither shown nor given time to process events. It can only be loaded here if the
  // constructor took the picture from the cache directly.
  ListPhotos t(options);
  EXPECT_EQ(t.state(), ListPhotos::State::loaded);
}

// A camera photo served as its own thumbnail (5,600 × 5,600, 125 MB once
// decoded whole) costs the tile and the cache only what the tile shows.
TEST_F(PhotosTest, AHugePictureIsDecodedAtTheSizeItIsShown) {
  // The stand-in draws and encodes the 31-megapixel picture on its first
  // request; on a loaded machine that alone can outlast the cache's 3 s
  // time-out here. Made first, so the request times only the client.
  standin::standinHugePicture();
  // The two rows cover both ways of fitting; with no fit given, the tile receives none and has to
  // choose the decoding size by its default.
  const struct {
    const char* name;
    int size;
    std::optional<Qt::AspectRatioMode> fit;
  } cases[] = {
      {"covering tile", 120, Qt::KeepAspectRatioByExpanding},
      {"fitting tile", 48, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListPhotos::Options options;
    // The tile's size is part of the address, so each row has an address of its own and the second
    // cannot reuse what the first one cached.
    options.url = image(QStringLiteral("/images/huge/%1.png").arg(c.size));
    options.size = c.size;
    options.fit = c.fit;
    auto t = tile(options);
    ASSERT_TRUE(waitUntil([&] { return settled(*t); }, 20000));
    ASSERT_EQ(t->state(), ListPhotos::State::loaded);
    EXPECT_EQ(t->image().size(), QSize(c.size, c.size));
    // Drawn: the picture's middle is its yellow disc.
    QTest::qWait(ListPhotos::kFadeInMs + 50);
    EXPECT_EQ(t->grab().toImage().pixelColor(c.size / 2, c.size / 2), QColor(0xFF, 0xD5, 0x4F));
  }
  // The bound is two tiles of 120 × 120 at 4 bytes a pixel, 115,200 bytes. The tiles need 57,600
  // and 9,216 bytes, 66,816 together, so there is some room, but nowhere near enough for the whole
  // picture.
  EXPECT_LE(cache->memoryBytes(), 2 * 120 * 120 * 4);

  // The viewer decodes it for the screen, not whole.
  ImageViewWidget view(image(QStringLiteral("/images/huge/viewer.png")));
  view.resize(700, 568);
  view.show();
  ASSERT_TRUE(waitUntil([&] { return view.state() != ImageViewWidget::State::loading; }, 20000));
  ASSERT_EQ(view.state(), ImageViewWidget::State::loaded);
  const QSize screen = view.screenBox();
  // The decoded square is as wide as the longer side of the screen box, so it fills the box in
  // both directions: a box of 1920 × 1080 would give 1920 × 1920.
  const int side = std::max(screen.width(), screen.height());
  EXPECT_EQ(view.view()->image().size(), QSize(side, side));
}

TEST_F(PhotosTest, MouseRulesFollowOnTapAndDisablePreview) {
  struct Case {
    const char* name;
    bool disablePreview;
    bool withTap;
    bool reacts;
    bool opensViewer;
  };
  // Two rules produce these rows. A tile reacts if it has a tap handler or its preview is not
  // disabled; it opens the viewer only if the preview is enabled and there is no tap handler,
  // because the handler takes the viewer's place.
  const Case cases[] = {
      {"preview", false, false, true, true},
      {"disabled_no_tap", true, false, false, false},
      {"disabled_with_tap", true, true, true, false},
      {"tap_replaces_viewer", false, true, true, false},
  };
  showWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int taps = 0;
    ListPhotos::Options options;
    // No address means no request and no waiting: the mouse rules do not depend on a picture, and
    // the viewer opened later fails in a known way.
    options.url = QString();
    options.size = 64;
    options.disablePreview = c.disablePreview;
    if (c.withTap) options.onTap = [&taps] { ++taps; };
    auto* t = new ListPhotos(options, &window);
    t->move(20, 20);
    t->show();
    EXPECT_EQ(t->reacts(), c.reacts);
    EXPECT_EQ(t->cursor().shape(), c.reacts ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(25, 25));
    // The event is sent straight to the tile, so the outcome does not depend on where the
    // machine's real pointer is.
    QCoreApplication::sendEvent(t, &enter);
    EXPECT_EQ(t->isHovered(), c.reacts);
    EXPECT_EQ(t->hasShadow(), c.reacts);
    QTest::mousePress(t, Qt::LeftButton, {}, QPoint(30, 30));
    if (c.reacts) {
      // The shrinking is animated, so the test waits for the final scale; the small tolerance
      // absorbs floating-point rounding.
      EXPECT_TRUE(waitUntil([&] { return t->scale() <= ListPhotos::kPressedScale + 1e-6; }));
    } else {
      // For a tile that must not react there is nothing to wait for, so the full length of the
      // press animation passes before the scale is checked.
      QTest::qWait(ListPhotos::kPressMs + 50);
      EXPECT_DOUBLE_EQ(t->scale(), 1.0);
    }
    QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(taps, c.withTap ? 1 : 0);
    if (c.opensViewer) {
      ASSERT_TRUE(
          waitUntil([] { return zunaro::DialogService::instance().openDialogs().size() == 1; }));
      QDialog* viewer = zunaro::DialogService::instance().openDialogs().first();
      auto* view = viewer->findChild<ImageViewWidget*>();
      ASSERT_NE(view, nullptr);
      // An empty address: the failure and its retry button.
      ASSERT_TRUE(waitUntil([&] { return view->state() == ImageViewWidget::State::failed; }));
      EXPECT_TRUE(view->retryButton()->isVisible());
      // Back closes it; the tile stays as it was.
      view->backButton()->click();
      ASSERT_TRUE(
          waitUntil([] { return zunaro::DialogService::instance().openDialogs().isEmpty(); }));
      EXPECT_EQ(t->state(), ListPhotos::State::empty);
    } else {
      // Gives a viewer whose opening had merely been queued the chance to appear before the test
      // concludes that none was opened.
      QCoreApplication::processEvents();
      EXPECT_TRUE(zunaro::DialogService::instance().openDialogs().isEmpty());
    }
    if (c.reacts) {
      EXPECT_TRUE(waitUntil([&] { return t->scale() >= 1.0 - 1e-6; }));
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(t, &leave);
    EXPECT_FALSE(t->isHovered());
    // Hover ends at once but the shadow goes with a delay, hence a plain check for the first and a
    // wait for the second.
    EXPECT_TRUE(waitUntil([&] { return !t->hasShadow(); }));
    // Removed before the next row places its own tile at the same spot, and while `taps`, which
    // the tap handler refers to, still exists.
    delete t;
  }
}

TEST_F(PhotosTest, ViewerRetriesFromTheStartAndZoomsWithinItsLimits) {
  const QString path = QStringLiteral("/images/products/8.png");
  // The fault applies to one request only: the first load gets the 500 and the retry gets the real
  // picture. Together they make the two requests counted further down.
  server.setFault(path, StandinFault::error(500, QByteArray("boom"), "text/plain").once());
  ImageViewWidget view(image(path));
  view.resize(700, 568);
  view.show();
  ASSERT_TRUE(waitUntil([&] { return view.state() == ImageViewWidget::State::failed; }));
  auto* text = view.findChild<QLabel*>(QStringLiteral("failureText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), QStringLiteral("Falha ao carregar a imagem"));

  QTest::mouseClick(view.retryButton(), Qt::LeftButton);
  // Checked right after the click, without waiting: the retry has to leave the failed state
  // immediately and not when the answer comes.
  EXPECT_EQ(view.state(), ImageViewWidget::State::loading);
  ASSERT_TRUE(waitUntil([&] { return view.state() == ImageViewWidget::State::loaded; }));
  EXPECT_EQ(server.requestCount(path), 2);

  zunaro::ZoomImageView* zoom = view.view();
  ASSERT_EQ(zoom->image().size(), QSize(400, 400));
  const QSize area = zoom->size();
  // Opens showing the whole picture.
  const double whole = std::min(area.width() / 400.0, area.height() / 400.0);
  EXPECT_NEAR(zoom->scale(), whole, 1e-9);
  // Zooms up to twice the filling scale, never beyond, nor below the whole.
  const double fill = std::max(area.width() / 400.0, area.height() / 400.0);
  // A factor of 100 is far beyond the limit, so the result shows the clamp and not the factor.
  zoom->zoomBy(100, QPointF(area.width() / 2.0, area.height() / 2.0));
  EXPECT_NEAR(zoom->scale(), 2 * fill, 1e-9);
  zoom->panBy(QPointF(100000, 0));
  // The offset is measured from the centred position, so the picture can move by half of what
  // overhangs. At 3.5 it is 1400 wide in an area of 700, which leaves (1400 − 700) / 2 = 350 to
  // either side, however far the pan asked to go.
  EXPECT_LE(std::abs(zoom->offset().x()), (400 * 2 * fill - area.width()) / 2 + 1e-6);
  // Zooming out is clamped as well, and from a panned position with an anchor near the corner, so
  // neither of these may influence the lowest scale.
  zoom->zoomBy(0.0001, QPointF(10, 10));
  EXPECT_NEAR(zoom->scale(), whole, 1e-9);
}

}  // namespace
}  // namespace media_test

namespace media_test {
namespace {

// Uses no fixture on purpose, because the fixture creates a scope. Without one the tile must
// already be failed when its constructor returns, not waiting for a picture that nothing will
// fetch.
TEST(PhotosWithoutScope, ATileOutsideTheAppShowsTheFailedTile) {
  ASSERT_EQ(zunaro::AppScope::current(), nullptr);
  ListPhotos::Options options;
  options.url = QStringLiteral("http://127.0.0.1:9/x.png");
  options.size = 90;
  ListPhotos tile(options);
  EXPECT_EQ(tile.state(), ListPhotos::State::failed);
}

}  // namespace
}  // namespace media_test
