/*
 * Serves network pictures from three places in turn: decoded pictures in memory, files in the
 * cache folder, then a download. A request enters through getImage, which joins a load already
 * running for the same address and box or starts loadFresh, and that one picks between disk and
 * network. The disk side is described by index_, which saveIndex mirrors to a JSON file after
 * entries change. The loads are coroutines that can resume after the manager is destroyed, so they
 * hold a QPointer to it and test that before touching members again.
 */
#include "utils/image_cache_manager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroSignal>

#include <algorithm>

#include "utils/images/image_decoding.h"
#include "utils/limited_fetch.h"
#include "utils/logging/log_categories.h"

namespace zunaro {

namespace {

constexpr const char* kImageCacheIndexFile = "index.json";

// The hash turns an address of any length and characters into a 40-digit hex name that is valid as
// a file name. One address gives the same name each time, so a new download replaces the old file
// and loadIndex can check the names it reads.
QString imageCacheFileName(const QString& url) {
  return QString::fromLatin1(
      QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The memory cache's key: one decoded picture per address and box. The unit
// separator never occurs in an address.
constexpr char16_t kImageKeySeparator = u'\x1F';

// A 200 by 100 box gives the address, the separator and "200x100". QSize counts as empty when
// either side is zero or less, so 200 by 0 shares the bare address key of the whole picture.
QString imageMemoryKey(const QString& url, QSize box) {
  if (box.isEmpty()) return url;
  return url + kImageKeySeparator + QStringLiteral("%1x%2").arg(box.width()).arg(box.height());
}

// Reads and decodes a stored file (run off the UI thread).
ImageCacheManager::Result readStoredImage(const QString& path, QSize box) {
  ImageCacheManager::Result result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = file.errorString();
    return result;
  }
  result.image = ImageDecoding::decodeToCover(file.readAll(), box, &result.error);
  return result;
}

// Like readStoredImage, this uses no member of the manager, which lets it run on a pool thread
// while the manager changes or goes away.
ImageCacheManager::Result decodeImageBody(const QByteArray& bytes, QSize box) {
  ImageCacheManager::Result result;
  result.image = ImageDecoding::decodeToCover(bytes, box, &result.error);
  return result;
}

}  // namespace

ImageCacheManager::ImageCacheManager() : ImageCacheManager(Options{}) {}

ImageCacheManager::ImageCacheManager(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(new QNetworkAccessManager(this)) {
  folder_ = options_.folder;
  if (folder_.isEmpty()) {
    folder_ = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u'/' + options_.key;
  }
  // Costs are counted in KiB because QCache takes an int-sized limit here: the default 96 MiB
  // becomes 98,304. The floor of 1 keeps a tiny setting from giving a limit of zero.
  memory_.setMaxCost(static_cast<int>(std::max<qint64>(1, options_.memoryBytes / 1024)));
  QDir().mkpath(folder_);
  loadIndex();
}

ImageCacheManager::~ImageCacheManager() = default;

qint64 ImageCacheManager::nowMs() const {
  return nowFrom(options_.clock).toMSecsSinceEpoch();
}

// Returns a copy that shares its pixels with the cached one, so it stays valid when the cache
// evicts its own. A null image means nothing suitable is in memory.
QImage ImageCacheManager::memoryImage(const QString& url, QSize box) const {
  if (const QImage* image = memory_.object(imageMemoryKey(url, box))) return *image;
  // The whole picture, decoded already, serves any box.
  const QImage* whole = box.isEmpty() ? nullptr : memory_.object(url);
  return whole ? *whole : QImage();
}

bool ImageCacheManager::containsFile(const QString& url) const {
  return index_.contains(url);
}

void ImageCacheManager::clearMemory() {
  memory_.clear();
}

// A picture of 2,000,000 bytes costs 1,953, and one under 1 KiB still costs 1. A picture larger
// than the whole limit is skipped, so it pushes nothing else out. The cache owns the heap copy.
void ImageCacheManager::remember(const QString& key, const QImage& image) {
  const qint64 kb = std::max<qint64>(1, image.sizeInBytes() / 1024);
  if (kb > memory_.maxCost()) return;
  memory_.insert(key, new QImage(image), static_cast<int>(kb));
}

// The parameters are taken by value because the coroutine frame must own them across its
// suspensions.
QCoro::Task<ImageCacheManager::Result> ImageCacheManager::getImage(QString url, QSize box) {
  const QString key = imageMemoryKey(url, box);
  // Exactly this box: a whole picture in memory may be gone from it soon, and
  // a caller holding it would keep every pixel alive.
  if (const QImage* image = memory_.object(key)) co_return Result{*image, {}};
  if (!LimitedFetch::isWebAddress(QUrl(url))) {
    co_return Result{{}, QStringLiteral("endereço de imagem inválido")};
  }
  QPointer<detail::ImageCachePending> waiting = pending_.value(key);
  if (waiting) {
    // The flag is tested first, since waiting for a signal that was already emitted would not end.
    if (!waiting->done) co_await qCoro(waiting.data(), &detail::ImageCachePending::finished);
    if (!waiting) co_return Result{{}, QStringLiteral("cancelado")};
    co_return waiting->value;
  }
  QPointer<detail::ImageCachePending> pending = new detail::ImageCachePending(this);
  // Registered before the load starts, so that a second call for this key made during the load
  // finds it.
  pending_.insert(key, pending);
  QPointer<ImageCacheManager> self(this);
  QCoro::Task<Result> loading = loadFresh(url, box);
  const Result loaded = co_await std::move(loading);
  if (!self) co_return loaded;
  // Removed before finished() is emitted: a waiter that asks again on resuming starts a new load
  // instead of joining this one. The value must be set before the signal too, as waiters read it
  // at once. Failures are shared the same way but are not kept for later calls.
  pending_.remove(key);
  if (pending) {
    pending->value = loaded;
    pending->done = true;
    Q_EMIT pending->finished();
    // Later, after the callers waiting on it have read its value.
    QTimer::singleShot(0, pending.data(), &QObject::deleteLater);
  }
  co_return loaded;
}

QCoro::Task<ImageCacheManager::Result> ImageCacheManager::readStored(QString url, QSize box) {
  QPointer<ImageCacheManager> self(this);
  const auto entry = index_.constFind(url);
  if (entry == index_.constEnd()) co_return Result{{}, QStringLiteral("não guardada")};
  // The iterator is last used here, before the suspension; other calls may change index_ while the
  // file is being read.
  QFuture<Result> reading = QtConcurrent::run(readStoredImage, folder_ + u'/' + entry->file, box);
  Result stored = co_await reading;
  if (!self) co_return stored;
  if (stored.ok()) {
    remember(imageMemoryKey(url, box), stored.image);
  } else {
    // A damaged or missing file: forget it (and fetch again).
    qCWarning(lcUi) << "image cache: dropping unreadable entry:" << stored.error;
    removeEntry(url);
    // removeEntry changes the map and the files but not the saved index, so its callers save
    // afterwards.
    saveIndex();
  }
  co_return stored;
}

QCoro::Task<ImageCacheManager::Result> ImageCacheManager::loadFresh(QString url, QSize box) {
  QPointer<ImageCacheManager> self(this);
  const QString key = imageMemoryKey(url, box);
  const bool stored = index_.contains(url);
  if (stored && !isStale(url)) {
    QCoro::Task<Result> reading = readStored(url, box);
    Result fresh = co_await std::move(reading);
    // A failed read has dropped the entry by now, and control goes on to the download.
    if (!self || fresh.ok()) co_return fresh;
  }

  ++downloads_;
  const QList<QPair<QByteArray, QByteArray>> headers{{"Accept", "image/*"}};
  const QUrl address(url);
  QCoro::Task<LimitedFetch::Result> fetch =
      LimitedFetch::get(network_, address, options_.maxBodyBytes, options_.timeout, headers);
  const LimitedFetch::Result fetched = co_await std::move(fetch);
  if (!self) co_return Result{{}, QStringLiteral("cancelado")};
  // Starts as a null image with the fetch's error, so a reply such as "status 404" skips decoding
  // and reaches the fallback below with its reason intact.
  Result decoded{{}, fetched.error};
  if (fetched.ok()) {
    QFuture<Result> decoding = QtConcurrent::run(decodeImageBody, fetched.body, box);
    decoded = co_await decoding;
    if (!self) co_return decoded;
  }
  if (decoded.ok()) {
    // Storing waits until the bytes have decoded, so a bad body cannot replace a good file. If the
    // disk write fails, the picture is still remembered and returned.
    store(url, fetched.body);
    remember(key, decoded.image);
    co_return decoded;
  }
  // A stale picture whose new download failed (refused, cut short, no
  // picture) stays stored and is shown until one comes whole.
  if (!index_.contains(url)) co_return decoded;
  qCWarning(lcUi) << "image cache: keeping the stored picture, its download failed:"
                  << decoded.error;
  // This also puts the stale picture in memory, where getImage finds it without an age check; the
  // download is not tried again for this box while it stays there.
  QCoro::Task<Result> reading = readStored(url, box);
  Result kept = co_await std::move(reading);
  co_return kept.ok() ? kept : decoded;
}

// With a period of 60 s, an entry stored at 1,000 ms is stale from 61,000 ms on. The product is
// computed in 64 bits because the default period in milliseconds exceeds an int.
bool ImageCacheManager::isStale(const QString& url) const {
  const qint64 staleMs = qint64(options_.stalePeriod.count()) * 1000;
  return nowMs() - index_.value(url).storedMs >= staleMs;
}

void ImageCacheManager::store(const QString& url, const QByteArray& bytes) {
  const QString file = imageCacheFileName(url);
  // QSaveFile replaces the target at commit(), so a failed write leaves the earlier file and its
  // index entry as they were.
  QSaveFile out(folder_ + u'/' + file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    qCWarning(lcUi) << "image cache: cannot store a picture:" << out.errorString();
    return;
  }
  // Storing an address again gives it a new order number, which makes it the newest entry for the
  // trimming below.
  index_.insert(url, Entry{file, nowMs(), nextOrder_++});
  // Beyond the limit, the oldest entries go.
  while (index_.size() > options_.maxObjects) {
    auto oldest =
        std::min_element(index_.begin(), index_.end(),
                         [](const Entry& a, const Entry& b) { return a.order < b.order; });
    removeEntry(oldest.key());
  }
  saveIndex();
}

// By value: callers pass keys of index_ itself, which erase() frees.
void ImageCacheManager::removeEntry(QString url) {
  const auto found = index_.find(url);
  if (found == index_.end()) return;
  QFile::remove(folder_ + u'/' + found->file);
  index_.erase(found);
  // The separator is part of the prefix so that removing an address ending in "/1" leaves the
  // sized pictures of one ending in "/10" alone.
  const QString sized = url + kImageKeySeparator;
  const QList<QString> keys = memory_.keys();
  for (const QString& key : keys) {
    if (key == url || key.startsWith(sized)) memory_.remove(key);
  }
}

// Works on a copy of the keys because removeEntry erases from index_. Loads in flight are not
// cancelled and can store their picture afterwards.
void ImageCacheManager::emptyCache() {
  const QStringList urls = index_.keys();
  for (const QString& url : urls) removeEntry(url);
  // Also drops pictures that have no index entry, such as those whose file could not be written.
  memory_.clear();
  saveIndex();
}

// A missing or unparsable file leaves the index empty. The read stops at 4 MiB, which bounds the
// memory spent on it.
void ImageCacheManager::loadIndex() {
  QFile file(folder_ + u'/' + QLatin1String(kImageCacheIndexFile));
  if (!file.open(QIODevice::ReadOnly)) return;
  const QJsonDocument document = QJsonDocument::fromJson(file.read(4 * 1024 * 1024));
  const QJsonArray entries = document.object().value(QStringLiteral("entries")).toArray();
  for (const QJsonValue& value : entries) {
    const QJsonObject row = value.toObject();
    const QString url = row.value(QStringLiteral("url")).toString();
    const QString name = row.value(QStringLiteral("file")).toString();
    // Only names this cache writes: an edited index never points elsewhere.
    if (url.isEmpty() || name != imageCacheFileName(url)) continue;
    // Order numbers are not saved but given anew in file order; as saveIndex writes the oldest
    // first, the eviction order survives a restart.
    index_.insert(
        url, Entry{name, qint64(row.value(QStringLiteral("stored")).toDouble()), nextOrder_++});
  }
}

void ImageCacheManager::saveIndex() {
  QVector<std::pair<QString, Entry>> rows;
  rows.reserve(index_.size());
  for (auto it = index_.cbegin(); it != index_.cend(); ++it) rows.append({it.key(), it.value()});
  // QHash has no useful order of its own, so the rows are sorted by age before they are written.
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
  QJsonArray entries;
  for (const auto& [url, entry] : rows) {
    entries.append(QJsonObject{{QStringLiteral("url"), url},
                               {QStringLiteral("file"), entry.file},
                               {QStringLiteral("stored"), double(entry.storedMs)}});
  }
  QSaveFile out(folder_ + u'/' + QLatin1String(kImageCacheIndexFile));
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(QJsonDocument(QJsonObject{{QStringLiteral("key"), options_.key},
                                      {QStringLiteral("entries"), entries}})
                .toJson(QJsonDocument::Compact));
  out.commit();
}

}  // namespace zunaro
