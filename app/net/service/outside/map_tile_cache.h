#pragma once

#include <QByteArray>
#include <QCache>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <deque>

#include "utils/limited_fetch.h"

class QNetworkAccessManager;

namespace zunaro {

// A tile of the XYZ scheme.
struct MapTileKey {
  int z{};
  int x{};
  int y{};
  quint64 packed() const {
    return (quint64(quint32(z)) << 56) | (quint64(quint32(x)) << 28) | quint64(quint32(y));
  }
  bool operator==(const MapTileKey&) const = default;
};

// The map's raster tiles: fetched by its own HTTP client (never Api, so no
// session or company header reaches the tile server), with a User-Agent
// naming the application, read as LimitedFetch reads (a time-out, a cap on
// each body, a body cut short is no tile), and kept in a
// memory cache bounded by bytes. A tile that failed (no PNG, over the cap,
// an error status, no reply) is not asked for again for a while, so a
// broken server never gets a storm of retries; the view paints it grey.
class MapTileCache : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(MapTileCache)

 public:
  struct Options {
    QString urlTemplate;   // empty: OutsideSettings::mapTileTemplate()
    QByteArray userAgent;  // empty: OutsideSettings::userAgent()
    qint64 maxTileBytes{512 * 1024};
    qint64 memoryBudgetBytes{40 * 1024 * 1024};
    int maxInFlight{6};
    int maxQueued{256};
    std::chrono::milliseconds timeout{std::chrono::seconds(15)};
    std::chrono::milliseconds retryFailedAfter{std::chrono::seconds(60)};
  };
  enum class State { missing, queued, loading, ready, failed };

  explicit MapTileCache(QObject* parent = nullptr);
  explicit MapTileCache(Options options, QObject* parent = nullptr);
  ~MapTileCache() override;

  // The tile's picture when it is in the cache; a null image otherwise.
  QImage tile(const MapTileKey& key) const;
  State state(const MapTileKey& key) const;
  // Asks for the tile unless it is cached, on its way or failed lately.
  // The latest requests are served first; the oldest waiting ones are
  // dropped beyond maxQueued.
  void request(const MapTileKey& key);
  // Forgets the waiting requests (the view moved on).
  void clearQueue();

  QUrl urlFor(const MapTileKey& key) const;
  int cachedCount() const { return images_.count(); }
  qint64 cachedBytes() const { return images_.totalCost(); }
  int inFlight() const { return int(loading_.size()); }
  const Options& options() const { return options_; }

 Q_SIGNALS:
  // A tile arrived or failed: the view repaints.
  void tileChanged(int z, int x, int y);

 private:
  void pump();
  QCoro::Task<void> load(MapTileKey key);
  void finished(const LimitedFetch::Result& fetched, MapTileKey key);

  Options options_;
  QNetworkAccessManager* network_{};
  QCache<quint64, QImage> images_;
  QHash<quint64, QDateTime> failedAt_;
  QSet<quint64> loading_;
  bool closing_{false};
  std::deque<MapTileKey> queue_;
};

}  // namespace zunaro
