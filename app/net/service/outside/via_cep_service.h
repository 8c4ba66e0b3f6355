#pragma once

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>

#include "utils/json.h"

class QNetworkAccessManager;

namespace zunaro {

// The public postal-code service (Brazilian CEP). Its own HTTP client, apart
// from Api: no session or company headers, no interceptors, a time-out and a
// cap on the body. Shared by the client's and the company's address forms.
class ViaCepService {
 public:
  static constexpr qint64 kMaxBodyBytes = 64 * 1024;

  // An empty origin: the deployment's (OutsideSettings::viaCepOrigin()).
  explicit ViaCepService(QString origin = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~ViaCepService();
  Q_DISABLE_COPY(ViaCepService)

  // GET <origin>/ws/<cep>/json, the CEP percent-encoded. Answers the decoded
  // body (a map with `cep`, `logradouro`, `bairro`, `localidade`, `uf`, or
  // `erro` true). A refusal answers the body it came with, decoded when it
  // is JSON and as text otherwise; no reply at all (no connection, time-out)
  // answers {"message": "Erro inesperado", "code": 400}; a 200 that is not
  // JSON answers null. A reply refused on its way (over the cap, cut short,
  // stopped midway) answers {"message": <why, for the user>, "code": 400,
  // "reply_refused": true}: nothing of it is read as an address. Never
  // throws.
  [[nodiscard]] QCoro::Task<Json> getAddressByCep(QString cep);

  // The member of a reply refused on its way (see getAddressByCep).
  static constexpr const char* kReplyRefused = "reply_refused";

  const QString& origin() const { return origin_; }

 private:
  QString origin_;
  std::chrono::milliseconds timeout_;
  std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace zunaro
