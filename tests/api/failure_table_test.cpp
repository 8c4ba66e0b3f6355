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
    bool statusArrived;
    std::optional<ApiFailureKind> expected;  // nothing: a reply, not a failure
  };
  const Case cases[] = {
      {"no error", Error::NoError, true, std::nullopt},
      {"refused", Error::ConnectionRefusedError, false, ApiFailureKind::Unknown},
      {"host not found", Error::HostNotFoundError, false, ApiFailureKind::ConnectionError},
      {"closed before a reply", Error::RemoteHostClosedError, false,
       ApiFailureKind::ConnectionError},
      {"closed in the middle of a reply", Error::RemoteHostClosedError, true,
       ApiFailureKind::BadResponse},
      {"tls handshake", Error::SslHandshakeFailedError, false, ApiFailureKind::BadCertificate},
      {"too many redirects", Error::TooManyRedirectsError, true, ApiFailureKind::BadResponse},
      {"insecure redirect", Error::InsecureRedirectError, true, ApiFailureKind::BadResponse},
      {"broken protocol", Error::ProtocolFailure, true, ApiFailureKind::BadResponse},
      {"404 is a reply", Error::ContentNotFoundError, true, std::nullopt},
      {"400 is a reply", Error::ProtocolInvalidOperationError, true, std::nullopt},
      {"401 is a reply", Error::AuthenticationRequiredError, true, std::nullopt},
      {"500 is a reply", Error::InternalServerError, true, std::nullopt},
      {"503 is a reply", Error::ServiceUnavailableError, true, std::nullopt},
      {"qt's own time-out", Error::TimeoutError, false, ApiFailureKind::ConnectionTimeout},
      {"temporary network failure", Error::TemporaryNetworkFailureError, false,
       ApiFailureKind::ConnectionError},
  };
  for (const Case& c : cases) {
    const auto failure =
        zunaro::networkFailure(c.error, QStringLiteral("qt text"), c.statusArrived);
    ASSERT_EQ(failure.has_value(), c.expected.has_value()) << c.name;
    if (failure) {
      EXPECT_EQ(failure->kind, *c.expected) << c.name;
    }
  }
  // The refused row is judged by its text, whatever language Qt speaks.
  EXPECT_EQ(zunaro::networkFailure(Error::ConnectionRefusedError,
                                   QStringLiteral("Conexão recusada"), false)
                ->text,
            QStringLiteral("Connection refused"));
}

}  // namespace
}  // namespace api_test
