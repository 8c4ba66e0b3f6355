#pragma once

#include <QCoroTask>

#include <type_traits>
#include <utility>

#include "service/api/api_reply.h"
#include "service/api/api_types.h"

// What a service method hands back when all it does is send one request and
// decode the reply: given the pending result of the request, a task that
// awaits it and decodes it. The method itself then is no coroutine.
namespace zunaro {

// Decoded with `decode`, a function of the ApiResult.
template <class Decode>
[[nodiscard]] auto replyWith(QCoro::Task<ApiResult> sent, Decode decode)
    -> QCoro::Task<std::invoke_result_t<Decode&, const ApiResult&>> {
  co_return decode(co_await std::move(sent));
}

// `data` as it came.
[[nodiscard]] QCoro::Task<ApiReply<Json>> replyData(QCoro::Task<ApiResult> sent);
// The reply's `duplicated` flag: the server had taken the same `local_id`
// already. Only a JSON true counts, since it turns a confirmation into a
// warning.
bool duplicatedFlag(const Json& body);

// `data` as it came, which must be a map.
[[nodiscard]] QCoro::Task<ApiReply<Json>> replyDataMap(QCoro::Task<ApiResult> sent);
// The whole body.
[[nodiscard]] QCoro::Task<ApiReply<Json>> replyBody(QCoro::Task<ApiResult> sent);

template <class T>
[[nodiscard]] QCoro::Task<ApiReply<T>> replyRecord(QCoro::Task<ApiResult> sent) {
  co_return decodeRecord<T>(co_await std::move(sent));
}

// The records of `data`, which must be a list.
template <class T>
[[nodiscard]] QCoro::Task<ApiReply<QList<T>>> replyRecordList(QCoro::Task<ApiResult> sent) {
  co_return decodeRecordList<T>(co_await std::move(sent));
}

template <class T>
[[nodiscard]] QCoro::Task<ApiReply<ApiPage<T>>> replyPage(QCoro::Task<ApiResult> sent) {
  co_return decodePage<T>(co_await std::move(sent));
}

}  // namespace zunaro
