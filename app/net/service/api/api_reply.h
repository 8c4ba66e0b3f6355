#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "models/record_rules.h"
#include "service/api/api_envelope.h"
#include "service/api/api_types.h"
#include "utils/convert.h"
#include "utils/json.h"
#include "utils/decode_logged.h"

namespace zunaro {

// Why a call gave no payload. Screens branch on this only where they react
// differently; everything else shows `message`.
enum class ApiErrorKind {
  Refused,    // the server answered and refused (its `code`, any HTTP status)
  Malformed,  // the server said success, but the payload could not be read
  TimedOut,   // a phase of the request ran out of time
  Cancelled,  // the request's cancel token was cancelled
  Transport,  // no usable reply: connection, certificate, a cut reply ...
  Rejected,   // an interceptor refused the reply (session, maintenance, till)
  NotSent,    // sent before Api::initialize(): nothing went out
};

struct ApiError {
  ApiErrorKind kind{ApiErrorKind::NotSent};
  QString message;                          // for the user, never empty
  int httpStatus{0};                        // 0 when no reply arrived
  std::optional<qint64> code;               // the envelope's code, when it had one
  std::optional<ApiFailureKind> transport;  // the transport kind behind the failure
  bool handled{false};                      // already shown (maintenance, till closed)
  bool serverMessage{false};                // `message` is the reply's own `message`
  Json body;                                // the reply's body (validation `errors` under
                                            // `data`), null without one
};

// The failure that an ApiResult stands for, when it is not a success with
// the given code. Public for the decoders below.
ApiError apiErrorOf(const ApiResult& result);
// A success whose payload did not decode.
ApiError malformedError(const ApiResult& result, const QString& detail);
// A page holding more rows under `data`.`data` than its request asked for
// (ApiResult::askedRows): malformed, and refused by decodePage before a row
// is decoded.
std::optional<ApiError> pageOverflow(const ApiResult& result);

// One page of a paged list: the rows of `data`.`data` and the `pagination`
// map beside them (null when the reply had none).
template <typename T>
struct ApiPage {
  QList<T> rows;
  Json pagination;
};

// What a service answers: a decoded payload, or why there is none.
//
//   QCoro::Task<ApiReply<User>> AuthService::me(Api& api) {
//     auto sent = api.get(QStringLiteral("auth/me"));
//     co_return decodeRecord<User>(co_await sent);
//   }
template <typename T>
class ApiReply {
 public:
  static ApiReply success(T value, QString message = {}) {
    ApiReply reply;
    reply.value_ = std::move(value);
    reply.message_ = std::move(message);
    return reply;
  }
  static ApiReply failure(ApiError error) {
    ApiReply reply;
    reply.message_ = error.message;
    reply.error_ = std::move(error);
    return reply;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  // The payload; only on success.
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }

  // The failure; only meaningful when !ok().
  const ApiError& error() const { return error_; }
  // The envelope's `message` on success; the failure's text otherwise.
  const QString& message() const { return message_; }

  bool cancelled() const { return !ok() && error_.kind == ApiErrorKind::Cancelled; }
  bool timedOut() const { return !ok() && error_.kind == ApiErrorKind::TimedOut; }
  bool handled() const { return !ok() && error_.handled; }

  // Nothing sent yet.
  ApiReply() = default;

 private:
  std::optional<T> value_;
  ApiError error_;
  QString message_;
};

// The decode step from the pipeline's raw result: a success (the envelope's
// `code` is 200, 201 or `codeToValidate`) hands the whole body to `decode`;
// anything else is the failure it stands for. A decoder that throws makes a
// Malformed failure. What the records skip is logged through the reply's
// recordLog.
template <typename T>
ApiReply<T> decodeReply(const ApiResult& result, const std::function<T(const Json& body)>& decode,
                        std::optional<qint64> codeToValidate = std::nullopt) {
  if (!result.replied() || !result.body || !isSuccessEnvelope(*result.body, codeToValidate)) {
    return ApiReply<T>::failure(apiErrorOf(result));
  }
  try {
    // Elements the records skip become one entry in the client's log.
    RecordProblemScope problems;
    T value = decode(*result.body);
    if (result.recordLog) logRecordProblems(*result.recordLog, problems.problems());
    return ApiReply<T>::success(std::move(value), result.message());
  } catch (const std::exception& error) {
    return ApiReply<T>::failure(malformedError(result, QString::fromUtf8(error.what())));
  }
}

namespace detail {
[[noreturn]] void throwMalformed(const char* what);
const Json& dataOf(const Json& body);
// `data`, which must be a map (else the reply is malformed).
const Json& dataMapOf(const Json& body);

// The records of the list under `data` in `map` (elements that are not maps
// skipped, none without a list) and the `pagination` map beside them.
template <typename T>
ApiPage<T> pageOf(const Json& map) {
  ApiPage<T> page;
  record::readListInto(page.rows, Convert::valueAt(map, "data"));
  if (const Json& pagination = Convert::valueAt(map, "pagination"); pagination.is_object()) {
    page.pagination = pagination;
  }
  return page;
}
}  // namespace detail

// A record from `data` through T::fromMap; `data` must be a map.
template <typename T>
ApiReply<T> decodeRecord(const ApiResult& result,
                         std::optional<qint64> codeToValidate = std::nullopt) {
  return decodeReply<T>(
      result, [](const Json& body) -> T { return T::fromMap(detail::dataMapOf(body)); },
      codeToValidate);
}

// The records of `data`, which must be a list (elements that are not maps
// skipped).
template <typename T>
ApiReply<QList<T>> decodeRecordList(const ApiResult& result) {
  return decodeReply<QList<T>>(result, [](const Json& body) {
    const Json& data = detail::dataOf(body);
    if (!data.is_array()) detail::throwMalformed("data não é uma lista");
    QList<T> records;
    record::readListInto(records, data);
    return records;
  });
}

// A page of T from `data`.`data` (rows that are not maps are skipped) with
// `data`.`pagination`.
template <typename T>
ApiReply<ApiPage<T>> decodePage(const ApiResult& result,
                                std::optional<qint64> codeToValidate = std::nullopt) {
  if (result.replied() && result.body && isSuccessEnvelope(*result.body, codeToValidate)) {
    if (std::optional<ApiError> overflow = pageOverflow(result)) {
      return ApiReply<ApiPage<T>>::failure(std::move(*overflow));
    }
  }
  return decodeReply<ApiPage<T>>(
      result,
      [](const Json& body) -> ApiPage<T> {
        const Json& data = detail::dataMapOf(body);
        if (!Convert::valueAt(data, "data").is_array()) {
          detail::throwMalformed("data.data não é uma lista");
        }
        return detail::pageOf<T>(data);
      },
      codeToValidate);
}

// `data` as it came (null when absent), for replies without a record type.
ApiReply<Json> decodeData(const ApiResult& result,
                          std::optional<qint64> codeToValidate = std::nullopt);
// `data` as it came, which must be a map (a saved record's map, never a
// blank one).
ApiReply<Json> decodeDataMap(const ApiResult& result);
// The whole body (a token reply keeps its tokens beside `data`).
ApiReply<Json> decodeBody(const ApiResult& result,
                          std::optional<qint64> codeToValidate = std::nullopt);

}  // namespace zunaro
