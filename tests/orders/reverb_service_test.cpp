#include <QUrlQuery>
#include <QWebSocket>

#include <utility>

#include "live_fixture.h"
#include "standin_fault.h"
#include "support/peak_memory.h"
#include "translations/translations.h"

namespace orders_test {
namespace {

using testing_support::waitForClientFrames;
using testing_support::waitForConnections;

// A secure origin gives wss and a plain one gives ws with the origin's own port. The authorisation
// address keeps the origin as it is, so for port 8443 the two addresses differ in port.
TEST(ReverbConfigTest, TheChannelAddressFollowsTheServerOrigin) {
  struct Case {
    const char* origin;
    const char* url;
    const char* auth;
  } cases[] = {
      {"https://api.zunaro.com.br",
       "wss://api.zunaro.com.br:443/app/k?protocol=7&client=zunaro-qt&version=1.0.0",
       "https://api.zunaro.com.br/broadcasting/auth"},
      // A port on a secure origin is not the channel's: that is always 443.
      {"https://api.zunaro.com.br:8443",
       "wss://api.zunaro.com.br:443/app/k?protocol=7&client=zunaro-qt&version=1.0.0",
       "https://api.zunaro.com.br:8443/broadcasting/auth"},
      {"http://127.0.0.1:8765",
       "ws://127.0.0.1:8765/app/k?protocol=7&client=zunaro-qt&version=1.0.0",
       "http://127.0.0.1:8765/broadcasting/auth"},
  };
  for (const Case& c : cases) {
    const auto config = zunaro::ReverbConfig::fromOrigin(QString::fromUtf8(c.origin), "k");
    EXPECT_EQ(config.channelUrl().toString(), QString::fromUtf8(c.url)) << c.origin;
    EXPECT_EQ(config.authEndpoint, QString::fromUtf8(c.auth)) << c.origin;
    // The port must be split off, or it would appear twice in the channel address.
    EXPECT_FALSE(config.host.contains(QLatin1Char(':'))) << c.origin;
  }
  EXPECT_EQ(zunaro::reverbStateText(ReverbConnectionState::reconnecting),
            "ReverbConnectionState.reconnecting");
}

// Each state by its own name: a state whose row slips in the table reads as
// its neighbour.
TEST(ReverbStateText, EveryStateByItsName) {
  const std::pair<ReverbConnectionState, const char*> cases[] = {
      {ReverbConnectionState::disconnected, "ReverbConnectionState.disconnected"},
      {ReverbConnectionState::connecting, "ReverbConnectionState.connecting"},
      {ReverbConnectionState::connected, "ReverbConnectionState.connected"},
      {ReverbConnectionState::reconnecting, "ReverbConnectionState.reconnecting"},
      {ReverbConnectionState::error, "ReverbConnectionState.error"},
  };
  for (const auto& [state, text] : cases) {
    EXPECT_EQ(zunaro::reverbStateText(state), QString::fromLatin1(text)) << text;
  }
}

TEST_F(LiveChannelFixture, JoinsTheCompanyChannelAndPingsWhileConnected) {
  make();
  start(QStringLiteral("1"));
  ASSERT_TRUE(waitConnected());

  auto& pusher = server.pusher();
  ASSERT_EQ(pusher.connectionUrls().size(), 1);
  const QUrl url = pusher.connectionUrls().first();
  EXPECT_EQ(url.path(), "/app/" + standin::StandinPusher::defaultAppKey());
  // Compared as text, so the order of the parameters counts as well.
  EXPECT_EQ(QUrlQuery(url).toString(), "protocol=7&client=zunaro-qt&version=1.0.0");

  // The subscribe frame: "event" first, the channel and the stand-in's
  // signature for this socket.
  const QList<QJsonObject> subscribes = pusher.clientFrames(QStringLiteral("pusher:subscribe"));
  ASSERT_EQ(subscribes.size(), 1);
  const QJsonObject data = subscribes.first().value(QStringLiteral("data")).toObject();
  EXPECT_EQ(data.value(QStringLiteral("channel")).toString(), "private-company.1");
  // The signature covers the socket id, so it can only be asked for after the server has assigned
  // one, and it is of no use on another connection.
  EXPECT_EQ(data.value(QStringLiteral("auth")).toString(),
            pusher.signature(channel->socketId(), QStringLiteral("private-company.1")));
  // Checked on the raw text because a QJsonObject keeps its keys sorted and so can't show the
  // order they were sent in.
  EXPECT_TRUE(pusher.rawClientFrames().first().startsWith(QLatin1String("{\"event\":")));
  EXPECT_EQ(channel->attempts(), 0);
  EXPECT_EQ(channel->reconnectDelaySeconds(), 5);

  // Pings every "30 s" (30 ms here), and no token refresh without an expiry.
  ASSERT_TRUE(QTest::qWaitFor([&] { return pusher.clientPingCount() >= 2; }, 5000));
  EXPECT_EQ(refreshCalls, 0);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  // Only the first and the last state are fixed, not what may be reported between them.
  EXPECT_EQ(states.front(), ReverbConnectionState::connecting);
  EXPECT_EQ(states.back(), ReverbConnectionState::connected);
}

TEST_F(LiveChannelFixture, OrderEventsComeOutOnTheirOwnSignalWithDataAsTextOrObject) {
  make();
  start();
  ASSERT_TRUE(waitConnected());

  struct Seen {
    QString stream;
    QString id;
  };
  QList<Seen> seen;
  // Makes one slot for each signal, tagged with a name, and all of them append to the same list.
  // That way the order across streams can be checked too.
  const auto record = [&seen](const char* stream) {
    return [&seen, stream](const zunaro::Json& map) {
      const auto* id = map.as_object().if_contains("id");
      // The id is written back as JSON, so the number 1 reads "1"; a missing id gives an empty
      // string, which no expected entry matches.
      seen.append({QString::fromUtf8(stream),
                   id ? QString::fromStdString(zunaro::writeJson(*id)) : QString()});
    };
  };
  QObject::connect(channel.get(), &zunaro::ReverbService::onOrderCreated, record("created"));
  QObject::connect(channel.get(), &zunaro::ReverbService::onOrderUpdated, record("updated"));
  QObject::connect(channel.get(), &zunaro::ReverbService::onOrderQuickSale, record("quick"));
  QObject::connect(channel.get(), &zunaro::ReverbService::onWaiterCallChanged, record("waiter"));

  auto& pusher = server.pusher();
  const QJsonObject one{{QStringLiteral("id"), 1}};
  const QJsonObject two{{QStringLiteral("id"), 2}};
  pusher.publish(1, QStringLiteral(".order.created"), one);
  pusher.publish(1, QStringLiteral("order.created"), one);  // names match exactly, dot included
  pusher.publish(1, QStringLiteral(".order.updated"), two);
  pusher.publish(1, QStringLiteral(".order.quick-sale"), one);
  pusher.publish(2, QStringLiteral(".order.created"), two);  // another company's channel
  // Up to here the event's data was sent as JSON text inside the frame; from here on it is a
  // nested object. Both forms must give the same result.
  pusher.setEventDataAsObject(true);
  pusher.publish(1, QStringLiteral(".waiter-call.changed"), two);
  pusher.publish(1, QStringLiteral(".order.created"), two);

  // Seven events are published and five may arrive: the name without its dot and the one for
  // company 2 are dropped.
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 5; }, 5000));
  QTest::qWait(20);  // anything dropped would have arrived by now
  ASSERT_EQ(seen.size(), 5);
  const QStringList got = [&] {
    QStringList out;
    for (const Seen& s : seen) out << s.stream + ":" + s.id;
    return out;
  }();
  EXPECT_EQ(got, (QStringList{"created:1", "updated:2", "quick:1", "waiter:2", "created:2"}));
}

TEST_F(LiveChannelFixture, DropsMalformedFramesAndStaysConnected) {
  make();
  start();
  ASSERT_TRUE(waitConnected());
  int events = 0;
  QObject::connect(channel.get(), &zunaro::ReverbService::onOrderCreated,
                   [&events](const zunaro::Json&) { ++events; });

  auto& pusher = server.pusher();
  // Taken after the subscription, so that a further request can only come from the false
  // connection_established frame below.
  const int authBefore = authRequests();
  const char* const frames[] = {
      "not json",
      "[1,2,3]",
      "\"text\"",
      R"({"event":5,"data":"{}"})",
      R"({"event":".order.created","data":"[1]"})",
      R"({"event":".order.created","data":"{broken"})",
      R"({"event":".order.created","data":7})",
      R"({"event":".order.created","channel":5,"data":{"id":1}})",
      R"({"event":"something.else","data":{"id":1}})",
      // An object where text is expected: no new subscription follows.
      R"({"event":"pusher:connection_established","data":{"socket_id":"9.9"}})",
  };
  for (const char* frame : frames) pusher.sendRawText(QString::fromUtf8(frame));
  // The length is passed because the data begins with a zero byte, where a plain C string would
  // end.
  pusher.sendRawBinary(QByteArray("\x00\x01binary", 8));
  pusher.sendRawText(QString(200000, QLatin1Char('x')));
  // A good event goes last. Frames on one connection arrive in order, so once it is counted the
  // ones before it have been dealt with.
  pusher.publish(1, QStringLiteral(".order.created"), QJsonObject{{QStringLiteral("id"), 3}});

  ASSERT_TRUE(QTest::qWaitFor([&] { return events == 1; }, 5000));
  QTest::qWait(20);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(authRequests(), authBefore);
  EXPECT_EQ(channel->currentState(), ReverbConnectionState::connected);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A frame far under the frame size limit can still hold millions of values,
// hundreds of MB once built: it is dropped unbuilt and the channel goes on.
TEST_F(LiveChannelFixture, AFrameOfMoreValuesThanAReplyMayHoldIsDroppedUnbuilt) {
  make();
  start();
  ASSERT_TRUE(waitConnected());
  QList<qint64> ids;
  QObject::connect(channel.get(), &zunaro::ReverbService::onOrderCreated,
                   [&ids](const zunaro::Json& map) {
                     const auto* id = map.as_object().if_contains("id");
                     // -1 marks an id that is missing or not an integer. Had the large frame been
                     // let through, its id 1 would stand in the list ahead of 2.
                     ids.append(id && id->is_int64() ? id->get_int64() : -1);
                   });
  // 8 MiB: four million values.
  const QString frame = QStringLiteral(R"({"event":".order.created","data":{"id":1,"x":[)") +
                        QStringLiteral("0,").repeated(4 * 1024 * 1024) + QStringLiteral("0]}})");
  // The frame already exists at this point, so its own memory belongs to the starting value and
  // the growth measured is that of sending and handling it.
  testing_support::resetPeakResident();
  const qint64 before = testing_support::peakResidentKiB();
  auto& pusher = server.pusher();
  pusher.sendRawText(frame);
  pusher.publish(1, QStringLiteral(".order.created"), QJsonObject{{QStringLiteral("id"), 2}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return ids.contains(2); }, 10000));
  EXPECT_EQ(ids, QList<qint64>{2});
  EXPECT_EQ(channel->currentState(), ReverbConnectionState::connected);
#ifdef Q_OS_LINUX
  const qint64 grownMiB = (testing_support::peakResidentKiB() - before) / 1024;
  // The allowance leaves room for copies of the text on its way through the socket, but not for
  // the values once built.
  EXPECT_LT(grownMiB, 100) << "peak grew by " << grownMiB << " MiB";
#endif
}

TEST_F(LiveChannelFixture, AnswersServerPingsAndPublishesPusherErrors) {
  // With such an interval the client sends no ping of its own during the test, so the one extra
  // frame must be the answer to the server.
  make(/*pingSeconds=*/100000);
  start();
  ASSERT_TRUE(waitConnected());
  auto& pusher = server.pusher();
  const int before = pusher.clientFrames().size();
  pusher.sendServerPing();
  ASSERT_TRUE(waitForClientFrames(pusher, before + 1));
  EXPECT_EQ(pusher.clientFrames().last().value(QStringLiteral("event")).toString(), "pusher:pong");

  pusher.sendError(4100, QStringLiteral("Over capacity"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 5000));
  EXPECT_TRUE(errors.first().startsWith(QLatin1String("Pusher error: ")));
  EXPECT_TRUE(errors.first().contains(QLatin1String("Over capacity")));
  // An error frame is only passed on: the connection stays up and is not retried.
  EXPECT_EQ(channel->currentState(), ReverbConnectionState::connected);
}

TEST_F(LiveChannelFixture, WithoutAStoredTokenItFailsOnceAndNeverRetries) {
  // Removed before the channel is made, so the first attempt already finds no token.
  store->remove(QStringLiteral("jwt"));
  make();
  start();
  QTest::qWait(40);  // past several of the shrunk reconnect delays
  EXPECT_EQ(channel->currentState(), ReverbConnectionState::error);
  // Joining the list checks text and count together: a second failure would add a second line.
  EXPECT_EQ(errors.join('\n').toStdString(),
            "Erro ao conectar: Exception: Token de autenticação não encontrado");
  // The missing token is noticed before a connection is opened, so the server saw nothing.
  EXPECT_TRUE(server.pusher().connectionUrls().isEmpty());
  EXPECT_FALSE(channel->hasPendingReconnect());
}

TEST_F(LiveChannelFixture, TheSameCompanyWhileConnectedChangesNothingAnotherReplacesIt) {
  make();
  start(QStringLiteral("1"));
  ASSERT_TRUE(waitConnected());
  auto& pusher = server.pusher();
  start(QStringLiteral("1"));
  // Time for a wrongly opened second connection to show up; the count would then be 2.
  QTest::qWait(20);
  EXPECT_EQ(pusher.connectionUrls().size(), 1);

  // The demo user's token may join only company 1; company 2 is refused by
  // the server, but the old channel is closed first and the new one asked.
  start(QStringLiteral("2"));
  // One request for company 1 and one for company 2, the second being the one the server turns
  // down.
  ASSERT_TRUE(QTest::qWaitFor([&] { return authRequests() >= 2; }, 5000));
  EXPECT_EQ(pusher.connectionUrls().size(), 2);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return pusher.subscriberCount(QStringLiteral("private-company.1")) == 0; }, 5000));
  EXPECT_EQ(channel->companyId(), "2");
}

TEST_F(LiveChannelFixture, DropsAreRetriedAfterFiveTenTwentyThirtyThirtyThenItStops) {
  server.pusher().setRefuseConnections(true);
  make();
  start();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Five attempts alone are not enough to wait for: the count is reached when the fifth
        // retry is scheduled. The timer must also have fired and that try have failed.
        return channel->attempts() == 5 && !channel->hasPendingReconnect() &&
               channel->currentState() == ReverbConnectionState::error;
      },
      5000));
  QTest::qWait(60);  // nothing more is scheduled
  // Each entry is a pair of attempt number and delay in seconds. Doubling gives 5, 10, 20 and then
  // 40, which is held at 30.
  ASSERT_GE(schedules.size(), 5u);
  std::vector<int> delays;
  for (const auto& s : schedules) delays.push_back(s.second);
  // Each refused connection is a close (and maybe an error before it); the
  // delays double up to 30 whichever way the drops come.
  const std::vector<int> expected{5, 10, 20, 30, 30};
  EXPECT_EQ(delays, expected);
  EXPECT_EQ(schedules.back().first, 5);
  EXPECT_EQ(server.pusher().connectionUrls().size(), 6);  // the first and five retries

  // A manual reconnect starts over, and a subscription resets the count.
  server.pusher().setRefuseConnections(false);
  // Needed because the channel has given up by now: with no timer pending, nothing else would make
  // it try again.
  testing_support::drive(channel->reconnect());
  ASSERT_TRUE(waitConnected());
  EXPECT_EQ(channel->attempts(), 0);
  EXPECT_EQ(channel->reconnectDelaySeconds(), 5);
}

TEST_F(LiveChannelFixture, AnErrorThenACloseLeavesOneTimerForTheSecondAttempt) {
  make();
  start();
  ASSERT_TRUE(waitConnected());
  // Dropping the TCP connection gives the socket's error and then its close.
  server.pusher().setRefuseConnections(true);
  server.pusher().abortConnections();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !schedules.empty(); }, 5000));
  QTest::qWait(2);
  // Whether the second schedule is there yet depends on timing, so the pairs are compared only
  // when both exist.
  if (schedules.size() >= 2) {
    EXPECT_EQ(schedules[0], std::make_pair(1, 5));
    EXPECT_EQ(schedules[1], std::make_pair(2, 10));
  }
  // However many routines ran, one timer is pending at any time: the
  // retries stop after five attempts, not ten.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return channel->attempts() == 5 && !channel->hasPendingReconnect(); }, 5000));
  QTest::qWait(60);
  // One connection at the start and at most five retries. A timer for the error and another for
  // the close would together open more.
  EXPECT_LE(server.pusher().connectionUrls().size(), 6);
}

TEST_F(LiveChannelFixture, ASubscriptionThatSucceedsResetsTheAttempts) {
  server.pusher().setCloseAfterSubscribe(standin::StandinPusher::kPlainClose);
  make();
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return schedules.size() >= 4; }, 5000));
  // The server closes after each subscription, yet the entries all read attempt 1 with 5 s.
  // Without the reset the second would be (2, 10).
  for (const auto& s : schedules) EXPECT_EQ(s, std::make_pair(1, 5));
}

TEST_F(LiveChannelFixture, DisconnectIsForGood) {
  make();
  start();
  ASSERT_TRUE(waitConnected());
  testing_support::drive(channel->disconnect());
  EXPECT_EQ(channel->currentState(), ReverbConnectionState::disconnected);
  EXPECT_TRUE(channel->socketId().isEmpty());
  // A close coming from the server after the user's disconnect must not be taken for a drop and
  // start the retries.
  server.pusher().closeConnections();
  QTest::qWait(40);
  EXPECT_TRUE(schedules.empty());
  EXPECT_FALSE(channel->hasPendingReconnect());
  EXPECT_TRUE(waitForConnections(server.pusher(), 0));
}

TEST_F(LiveChannelFixture, TheTokenIsRefreshedWhenItExpiresWithinFiveMinutes) {
  // The limit is inclusive: 300 s ahead refreshes and 301 s does not. A time already past counts
  // as expiring, while one that can't be read is treated like no expiry at all.
  struct Case {
    const char* name;
    QString expiry;
    bool refreshes;
  } cases[] = {
      {"300 s ahead", now.addSecs(300).toString(Qt::ISODateWithMs), true},
      {"301 s ahead", now.addSecs(301).toString(Qt::ISODateWithMs), false},
      {"already past", now.addSecs(-10).toString(Qt::ISODateWithMs), true},
      {"unreadable", QStringLiteral("amanhã"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refreshCalls = 0;
    store->setString(QStringLiteral("jwtExpireIn"), c.expiry);
    make();
    start();
    ASSERT_TRUE(waitConnected());
    // The expiry is looked at when a ping is due, so the test counts from here and waits for two
    // more pings before it judges.
    const int pings = server.pusher().clientPingCount();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.pusher().clientPingCount() >= pings + 2; }, 5000));
    // Only whether it refreshed is compared, as the stored expiry may still be close at the next
    // ping and lead to another refresh.
    EXPECT_EQ(refreshCalls > 0, c.refreshes);
    // The old channel has to be gone from the server before the next case, or its pings would be
    // counted there.
    channel.reset();
    ASSERT_TRUE(waitForConnections(server.pusher(), 0));
  }
}

TEST_F(LiveChannelFixture, AFailedRefreshAtAPingClosesUntilTheUserReconnects) {
  store->setString(QStringLiteral("jwtExpireIn"), now.addSecs(60).toString(Qt::ISODateWithMs));
  // Makes the refresh report failure, so the ping that asked for it closes the channel instead of
  // keeping it alive.
  refreshAnswer = false;
  make();
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return refreshCalls > 0; }, 5000));
  ASSERT_TRUE(waitForState(ReverbConnectionState::disconnected));
  // The channel stops the way it does for a user's disconnect, which is what keeps the retries
  // from starting.
  EXPECT_TRUE(channel->isManuallyStopped());
  QTest::qWait(40);
  EXPECT_FALSE(channel->hasPendingReconnect());
  EXPECT_TRUE(waitForConnections(server.pusher(), 0));

  // With the near expiry still stored, the next ping would ask for a refresh again, fail and close
  // the new connection too.
  store->remove(QStringLiteral("jwtExpireIn"));
  testing_support::drive(channel->reconnect());
  EXPECT_TRUE(waitConnected());
}

TEST_F(LiveChannelFixture, ARefusedAuthorisationRefreshesOnceAndSubscribesWithTheNewToken) {
  auto& pusher = server.pusher();
  pusher.setAuthReplyStatus(403);
  // The server accepts again only once the refresh has been called, so a second request sent
  // without refreshing would be refused as well.
  onRefresh = [&] {
    pusher.setAuthReplyStatus(0);  // the fresh token works
  };
  make();
  start();
  ASSERT_TRUE(waitConnected());
  EXPECT_EQ(refreshCalls, 1);
  // The refused request and the one after the refresh. The first refusal is still published as an
  // error, although the channel connects in the end.
  EXPECT_EQ(authRequests(), 2);
  EXPECT_EQ(errors.join('\n').toStdString(),
            "Erro ao inscrever no canal: Exception: Erro na autenticação: 403");
}

TEST_F(LiveChannelFixture, AnAuthorisationThatStaysRefusedClosesAndBacksOff) {
  // Only 401 and 403 speak against the token and cause one refresh. For 201 and 500 a new token
  // would not help; 201 also shows that a success code other than 200 is not accepted.
  struct Case {
    int status;
    int refreshes;
  } cases[] = {{401, 1}, {403, 1}, {201, 0}, {500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    server.pusher().setAuthReplyStatus(c.status);
    refreshCalls = 0;
    errors.clear();
    schedules.clear();
    make();
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !schedules.empty(); }, 5000));
    // The first entry is compared, not the whole list, because the shrunk retries keep adding more
    // while the test looks.
    EXPECT_EQ(schedules.front(), std::make_pair(1, 5));
    EXPECT_EQ(refreshCalls, c.refreshes);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.first().toStdString(),
              QStringLiteral("Erro ao inscrever no canal: Exception: Erro na autenticação: %1")
                  .arg(c.status)
                  .toStdString());
    EXPECT_NE(channel->currentState(), ReverbConnectionState::connected);
    channel.reset();
    ASSERT_TRUE(waitForConnections(server.pusher(), 0));
  }
}

// An authorisation reply that gives no signature closes and backs off, with
// the reason in the error and nothing subscribed: a reply without one, and
// a reply read as the REST client reads one that is past its limit or cut
// short, even when what arrived holds a signature.
TEST_F(LiveChannelFixture, AnAuthorisationReplyWithoutAUsableSignatureClosesAndBacksOff) {
  constexpr qint64 kMiB = 1024 * 1024;
  // The replies below are measured against the first value, 1 MiB: one byte more is too large,
  // exactly that much is read.
  api->setReplyLimits({kMiB, 8 * kMiB});
  const auto answer = [](const char* body, const char* type) {
    return standin::StandinFault::error(200, body, type);
  };
  // A signature, then spaces: JSON at any length, and at any cut.
  const auto padded = [](qint64 length, bool chunked) {
    return standin::StandinFault::stream(length, chunked, R"({"auth":"app-key:0123abcd"})")
        .filledWith(" ");
  };
  const QString unsigned_ = QStringLiteral("Resposta de autenticação sem assinatura");
  const QString tooLarge = zunaro::Translations::tr(QStringLiteral("resposta_grande_demais"));
  const QString invalid = QStringLiteral("Resposta inválida do servidor.");
  struct Case {
    const char* name;
    standin::StandinFault reply;
    QString why;
  } cases[] = {
      {"an HTML page", answer("<html>maintenance</html>", "text/html"), unsigned_},
      {"another member", answer(R"({"signature":"x"})", "application/json"), unsigned_},
      {"a number", answer(R"({"auth":5})", "application/json"), unsigned_},
      {"an empty one, unclosed", answer(R"({"auth":"")", "application/json"), unsigned_},
      {"announced, one byte over the limit", padded(kMiB + 1, false), tooLarge},
      {"chunked, 64 MiB", padded(64 * kMiB, true), tooLarge},
      {"cut short", padded(64 * 1024, false).cutAfter(1024), invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fault stays in place for the retries too, so no later attempt can slip a subscription in
    // before the check.
    server.setFault(QStringLiteral("POST /broadcasting/auth"), c.reply);
    errors.clear();
    schedules.clear();
    make();
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !schedules.empty(); }, 10000));
    // The status is 200 in these cases, so the token is not at fault and no refresh is tried. The
    // counter is never reset in the loop because it must stay at zero throughout.
    EXPECT_EQ(refreshCalls, 0);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.first(), QStringLiteral("Erro ao inscrever no canal: Exception: ") + c.why);
    // A cut or oversized reply does begin with a signature, so an empty list shows that it was not
    // picked out of the part that arrived.
    EXPECT_TRUE(server.pusher().clientFrames(QStringLiteral("pusher:subscribe")).isEmpty());
    channel.reset();
    ASSERT_TRUE(waitForConnections(server.pusher(), 0));
  }
  // At the limit it is read as ever (the signature is then the pusher's to judge).
  server.setFault(QStringLiteral("POST /broadcasting/auth"), padded(kMiB, true));
  make();
  start();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !server.pusher().clientFrames(QStringLiteral("pusher:subscribe")).isEmpty(); },
      10000));
}

TEST_F(LiveChannelFixture, ARefusedConnectionIsRetriedUntilTheAttemptsAreUsed) {
  // Nothing listens on port 1: every attempt fails at the TCP connect.
  zunaro::ReverbTimings timings;
  timings.second = 1ms;
  channel = std::make_unique<zunaro::ReverbService>(
      zunaro::ReverbConfig::fromOrigin(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("k")),
      *api, *store, zunaro::ReverbService::TokenRefresh{}, zunaro::ReverbService::Clock{}, timings);
  start();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return channel->attempts() == 5 && !channel->hasPendingReconnect(); }, 5000));
  // The fifth retry is under way; its failure is the last.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return channel->currentState() != ReverbConnectionState::reconnecting; }, 5000));
  EXPECT_EQ(channel->currentState(), ReverbConnectionState::error);
}

TEST_F(LiveChannelFixture, AnUnreachableServerUsesAllFiveRetriesOneFailureEach) {
  // Nothing listens on port 1: each try ends in the socket's error and then
  // its close, which together are one failed try.
  zunaro::ReverbTimings timings;
  timings.second = 1ms;
  channel = std::make_unique<zunaro::ReverbService>(
      zunaro::ReverbConfig::fromOrigin(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("k")),
      *api, *store, zunaro::ReverbService::TokenRefresh{}, zunaro::ReverbService::Clock{}, timings);
  QStringList failures;
  std::vector<std::pair<int, int>> retries;
  QObject::connect(channel.get(), &zunaro::ReverbService::errors,
                   [&](const QString& text) { failures.append(text); });
  QObject::connect(channel.get(), &zunaro::ReverbService::reconnectScheduled,
                   [&](int attempt, int delay) {
                     // Both numbers are kept, so that a skipped or repeated attempt shows even
                     // where the delay is the same, as with the two of 30 s.
                     retries.push_back({attempt, delay});
                   });
  start();
  // Six failures are the first try and its five retries. Counting the socket's error and its close
  // separately would reach six sooner, with fewer retries behind it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return failures.size() >= 6; }, 5000)) << failures.size();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !channel->hasPendingReconnect() &&
               channel->currentState() == ReverbConnectionState::error;
      },
      5000));
  QTest::qWait(60);  // past the longest retry delay: nothing more is tried
  // The first try and five retries after 5, 10, 20, 30 and 30 s.
  EXPECT_EQ(failures.size(), 6) << failures.join('\n').toStdString();
  // Attempt numbers rise by one for each failed try; had both signals of a try been counted,
  // numbers would run out after about half the connections.
  const std::vector<std::pair<int, int>> expected{{1, 5}, {2, 10}, {3, 20}, {4, 30}, {5, 30}};
  EXPECT_EQ(retries, expected);
}

}  // namespace
}  // namespace orders_test
