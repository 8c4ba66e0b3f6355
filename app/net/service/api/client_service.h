#pragma once

#include <QCoroTask>

#include "models/client.h"
#include "models/client_profile.h"
#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The clients of the company. Each call sends one request with the REST
// client's shared cancel token or the caller's own and never throws.
//
// Used by the client list and pickers (list, export, delete) and the client
// form (save, update).
class ClientService {
 public:
  // POST clients/list with `page`, `per_page` and the search keys. A success
  // whose `data` holds no row list is an empty page (the list empties on
  // page 1); rows that are not maps are skipped.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Client>>> list(Api& api, Json body,
                                                                   ApiCallOptions options = {});
  // POST clients/list with `export` true and no paging: the reply as it
  // came, its body on disk (replyFile) and its first bytes in rawBody: a
  // workbook or a JSON refusal with `message`.
  [[nodiscard]] static QCoro::Task<ApiResult> listDownload(Api& api, Json body,
                                                           ApiCallOptions options = {});
  // POST clients/save: the created client.
  [[nodiscard]] static QCoro::Task<ApiReply<Client>> save(Api& api, Json body,
                                                          ApiCallOptions options = {});
  // PUT clients/update/{uuid}: the updated client. The uuid goes in the path
  // as it is, an empty one included.
  [[nodiscard]] static QCoro::Task<ApiReply<Client>> update(Api& api, Json body, QString uuid,
                                                            ApiCallOptions options = {});
  // DELETE clients/{uuid}, no body; only the reply's code matters.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, QString uuid,
                                                          ApiCallOptions options = {});
};

// One client's profile summary.
class ClientProfileService {
 public:
  // GET clients/{uuid}/profile.
  [[nodiscard]] static QCoro::Task<ApiReply<ClientProfile>> get(Api& api, QString uuid,
                                                                ApiCallOptions options = {});
};

}  // namespace zunaro
