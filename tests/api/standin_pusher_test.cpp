#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>

#include <functional>
#include <memory>

#include "standin_server.h"
#include "support/pusher_wait.h"

namespace api_test {
namespace {

using standin::StandinPusher;
using testing_support::waitForClientFrames;
using testing_support::waitForSubscribers;

const QString kDemoKey = QStringLiteral("zunarodemokey0000001");
// The number after the dot is the company id, so publish(1, ...) lands on this channel.
const QString kCompanyOne = QStringLiteral("private-company.1");
const QString kCompanyTwo = QStringLiteral("private-company.2");

// Text that is not a JSON object gives an empty object, so a missing or broken frame fails the
// value comparisons instead of stopping the test here.
QJsonObject parseObject(const QString& text) {
  return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Signed here, apart from the stand-in, so a wrong formula there shows.
QString handSigned(const QString& key, const QString& secret, const QString& socketId,
                   const QString& channel) {
  // The signed text is socket id, colon, channel, for example "123.456:private-company.1". A
  // signature therefore fits one socket and one channel, and a client that reconnects needs a new
  // one.
  const QByteArray mac = QMessageAuthenticationCode::hash(
      (socketId + u':' + channel).toUtf8(), secret.toUtf8(), QCryptographicHash::Sha256);
  // The key stands in front of the 64 hex digits in clear; it is not part of the signed text.
  return key + u':' + QString::fromLatin1(mac.toHex());
}

// A bare WebSocket client that keeps every frame, connected before open()
// so nothing is missed.
class PusherRawClient {
 public:
  // The lambdas capture this, so a client must stay at one address while its socket lives;
  // connected() keeps that by handing out a unique_ptr.
  PusherRawClient() {
    QObject::connect(&socket, &QWebSocket::textMessageReceived,
                     [this](const QString& text) { texts.append(text); });
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived,
                     [this](const QByteArray& bytes) { binaries.append(bytes); });
    // Runs whichever side closes. Nothing sets closed back to false, so use one client object per
    // connection.
    QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
  }

  void open(const QUrl& url) { socket.open(url); }
  // n is the total since open(), not the number of new frames: after a handshake and a
  // subscription the next event is waitTexts(3). Frames already there satisfy it at once, and
  // extra ones do not fail it, so tests that forbid extras check texts.size() as well.
  bool waitTexts(int n, int timeoutMs = 5000) {
    return QTest::qWaitFor([&] { return texts.size() >= n; }, timeoutMs);
  }
  bool waitClosed(int timeoutMs = 5000) {
    return QTest::qWaitFor([&] { return closed; }, timeoutMs);
  }
  // An index past the end gives an empty object, because QStringList::value() returns an empty
  // string there.
  QJsonObject frame(int i) const { return parseObject(texts.value(i)); }
  void send(const QJsonObject& object) {
    // QJsonObject writes its keys in sorted order, so a ping leaves as
    // {"data":{},"event":"pusher:ping"}; the test of raw client frames compares that exact text.
    socket.sendTextMessage(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
  }
  // The socket id of the connection_established frame (the first one).
  QString socketId() const {
    // Parsed twice: the frame is JSON, and its "data" is a string that holds JSON again. The
    // result is empty until frame 0 has arrived.
    return parseObject(frame(0).value(QStringLiteral("data")).toString())
        .value(QStringLiteral("socket_id"))
        .toString();
  }
  // An undefined auth leaves the field out of the frame, which is also what happens when a refused
  // postAuth() body without "auth" is passed on. Other values, such as the number 12 or an empty
  // string, are sent as they are.
  void subscribe(const QString& channel, const QJsonValue& auth) {
    QJsonObject data{{QStringLiteral("channel"), channel}};
    if (!auth.isUndefined()) data.insert(QStringLiteral("auth"), auth);
    send({{QStringLiteral("event"), QStringLiteral("pusher:subscribe")},
          {QStringLiteral("data"), data}});
  }

  QWebSocket socket;
  // In arrival order, so the index tells the step: 0 answers the handshake, 1 the first
  // subscription.
  QStringList texts;
  // Kept apart from texts, so a binary frame does not shift the indices there.
  QList<QByteArray> binaries;
  bool closed{false};
};

// What a test sees of one auth request. status stays 0 if no HTTP status came back, and body is
// empty if the reply was not a JSON object.
struct PusherAuthAnswer {
  int status{0};
  QJsonObject body;
  qint64 elapsedMs{0};
};

// GoogleTest builds a new fixture for each test, so switches, counters, recorded frames and stored
// rows set by one test do not reach the next.
class PusherStandin : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so tests can rely on server.port().
  void SetUp() override { ASSERT_TRUE(server.listen()); }

  StandinPusher& pusher() { return server.pusher(); }

  // The defaults make a handshake that is accepted; the handshake cases replace path and query to
  // break one part at a time.
  QUrl wsUrl(const QString& path = QStringLiteral("/app/") + kDemoKey,
             const QString& query = QStringLiteral("protocol=7&client=zunaro-test&version=1.0.0")) {
    QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(server.port()));
    url.setPath(path);
    if (!query.isEmpty()) url.setQuery(query);
    return url;
  }

  // Opens a client and waits for connection_established.
  std::unique_ptr<PusherRawClient> connected() {
    auto client = std::make_unique<PusherRawClient>();
    client->open(wsUrl());
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a timeout the
    // caller still gets a client, whose socketId() is empty. The wait takes whatever text comes
    // first, so tests that care check the event name.
    EXPECT_TRUE(client->waitTexts(1));
    return client;
  }

  // Sends the body bytes as given, so rows can post malformed or form-encoded content. An empty
  // token sends no Authorization header at all.
  PusherAuthAnswer postAuth(const QByteArray& body, const QString& token,
                            const QByteArray& contentType = "application/json") {
    QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/broadcasting/auth")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setRawHeader("Accept", "application/json");
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QElapsedTimer clock;
    // Started before the post, so elapsedMs spans the whole round trip, including a delay set with
    // setAuthDelay().
    clock.start();
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
    PusherAuthAnswer answer;
    answer.elapsedMs = clock.elapsed();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Read for error statuses too, so a test can check that a refusal carries no "auth".
    answer.body = QJsonDocument::fromJson(reply->readAll()).object();
    return answer;
  }

  // The well-formed request: builds the JSON body and leaves the sending to the overload above.
  PusherAuthAnswer postAuth(const QString& socketId, const QString& channel, const QString& token) {
    const QJsonObject body{{QStringLiteral("socket_id"), socketId},
                           {QStringLiteral("channel_name"), channel}};
    return postAuth(QJsonDocument(body).toJson(QJsonDocument::Compact), token);
  }

  // A session token through auth/login.
  QString login(const QString& email, const QString& password) {
    // Gives the token found under data.token, or an empty string if the reply has none; callers
    // must check for that, because postAuth() takes an empty token as "send no header".
    QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/api/v1/auth/login")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password}};
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
    return QJsonDocument::fromJson(reply->readAll())
        .object()
        .value(QStringLiteral("data"))
        .toObject()
        .value(QStringLiteral("token"))
        .toString();
  }

  // Connects, authorises through the endpoint and subscribes the channel.
  std::unique_ptr<PusherRawClient> subscribedTo(const QString& channel, QString token = {}) {
    // An empty token stands for the server's own access token, which may join company 1 but gets
    // 403 for company 2.
    if (token.isEmpty()) token = server.auth().accessToken();
    auto client = connected();
    // Must come after connected(): the signature covers this client's socket id, which is known
    // only from frame 0.
    const PusherAuthAnswer auth = postAuth(client->socketId(), channel, token);
    EXPECT_EQ(auth.status, 200);
    client->subscribe(channel, auth.body.value(QStringLiteral("auth")));
    // Frame 1 answers the subscription. Waiting for it here lets callers publish at once and
    // expect the event as frame 2.
    EXPECT_TRUE(client->waitTexts(2));
    return client;
  }

  // Members are destroyed in reverse order, so network goes before the server, and clients held by
  // a test body go before both.
  standin::StandinServer server;
  QNetworkAccessManager network;
};

// The handshake: the path must carry the key and the query protocol 7.
struct PusherHandshakeCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and made of
  // letters, digits and underscores.
  const char* name;
  QString path;
  QString query;
  int errorCode;  // 0: connection_established
};

class PusherHandshakes : public PusherStandin,
                         public ::testing::WithParamInterface<PusherHandshakeCase> {};

// A refusal shows twice, first as a pusher:error frame and then as a close, and both must carry
// the same code.
TEST_P(PusherHandshakes, EstablishesOrRefusesWithPushersCode) {
  const PusherHandshakeCase& row = GetParam();
  PusherRawClient client;
  client.open(wsUrl(row.path, row.query));
  ASSERT_TRUE(client.waitTexts(1));
  const QJsonObject first = client.frame(0);
  // An accepted row ends inside this branch; the checks below it are for refusals.
  if (row.errorCode == 0) {
    EXPECT_EQ(first.value(QStringLiteral("event")).toString(),
              QStringLiteral("pusher:connection_established"));
    EXPECT_EQ(pusher().connectionCount(), 1);
    EXPECT_FALSE(client.closed);
    return;
  }
  EXPECT_EQ(first.value(QStringLiteral("event")).toString(), QStringLiteral("pusher:error"));
  // In an error frame "data" is a nested object, unlike the connection_established frame, where it
  // is a string.
  const QJsonObject data = first.value(QStringLiteral("data")).toObject();
  EXPECT_EQ(data.value(QStringLiteral("code")).toInt(), row.errorCode);
  EXPECT_FALSE(data.value(QStringLiteral("message")).toString().isEmpty());
  // The close is a separate step after the error frame, so having the frame does not mean the
  // socket has closed yet.
  ASSERT_TRUE(client.waitClosed());
  EXPECT_EQ(int(client.socket.closeCode()), row.errorCode);
  // The server is new for this test, so an empty value shows that the refused handshake was given
  // no socket id.
  EXPECT_EQ(pusher().lastSocketId(), QString());
}

const QString kQuery = QStringLiteral("protocol=7&client=zunaro-test&version=1.0.0");
// The path must match exactly: other capitals, a trailing slash or a prefix give 4001, the same as
// a wrong key. With the right path, a missing protocol or protocol=6 gives 4007.
INSTANTIATE_TEST_SUITE_P(
    Paths, PusherHandshakes,
    ::testing::Values(
        PusherHandshakeCase{"RightKey", QStringLiteral("/app/zunarodemokey0000001"), kQuery, 0},
        PusherHandshakeCase{"OtherKey", QStringLiteral("/app/zunarodemokey0000002"), kQuery, 4001},
        PusherHandshakeCase{"KeyInCapitals", QStringLiteral("/app/ZUNARODEMOKEY0000001"), kQuery,
                            4001},
        PusherHandshakeCase{"NoKey", QStringLiteral("/app/"), kQuery, 4001},
        PusherHandshakeCase{"TrailingSlash", QStringLiteral("/app/zunarodemokey0000001/"), kQuery,
                            4001},
        PusherHandshakeCase{"UnderTheApiPrefix", QStringLiteral("/api/v1/app/zunarodemokey0000001"),
                            kQuery, 4001},
        PusherHandshakeCase{"RootPath", QStringLiteral("/"), kQuery, 4001},
        PusherHandshakeCase{"NoProtocol", QStringLiteral("/app/zunarodemokey0000001"),
                            QStringLiteral("client=zunaro-test&version=1.0.0"), 4007},
        PusherHandshakeCase{"ProtocolSix", QStringLiteral("/app/zunarodemokey0000001"),
                            QStringLiteral("protocol=6&client=zunaro-test&version=1.0.0"), 4007}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PusherStandin, EstablishedCarriesItsDataAsJsonTextWithAFreshSocketIdEach) {
  // Made before the first client opens, so both connections are counted.
  QSignalSpy connectedSpy(&pusher(), &StandinPusher::clientConnected);
  auto first = connected();
  auto second = connected();
  for (PusherRawClient* client : {first.get(), second.get()}) {
    const QJsonValue data = client->frame(0).value(QStringLiteral("data"));
    // toString() on an object would give an empty string, so the type is checked first and the raw
    // frame is printed on failure.
    ASSERT_TRUE(data.isString()) << client->texts.value(0).toStdString();
    const QJsonObject inner = parseObject(data.toString());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$"))
                    .match(inner.value(QStringLiteral("socket_id")).toString())
                    .hasMatch());
    EXPECT_EQ(inner.value(QStringLiteral("activity_timeout")).toInt(), 30);
  }
  EXPECT_NE(first->socketId(), second->socketId());
  // Follows the newest connection; the second client opened only after the first had its frame, so
  // the order is certain.
  EXPECT_EQ(pusher().lastSocketId(), second->socketId());
  EXPECT_EQ(connectedSpy.count(), 2);
  EXPECT_EQ(pusher().connectionCount(), 2);
  ASSERT_EQ(pusher().connectionUrls().size(), 2);
  // URLs are kept in order of arrival, with the query as the client sent it.
  EXPECT_EQ(pusher().connectionUrls().at(0).query(), kQuery);
}

// POST /broadcasting/auth: who may join which channel, and the signature.
struct PusherAuthCase {
  const char* name;
  // How the test body picks the token: Plain sends the server's current one, None sends no header,
  // Unknown sends a made-up text, and Expired sends the current one after the server has expired
  // it.
  enum class Token { Plain, None, Unknown, Expired } token;
  QByteArray body;
  QByteArray contentType;
  int status;
  QString auth;  // expected "auth" for a 2xx
};

class PusherAuthorisation : public PusherStandin,
                            public ::testing::WithParamInterface<PusherAuthCase> {};

TEST_P(PusherAuthorisation, AnswersTheSignatureOnlyForTheTokensCompany) {
  const PusherAuthCase& row = GetParam();
  QString token = server.auth().accessToken();
  if (row.token == PusherAuthCase::Token::None) token.clear();
  if (row.token == PusherAuthCase::Token::Unknown) token = QStringLiteral("access-999");
  // The token text was read above, before this call, so the request carries one issued before the
  // expiry.
  if (row.token == PusherAuthCase::Token::Expired) server.auth().expireAccessTokens();
  const PusherAuthAnswer answer = postAuth(row.body, token, row.contentType);
  EXPECT_EQ(answer.status, row.status);
  // Refused rows leave auth empty, and a missing field also reads as an empty string, so this one
  // line checks that a refusal gives no signature.
  EXPECT_EQ(answer.body.value(QStringLiteral("auth")).toString(), row.auth);
  // Refused requests are counted as well as granted ones.
  EXPECT_EQ(server.requestCount(QStringLiteral("/broadcasting/auth")), 1);
}

const QByteArray kJson = "application/json";
const QByteArray kAuthOne = R"({"socket_id":"123.456","channel_name":"private-company.1"})";
// The expected answer to kAuthOne, written out so that it does not depend on any signing code. The
// status and delay tests reuse it, so they must keep posting socket id 123.456 and company 1.
const QString kSignedOne = QStringLiteral(
    "zunarodemokey0000001:b0fcfa58760db812ee13f0ff7a7335861c5762670fd778a36624fc8974ef50a9");
using PusherToken = PusherAuthCase::Token;
// Form-encoded and JSON bodies with the same values must give the same signature, while another
// socket id changes it. Every refusal here is a 403, also for a body that is not JSON or lacks a
// usable socket id.
INSTANTIATE_TEST_SUITE_P(
    Requests, PusherAuthorisation,
    ::testing::Values(
        PusherAuthCase{"OwnCompany", PusherToken::Plain, kAuthOne, kJson, 200, kSignedOne},
        PusherAuthCase{"FormEncoded", PusherToken::Plain,
                       "socket_id=123.456&channel_name=private-company.1",
                       "application/x-www-form-urlencoded", 200, kSignedOne},
        PusherAuthCase{
            "OtherSocket", PusherToken::Plain,
            R"({"socket_id":"7.8","channel_name":"private-company.1"})", kJson, 200,
            QStringLiteral("zunarodemokey0000001:"
                           "b8b0da119b1a489d50fe308199ea4cca66e5082b6d8630de41b37fef8708a"
                           "32e")},
        PusherAuthCase{"NoToken", PusherToken::None, kAuthOne, kJson, 403, {}},
        PusherAuthCase{"UnknownToken", PusherToken::Unknown, kAuthOne, kJson, 403, {}},
        PusherAuthCase{"ExpiredToken", PusherToken::Expired, kAuthOne, kJson, 403, {}},
        PusherAuthCase{"OtherCompany",
                       PusherToken::Plain,
                       R"({"socket_id":"123.456","channel_name":"private-company.2"})",
                       kJson,
                       403,
                       {}},
        PusherAuthCase{"NotACompanyChannel",
                       PusherToken::Plain,
                       R"({"socket_id":"123.456","channel_name":"private-orders.1"})",
                       kJson,
                       403,
                       {}},
        PusherAuthCase{"NoSocketId",
                       PusherToken::Plain,
                       R"({"channel_name":"private-company.1"})",
                       kJson,
                       403,
                       {}},
        PusherAuthCase{"MalformedSocketId",
                       PusherToken::Plain,
                       R"({"socket_id":"abc","channel_name":"private-company.1"})",
                       kJson,
                       403,
                       {}},
        PusherAuthCase{"NotJson", PusherToken::Plain, "socket", kJson, 403, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PusherStandin, SignsWithTheSecretAndKeyItIsGiven) {
  // Both setters act on a server that is already listening. The secret changes the digest, and the
  // key changes the text before the colon.
  pusher().setAppSecret(QStringLiteral("outro-segredo"));
  pusher().setAppKey(QStringLiteral("outrachave0000000002"));
  const PusherAuthAnswer answer =
      postAuth(QStringLiteral("123.456"), kCompanyOne, server.auth().accessToken());
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body.value(QStringLiteral("auth")).toString(),
            QStringLiteral("outrachave0000000002:"
                           "c918d4bc3aeaeeca8f21c2fdf8ef3799554edbbb58c1ccb53dde84363008a182"));
}

TEST_F(PusherStandin, SessionTokensJoinOnlyTheirUsersCompany) {
  QJsonObject other = server.store().row(QStringLiteral("users"), 1);
  // The copy must not carry the id of the row it came from. The rest stays, including the
  // password, which is why the new user logs in below with the same one as the owner.
  other.remove(QStringLiteral("id"));
  other.insert(QStringLiteral("email"), QStringLiteral("outra@zunaro.test"));
  other.insert(QStringLiteral("company_id"), 2);
  server.store().insertRow(QStringLiteral("users"), other);

  const QString owner = login(QStringLiteral("dono@zunaro.test"), QStringLiteral("Dono123"));
  const QString noCompany = login(QStringLiteral("novo@zunaro.test"), QStringLiteral("Novo1234"));
  const QString otherCompany =
      login(QStringLiteral("outra@zunaro.test"), QStringLiteral("Dono123"));
  // Without these checks a failed login would go out as a request with no token, and the rows
  // expecting 403 would pass for the wrong reason.
  ASSERT_FALSE(owner.isEmpty());
  ASSERT_FALSE(noCompany.isEmpty());
  ASSERT_FALSE(otherCompany.isEmpty());

  const struct {
    const char* name;
    QString token;
    QString channel;
    int status;
  } rows[] = {
      {"owner, own company", owner, kCompanyOne, 200},
      {"owner, other company", owner, kCompanyTwo, 403},
      {"user without company", noCompany, kCompanyOne, 403},
      {"user of company 2, company 1", otherCompany, kCompanyOne, 403},
      {"user of company 2, company 2", otherCompany, kCompanyTwo, 200},
  };
  // The rows cross users with channels: company 2 is refused to the owner but granted to its own
  // user, so the outcome depends on the user's company and not on the channel alone.
  for (const auto& row : rows) {
    const PusherAuthAnswer answer = postAuth(QStringLiteral("123.456"), row.channel, row.token);
    EXPECT_EQ(answer.status, row.status) << row.name;
    if (row.status == 200) {
      EXPECT_EQ(answer.body.value(QStringLiteral("auth")).toString(),
                handSigned(kDemoKey, QStringLiteral("zunaro-demo-secret"),
                           QStringLiteral("123.456"), row.channel))
          << row.name;
    }
  }
}

TEST_F(PusherStandin, ASignedSubscriptionSucceeds) {
  QSignalSpy subscribedSpy(&pusher(), &StandinPusher::subscribed);
  auto client = subscribedTo(kCompanyOne);
  // Compares the whole text, so the order of the fields counts, and so does "data" being the
  // string "{}" and not an object.
  EXPECT_EQ(client->texts.value(1),
            QStringLiteral(R"({"event":"pusher_internal:subscription_succeeded",)"
                           R"("channel":"private-company.1","data":"{}"})"));
  EXPECT_EQ(pusher().subscriberCount(kCompanyOne), 1);
  EXPECT_EQ(pusher().subscriberCount(kCompanyTwo), 0);
  ASSERT_EQ(subscribedSpy.count(), 1);
  EXPECT_EQ(subscribedSpy.at(0).at(0).toString(), kCompanyOne);

  // Given an event name, clientFrames() returns the matching frames only.
  const QList<QJsonObject> frames = pusher().clientFrames(QStringLiteral("pusher:subscribe"));
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames.at(0)
                .value(QStringLiteral("data"))
                .toObject()
                .value(QStringLiteral("channel"))
                .toString(),
            kCompanyOne);
}

// Subscriptions whose "auth" does not sign this socket and channel.
TEST_F(PusherStandin, AWrongSignatureIsRefusedWith4009AndNoSubscription) {
  const QString secret = QStringLiteral("zunaro-demo-secret");
  const struct {
    const char* name;
    // A function and not a fixed value, because some rows sign the real socket id, which exists
    // only once the row's client has connected.
    std::function<QJsonValue(const QString& socketId)> auth;
  } rows[] = {
      {"no auth", [](const QString&) { return QJsonValue(QJsonValue::Undefined); }},
      {"auth not text", [](const QString&) { return QJsonValue(12); }},
      {"empty auth", [](const QString&) { return QJsonValue(QString()); }},
      {"other socket id",
       [&](const QString&) { return handSigned(kDemoKey, secret, "1.2", kCompanyOne); }},
      {"other channel",
       [&](const QString& id) { return handSigned(kDemoKey, secret, id, kCompanyTwo); }},
      {"other secret",
       [&](const QString& id) { return handSigned(kDemoKey, "x", id, kCompanyOne); }},
      {"other key",
       [&](const QString& id) {
         return handSigned(QStringLiteral("zunarodemokey0000002"), secret, id, kCompanyOne);
       }},
      {"signature without key",
       [&](const QString& id) {
         // Drops the key and the colon: the key has 20 characters, so the text from index 21 on is
         // the bare 64 hex digits.
         return handSigned(kDemoKey, secret, id, kCompanyOne).mid(kDemoKey.size() + 1);
       }},
  };
  for (const auto& row : rows) {
    // Each row gets its own connection, so a refusal in one row cannot affect the next.
    auto client = connected();
    client->subscribe(kCompanyOne, row.auth(client->socketId()));
    ASSERT_TRUE(client->waitTexts(2)) << row.name;
    const QJsonObject reply = client->frame(1);
    EXPECT_EQ(reply.value(QStringLiteral("event")).toString(), QStringLiteral("pusher:error"))
        << row.name;
    EXPECT_EQ(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("code")).toInt(),
              4009)
        << row.name;
    EXPECT_EQ(pusher().subscriberCount(kCompanyOne), 0) << row.name;
    // Unlike a refused handshake, a refused subscription leaves the socket open.
    EXPECT_FALSE(client->closed) << row.name;
  }
  // The right signature on the same kind of socket still works.
  auto client = connected();
  client->subscribe(kCompanyOne, handSigned(kDemoKey, secret, client->socketId(), kCompanyOne));
  EXPECT_TRUE(waitForSubscribers(pusher(), kCompanyOne, 1));
}

TEST_F(PusherStandin, PingsAreAnsweredAndCountedAndEveryFrameIsRecorded) {
  auto client = connected();
  client->send({{QStringLiteral("event"), QStringLiteral("pusher:ping")},
                {QStringLiteral("data"), QJsonObject{}}});
  // Goes out between two pings and gets no answer. It stays in the raw record but not among the
  // parsed frames, which gives three raw frames against two parsed ones below.
  client->socket.sendTextMessage(QStringLiteral("not json"));
  client->send({{QStringLiteral("event"), QStringLiteral("pusher:ping")},
                {QStringLiteral("data"), QJsonObject{}}});
  // Handshake plus two pongs. Messages on one socket keep their order, so once the second pong is
  // here the text before it has been handled too, and the counts can be read without another wait.
  ASSERT_TRUE(client->waitTexts(3));
  EXPECT_EQ(client->texts.value(1), QStringLiteral(R"({"event":"pusher:pong","data":{}})"));
  EXPECT_EQ(client->texts.value(2), QStringLiteral(R"({"event":"pusher:pong","data":{}})"));
  EXPECT_EQ(pusher().clientPingCount(), 2);
  EXPECT_EQ(pusher().clientFrames().size(), 2);
  EXPECT_EQ(pusher().rawClientFrames(),
            (QStringList{QStringLiteral(R"({"data":{},"event":"pusher:ping"})"),
                         QStringLiteral("not json"),
                         QStringLiteral(R"({"data":{},"event":"pusher:ping"})")}));
  // Empties the ping count together with the frames.
  pusher().clearRecord();
  EXPECT_EQ(pusher().clientPingCount(), 0);
  EXPECT_TRUE(pusher().clientFrames().isEmpty());
}

TEST_F(PusherStandin, WaitForClientFramesSeesTheNthFrame) {
  auto client = connected();
  QSignalSpy frameSpy(&pusher(), &StandinPusher::clientFrame);
  // A deadline of zero checks the current state: the handshake itself records no client frame.
  EXPECT_FALSE(waitForClientFrames(pusher(), 1, QDeadlineTimer(0)));
  for (int i = 0; i < 3; ++i) {
    client->send({{QStringLiteral("event"), QStringLiteral("client-%1").arg(i)},
                  {QStringLiteral("data"), QJsonObject{}}});
  }
  ASSERT_TRUE(waitForClientFrames(pusher(), 3));
  // Frames are kept in the order they were sent, so the third one, made with i = 2, is at index 2.
  EXPECT_EQ(pusher().clientFrames().at(2).value(QStringLiteral("event")).toString(),
            QStringLiteral("client-2"));
  EXPECT_EQ(frameSpy.count(), 3);
}

TEST_F(PusherStandin, PublishReachesOnlyTheCompanysSubscribers) {
  auto one = subscribedTo(kCompanyOne);
  auto alsoOne = subscribedTo(kCompanyOne);
  auto idle = connected();  // connected, never subscribed
  auto two = connected();
  // Signed by hand because the endpoint refuses company 2 to the server's own access token, so
  // subscribedTo() would fail for this channel.
  two->subscribe(kCompanyTwo, handSigned(kDemoKey, QStringLiteral("zunaro-demo-secret"),
                                         two->socketId(), kCompanyTwo));
  ASSERT_TRUE(two->waitTexts(2));

  const QJsonObject order{{QStringLiteral("id"), 7}, {QStringLiteral("status"), "open"}};
  // publish() returns how many subscribers it sent to: two for company 1, one for company 2, and 0
  // for company 3, which has none.
  EXPECT_EQ(pusher().publish(1, QStringLiteral(".order.created"), order), 2);
  EXPECT_EQ(pusher().publish(2, QStringLiteral(".order.updated"), order), 1);
  EXPECT_EQ(pusher().publish(3, QStringLiteral(".order.updated"), order), 0);
  ASSERT_TRUE(one->waitTexts(3));
  ASSERT_TRUE(alsoOne->waitTexts(3));
  ASSERT_TRUE(two->waitTexts(3));

  // The payload travels as JSON text inside the frame, hence the escaped quotes.
  const QString expected =
      QStringLiteral(R"({"event":".order.created","channel":"private-company.1",)"
                     R"("data":"{\"id\":7,\"status\":\"open\"}"})");
  EXPECT_EQ(one->texts.value(2), expected);
  EXPECT_EQ(alsoOne->texts.value(2), expected);
  EXPECT_EQ(two->frame(2).value(QStringLiteral("event")).toString(),
            QStringLiteral(".order.updated"));
  // Company 2's event came after company 1's: had it reached them, it would be here.
  EXPECT_EQ(one->texts.size(), 3);
  EXPECT_EQ(alsoOne->texts.size(), 3);
  // Only the handshake frame: being connected is not enough to receive events.
  EXPECT_EQ(idle->texts.size(), 1);
}

TEST_F(PusherStandin, EventDataCanGoAsAnObject) {
  auto client = subscribedTo(kCompanyOne);
  // Set after the subscription, so the switch takes effect on connections that are already open.
  // The payload then goes as the nested object {"table":4} instead of escaped text.
  pusher().setEventDataAsObject(true);
  EXPECT_EQ(pusher().publish(1, QStringLiteral(".waiter-call.changed"),
                             QJsonObject{{QStringLiteral("table"), 4}}),
            1);
  ASSERT_TRUE(client->waitTexts(3));
  EXPECT_EQ(client->texts.value(2),
            QStringLiteral(R"({"event":".waiter-call.changed","channel":"private-company.1",)"
                           R"("data":{"table":4}})"));
}

TEST_F(PusherStandin, TheBroadcastRoutePublishes) {
  auto client = subscribedTo(kCompanyOne);
  QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/api/v1/_test/broadcast")));
  request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  // The same effect as publish(), but asked for over HTTP; the count of subscribers reached comes
  // back as data.delivered.
  std::unique_ptr<QNetworkReply> reply(
      network.post(request, R"({"company_id":1,"event":".order.quick-sale","data":{"id":9}})"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
  const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
  EXPECT_EQ(
      body.value(QStringLiteral("data")).toObject().value(QStringLiteral("delivered")).toInt(), 1);
  // The HTTP reply and the event use different connections, so having the reply does not mean the
  // event has arrived.
  ASSERT_TRUE(client->waitTexts(3));
  EXPECT_EQ(client->texts.value(2),
            QStringLiteral(R"({"event":".order.quick-sale","channel":"private-company.1",)"
                           R"("data":"{\"id\":9}"})"));
}

// Closing switches: after the handshake or after the subscription.
struct PusherCloseCase {
  const char* name;
  // False closes right after the connection_established frame, true only after a subscription has
  // succeeded.
  bool afterSubscribe;
  int closeCode;
};

class PusherClosing : public PusherStandin,
                      public ::testing::WithParamInterface<PusherCloseCase> {};

TEST_P(PusherClosing, ClosesWithTheCodeAfterTheFrame) {
  const PusherCloseCase& row = GetParam();
  // The switch has to be set before the client connects, since one of the two closes follows the
  // handshake directly.
  if (row.afterSubscribe) {
    pusher().setCloseAfterSubscribe(row.closeCode);
  } else {
    pusher().setCloseAfterConnect(row.closeCode);
  }
  QSignalSpy gone(&pusher(), &StandinPusher::clientDisconnected);
  auto client = connected();
  // Holds for both kinds of row: even a connection closed at once gets its first frame.
  EXPECT_EQ(client->frame(0).value(QStringLiteral("event")).toString(),
            QStringLiteral("pusher:connection_established"));
  if (row.afterSubscribe) {
    // The switch for closing after a subscription must not touch the handshake.
    EXPECT_FALSE(client->closed);
    const PusherAuthAnswer auth =
        postAuth(client->socketId(), kCompanyOne, server.auth().accessToken());
    client->subscribe(kCompanyOne, auth.body.value(QStringLiteral("auth")));
    ASSERT_TRUE(client->waitTexts(2));
    EXPECT_EQ(client->frame(1).value(QStringLiteral("event")).toString(),
              QStringLiteral("pusher_internal:subscription_succeeded"));
  }
  ASSERT_TRUE(client->waitClosed());
  // The client sees the configured code itself, be it 4200 or the ordinary 1000.
  EXPECT_EQ(int(client->socket.closeCode()), row.closeCode);
  EXPECT_EQ(pusher().connectionCount(), 0);
  EXPECT_EQ(pusher().subscriberCount(kCompanyOne), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return gone.count() == 1; }, 5000));
}

// Each close code is tried at both moments, so neither switch can depend on the code.
INSTANTIATE_TEST_SUITE_P(
    Switches, PusherClosing,
    ::testing::Values(PusherCloseCase{"AfterConnectReconnectCode", false, 4200},
                      PusherCloseCase{"AfterConnectPlain", false, 1000},
                      PusherCloseCase{"AfterSubscribeReconnectCode", true, 4200},
                      PusherCloseCase{"AfterSubscribePlain", true, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PusherStandin, RefusedConnectionsCloseWithoutAFrame) {
  pusher().setRefuseConnections(true);
  PusherRawClient client;
  client.open(wsUrl());
  // Waits for the close and not for a text, since no frame is expected.
  ASSERT_TRUE(client.waitClosed());
  EXPECT_TRUE(client.texts.isEmpty());
  // The attempt is still recorded by its URL, although it does not count as a connection.
  EXPECT_EQ(pusher().connectionUrls().size(), 1);
  EXPECT_EQ(pusher().connectionCount(), 0);

  // Puts the same running server back to accepting clients.
  pusher().clearSwitches();
  auto again = connected();
  EXPECT_EQ(again->frame(0).value(QStringLiteral("event")).toString(),
            QStringLiteral("pusher:connection_established"));
}

TEST_F(PusherStandin, AuthReplyStatusOverride) {
  const struct {
    int status;
    // Whether the signature is still expected: 201 keeps it, and the three error statuses drop it
    // although the request itself is valid.
    bool signs;
  } rows[] = {{401, false}, {403, false}, {500, false}, {201, true}};
  for (const auto& row : rows) {
    // Each call replaces the status set by the row before; clearSwitches() after the loop brings
    // back the normal 200.
    pusher().setAuthReplyStatus(row.status);
    const PusherAuthAnswer answer =
        postAuth(QStringLiteral("123.456"), kCompanyOne, server.auth().accessToken());
    EXPECT_EQ(answer.status, row.status);
    EXPECT_EQ(answer.body.value(QStringLiteral("auth")).toString(),
              row.signs ? kSignedOne : QString())
        << row.status;
  }
  pusher().clearSwitches();
  EXPECT_EQ(postAuth(QStringLiteral("123.456"), kCompanyOne, server.auth().accessToken()).status,
            200);
}

TEST_F(PusherStandin, AuthDelayHoldsTheAnswer) {
  // In milliseconds. The delayed answer must still be the full one, with the right status and
  // signature.
  pusher().setAuthDelay(400);
  const PusherAuthAnswer slow =
      postAuth(QStringLiteral("123.456"), kCompanyOne, server.auth().accessToken());
  EXPECT_EQ(slow.status, 200);
  EXPECT_EQ(slow.body.value(QStringLiteral("auth")).toString(), kSignedOne);
  EXPECT_GE(slow.elapsedMs, 400);
  pusher().setAuthDelay(0);
  const PusherAuthAnswer quick =
      postAuth(QStringLiteral("123.456"), kCompanyOne, server.auth().accessToken());
  // Compared with the old delay and not with a small number, so a slow machine has 400 ms to
  // spare.
  EXPECT_LT(quick.elapsedMs, 400);
}

TEST_F(PusherStandin, FramesSentNow) {
  auto client = subscribedTo(kCompanyOne);
  // These calls return the number of clients sent to, here 1. An error sent this way does not
  // close the socket, as the last check of the test shows.
  EXPECT_EQ(pusher().sendError(4301, QStringLiteral("Over quota")), 1);
  EXPECT_EQ(pusher().sendServerPing(), 1);
  // Half a JSON object, passed on unchanged, so client code can be tried against frames that do
  // not parse.
  EXPECT_EQ(pusher().sendRawText(QStringLiteral("{\"event\":")), 1);
  // The length is given because the data starts with a zero byte; without it QByteArray would stop
  // there and be empty.
  EXPECT_EQ(pusher().sendRawBinary(QByteArray("\x00\x01", 2)), 1);
  // Handshake, subscription and the three text frames above make five; the binary frame lands in
  // the other list.
  ASSERT_TRUE(client->waitTexts(5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return client->binaries.size() == 1; }, 5000));
  EXPECT_EQ(
      client->texts.value(2),
      QStringLiteral(R"({"event":"pusher:error","data":{"code":4301,"message":"Over quota"}})"));
  EXPECT_EQ(client->texts.value(3), QStringLiteral(R"({"event":"pusher:ping","data":{}})"));
  EXPECT_EQ(client->texts.value(4), QStringLiteral("{\"event\":"));
  EXPECT_EQ(client->binaries.value(0), QByteArray("\x00\x01", 2));
  EXPECT_FALSE(client->closed);
}

TEST_F(PusherStandin, ClosingAndDroppingEveryConnection) {
  // Spans both halves of the test, which is why the final count is 2.
  QSignalSpy gone(&pusher(), &StandinPusher::clientDisconnected);
  auto closedOne = subscribedTo(kCompanyOne);
  EXPECT_EQ(pusher().closeConnections(StandinPusher::kReconnectClose), 1);
  // The count drops as part of the call, before the client has seen the close.
  EXPECT_EQ(pusher().connectionCount(), 0);
  ASSERT_TRUE(closedOne->waitClosed());
  EXPECT_EQ(int(closedOne->socket.closeCode()), 4200);

  auto dropped = connected();
  // Breaks the connection without the reconnect code, so the client must end up with something
  // other than 4200.
  EXPECT_EQ(pusher().abortConnections(), 1);
  ASSERT_TRUE(dropped->waitClosed());
  EXPECT_NE(int(dropped->socket.closeCode()), 4200);
  EXPECT_TRUE(QTest::qWaitFor([&] { return gone.count() == 2; }, 5000));
}

TEST_F(PusherStandin, CountsFollowClientsLeavingAndUnsubscribing) {
  QSignalSpy gone(&pusher(), &StandinPusher::clientDisconnected);
  auto leaving = subscribedTo(kCompanyOne);
  auto staying = subscribedTo(kCompanyOne);
  EXPECT_EQ(pusher().connectionCount(), 2);
  EXPECT_EQ(pusher().subscriberCount(kCompanyOne), 2);

  leaving->socket.close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return gone.count() == 1; }, 5000));
  EXPECT_EQ(pusher().connectionCount(), 1);
  EXPECT_EQ(pusher().subscriberCount(kCompanyOne), 1);

  staying->send({{QStringLiteral("event"), QStringLiteral("pusher:unsubscribe")},
                 {QStringLiteral("data"), QJsonObject{{QStringLiteral("channel"), kCompanyOne}}}});
  // The record covers all clients: two subscribe frames and this unsubscribe make three.
  ASSERT_TRUE(waitForClientFrames(pusher(), 3));
  EXPECT_EQ(pusher().subscriberCount(kCompanyOne), 0);
  // The client is still connected but no longer subscribed, so the event reaches nobody.
  EXPECT_EQ(pusher().publish(1, QStringLiteral(".order.created"), {}), 0);
}

TEST_F(PusherStandin, RestRoutesStillAnswerOnTheSharedPort) {
  QNetworkRequest request(QUrl(server.origin() + QStringLiteral("/api/v1/_test/echo?a=1")));
  // An ordinary HTTP request to the port that also takes the WebSocket clients.
  std::unique_ptr<QNetworkReply> reply(network.get(request));
  ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
  // A plain GET of the channel path is no handshake: not found.
  std::unique_ptr<QNetworkReply> plain(
      network.get(QNetworkRequest(QUrl(server.origin() + QStringLiteral("/app/") + kDemoKey))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return plain->isFinished(); }, 5000));
  EXPECT_EQ(plain->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
  // Neither request may be taken for a Pusher client.
  EXPECT_EQ(pusher().connectionCount(), 0);
}

// The demo program takes its key from the command line, else the environment.
TEST(PusherStandinProgram, ServesLiveEventsWithTheGivenKey) {
  // Names the directory that holds the built program; without it there is nothing to start, so the
  // test is skipped and does not fail.
  const QString bin = qEnvironmentVariable("ZUNARO_BIN_DIR");
  if (bin.isEmpty()) GTEST_SKIP() << "run through ctest";
  const struct {
    const char* name;
    QStringList arguments;
    // An empty value leaves the variable unset.
    QByteArray envKey;
    QString key;
  } rows[] = {
      {"default", {}, {}, QStringLiteral("zunarodemokey0000001")},
      {"option",
       {QStringLiteral("--app-key"), QStringLiteral("optionkey00000000001")},
       {},
       QStringLiteral("optionkey00000000001")},
      {"environment", {}, "envkey00000000000001", QStringLiteral("envkey00000000000001")},
      {"option over environment",
       {QStringLiteral("--app-key"), QStringLiteral("optionkey00000000001")},
       "envkey00000000000001",
       QStringLiteral("optionkey00000000001")},
  };
  for (const auto& row : rows) {
    // Local to the row: if an assertion leaves the test early, the QProcess destructor kills the
    // child.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removes a value inherited from the caller's environment, which would otherwise change the
    // result of the default row.
    env.remove(QStringLiteral("ZUNARO_STANDIN_APP_KEY"));
    if (!row.envKey.isEmpty()) {
      env.insert(QStringLiteral("ZUNARO_STANDIN_APP_KEY"), QString::fromLatin1(row.envKey));
    }
    process.setProcessEnvironment(env);
    // Port 0 lets the system choose a free port; the program prints the chosen number as its first
    // line of output.
    process.start(bin + QStringLiteral("/standin_server"),
                  QStringList{QStringLiteral("--port"), QStringLiteral("0")} + row.arguments);
    ASSERT_TRUE(process.waitForStarted(5000)) << row.name;
    ASSERT_TRUE(QTest::qWaitFor([&] { return process.canReadLine(); }, 5000)) << row.name;
    // Text that is not a number becomes 0, which the check below catches.
    const int port = process.readLine().trimmed().toInt();
    ASSERT_GT(port, 0) << row.name;

    PusherRawClient client;
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/app/%2?protocol=7&client=t&version=1.0.0")
                         .arg(port)
                         .arg(row.key)));
    // The event name proves which key is in force, since another key would get a pusher:error as
    // its first frame.
    ASSERT_TRUE(client.waitTexts(1)) << row.name;
    EXPECT_EQ(client.frame(0).value(QStringLiteral("event")).toString(),
              QStringLiteral("pusher:connection_established"))
        << row.name;
    process.terminate();
    // Waits for the exit, so the child is gone before the next row starts its own.
    EXPECT_TRUE(process.waitForFinished(5000)) << row.name;
  }
}

}  // namespace
}  // namespace api_test
