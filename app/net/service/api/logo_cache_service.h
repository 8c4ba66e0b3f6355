#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace zunaro {

class PreferencesStore;

// The company logo that receipts print, kept in the preferences store (one
// logo at a time, surviving restarts) and fetched again only when the
// company's logo address changes. The fetch is a plain GET with its own
// client and a time-out; only a body that decodes as a picture and is at
// most 1 MiB replaces the cache, so a wrong address answering a web page or
// megabytes never lands in the preferences file. A failure keeps the old
// cache and answers none.
class LogoCacheService : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY(LogoCacheService)

 public:
  static constexpr const char* kCachedLogoUrlKey = "cached_company_logo_url";
  static constexpr const char* kCachedLogoKey = "cached_company_logo";
  static constexpr qint64 kMaxLogoBytes = 1024 * 1024;

  explicit LogoCacheService(PreferencesStore& store,
                            std::chrono::milliseconds timeout = std::chrono::seconds(20),
                            QObject* parent = nullptr);
  ~LogoCacheService() override;

  // The logo bytes of the address, or none.
  [[nodiscard]] QCoro::Task<std::optional<QByteArray>> getLogo(QString url);

  // How many fetches were started.
  int fetchCount() const { return fetches_; }

 private:
  PreferencesStore& store_;
  std::chrono::milliseconds timeout_;
  QNetworkAccessManager* network_{};
  int fetches_{0};
};

}  // namespace zunaro
