#include <gtest/gtest.h>

#include "service/api/api_failures.h"

namespace api_test {
namespace {

using zunaro::ApiFailureKind;
using Error = QNetworkReply::NetworkError;

TEST(FailureTable, NetworkErrorsOntoKinds) {
  struct Case {
    const char* name;
    Error error;
    int status;                              // 0: no status line came
    std::optional<ApiFailureKind> expected;  // nothing: a reply, not a failure
  };
  const Case cases[] = {
      {"no error", Error::NoError, 200, std::nullopt},
      {"refused", Error::ConnectionRefusedError, 0, ApiFailureKind::Unknown},
      {"host not found", Error::HostNotFoundError, 0, ApiFailureKind::ConnectionError},
      {"closed before a reply", Error::RemoteHostClosedError, 0, ApiFailureKind::ConnectionError},
      {"closed in the middle of a reply", Error::RemoteHostClosedError, 200,
       ApiFailureKind::BadResponse},
      {"tls handshake", Error::SslHandshakeFailedError, 0, ApiFailureKind::BadCertificate},
      {"too many redirects", Error::TooManyRedirectsError, 302, ApiFailureKind::BadResponse},
      {"insecure redirect", Error::InsecureRedirectError, 301, ApiFailureKind::BadResponse},
      {"broken protocol", Error::ProtocolFailure, 200, ApiFailureKind::BadResponse},
      {"404 is a reply", Error::ContentNotFoundError, 404, std::nullopt},
      {"400 is a reply", Error::ProtocolInvalidOperationError, 400, std::nullopt},
      {"401 is a reply", Error::AuthenticationRequiredError, 401, std::nullopt},
      {"500 is a reply", Error::InternalServerError, 500, std::nullopt},
      {"503 is a reply", Error::ServiceUnavailableError, 503, std::nullopt},
      // Under a success status any error means the body did not come whole:
      // a compressed body Qt could not inflate to its end is a content error.
      {"content error on a 200", Error::UnknownContentError, 200, ApiFailureKind::BadResponse},
      {"content error on a 206", Error::UnknownContentError, 206, ApiFailureKind::BadResponse},
      {"content error on a 500 is a reply", Error::UnknownContentError, 500, std::nullopt},
      {"server error under a 200", Error::UnknownServerError, 200, ApiFailureKind::BadResponse},
      {"qt's own time-out", Error::TimeoutError, 0, ApiFailureKind::ConnectionTimeout},
      {"temporary network failure", Error::TemporaryNetworkFailureError, 0,
       ApiFailureKind::ConnectionError},
  };
  for (const Case& c : cases) {
    const auto failure = zunaro::networkFailure(c.error, QStringLiteral("qt text"), c.status);
    ASSERT_EQ(failure.has_value(), c.expected.has_value()) << c.name;
    if (failure) {
      EXPECT_EQ(failure->kind, *c.expected) << c.name;
    }
  }
  // The refused row is judged by its text, whatever language Qt speaks.
  EXPECT_EQ(
      zunaro::networkFailure(Error::ConnectionRefusedError, QStringLiteral("Conexão recusada"), 0)
          ->text,
      QStringLiteral("Connection refused"));
}

}  // namespace
}  // namespace api_test
