#include "service/api/faq_service.h"

#include "service/api/api.h"

namespace zunaro {

QCoro::Task<ApiReply<ApiPage<Faq>>> FaqService::getAll(Api& api, Json body,
                                                       ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("faqs/list"), std::move(body), std::move(options));
  co_return decodePage<Faq>(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> FaqService::save(Api& api, Json body, ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.post(QStringLiteral("faqs/"), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

QCoro::Task<ApiReply<Json>> FaqService::update(Api& api, Json body, qint64 id,
                                               ApiCallOptions options) {
  QCoro::Task<ApiResult> sent =
      api.put(QStringLiteral("faqs/") + QString::number(id), std::move(body), std::move(options));
  co_return decodeData(co_await std::move(sent));
}

}  // namespace zunaro
