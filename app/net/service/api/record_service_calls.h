/*
 * Gives the shared record calls their bodies, which a service's source must see before its
 * `template class` line so that they are compiled there; code that includes only record_service.h
 * links to them. Each call starts its request, waits for the result and decodes it: list() into a
 * page of records, the writes into plain `data`.
 */
#pragma once

// The bodies of RecordService's calls: included only by the source of a
// service that instantiates it.

#include "service/api/api.h"
#include "service/api/order_body.h"
#include "service/api/record_service.h"

namespace zunaro {

// The coroutine keeps body and options in its own frame but only a reference to `api`, which the
// caller must keep alive meanwhile.
template <class Record, const RecordPaths& Paths>
QCoro::Task<ApiReply<ApiPage<Record>>> RecordService<Record, Paths>::list(Api& api, Json body,
                                                                          ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QLatin1String(Paths.list), std::move(body), std::move(options));
  co_return decodePage<Record>(co_await std::move(sent));
}

template <class Record, const RecordPaths& Paths>
QCoro::Task<ApiReply<Json>> RecordService<Record, Paths>::save(Api& api, Json body,
                                                               ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QLatin1String(Paths.save), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

// With `one` as "permissions/" and id 7 the request is PUT permissions/7.
template <class Record, const RecordPaths& Paths>
QCoro::Task<ApiReply<Json>> RecordService<Record, Paths>::update(Api& api, Json body, qint64 id,
                                                                 ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.put(pathOf(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

template <class Record, const RecordPaths& Paths>
QCoro::Task<ApiReply<Json>> RecordService<Record, Paths>::remove(Api& api, qint64 id,
                                                                 ApiCallOptions options) {
  QCoro::Task<ApiResult> sent = api.del(pathOf(id), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

// Paths must fill `reorder` and `reorderKey`, which are null by default. Explicitly instantiating
// this class leaves out the calls inherited from RecordService, which need an instantiation of
// their own.
template <class Record, const RecordPaths& Paths>
QCoro::Task<ApiReply<Json>> ReorderedRecordService<Record, Paths>::updateOrder(
    Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QLatin1String(Paths.reorder), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

template <class Record, const RecordPaths& Paths>
Json ReorderedRecordService<Record, Paths>::orderBody(const QList<Record>& records) {
  return idOrderBody(Paths.reorderKey, records);
}

}  // namespace zunaro
