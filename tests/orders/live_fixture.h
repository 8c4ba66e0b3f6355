#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "support/pusher_wait.h"
#include "service/api/api.h"
#include "service/live/reverb_service.h"
#include "singleton/preferences_store.h"
#include "standin_pusher.h"
#include "standin_server.h"
#include "support/test_support.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"

namespace orders_test {

using namespace std::chrono_literals;
using zunaro::ReverbConnectionState;

// The channel client against the stand-in, with its schedules shrunk: one
// second of the client's timers is one millisecond here (pings every 30 ms,
// reconnects after 5, 10, 20, 30 and 30 ms). "Now" is a fixed time the test
// moves, and the token refresh is a fake that counts its calls.
class LiveChannelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    server.auth().reset();
    zunaro::PreferencesStore::Options options;
    options.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(options);
    store->setString(QStringLiteral("jwt"), server.auth().accessToken());
    logger = std::make_unique<zunaro::ErrorLogger>(dir.filePath(QStringLiteral("logs")));
    api = std::make_unique<zunaro::Api>(*store, *logger);
  }

  void TearDown() override {
    channel.reset();  // before the server, so its sockets close first
  }

  // The origin a channel is made for; a test may point it elsewhere first.
  QString origin() const { return server.origin(); }

  zunaro::ReverbService& make(int pingSeconds = 30) {
    zunaro::ReverbTimings timings;
    timings.second = 1ms;
    timings.pingSeconds = pingSeconds;
    timings.authTimeout = 5000ms;
    channel = std::make_unique<zunaro::ReverbService>(
        zunaro::ReverbConfig::fromOrigin(origin(), standin::StandinPusher::defaultAppKey()), *api,
        *store, [this]() { return fakeRefresh(this); }, [this] { return now; }, timings);
    QObject::connect(channel.get(), &zunaro::ReverbService::errors,
                     [this](const QString& text) { errors.append(text); });
    QObject::connect(channel.get(), &zunaro::ReverbService::connectionState,
                     [this](ReverbConnectionState state) { states.push_back(state); });
    QObject::connect(channel.get(), &zunaro::ReverbService::reconnectScheduled,
                     [this](int attempt, int delay) {
                       schedules.push_back({attempt, delay});
                     });
    return *channel;
  }

  // The refresh the channel calls: counts, runs the test's side effect, and
  // answers refreshAnswer.
  static QCoro::Task<bool> fakeRefresh(LiveChannelFixture* self) {
    ++self->refreshCalls;
    if (self->onRefresh) self->onRefresh();
    co_return self->refreshAnswer;
  }

  void start(const QString& company = QStringLiteral("1")) {
    testing_support::drive(channel->initialize(company));
  }

  bool waitForState(ReverbConnectionState state, int ms = 5000) {
    return QTest::qWaitFor([&] { return channel->currentState() == state; }, ms);
  }

  bool waitConnected(const QString& company = QStringLiteral("1")) {
    return waitForState(ReverbConnectionState::connected) &&
           testing_support::waitForSubscribers(
               server.pusher(), standin::StandinPusher::companyChannel(company.toLongLong()), 1);
  }

  int authRequests() const {
    int count = 0;
    for (const standin::StandinRequest& request : server.requests())
      if (request.path.contains(QLatin1String("broadcasting/auth"))) ++count;
    return count;
  }

  testing_support::TempDir dir;
  standin::StandinServer server;
  std::unique_ptr<zunaro::PreferencesStore> store;
  std::unique_ptr<zunaro::ErrorLogger> logger;
  std::unique_ptr<zunaro::Api> api;
  std::unique_ptr<zunaro::ReverbService> channel;

  QDateTime now{QDateTime(QDate(2026, 12, 15), QTime(12, 0))};
  int refreshCalls{0};
  bool refreshAnswer{true};
  std::function<void()> onRefresh;

  QStringList errors;
  std::vector<ReverbConnectionState> states;
  std::vector<std::pair<int, int>> schedules;
};

}  // namespace orders_test
