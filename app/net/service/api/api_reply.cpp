/*
 * Turns the raw result of a call into what services hand on: a decoded payload, or an ApiError
 * with a text for the user. The decoders at the end go through decodeReply, which asks apiErrorOf
 * for the failure of a result that is no success and malformedError for a payload that made the
 * decoder throw. The helpers in detail signal an unreadable payload by throwing, so they belong
 * inside a decode callback.
 */
#include "service/api/api_reply.h"

#include <QDebug>

#include <stdexcept>

#include "service/api/api.h"
#include "utils/logging/log_categories.h"

namespace zunaro {
namespace {

const QString kInvalidReply = QStringLiteral("Resposta inválida do servidor.");

// Empty for a body that is no map, or whose `message` is absent or no string; apiErrorOf takes
// empty as the cue for its generic texts.
QString messageOf(const Json& map) {
  const Json* message = map.is_object() ? map.as_object().if_contains("message") : nullptr;
  if (!message || !message->is_string()) return {};
  return QString::fromUtf8(message->as_string().data(), qsizetype(message->as_string().size()));
}

// Only time-outs and cancels get a kind of their own; a bad certificate, a cut reply or an unknown
// failure all end as Transport.
ApiErrorKind kindOfFailure(ApiFailureKind kind) {
  switch (kind) {
    case ApiFailureKind::ConnectionTimeout:
    case ApiFailureKind::SendTimeout:
    case ApiFailureKind::ReceiveTimeout:
      return ApiErrorKind::TimedOut;
    case ApiFailureKind::Cancelled:
      return ApiErrorKind::Cancelled;
    default:
      return ApiErrorKind::Transport;
  }
}

}  // namespace

ApiError apiErrorOf(const ApiResult& result) {
  ApiError error;
  error.httpStatus = result.httpStatus;
  error.transport = result.failure;
  error.handled = result.handled;
  if (result.body) {
    error.body = *result.body;
    error.code = envelopeCode(*result.body);
  }
  switch (result.outcome) {
    case ApiOutcome::NotInitialized:
      error.kind = ApiErrorKind::NotSent;
      error.message = messageOf(Api::handleOtherError(false, std::nullopt));
      return error;
    case ApiOutcome::Rejected:
      error.kind = ApiErrorKind::Rejected;
      break;
    case ApiOutcome::Failed:
      error.kind = kindOfFailure(result.failure.value_or(ApiFailureKind::Unknown));
      break;
    case ApiOutcome::Replied:
      error.kind = ApiErrorKind::Refused;
      // A reply that is no envelope (an HTML page, plain text) has no
      // message of its own.
      if (!result.body || !result.body->is_object()) {
        error.message = kInvalidReply;
        return error;
      }
      error.message = messageOf(*result.body);
      // Set before the generic text fills in, so that text is never marked as the server's own.
      error.serverMessage = !error.message.isEmpty();
      if (error.message.isEmpty()) {
        error.message = messageOf(Api::handleOtherError(true, std::nullopt));
      }
      return error;
  }
  // Only Rejected and Failed get here; their body carries the text for the user.
  error.message = result.body ? messageOf(*result.body) : QString();
  if (error.message.isEmpty()) error.message = messageOf(Api::handleError(ApiFailureKind::Unknown));
  return error;
}

ApiError malformedError(const ApiResult& result, const QString& detail) {
  ApiError error = apiErrorOf(result);
  error.kind = ApiErrorKind::Malformed;
  error.message = kInvalidReply;
  // The detail goes to the log only; the user sees the fixed text.
  qCWarning(lcApi).noquote() << "reply payload unreadable:" << detail;
  return error;
}

std::optional<ApiError> pageOverflow(const ApiResult& result) {
  if (!result.askedRows || !result.body) return std::nullopt;
  const Json& data = detail::dataOf(*result.body);
  if (!data.is_object()) return std::nullopt;
  const Json* rows = data.get_object().if_contains("data");
  if (!rows || !rows->is_array()) return std::nullopt;
  const auto count = static_cast<qint64>(rows->get_array().size());
  // With 50 rows asked for, 50 pass and 51 are refused.
  if (count <= *result.askedRows) return std::nullopt;
  return malformedError(
      result,
      QStringLiteral("a página trouxe %1 linhas, pedidas %2").arg(count).arg(*result.askedRows));
}

namespace detail {

void throwMalformed(const char* what) {
  throw std::runtime_error(what);
}

const Json& dataOf(const Json& body) {
  // Static, so the reference returned for a missing `data` stays valid after the call.
  static const Json kNull;
  const Json* data = body.is_object() ? body.as_object().if_contains("data") : nullptr;
  return data ? *data : kNull;
}

const Json& dataMapOf(const Json& body) {
  const Json& data = dataOf(body);
  // An absent `data` arrives here as null and throws too.
  if (!data.is_object()) throwMalformed("data não é um mapa");
  return data;
}

}  // namespace detail

ApiReply<Json> decodeData(const ApiResult& result, std::optional<qint64> codeToValidate) {
  // Copies `data`, so the payload does not depend on the result's lifetime.
  return decodeReply<Json>(
      result, [](const Json& body) { return Json(detail::dataOf(body)); }, codeToValidate);
}

ApiReply<Json> decodeDataMap(const ApiResult& result) {
  return decodeReply<Json>(result, [](const Json& body) { return Json(detail::dataMapOf(body)); });
}

ApiReply<Json> decodeBody(const ApiResult& result, std::optional<qint64> codeToValidate) {
  return decodeReply<Json>(
      result, [](const Json& body) { return Json(body); }, codeToValidate);
}

}  // namespace zunaro
