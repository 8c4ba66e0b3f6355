#pragma once

#include <QString>

#include "service/api/api_reply.h"

namespace zunaro {

// A request that changes the server ended without a readable answer (no
// reply, cut short, timed out, cancelled, a success that did not decode, a
// page without the envelope's code): the server may have applied it. The
// caller reads what the server holds before anything is sent again.
bool outcomeUnknown(const ApiError& error);

// What to tell of a failed request: the server's own text (or the transport
// failure's), else, for a bare refusal, the text of `fallbackKey`.
QString refusalText(const ApiError& error, const char* fallbackKey);

}  // namespace zunaro
