/*
 * Answers a logo from the preferences store when the stored address matches, and otherwise
 * fetches, checks and stores it. The store is written only after the bytes have decoded as a
 * picture, so each earlier exit leaves the old logo in place.
 */
#include "service/api/logo_cache_service.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "singleton/preferences_store.h"
#include "utils/images/image_decoding.h"
#include "utils/limited_fetch.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

// Why the bytes are no picture; empty when they are one.
QString logoDecodeError(const QByteArray& bytes) {
  QString reason;
  return ImageDecoding::decode(bytes, &reason).isNull() ? reason : QString();
}

}  // namespace

LogoCacheService::LogoCacheService(PreferencesStore& store, std::chrono::milliseconds timeout,
                                   QObject* parent)
    : QObject(parent),
      store_(store),
      timeout_(timeout),
      network_(new QNetworkAccessManager(this)) {}

LogoCacheService::~LogoCacheService() = default;

QCoro::Task<std::optional<QByteArray>> LogoCacheService::getLogo(QString url) {
  if (url.isEmpty()) co_return std::nullopt;

  const std::optional<QString> storedUrl = store_.getString(QLatin1String(kCachedLogoUrlKey));
  const std::optional<QString> storedLogo = store_.getString(QLatin1String(kCachedLogoKey));
  // All parts must hold for a hit: same address, and a logo that is present and not empty.
  if (storedUrl && *storedUrl == url && storedLogo && !storedLogo->isEmpty()) {
    // Strict decoding makes damaged Base64 fail here, and the call goes on to a new fetch.
    const auto decoded = QByteArray::fromBase64Encoding(storedLogo->toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded) co_return *decoded;
  }

  if (!LimitedFetch::isWebAddress(QUrl(url))) {
    qCWarning(lcPrint) << "company logo address is not http(s); not fetched";
    co_return std::nullopt;
  }
  // Cache hits and refused addresses have left by now and are not counted.
  ++fetches_;
  QPointer<LogoCacheService> self(this);
  const QUrl address(url);
  QCoro::Task<LimitedFetch::Result> fetch =
      LimitedFetch::get(network_, address, kMaxLogoBytes, timeout_);
  const LimitedFetch::Result fetched = co_await std::move(fetch);
  // The service may be destroyed while the coroutine waits, so no member may be used after an
  // await until this check has passed.
  if (!self) co_return std::nullopt;
  if (!fetched.ok()) {
    qCWarning(lcPrint) << "company logo not fetched:" << fetched.error;
    co_return std::nullopt;
  }
  // Decoded off the UI thread: a small file may still announce a large picture.
  QFuture<QString> check = QtConcurrent::run(logoDecodeError, fetched.body);
  const QString error = co_await check;
  if (!self) co_return std::nullopt;
  if (!error.isEmpty()) {
    qCWarning(lcPrint) << "company logo is no picture:" << error;
    co_return std::nullopt;
  }
  // The two keys belong together: a new address beside old bytes would later count as a hit and
  // return the wrong logo.
  store_.batch([&] {
    store_.setString(QLatin1String(kCachedLogoKey), QString::fromLatin1(fetched.body.toBase64()));
    store_.setString(QLatin1String(kCachedLogoUrlKey), url);
  });
  co_return fetched.body;
}

}  // namespace zunaro
