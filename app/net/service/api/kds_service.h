#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// The kitchen display: lines of an order are fired to it, which gives each
// one its ticket and kitchen state. Called by the send-to-kitchen sheet.
class KdsService {
 public:
  // POST kds/orders/{orderId}/fire with `item_ids`. The payload is `data` as
  // it came: `items`, one entry per fired line (`id`, `ticket_id`,
  // `kds_status`, `kds_print_locale`, `kds_started_at`, `kds_ready_at`). A
  // refusal carries `error.code` in the error's body ("kds_fire_no_items",
  // "kds_fire_invalid_items").
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> fire(Api& api, QList<qint64> itemIds,
                                                        QString orderId,
                                                        ApiCallOptions options = {});
};

}  // namespace zunaro
