// A request that changes the server reaches it at most once, even when the
// kept-alive connection closes after the server applied it and before any
// reply byte (Qt would otherwise send it again by itself).
#include "api_fixture.h"

namespace api_test {
namespace {

using standin::StandinFault;
using zunaro::ApiFailureKind;
using zunaro::ApiOutcome;
using zunaro::ApiResult;
using zunaro::Json;
using zunaro::JsonObject;

class ApiSendOnce : public ApiFixture {
 protected:
  void SetUp() override {
    ApiFixture::SetUp();
    api().initialize();
    // A first call leaves a kept-alive connection for the next one to reuse.
    ASSERT_TRUE(run(api().get(QStringLiteral("_test/echo"))).isSuccess());
    server.clearRequests();
  }

  int echoes(const QByteArray& method) const {
    int count = 0;
    for (const auto& request : server.requests(QStringLiteral("_test/echo"))) {
      if (request.method == method) ++count;
    }
    return count;
  }
};

TEST_F(ApiSendOnce, AChangingRequestWhoseReplyIsLostIsSentOnceAndReportedAsAConnectionError) {
  struct Row {
    const char* name;
    QByteArray method;
  };
  const Row rows[] = {{"POST", "POST"}, {"PUT", "PUT"}, {"DELETE", "DELETE"}, {"PATCH", "PATCH"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    server.clearRequests();
    server.setFault(QString::fromLatin1(row.method) + QStringLiteral(" _test/echo"),
                    StandinFault::applyThenDrop().once());
    zunaro::ApiRequest request;
    request.method = row.method;
    request.path = QStringLiteral("_test/echo");
    if (row.method != "DELETE") request.body = Json(JsonObject{{"a", 1}});
    const ApiResult result = run(api().call(request));
    EXPECT_EQ(echoes(row.method), 1) << "the server got the request once";
    EXPECT_EQ(result.outcome, ApiOutcome::Failed);
    EXPECT_EQ(result.failure, ApiFailureKind::ConnectionError);
    EXPECT_TRUE(result.message().startsWith(QStringLiteral("Erro de conexão com o servidor.")));
  }
}

TEST_F(ApiSendOnce, AReadMaySendAgainAndGetsItsAnswer) {
  server.setFault(QStringLiteral("GET _test/echo"), StandinFault::applyThenDrop().once());
  const ApiResult result = run(api().get(QStringLiteral("_test/echo")));
  EXPECT_TRUE(result.isSuccess());
  EXPECT_EQ(echoes("GET"), 2);
}

TEST_F(ApiSendOnce, BodiesArriveWholeAndInOrderOnOneConnection) {
  // Bodies larger than a socket write, back to back, each as sent.
  for (int size : {0, 1, 70 * 1024, 300 * 1024}) {
    SCOPED_TRACE(size);
    server.clearRequests();
    const QString text(size, QLatin1Char('x'));
    const ApiResult result = run(api().post(QStringLiteral("_test/echo"),
                                            Json(JsonObject{{"text", zunaro::jsonString(text)}})));
    ASSERT_TRUE(result.isSuccess());
    ASSERT_EQ(server.requests(QStringLiteral("_test/echo")).size(), 1);
    EXPECT_EQ(
        server.lastRequest().json().toObject().value(QStringLiteral("text")).toString().size(),
        size);
  }
}

}  // namespace
}  // namespace api_test
