#pragma once

#include <optional>

#include "utils/json.h"

namespace zunaro {

// The one reading of the reply envelope's `code`. A code counts only when it
// is a whole JSON number: a code sent as text ("200"), a fraction or a
// double (200.0), null or an absent code is no code, so it never passes.
std::optional<qint64> envelopeCode(const Json& body);

// Whether a reply body is a success: a map whose `code` (read as above) is
// 200, 201 or `codeToValidate` when given. Anything that is not a map fails.
bool isSuccessEnvelope(const Json& body, std::optional<qint64> codeToValidate = std::nullopt);

}  // namespace zunaro
