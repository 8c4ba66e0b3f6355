/*
 * Sends the FAQ list, create and change requests; the list goes through replyPage to become Faq
 * rows, while both writes hand their `data` back through replyData.
 */
#include "service/api/faq_service.h"

#include "service/api/api.h"
#include "service/api/reply_of.h"

namespace zunaro {

QCoro::Task<ApiReply<ApiPage<Faq>>> FaqService::getAll(Api& api, Json body,
                                                       ApiCallOptions options) {
  return replyPage<Faq>(api.post(QStringLiteral("faqs/list"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> FaqService::save(Api& api, Json body, ApiCallOptions options) {
  return replyData(api.post(QStringLiteral("faqs/"), std::move(body), std::move(options)));
}

QCoro::Task<ApiReply<Json>> FaqService::update(Api& api, Json body, qint64 id,
                                               ApiCallOptions options) {
  // The prefix already ends in a slash, so id 12 gives "faqs/12".
  return replyData(api.put(idPath("faqs/", id), std::move(body), std::move(options)));
}

}  // namespace zunaro
