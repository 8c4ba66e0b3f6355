#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"
#include "utils/json.h"

namespace zunaro {

class Api;

// Where a kept record's calls go. `one` is followed by the record's id;
// `reorder` and `reorderKey` only for a list the user may reorder.
struct RecordPaths {
  const char* list;
  const char* save;
  const char* one;
  const char* reorder{};
  const char* reorderKey{};
};

// The calls every kept record has. Each sends one request with the REST
// client's shared cancel token or the caller's own and never throws; the
// writes answer `data` as it came. A service derives from it with its record
// and its paths and instantiates it in its own source
// (record_service_calls.h).
template <class Record, const RecordPaths& Paths>
class RecordService {
 public:
  // POST `list` with `page`, `per_page` and the filter's keys.
  [[nodiscard]] static QCoro::Task<ApiReply<ApiPage<Record>>> list(Api& api, Json body,
                                                                   ApiCallOptions options = {});
  // POST `save` with the form's map.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> save(Api& api, Json body,
                                                        ApiCallOptions options = {});
  // PUT `one`{id} with the record's state.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> update(Api& api, Json body, qint64 id,
                                                          ApiCallOptions options = {});
  // DELETE `one`{id}, no body.
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> remove(Api& api, qint64 id,
                                                          ApiCallOptions options = {});

 protected:
  static QString pathOf(qint64 id) { return idPath(Paths.one, id); }
};

// A kept record whose list the user may reorder.
template <class Record, const RecordPaths& Paths>
class ReorderedRecordService : public RecordService<Record, Paths> {
 public:
  // POST `reorder` with `reorderKey`: [{id, order}].
  [[nodiscard]] static QCoro::Task<ApiReply<Json>> updateOrder(Api& api, Json body,
                                                               ApiCallOptions options = {});
  // The update-order body for the records in this order (orders from 0).
  static Json orderBody(const QList<Record>& records);
};

}  // namespace zunaro
