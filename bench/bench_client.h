#pragma once

// A REST client signed in to the stand-in, as the screen and service
// benchmarks use it: its preferences and error log in a folder of the
// benchmark's, the stand-in's origin set for it.
#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include "main/app_scope.h"
#include "service/api/api.h"
#include "service/api/api_interceptor.h"
#include "singleton/configurations_singleton.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "standin_session.h"
#include "utils/logging/error_logger.h"

namespace bench {

// A fresh token of the stand-in's user `userId`.
inline QString issuedToken(standin::StandinServer& server, qint64 userId) {
  return server.findChild<standin::StandinSessions*>()
      ->issue(userId)
      .value(QStringLiteral("token"))
      .toString();
}

// The client of a built scope signed in the same way: the token in the
// scope's preferences, the client initialised with it.
inline void signInScope(zunaro::AppScope& scope, standin::StandinServer& server,
                        qint64 userId = 1) {
  scope.get<zunaro::ConfigurationsSingleton>().store().setString(QStringLiteral("jwt"),
                                                                 issuedToken(server, userId));
  scope.get<zunaro::Api>().initialize();
}

class SignedInClient {
 public:
  // Signed in as the stand-in's user `userId` (the demo company's owner).
  SignedInClient(standin::StandinServer& server, const QString& folder, qint64 userId = 1)
      : origin_(useOrigin(server)),
        store_(storeIn(folder)),
        logger_(QDir(folder).filePath(QStringLiteral("logs"))),
        api_(store_, logger_) {
    store_.setString(QStringLiteral("jwt"), issuedToken(server, userId));
    api_.initialize();
  }

  zunaro::Api& api() { return api_; }
  zunaro::PreferencesStore& store() { return store_; }
  zunaro::ErrorLogger& logger() { return logger_; }

 private:
  // Before the client is made: it reads the origin from the environment.
  static QString useOrigin(standin::StandinServer& server) {
    qputenv("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    return server.origin();
  }
  static zunaro::PreferencesStore::Options storeIn(const QString& folder) {
    zunaro::PreferencesStore::Options options;
    options.filePath = QDir(folder).filePath(QStringLiteral("prefs.json"));
    return options;
  }

  QString origin_;
  zunaro::PreferencesStore store_;
  zunaro::ErrorLogger logger_;
  zunaro::Api api_;
};

// Starts `clock` when an armed reply to a path ending in `pathEnd` has
// passed the client's interceptors, and disarms: what the client does with
// the reply from there is what a page benchmark times.
class ReplyClock : public zunaro::ApiInterceptor {
 public:
  explicit ReplyClock(QString pathEnd) : pathEnd_(std::move(pathEnd)) {}

  QElapsedTimer clock;
  bool armed{false};

  QCoro::Task<zunaro::InterceptorVerdict> onResponse(const zunaro::ApiRequest& request,
                                                     zunaro::ApiResult&) override {
    if (armed && request.path.endsWith(pathEnd_)) {
      armed = false;
      clock.start();
    }
    co_return zunaro::InterceptorVerdict::Next;
  }

 private:
  QString pathEnd_;
};

}  // namespace bench
