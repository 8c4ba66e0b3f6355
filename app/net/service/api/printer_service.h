#pragma once

#include <QCoroTask>

#include "models/printer.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The company's network printers, kept in its configuration on the server.
// Never throws.
//
// Used by the network printer form.
class PrinterService {
 public:
  // POST configurations/printers/network: adds a printer, or with `id`
  // changes that one; the saved printer.
  [[nodiscard]] static QCoro::Task<ApiReply<Printer>> saveNetwork(Api& api, Json body,
                                                                  ApiCallOptions options = {});
};

}  // namespace zunaro
