/*
 * Renews the session's access token through one shared request. refresh() either reuses a recent
 * answer, starts the request through runRefresh(), or waits for the one already running.
 * _refreshToken() picks the token, sends it, judges the reply and has the session store the new
 * tokens, while _logoutUser() handles a 401. The pending flag and the last answer with its time
 * are the state that joins callers, and refreshFinished carries the result to those waiting.
 */
#include "service/api/token_refresher.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

#include <QCoroSignal>

#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/api_envelope.h"
#include "service/api/auth_service.h"
#include "service/api/session_access.h"
#include "singleton/preferences_store.h"
#include "utils/convert.h"
#include "utils/fire_and_forget.h"
#include "zunaro/version.h"
#include "utils/logging/log_categories.h"

// The refresh's diagnostics (never the tokens themselves).
Q_LOGGING_CATEGORY(lcAuth, "zunaro.auth", QtInfoMsg)

namespace zunaro {
namespace {

// Accepts the token at the top level or inside `data`: both {"token":"a"} and
// {"data":{"token":"a"}} give "a". A top-level token wins when both are there.
QString tokenOfReply(const Json& body) {
  const Json* tokens = &body;
  if (Convert::valueAt(body, "token").is_null()) tokens = &Convert::valueAt(body, "data");
  return Convert::toStringOrEmpty(Convert::valueAt(*tokens, "token"));
}

}  // namespace

// The first end counts: an answer arriving after the time limit, or the reverse, changes nothing
// and emits nothing.
void detail::RefreshWait::end(bool value, bool byTimeout) {
  if (answer) return;
  answer = value;
  timedOut = byTimeout;
  Q_EMIT ended();
}

TokenRefresher::TokenRefresher(Api& api, PreferencesStore& store, Feedback& feedback)
    : api_(api), store_(store), feedback_(feedback), clock_(&std::chrono::steady_clock::now) {
  logoutTimer_.setSingleShot(true);
  // Ends the hold that _logoutUser() starts, after which a new 401 can sign out again.
  connect(&logoutTimer_, &QTimer::timeout, this, [this] { logoutInProgress_ = false; });
}

TokenRefresher::~TokenRefresher() {
  // Waiters must not wait for a refresh that can no longer answer.
  if (pending_) Q_EMIT refreshFinished(false);
}

void TokenRefresher::setClock(Clock clock) {
  // An empty function falls back to the steady clock, so clock_ can be called without a check.
  clock_ = clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now);
}

QCoro::Task<bool> TokenRefresher::refresh() {
  // With the default window, a call 60 ms after the answer reuses it, and one at exactly 100 ms
  // does not. A false answer is reused just like a true one.
  if (recentAnswer_ && clock_() - answeredAt_ < timing_.reuseWindow) co_return *recentAnswer_;
  recentAnswer_.reset();
  if (!pending_) co_return co_await runRefresh();

  // Lives in this coroutine's frame and is the context of both connections, so leaving the
  // coroutine drops the signal handler and the timer callback together.
  detail::RefreshWait wait;
  connect(this, &TokenRefresher::refreshFinished, &wait,
          [&wait](bool answer) { wait.end(answer); });
  QTimer::singleShot(timing_.waitLimit, &wait, [&wait] { wait.end(false, true); });
  co_await qCoro(&wait, &detail::RefreshWait::ended);
  if (wait.timedOut) qCInfo(lcAuth) << "Timeout aguardando refresh token";
  co_return wait.answer.value_or(false);
}

QCoro::Task<bool> TokenRefresher::runRefresh() {
  // Set before the first suspension, so a caller arriving while the request runs waits instead of
  // sending a second one.
  pending_ = true;
  recentAnswer_.reset();
  QPointer<TokenRefresher> self(this);
  bool answer = false;
  try {
    answer = co_await _refreshToken();
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro no _handleTokenRefresh:" << error.what();
    answer = false;
  }
  // The object may have been destroyed during the await; its members must not be touched then, and
  // its destructor has already released the waiters.
  if (!self) co_return answer;
  // State is settled before the signal goes out, so a slot that calls refresh() at once gets this
  // answer and does not wait for a refresh that has ended.
  pending_ = false;
  recentAnswer_ = answer;
  answeredAt_ = clock_();
  Q_EMIT refreshFinished(answer);
  co_return answer;
}

HeaderList TokenRefresher::refreshHeaders(const QString& token) const {
  HeaderList headers;
  headers.emplaceBack("app-origin", "windows");
  const QString version =
      session_ ? session_->appVersion() : QString::fromLatin1(version::kVersion);
  headers.emplaceBack("app-version", version.toUtf8());
  headers.emplaceBack("x-time-zone",
                      Api::timeZoneHeader(QDateTime::currentDateTime().offsetFromUtc()).toUtf8());
  // Left out without a session or with an id of 0.
  if (const qint64 userId = session_ ? session_->authId() : 0; userId > 0) {
    headers.emplaceBack("x-auth-id", QByteArray::number(userId));
  }
  for (const auto& header : Api::addDeiceInfo()) headers.append(header);
  headers.emplaceBack("Content-Type", "application/json");
  if (!token.isEmpty()) headers.emplaceBack("Authorization", "Bearer " + token.toUtf8());
  return headers;
}

// Returns true on one path alone: a success reply whose token is found in the store afterwards.
// Without any stored token the request is still sent, just without an Authorization header.
QCoro::Task<bool> TokenRefresher::_refreshToken() {
  PreferencesStore& store = store_;
  QString token;
  if (const auto refresh = store.getString(QStringLiteral("refresh"));
      refresh && !refresh->isEmpty()) {
    token = *refresh;
    qCInfo(lcAuth) << "Refresh token encontrado - enviando para API";
  } else if (const auto jwt = store.getString(QStringLiteral("jwt")); jwt && !jwt->isEmpty()) {
    token = *jwt;
    qCInfo(lcAuth) << "Refresh token não encontrado - usando access token como fallback";
  } else {
    qCInfo(lcAuth) << "ERRO: Nenhum token disponível para refresh";
  }

  const ApiTimeouts timeouts{timing_.requestTimeout, timing_.requestTimeout,
                             timing_.requestTimeout};
  QPointer<TokenRefresher> self(this);
  QCoro::Task<ApiResult> sent = AuthService::refresh(api_, refreshHeaders(token), timeouts);
  const ApiResult reply = co_await std::move(sent);
  if (!self) co_return false;
  // Signed out (or in again) while the request ran: the answer belongs to a
  // session that is gone and must neither bring it back nor end the new one.
  const auto refreshNow = store.getString(QStringLiteral("refresh"));
  const auto jwtNow = store.getString(QStringLiteral("jwt"));
  const bool hasTokenNow = (refreshNow && !refreshNow->isEmpty()) || (jwtNow && !jwtNow->isEmpty());
  // Without a token at the start, a sign-in meanwhile is a new session too.
  if (token.isEmpty() ? hasTokenNow : (refreshNow != token && jwtNow != token)) {
    qCInfo(lcAuth) << "Sessão mudou durante o refresh token - resposta ignorada";
    co_return false;
  }

  if (reply.outcome != ApiOutcome::Replied || !reply.body) {
    const ApiFailureKind kind = reply.failure.value_or(ApiFailureKind::Unknown);
    switch (kind) {
      case ApiFailureKind::ConnectionTimeout:
      case ApiFailureKind::ReceiveTimeout:
      case ApiFailureKind::SendTimeout:
      case ApiFailureKind::ConnectionError:
        qCInfo(lcAuth) << "Erro de rede no refresh token - não deslogando:"
                       << failureKindName(kind);
        break;
      case ApiFailureKind::Cancelled:
        qCInfo(lcAuth) << "Refresh token cancelado - não deslogando";
        break;
      default:
        qCInfo(lcAuth) << "Erro no refresh token - não deslogando:" << failureKindName(kind);
        break;
    }
    co_return false;
  }

  const std::optional<qint64> code = envelopeCode(*reply.body);
  // A code that is present but gives no number is unreadable, so it must not pass on to the
  // success check.
  if (!code && !Convert::valueAt(*reply.body, "code").is_null()) {
    qCInfo(lcAuth) << "Exceção desconhecida no refresh token - não deslogando: código"
                   << Convert::textForm(Convert::valueAt(*reply.body, "code"));
    co_return false;
  }
  // An absent code compares unequal to 401, so it cannot cause a sign-out.
  if (code == 401) {
    qCInfo(lcAuth) << "Token inválido (401) - fazendo logout";
    _logoutUser();
    co_return false;
  }
  if (isSuccessEnvelope(*reply.body)) {
    // A success counts only once the new access token is stored.
    const QString fresh = tokenOfReply(*reply.body);
    if (fresh.isEmpty()) {
      qCInfo(lcAuth) << "Refresh token sem token na resposta - não deslogando";
      co_return false;
    }
    if (!session_) co_return false;
    QCoro::Task<void> saved = session_->saveToken(*reply.body);
    co_await std::move(saved);
    if (!self) co_return false;
    // Reads the store back instead of relying on saveToken() having completed, since callers go on
    // to use what is stored under "jwt".
    const auto stored = store_.getString(QStringLiteral("jwt"));
    if (stored != fresh) {
      qCInfo(lcAuth) << "Refresh token não pôde ser salvo - não deslogando";
      co_return false;
    }
    qCInfo(lcAuth) << "Refresh token realizado com sucesso";
    co_return true;
  }
  qCInfo(lcAuth).noquote() << "Refresh token falhou com código:"
                           << (code ? QString::number(*code) : QStringLiteral("null"))
                           << "- não deslogando";
  co_return false;
}

void TokenRefresher::_logoutUser() {
  if (logoutInProgress_) {
    qCInfo(lcAuth) << "Logout já em andamento - ignorando";
    return;
  }
  logoutInProgress_ = true;
  qCInfo(lcAuth) << "Iniciando logout do usuário";
  try {
    if (session_ && feedback_.hasContext()) {
      // The sign-out is local and not awaited here, so signedOut can reach its listeners before it
      // has finished.
      fireAndForget(session_->signOut(false));
      Q_EMIT signedOut();
    }
  } catch (const std::exception& error) {
    qCInfo(lcAuth) << "Erro ao iniciar logout:" << error.what();
  }
  // Starts even when no sign-out was possible or it threw; otherwise the flag would stay set and
  // block later ones.
  logoutTimer_.start(timing_.logoutHold);
}

}  // namespace zunaro
