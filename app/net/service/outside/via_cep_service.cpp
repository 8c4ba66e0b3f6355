#include "service/outside/via_cep_service.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include "service/outside/outside_settings.h"
#include "utils/limited_fetch.h"

namespace zunaro {
namespace {

Json viaCepUnexpectedFailure() {
  JsonObject map;
  map["message"] = "Erro inesperado";
  map["code"] = 400;
  return Json(std::move(map));
}

}  // namespace

ViaCepService::ViaCepService(QString origin, std::chrono::milliseconds timeout)
    : origin_(origin.isEmpty() ? OutsideSettings::viaCepOrigin() : std::move(origin)),
      timeout_(timeout),
      network_(std::make_unique<QNetworkAccessManager>()) {
  while (origin_.endsWith(QLatin1Char('/'))) origin_.chop(1);
}

ViaCepService::~ViaCepService() = default;

QCoro::Task<Json> ViaCepService::getAddressByCep(QString cep) {
  const QUrl url(origin_ + QStringLiteral("/ws/") +
                 QString::fromLatin1(QUrl::toPercentEncoding(cep)) + QStringLiteral("/json"));
  QList<QPair<QByteArray, QByteArray>> headers{
      {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
      {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
  QCoro::Task<LimitedFetch::Result> sent =
      LimitedFetch::get(network_.get(), url, kMaxBodyBytes, timeout_, std::move(headers));
  const LimitedFetch::Result fetched = co_await std::move(sent);
  if (fetched.status == 0) co_return viaCepUnexpectedFailure();
  if (fetched.failed) {
    // A reply over the cap, cut short or stopped midway: refused, and said so.
    JsonObject map;
    map["message"] = fetched.error.toStdString();
    map["code"] = 400;
    map[kReplyRefused] = true;
    co_return Json(std::move(map));
  }
  if (fetched.ok()) co_return parseJson(fetched.body).value_or(Json(nullptr));
  // A refusal: its body as it came.
  if (fetched.body.isEmpty()) co_return viaCepUnexpectedFailure();
  if (std::optional<Json> body = parseJson(fetched.body)) co_return *body;
  co_return Json(boost::json::string(fetched.body.constData(), size_t(fetched.body.size())));
}

}  // namespace zunaro
