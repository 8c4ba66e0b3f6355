#include "service/api/api_types.h"

#include <cmath>

namespace zunaro {

QString failureKindName(ApiFailureKind kind) {
  switch (kind) {
    case ApiFailureKind::ConnectionTimeout:
      return QStringLiteral("ApiFailureKind.connectionTimeout");
    case ApiFailureKind::SendTimeout:
      return QStringLiteral("ApiFailureKind.sendTimeout");
    case ApiFailureKind::ReceiveTimeout:
      return QStringLiteral("ApiFailureKind.receiveTimeout");
    case ApiFailureKind::BadCertificate:
      return QStringLiteral("ApiFailureKind.badCertificate");
    case ApiFailureKind::BadResponse:
      return QStringLiteral("ApiFailureKind.badResponse");
    case ApiFailureKind::Cancelled:
      return QStringLiteral("ApiFailureKind.cancel");
    case ApiFailureKind::ConnectionError:
      return QStringLiteral("ApiFailureKind.connectionError");
    case ApiFailureKind::Unknown:
      return QStringLiteral("ApiFailureKind.unknown");
  }
  return QStringLiteral("ApiFailureKind.unknown");
}

namespace {

const QPair<QByteArray, QByteArray>* findHeader(const HeaderList& headers, const QByteArray& name) {
  for (const auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return &header;
  }
  return nullptr;
}

}  // namespace

void setHeaderIn(HeaderList& headers, const QByteArray& name, const QByteArray& value) {
  for (auto& header : headers) {
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
      header.second = value;
      return;
    }
  }
  headers.emplaceBack(name, value);
}

void removeHeaderIn(HeaderList& headers, const QByteArray& name) {
  headers.removeIf(
      [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QByteArray ApiRequest::header(const QByteArray& name) const {
  const auto* header = findHeader(headers, name);
  return header ? header->second : QByteArray();
}

bool ApiRequest::hasHeader(const QByteArray& name) const {
  return findHeader(headers, name) != nullptr;
}

void ApiRequest::setHeader(const QByteArray& name, const QByteArray& value) {
  setHeaderIn(headers, name, value);
}

void ApiRequest::removeHeader(const QByteArray& name) {
  removeHeaderIn(headers, name);
}

bool ApiResult::timedOut() const {
  return failure == ApiFailureKind::ConnectionTimeout || failure == ApiFailureKind::SendTimeout ||
         failure == ApiFailureKind::ReceiveTimeout;
}

std::optional<qint64> ApiResult::code() const {
  if (!body || !body->is_object()) return std::nullopt;
  const auto* code = body->as_object().if_contains("code");
  if (!code) return std::nullopt;
  if (code->is_int64()) return code->as_int64();
  if (code->is_uint64() && code->as_uint64() <= uint64_t(INT64_MAX))
    return qint64(code->as_uint64());
  if (code->is_double()) {
    const double value = code->as_double();
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9e15) {
      return qint64(value);
    }
    return std::nullopt;
  }
  if (code->is_string()) {
    bool ok = false;
    const qint64 value =
        QString::fromUtf8(code->as_string().data(), qsizetype(code->as_string().size()))
            .trimmed()
            .toLongLong(&ok);
    if (ok) return value;
  }
  return std::nullopt;
}

bool isSuccessCode(std::optional<qint64> code, std::optional<qint64> codeToValidate) {
  if (!code) return false;
  return *code == 200 || *code == 201 || (codeToValidate && *code == *codeToValidate);
}

bool ApiResult::isSuccess(std::optional<qint64> codeToValidate) const {
  return isSuccessCode(code(), codeToValidate);
}

QString ApiResult::message() const {
  if (!body || !body->is_object()) return {};
  const auto* message = body->as_object().if_contains("message");
  if (!message || !message->is_string()) return {};
  return QString::fromUtf8(message->as_string().data(), qsizetype(message->as_string().size()));
}

const Json* ApiResult::data() const {
  if (!body || !body->is_object()) return nullptr;
  return body->as_object().if_contains("data");
}

}  // namespace zunaro
