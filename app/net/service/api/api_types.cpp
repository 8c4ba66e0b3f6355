/*
 * Builds the requests the client sends and reads the replies it gets back. Header names are
 * compared without regard to case in the lookup, the setter and the removal alike. A multipart
 * form gathers its parts in memory and writes them out around a boundary picked at construction,
 * so the content type and the encoded body agree. On the way back, the result's readers take code,
 * message and data from the decoded body, and a missing or oddly shaped body gives an empty
 * answer, not an error.
 */
#include "service/api/api_types.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <array>
#include <cstddef>

#include "service/api/api_envelope.h"
#include "zunaro/version.h"

namespace zunaro {

namespace {

// A failure kind's texts in the log: its name and its label.
struct FailureKindTexts {
  const char* name;
  const char* label;
};

// In the order the kinds are declared.
constexpr std::array<FailureKindTexts, 9> kFailureKindTexts{{
    {"connectionTimeout", "Timeout de Conexão"},
    {"sendTimeout", "Timeout ao Enviar"},
    {"receiveTimeout", "Timeout ao Receber"},
    {"badCertificate", "Certificado SSL Inválido"},
    {"badResponse", "Resposta Inválida do Servidor"},
    {"cancel", "Requisição Cancelada"},
    {"connectionError", "Erro de Conexão (Sem Internet)"},
    {"unknown", "Erro Desconhecido"},
    {"replyTooLarge", "Resposta Grande Demais"},
}};

// A value outside the kinds reads as Unknown.
const FailureKindTexts& textsOf(ApiFailureKind kind) {
  // The enum value is the row number, so a new kind needs its row at the same position.
  // ReplyTooLarge is 8, the last of nine rows; a stray 9 falls back to Unknown, row 7, and a
  // negative value turns into a huge index and lands there too.
  const auto index = static_cast<std::size_t>(kind);
  return kFailureKindTexts[index < kFailureKindTexts.size()
                               ? index
                               : static_cast<std::size_t>(ApiFailureKind::Unknown)];
}

}  // namespace

QString failureKindName(ApiFailureKind kind) {
  return QStringLiteral("ApiFailureKind.") + QLatin1String(textsOf(kind).name);
}

QString failureKindLabel(ApiFailureKind kind) {
  // Labels carry accents, so they are decoded as UTF-8; the names above are plain ASCII and can go
  // through Latin-1.
  return QString::fromUtf8(textsOf(kind).label);
}

ApiReplyLimits ApiReplyLimits::defaults() {
  // A 64-bit factor keeps the products from overflowing an int: 3000 MiB is 3145728000 bytes, past
  // the 32-bit maximum of 2147483647.
  constexpr qint64 kMiB = 1024 * 1024;
  return {version::kJsonReplyLimitMiB * kMiB, version::kFileReplyLimitMiB * kMiB,
          version::kJsonReplyValueLimit};
}

namespace {

// The pointer leads into the caller's list and holds only until that list changes. Null means no
// such header, which a header with an empty value is not.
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
      // Replaced in place: the entry keeps its position and the spelling it was first given, so
      // setting "Authorization" over "authorization" changes just the value.
      header.second = value;
      return;
    }
  }
  headers.emplaceBack(name, value);
}

void removeHeaderIn(HeaderList& headers, const QByteArray& name) {
  // Drops every match, not just the first, so a list assembled by hand with the same name twice
  // ends up without it.
  headers.removeIf(
      [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QByteArray ApiRequest::header(const QByteArray& name) const {
  const auto* header = findHeader(headers, name);
  // An absent header and one set to an empty value both come back empty; hasHeader tells them
  // apart.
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

ApiMultipart::ApiMultipart()
    : boundary_("zunaro-" + QUuid::createUuid().toByteArray(QUuid::Id128)) {}

void ApiMultipart::addField(const QByteArray& name, const QString& value) {
  parts_.append(ApiFormPart{name, value.toUtf8(), false, {}, {}});
}

void ApiMultipart::addFile(const QByteArray& name, const QString& fileName, QByteArray bytes,
                           QByteArray contentType) {
  parts_.append(ApiFormPart{name, std::move(bytes), true, fileName, std::move(contentType)});
}

bool ApiMultipart::addFileFromPath(const QByteArray& name, const QString& path,
                                   QByteArray contentType) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The server is sent the last component of the path alone: "/tmp/menu.png" goes out as
  // "menu.png".
  addFile(name, QFileInfo(path).fileName(), file.readAll(), std::move(contentType));
  return true;
}

QByteArray ApiMultipart::contentType() const {
  return "multipart/form-data; boundary=" + boundary_;
}

namespace {

// Quotes in a name would end the header's value early.
QByteArray quoted(QByteArray text) {
  // A line break would likewise start a new header line. The name a"b is written as "a%22b".
  text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
  return '"' + text + '"';
}

}  // namespace

// Each part is a delimiter line, its headers, a blank line and the raw bytes. A field a with value
// 1 gives --B, the disposition with name="a", a blank line, 1, and then the closing --B--. With no
// parts, just the closing line is written.
QByteArray ApiMultipart::encode() const {
  QByteArray out;
  for (const ApiFormPart& part : parts_) {
    out += "--" + boundary_ + "\r\n";
    out += "Content-Disposition: form-data; name=" + quoted(part.name);
    if (part.isFile) {
      out += "; filename=" + quoted(part.fileName.toUtf8()) + "\r\n";
      out += "Content-Type: " + (part.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                            : part.contentType);
    }
    // Ends the last header line and adds the blank line that separates headers from content, for
    // fields and files alike.
    out += "\r\n\r\n";
    out += part.value;
    out += "\r\n";
  }
  out += "--" + boundary_ + "--\r\n";
  return out;
}

bool ApiResult::timedOut() const {
  // An unset failure equals none of these, so a result without a failure is not a time-out.
  return failure == ApiFailureKind::ConnectionTimeout || failure == ApiFailureKind::SendTimeout ||
         failure == ApiFailureKind::ReceiveTimeout;
}

std::optional<qint64> ApiResult::code() const {
  return body ? envelopeCode(*body) : std::nullopt;
}

bool isSuccessCode(std::optional<qint64> code, std::optional<qint64> codeToValidate) {
  if (!code) return false;
  // codeToValidate widens the accepted set and does not replace it: with 204 given, 200 and 201
  // still pass. The HTTP status plays no part here.
  return *code == 200 || *code == 201 || (codeToValidate && *code == *codeToValidate);
}

bool ApiResult::isSuccess(std::optional<qint64> codeToValidate) const {
  return isSuccessCode(code(), codeToValidate);
}

QString ApiResult::message() const {
  if (!body || !body->is_object()) return {};
  const auto* message = body->as_object().if_contains("message");
  if (!message || !message->is_string()) return {};
  // Uses the stored length, so the text need not end in a null byte.
  return QString::fromUtf8(message->as_string().data(), qsizetype(message->as_string().size()));
}

const Json* ApiResult::data() const {
  if (!body || !body->is_object()) return nullptr;
  // Points into body, so it is valid while this result lives and its body is not replaced. A data
  // key holding JSON null gives a non-null pointer to a null value.
  return body->as_object().if_contains("data");
}

QString idPath(const char* resource, qint64 id) {
  // No slash is added: the resource must end with its own, as in "products/flavors/" with 12.
  return QLatin1String(resource) + QString::number(id);
}

ApiRequest requestOf(QByteArray method, QString path, ApiCallOptions options,
                     std::optional<Json> body) {
  // The url and the multipart form stay unset here; a form is added to the returned request by
  // whoever needs one.
  ApiRequest request;
  request.method = std::move(method);
  request.path = std::move(path);
  request.query = std::move(options.query);
  request.body = std::move(body);
  request.headers = std::move(options.headers);
  request.cancelToken = std::move(options.cancelToken);
  request.binaryReply = options.binaryReply;
  return request;
}

}  // namespace zunaro
