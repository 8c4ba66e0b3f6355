#include "service/outside/map_tile_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

#include "service/outside/outside_settings.h"
#include "utils/fire_and_forget.h"

namespace zunaro {
namespace {

bool isPngBody(const QByteArray& bytes) {
  return bytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
}

// A tile is 256 pixels square; a body announcing a larger picture is not
// decoded at all (a small PNG can unpack to hundreds of megabytes).
QImage decodedTile(QByteArray body) {
  QBuffer buffer(&body);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "PNG");
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > 512 || size.height() > 512) return {};
  return reader.read();
}

}  // namespace

MapTileCache::MapTileCache(QObject* parent) : MapTileCache(Options(), parent) {}

MapTileCache::MapTileCache(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(new QNetworkAccessManager(this)) {
  if (options_.urlTemplate.isEmpty()) options_.urlTemplate = OutsideSettings::mapTileTemplate();
  if (options_.userAgent.isEmpty()) options_.userAgent = OutsideSettings::userAgent();
  images_.setMaxCost(std::max<qint64>(1, options_.memoryBudgetBytes));
}

MapTileCache::~MapTileCache() {
  // The tiles on their way end now, and none of them calls back.
  closing_ = true;
  const QList<QNetworkReply*> replies = network_->findChildren<QNetworkReply*>();
  for (QNetworkReply* reply : replies) reply->abort();
}

QUrl MapTileCache::urlFor(const MapTileKey& key) const {
  QString text = options_.urlTemplate;
  text.replace(QStringLiteral("{z}"), QString::number(key.z));
  text.replace(QStringLiteral("{x}"), QString::number(key.x));
  text.replace(QStringLiteral("{y}"), QString::number(key.y));
  return QUrl(text);
}

QImage MapTileCache::tile(const MapTileKey& key) const {
  if (const QImage* image = images_.object(key.packed())) return *image;
  return {};
}

MapTileCache::State MapTileCache::state(const MapTileKey& key) const {
  const quint64 id = key.packed();
  if (images_.contains(id)) return State::ready;
  if (loading_.contains(id)) return State::loading;
  if (const auto failed = failedAt_.constFind(id); failed != failedAt_.cend()) {
    if (failed->msecsTo(QDateTime::currentDateTimeUtc()) < options_.retryFailedAfter.count())
      return State::failed;
  }
  for (const MapTileKey& waiting : queue_) {
    if (waiting == key) return State::queued;
  }
  return State::missing;
}

void MapTileCache::request(const MapTileKey& key) {
  const State now = state(key);
  if (now == State::ready || now == State::loading || now == State::failed) return;
  if (now == State::queued) {
    // Move it to the front: it is wanted again now.
    queue_.erase(std::find(queue_.begin(), queue_.end(), key));
  }
  queue_.push_front(key);
  while (int(queue_.size()) > options_.maxQueued) queue_.pop_back();
  pump();
}

void MapTileCache::clearQueue() {
  queue_.clear();
}

void MapTileCache::pump() {
  while (int(loading_.size()) < options_.maxInFlight && !queue_.empty()) {
    const MapTileKey key = queue_.front();
    queue_.pop_front();
    if (!LimitedFetch::isWebAddress(urlFor(key))) {
      failedAt_.insert(key.packed(), QDateTime::currentDateTimeUtc());
      Q_EMIT tileChanged(key.z, key.x, key.y);
      continue;
    }
    loading_.insert(key.packed());
    fireAndForget(load(key));
  }
}

QCoro::Task<void> MapTileCache::load(MapTileKey key) {
  QCoro::Task<LimitedFetch::Result> fetch =
      LimitedFetch::get(network_, urlFor(key), options_.maxTileBytes, options_.timeout,
                        {{QByteArrayLiteral("User-Agent"), options_.userAgent}});
  const LimitedFetch::Result fetched = co_await std::move(fetch);
  // The cache ends its tiles on its way out (see the destructor).
  if (closing_) co_return;
  finished(fetched, key);
}

void MapTileCache::finished(const LimitedFetch::Result& fetched, MapTileKey key) {
  loading_.remove(key.packed());
  QImage image;
  if (fetched.ok() && isPngBody(fetched.body)) image = decodedTile(fetched.body);
  if (image.isNull()) {
    failedAt_.insert(key.packed(), QDateTime::currentDateTimeUtc());
    // The failure record stays small: old entries go first.
    if (failedAt_.size() > 4096) failedAt_.clear();
  } else {
    failedAt_.remove(key.packed());
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qint64 cost = image.sizeInBytes();
    images_.insert(key.packed(), new QImage(std::move(image)), cost);
  }
  Q_EMIT tileChanged(key.z, key.x, key.y);
  pump();
}

}  // namespace zunaro
