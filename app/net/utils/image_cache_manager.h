#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

#include "utils/clock.h"

class QNetworkAccessManager;

namespace zunaro {

struct ImageCacheResult {
  QImage image;   // null on failure
  QString error;  // why it failed
  bool ok() const { return !image.isNull(); }
};

namespace detail {
// One download in flight, shared by every caller that asks for its address
// meanwhile.
class ImageCachePending : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  bool done{false};
  ImageCacheResult value;

 Q_SIGNALS:
  void finished();
};
}  // namespace detail

// A long-lived cache of network pictures (product, user and company photos):
// the files on disk in the cache folder under the cache's key, an index of
// when each was stored, and the decoded pictures of this run in memory. It
// has its own HTTP client (no session token, none of the REST client's
// interceptors), asks with "Accept: image/*", fetches only http and https
// addresses, keeps only bodies that come whole within the cap and decode as
// a picture, and decodes off the UI thread. Entries go stale after the stale
// period and are downloaded again; a stale one whose download fails stays and
// is shown meanwhile. Beyond the object limit the oldest are dropped. Pictures are decoded at the
// size they are shown (the caller's box, see ImageDecoding::decodeToCover) and the decoded ones in
// memory are bounded in bytes. A read-only folder or a damaged file only costs a new download:
// loading never fails for want of the disk.
class ImageCacheManager : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(ImageCacheManager)

 public:
  struct Options {
    QString key{QStringLiteral("permanentCache")};
    QString folder;                                 // empty: "<cache location>/<key>"
    std::chrono::seconds stalePeriod{315'360'000};  // 3,650 days
    int maxObjects{500};
    Clock clock;
    std::chrono::milliseconds timeout{30'000};
    qint64 maxBodyBytes{20 * 1024 * 1024};
    // Decoded pictures kept in memory for this run, in bytes.
    qint64 memoryBytes{96 * 1024 * 1024};
  };

  using Result = ImageCacheResult;

  ImageCacheManager();
  explicit ImageCacheManager(Options options, QObject* parent = nullptr);
  ~ImageCacheManager() override;

  const Options& options() const { return options_; }
  QString folder() const { return folder_; }

  // The picture at the address, decoded to cover `box` (device pixels; empty:
  // the whole picture): from memory, from disk while fresh, else downloaded
  // and stored. Calls for an address and box already being fetched share
  // that download.
  [[nodiscard]] QCoro::Task<Result> getImage(QString url, QSize box = {});
  // A picture already decoded in this run for that box (or whole), without
  // waiting: what a tile shows in its first frame.
  QImage memoryImage(const QString& url, QSize box = {}) const;
  // The bytes of the decoded pictures kept in memory now.
  qint64 memoryBytes() const { return qint64(memory_.totalCost()) * 1024; }

  // Entries on disk (fresh or not).
  int objectCount() const { return static_cast<int>(index_.size()); }
  bool containsFile(const QString& url) const;
  // Forgets the pictures decoded in memory (the disk stays), as a restart does.
  void clearMemory();
  // Removes every entry, on disk too.
  void emptyCache();
  // How many downloads were started (tests count fetches with it).
  int downloadCount() const { return downloads_; }

 private:
  struct Entry {
    QString file;
    qint64 storedMs{};
    qint64 order{};  // insertion order, oldest first
  };

  [[nodiscard]] QCoro::Task<Result> loadFresh(QString url, QSize box);
  // The stored picture, decoded for the box; an unreadable one is forgotten.
  [[nodiscard]] QCoro::Task<Result> readStored(QString url, QSize box);
  bool isStale(const QString& url) const;
  void store(const QString& url, const QByteArray& bytes);
  void removeEntry(QString url);
  void loadIndex();
  void saveIndex();
  void remember(const QString& key, const QImage& image);
  qint64 nowMs() const;

  Options options_;
  QString folder_;
  QNetworkAccessManager* network_{};
  QHash<QString, Entry> index_;
  qint64 nextOrder_{0};
  QCache<QString, QImage> memory_;
  QHash<QString, QPointer<detail::ImageCachePending>> pending_;
  int downloads_{0};
};

}  // namespace zunaro
