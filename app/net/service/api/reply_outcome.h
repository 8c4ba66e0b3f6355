#pragma once

#include "service/api/api_reply.h"

namespace zunaro {

// A request that changes the server ended without a readable answer (no
// reply, cut short, timed out, cancelled, a success that did not decode, a
// page without the envelope's code): the server may have applied it. The
// caller reads what the server holds before anything is sent again.
bool outcomeUnknown(const ApiError& error);

}  // namespace zunaro
