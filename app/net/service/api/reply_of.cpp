/*
 * Awaits a pending request and hands its result to the matching decoder; also reads one strict
 * boolean flag from a body.
 */
#include "service/api/reply_of.h"

#include "utils/convert.h"

namespace zunaro {

bool duplicatedFlag(const Json& body) {
  const Json& flag = Convert::valueAt(body, "duplicated");
  // The type check comes first because as_bool holds only for a boolean.
  return flag.is_bool() && flag.as_bool();
}

QCoro::Task<ApiReply<Json>> replyData(QCoro::Task<ApiResult> sent) {
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> replyDataMap(QCoro::Task<ApiResult> sent) {
  co_return decodeDataMap(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> replyBody(QCoro::Task<ApiResult> sent) {
  co_return decodeBody(co_await std::move(sent));
}

}  // namespace zunaro
