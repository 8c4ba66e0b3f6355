/*
 * Reads `code` from a decoded reply body and leaves the verdict on it to isSuccessCode().
 */
#include "service/api/api_envelope.h"

#include <cstdint>

#include "service/api/api_types.h"

namespace zunaro {

std::optional<qint64> envelopeCode(const Json& body) {
  if (!body.is_object()) return std::nullopt;
  const Json* code = body.as_object().if_contains("code");
  if (!code) return std::nullopt;
  if (code->is_int64()) return code->as_int64();
  // A larger unsigned value, such as 9223372036854775808, does not fit qint64 and counts as no
  // code.
  if (code->is_uint64() && code->as_uint64() <= uint64_t(INT64_MAX)) {
    return qint64(code->as_uint64());
  }
  return std::nullopt;
}

bool isSuccessEnvelope(const Json& body, std::optional<qint64> codeToValidate) {
  return isSuccessCode(envelopeCode(body), codeToValidate);
}

}  // namespace zunaro
