// The company logo cache in the preferences and the permanent image cache on
// disk, against the stand-in's pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "media_fixture.h"
#include "service/api/logo_cache_service.h"
#include "singleton/cache_config_app.h"
#include "standin_fault.h"

namespace media_test {
namespace {

using standin::StandinFault;
using testing_support::drive;
using zunaro::LogoCacheService;

// Reads the two stored keys straight from the preferences and not through the service, so the
// tests see what a later start of the app would find there.
class LogoCacheTest : public MediaFixture {
 protected:
  std::optional<QString> storedUrl() const {
    return store->getString(QLatin1String(LogoCacheService::kCachedLogoUrlKey));
  }
  std::optional<QString> storedLogo() const {
    return store->getString(QLatin1String(LogoCacheService::kCachedLogoKey));
  }
};

TEST_F(LogoCacheTest, FetchesOncePerAddressAndReplacesBothKeysOnANewOne) {
  LogoCacheService service(*store, std::chrono::seconds(3));
  const QString logo = image(QStringLiteral("/images/company/logo.png"));

  const std::optional<QByteArray> first = drive(service.getLogo(logo));
  ASSERT_TRUE(first.has_value());
  // Decoding the bytes shows that the answer is a whole picture and not just something non-empty.
  EXPECT_EQ(QImage::fromData(*first).size(), QSize(300, 120));
  EXPECT_EQ(storedUrl(), logo);
  // The store is read as strings, so the picture is kept there as Base64 text.
  EXPECT_EQ(storedLogo(), QString::fromLatin1(first->toBase64()));

  // The second call must be answered from the cache. The server's count and the service's own
  // count both stay at 1, so neither a hidden request nor a wrong counter can pass.
  EXPECT_EQ(drive(service.getLogo(logo)), first);
  EXPECT_EQ(server.requestCount(QStringLiteral("/images/company/logo.png")), 1);
  EXPECT_EQ(service.fetchCount(), 1);
  // Survives a restart: a new service reads the store.
  LogoCacheService again(*store);
  EXPECT_EQ(drive(again.getLogo(logo)), first);
  // The count belongs to the service object, so a new one starts from 0; staying there shows that
  // the logo came from the store.
  EXPECT_EQ(again.fetchCount(), 0);

  const QString other = image(QStringLiteral("/images/products/3.png"));
  const std::optional<QByteArray> second = drive(service.getLogo(other));
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second, first);
  // There is one place for a logo. Address and picture have to change together, or the next start
  // would show the old picture under the new address.
  EXPECT_EQ(storedUrl(), other);
  EXPECT_EQ(storedLogo(), QString::fromLatin1(second->toBase64()));
}

TEST_F(LogoCacheTest, BadAnswersGiveNoneAndKeepTheOldCache) {
  // The limit is short because one case below waits for a server that does not answer, and the
  // test has to sit through it.
  LogoCacheService service(*store, std::chrono::milliseconds(800));
  const QString logo = image(QStringLiteral("/images/company/logo.png"));
  const std::optional<QByteArray> good = drive(service.getLogo(logo));
  ASSERT_TRUE(good.has_value());
  // The fault is set after the good logo has been stored. It covers the addresses under products,
  // which here is just the time-out case.
  server.setFault(QStringLiteral("/images/products/{name}"), StandinFault::hang());

  // `fetches` tells apart the two ways to fail: an address that is asked for and gives a bad
  // answer, and one turned down before any fetch is counted.
  const struct {
    const char* name;
    QString url;
    bool fetches;
  } cases[] = {
      {"not_found", image(QStringLiteral("/images/nothing.png")), true},
      {"html_page", image(QStringLiteral("/images/page.png")), true},
      {"not_a_picture", image(QStringLiteral("/images/broken.png")), true},
      {"five_megabytes", image(QStringLiteral("/images/large.png")), true},
      {"time_out", image(QStringLiteral("/images/products/5.png")), true},
      {"file_address", QStringLiteral("file:///etc/passwd"), false},
      {"data_address", QStringLiteral("data:image/png;base64,iVBORw0KGgo="), false},
      {"empty", QString(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The count keeps growing from case to case and already stands at 1 from the good logo, so
    // each case looks at the difference.
    const int before = service.fetchCount();
    EXPECT_EQ(drive(service.getLogo(c.url)), std::nullopt);
    EXPECT_EQ(service.fetchCount() - before, c.fetches ? 1 : 0);
    EXPECT_EQ(storedUrl(), logo);
    EXPECT_EQ(storedLogo(), QString::fromLatin1(good->toBase64()));
  }
  // Lets go of the request the server is still holding from the time-out case.
  server.releaseHung();
}

class ImageCacheTest : public MediaFixture {};

TEST_F(ImageCacheTest, AsksForImagesWithoutTheSessionAndSharesOneDownload) {
  const QString url = image(QStringLiteral("/images/products/1_thumb.png"));
  // Both requests are made before either is driven to its end, so the second arrives while the
  // first is unfinished. It has to join that download and not start its own.
  auto first = cache->getImage(url);
  auto second = cache->getImage(url);
  const auto a = drive(std::move(first));
  const auto b = drive(std::move(second));
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok()) << b.error.toStdString();
  EXPECT_EQ(a.image.size(), QSize(200, 200));
  EXPECT_EQ(cache->downloadCount(), 1);
  const auto requests = server.requests(QStringLiteral("/images/products/1_thumb.png"));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].header("accept"), QByteArray("image/*"));
  // Pictures are asked for without the user's session, so no authorization header may go out with
  // them.
  EXPECT_TRUE(requests[0].header("authorization").isEmpty());
  // In memory now: shown without waiting.
  EXPECT_FALSE(cache->memoryImage(url).isNull());
}

TEST_F(ImageCacheTest, KeepsAtMostItsLimitDroppingTheOldest) {
  // A copy of the options, so that changing the limit leaves the first cache as it was. The new
  // manager then takes its place in the scope, and the rest of the test works with `small`.
  zunaro::ImageCacheManager::Options options = cache->options();
  options.maxObjects = 3;
  auto& small =
      scope.set<zunaro::ImageCacheManager>(std::make_unique<zunaro::ImageCacheManager>(options));
  // Four pictures go into a cache for three: storing the fourth has to push out the first, which
  // is the oldest.
  for (int id = 1; id <= 4; ++id) {
    ASSERT_TRUE(drive(small.getImage(image(QStringLiteral("/images/users/%1.png").arg(id)))).ok());
  }
  EXPECT_EQ(small.objectCount(), 3);
  EXPECT_FALSE(small.containsFile(image(QStringLiteral("/images/users/1.png"))));
  EXPECT_TRUE(small.containsFile(image(QStringLiteral("/images/users/4.png"))));
  // Files on disk follow the index (three pictures and the index).
  EXPECT_EQ(QDir(small.folder()).entryList(QDir::Files).size(), 4);
}

// Decoded pictures in memory stay within their bytes; a box decodes smaller
// and is kept apart from the whole picture.
TEST_F(ImageCacheTest, MemoryIsBoundedInBytesAndKeptPerBox) {
  zunaro::ImageCacheManager::Options options = cache->options();
  // At 4 bytes a pixel, 400 × 400 is 640,000 bytes. Two such pictures need 1250 KiB and do not fit
  // into 1024, so each new one has to push out the one before it.
  options.memoryBytes = 1024 * 1024;  // a 400 × 400 picture is 625 KiB
  auto& small =
      scope.set<zunaro::ImageCacheManager>(std::make_unique<zunaro::ImageCacheManager>(options));
  for (int id = 1; id <= 4; ++id) {
    ASSERT_TRUE(drive(small.getImage(image(QStringLiteral("/images/users/%1.png").arg(id)))).ok());
    EXPECT_LE(small.memoryBytes(), options.memoryBytes);
  }
  const QString url = image(QStringLiteral("/images/users/4.png"));
  const auto boxed = drive(small.getImage(url, QSize(100, 50)));
  ASSERT_TRUE(boxed.ok());
  // The picture is scaled to cover the box, not to fit inside it, and keeps its shape: a width of
  // 100 needs a quarter of 400, a height of 50 just an eighth, and the larger scale wins. The
  // result is 100 × 100.
  EXPECT_EQ(boxed.image.size(), QSize(100, 100));
  EXPECT_EQ(small.memoryImage(url, QSize(100, 50)).size(), QSize(100, 100));
  // The small copy takes about 39 KiB, so it fits beside the whole picture and both stay in
  // memory, each under its own size.
  EXPECT_EQ(small.memoryImage(url).size(), QSize(400, 400));
  // One download: the box was decoded from the stored file.
  EXPECT_EQ(server.requestCount(QStringLiteral("/images/users/4.png")), 1);
}

TEST_F(ImageCacheTest, SurvivesARestartAndExpiresAfter3650Days) {
  const QString url = image(QStringLiteral("/images/products/2.png"));
  ASSERT_TRUE(drive(cache->getImage(url)).ok());
  auto options = cache->options();
  // The new manager uses the same folder but starts with nothing in memory, so a picture without a
  // download must come from the disk.
  auto* restarted =
      &scope.set<zunaro::ImageCacheManager>(std::make_unique<zunaro::ImageCacheManager>(options));
  ASSERT_TRUE(drive(restarted->getImage(url)).ok());
  EXPECT_EQ(restarted->downloadCount(), 0);

  now = now.addDays(3649);
  // Without this the picture would be answered from memory, and the age of the stored file would
  // not be put to the test.
  restarted->clearMemory();
  ASSERT_TRUE(drive(restarted->getImage(url)).ok());
  EXPECT_EQ(restarted->downloadCount(), 0);

  // The limit itself: at 3649 days the file still counts as fresh, at exactly 3650 it is fetched
  // again.
  now = now.addDays(1);
  restarted->clearMemory();
  ASSERT_TRUE(drive(restarted->getImage(url)).ok());
  EXPECT_EQ(restarted->downloadCount(), 1);
  // One request from the first manager and one from the restarted one, whose own count is
  // therefore 1.
  EXPECT_EQ(server.requestCount(QStringLiteral("/images/products/2.png")), 2);
}

TEST_F(ImageCacheTest, ADamagedFileIsFetchedAgain) {
  const QString url = image(QStringLiteral("/images/products/7.png"));
  ASSERT_TRUE(drive(cache->getImage(url)).ok());
  for (const QString& name : QDir(cache->folder()).entryList(QDir::Files)) {
    // The index stays whole, so the cache still believes it has the picture and finds the damage
    // when it reads the file.
    if (name == QLatin1String("index.json")) continue;
    QFile file(cache->folder() + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("garbage");
  }
  cache->clearMemory();
  const auto again = drive(cache->getImage(url));
  EXPECT_TRUE(again.ok());
  EXPECT_EQ(cache->downloadCount(), 2);
}

TEST_F(ImageCacheTest, WithoutAWritableFolderPicturesStillLoad) {
  auto options = cache->options();
  // A folder cannot be created beneath a plain file. Unlike taking away write permission, this
  // also holds when the tests run as root.
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  options.folder = dir.filePath(QStringLiteral("blocker/cache"));  // under a file
  auto& readOnly =
      scope.set<zunaro::ImageCacheManager>(std::make_unique<zunaro::ImageCacheManager>(options));
  EXPECT_TRUE(drive(readOnly.getImage(image(QStringLiteral("/images/users/2.png")))).ok());
  // The picture is handed on although it could not be kept, and the index must not claim a file
  // that was not written.
  EXPECT_EQ(readOnly.objectCount(), 0);
}

TEST_F(ImageCacheTest, RefusesWhatIsNoWebPicture) {
  // As with the logo, `downloads` separates addresses refused at once from those that are fetched
  // and then turn out to be no picture.
  const struct {
    const char* name;
    QString url;
    bool downloads;
  } cases[] = {
      {"file", QStringLiteral("file:///etc/hostname"), false},
      {"data", QStringLiteral("data:image/png;base64,iVBORw0KGgo="), false},
      {"empty", QString(), false},
      {"no_host", QStringLiteral("http:///x.png"), false},
      {"broken", image(QStringLiteral("/images/broken.png")), true},
      {"html", image(QStringLiteral("/images/page.png")), true},
      {"not_found", image(QStringLiteral("/images/products/0.png")), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = cache->downloadCount();
    const auto result = drive(cache->getImage(c.url));
    EXPECT_FALSE(result.ok());
    // A failure has to come with a text that says why, not just without a picture.
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(cache->downloadCount() - before, c.downloads ? 1 : 0);
    EXPECT_FALSE(cache->containsFile(c.url));
  }
}

// A noisy photo as a JPEG, and the first half of it: a JPEG cut short
// decodes as a picture grey below the cut.
QByteArray noisyJpeg() {
  QImage photo(400, 400, QImage::Format_RGB32);
  // A fixed start makes the noise the same in each run. Noise also compresses badly, so the file
  // is large and a cut at half its length falls within the picture data, past the headers.
  quint32 state = 11;
  for (int y = 0; y < photo.height(); ++y) {
    for (int x = 0; x < photo.width(); ++x) {
      state = state * 1103515245u + 12345u;
      // The upper 24 bits of the state become red, green and blue; the top byte is set to opaque.
      // The multiplication above wraps around at 32 bits, which is well defined for an unsigned
      // type.
      photo.setPixel(x, y, 0xFF000000u | (state >> 8));
    }
  }
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "JPG", 90);
  return out;
}

// A download refused on its way (over the cap, announced or chunked, or cut
// short) stores nothing. A stale picture stays as it was stored and is
// shown meanwhile; an address never stored stays unstored.
TEST_F(ImageCacheTest, ADownloadOverTheCapOrCutShortStoresNothing) {
  zunaro::ImageCacheManager::Options options = cache->options();
  options.maxBodyBytes = 256 * 1024;
  auto& small =
      scope.set<zunaro::ImageCacheManager>(std::make_unique<zunaro::ImageCacheManager>(options));
  const QString stale = image(QStringLiteral("/images/products/2.png"));
  ASSERT_TRUE(drive(small.getImage(stale)).ok());
  QStringList files = QDir(small.folder()).entryList(QDir::Files);
  files.removeAll(QStringLiteral("index.json"));
  // With exactly one picture stored, the one file besides the index must be the picture watched
  // below.
  ASSERT_EQ(files.size(), 1);
  const QString storedPath = small.folder() + u'/' + files.first();
  const QByteArray storedBytes = testing_support::readFile(storedPath);
  // Makes the stored picture stale, so that each request for it below has to try the network
  // again.
  now = now.addDays(3650);

  const QByteArray jpeg = noisyJpeg();
  // The photo has to be under the cap; otherwise the third case would be refused for its size and
  // prove nothing about the cut.
  ASSERT_LT(jpeg.size(), options.maxBodyBytes);
  // The reply announces the full length but stops after half of it. Decoding alone would not
  // notice, so the missing bytes have to be what gives it away.
  StandinFault cutJpeg = StandinFault::stream(jpeg.size(), false, jpeg).cutAfter(jpeg.size() / 2);
  cutJpeg.contentType = "image/jpeg";
  const struct {
    const char* name;
    StandinFault reply;
  } cases[] = {
      {"announced, one byte over", StandinFault::stream(256 * 1024 + 1, false)},
      {"chunked, 64 MiB", StandinFault::stream(64 * 1024 * 1024, true)},
      {"a photo cut short", cutJpeg},
  };
  const QString fresh = image(QStringLiteral("/images/users/9.png"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Twice: Qt sends a GET once more by itself when the connection closes
    // before it has read a reply; a server answers the second the same.
    server.setFault(QStringLiteral("/images/products/{name}"), c.reply.repeat(2));
    server.setFault(QStringLiteral("/images/users/{name}"), c.reply.repeat(2));
    small.clearMemory();
    const int before = small.downloadCount();
    const auto shown = drive(small.getImage(stale));
    // The refresh was really tried, and the picture shown next is the stored one and not a new
    // one.
    EXPECT_EQ(small.downloadCount() - before, 1);
    ASSERT_TRUE(shown.ok()) << shown.error.toStdString();
    EXPECT_EQ(shown.image.size(), QSize(400, 400));
    EXPECT_TRUE(small.containsFile(stale));
    EXPECT_EQ(testing_support::readFile(storedPath), storedBytes);

    const auto never = drive(small.getImage(fresh));
    EXPECT_FALSE(never.ok());
    EXPECT_FALSE(never.error.isEmpty());
    EXPECT_FALSE(small.containsFile(fresh));
  }
  // A whole one replaces the stale picture.
  server.clearFaults();
  small.clearMemory();
  ASSERT_TRUE(drive(small.getImage(stale)).ok());
  // One download at the start, two in each of the three cases (stale and fresh) and this last one:
  // 1 + 6 + 1 = 8.
  EXPECT_EQ(small.downloadCount(), 8);
  small.clearMemory();
  ASSERT_TRUE(drive(small.getImage(stale)).ok());
  // The count stands still although memory was cleared: the new file was stored and counts as
  // fresh again.
  EXPECT_EQ(small.downloadCount(), 8);
}

TEST_F(ImageCacheTest, TheAppCacheIsTheScopesAndDefaultsToThePermanentOne) {
  EXPECT_EQ(&zunaro::CacheConfigApp::configEternalCache(), cache);
  // A new scope with no cache set in it, so the same call now has to come up with the default one.
  zunaro::AppScope inner;
  const auto& options = zunaro::CacheConfigApp::configEternalCache().options();
  EXPECT_EQ(options.key, QStringLiteral("permanentCache"));
  EXPECT_EQ(options.maxObjects, 500);
  // The period is counted in seconds: 3650 days are 315,360,000.
  EXPECT_EQ(options.stalePeriod.count(), 3650LL * 24 * 3600);
  EXPECT_TRUE(zunaro::CacheConfigApp::configEternalCache().folder().endsWith(
      QStringLiteral("/permanentCache")));
}

}  // namespace
}  // namespace media_test
