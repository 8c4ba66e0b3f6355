#pragma once

// The REST client's watch over one reply, shared by the calls (api.cpp) and
// the downloads (file_downloader.cpp).

#include <QByteArrayList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

#include "service/api/api_failures.h"
#include "service/api/api_types.h"
#include "service/api/cancel_token.h"
#include "utils/json_value_count.h"

namespace zunaro {

// Watches one reply through its phases with our own timers, and aborts it
// for a time-out, a cancel or a body over its limit after recording which,
// so the caller is told the real cause (Qt reports every abort as a cancel).
class ApiTransfer : public QObject {
 public:
  // How much of a body Qt may hold unread. It stops reading the connection
  // when this much waits, so a reply is never buffered whole behind our back;
  // we take it on every readyRead. See limitReadAhead().
  static constexpr qint64 kReadBuffer = 1024 * 1024;

  enum class Phase { Connect, Send, Receive };

  ApiTransfer(QNetworkReply* reply, bool hasBody, ApiTimeouts timeouts, const CancelToken& token)
      : QObject(reply), reply_(reply), timeouts_(timeouts) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { stop(kindOfPhase()); });
    // Qt reports the request as sent once its start is written; a body is
    // sent when the upload progress reaches its size.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
      if (sent <= 0 || phase_ == Phase::Receive) return;
      enter(total > 0 && sent >= total ? Phase::Receive : Phase::Send);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this, hasBody] {
      limitReadAhead();
      if (!hasBody) {
        enter(Phase::Receive);
      } else if (phase_ == Phase::Connect) {
        enter(Phase::Send);
      }
    });
    connect(reply, &QNetworkReply::encrypted, this, [this] {
      if (phase_ == Phase::Connect) enter(Phase::Send);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
      enter(Phase::Receive);
      refuseAnnouncedLength();
    });
    connect(reply, &QNetworkReply::readyRead, this, [this] { enter(Phase::Receive); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
      if (received > 0) enter(Phase::Receive);
    });
    connect(reply, &QNetworkReply::redirected, this,
            [this](const QUrl&) { enter(Phase::Connect); });
    connect(reply, &QNetworkReply::finished, &timer_, &QTimer::stop);
    connect(token.state(), &CancelTokenState::cancelRequested, this,
            [this] { stop(ApiFailureKind::Cancelled); });
    enter(Phase::Connect);
  }

  // Bounds what Qt's network thread reads of the body ahead of us to
  // kReadBuffer. Qt hands the limit over to that thread only while a request
  // of the reply is under way there, and a request with a body, or one
  // after a redirect, starts on a later turn of the event loop: a limit set
  // before reaches nothing, and the thread then reads the connection as fast
  // as it delivers, however slowly the body is written here (a 1 GiB export
  // from a fast server held over 1 GB). So it is set once the request has
  // started (the caller's part) and again when each request has been sent.
  void limitReadAhead() {
    if (reply_) reply_->setReadBufferSize(kReadBuffer);
  }

  std::optional<ApiFailureKind> reason() const { return reason_; }
  // The bytes of the body read so far (admit() counts them).
  qint64 received() const { return received_; }
  bool refused() const { return reason_ == ApiFailureKind::ReplyTooLarge; }

  // The most the body may bring; a negative limit takes anything.
  void limitBody(qint64 limit) { limit_ = limit; }
  // Counts a piece of the body that was read. False when it is to be
  // dropped: the body passed its limit (the reply is then aborted) or the
  // reply is being aborted already.
  bool admit(qint64 bytes) {
    if (reason_) return false;
    received_ += bytes;
    if (limit_ >= 0 && received_ > limit_) {
      refuse();
      return false;
    }
    return true;
  }
  // The most values a JSON body may hold; a negative limit takes any number.
  void limitValues(qint64 limit) { valueLimit_ = limit; }
  // Counts the values of a piece of a JSON body that was admitted. False
  // when the body now holds more than its limit: the reply is then aborted,
  // before any tree is built of it.
  bool admitText(const QByteArray& piece) {
    if (valueLimit_ < 0 || reason_) return !reason_;
    values_.feed(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
    if (values_.values() > static_cast<std::uint64_t>(valueLimit_)) {
      tooManyValues_ = true;
      refuse();
      return false;
    }
    return true;
  }
  // Refused for its values rather than its bytes.
  bool tooManyValues() const { return tooManyValues_; }

  // Takes what Qt holds of the body into memory, counted (and, with
  // `countValues`, its JSON values counted too): past a limit the reply is
  // aborted and what was kept is dropped, so nothing past it is held. The
  // pieces are kept apart until body(): a buffer grown by copying would hold
  // nearly twice the body for a moment.
  void take(bool countValues) {
    if (!reply_) return;
    const QByteArray chunk = reply_->readAll();
    if (chunk.isEmpty()) return;
    if (!admit(chunk.size()) || (countValues && !admitText(chunk))) {
      if (refused()) pieces_ = QByteArrayList();
      return;
    }
    pieces_.append(chunk);
  }
  // What take() kept, as one; each piece is let go once copied.
  QByteArray body() {
    if (pieces_.size() == 1) return pieces_.takeFirst();
    qsizetype size = 0;
    for (const QByteArray& piece : std::as_const(pieces_)) size += piece.size();
    QByteArray joined;
    joined.reserve(size);
    for (QByteArray& piece : pieces_) {
      joined += piece;
      piece = QByteArray();
    }
    pieces_.clear();
    return joined;
  }

  // Aborts for a failure of our own side (a file that cannot be written).
  void fail(ApiFailureKind kind) { stop(kind); }

  // Aborts now; for the owner's shutdown, when no event loop turn is left.
  void abortNow(ApiFailureKind kind) {
    if (!reason_) reason_ = kind;
    timer_.stop();
    if (reply_) reply_->abort();
  }

 private:
  void enter(Phase phase) {
    if (reason_) return;
    phase_ = phase;
    const auto timeout = phase == Phase::Connect ? timeouts_.connect
                         : phase == Phase::Send  ? timeouts_.send
                                                 : timeouts_.receive;
    timer_.start(timeout);
  }

  ApiFailureKind kindOfPhase() const {
    switch (phase_) {
      case Phase::Connect:
        return ApiFailureKind::ConnectionTimeout;
      case Phase::Send:
        return ApiFailureKind::SendTimeout;
      case Phase::Receive:
        return ApiFailureKind::ReceiveTimeout;
    }
    return ApiFailureKind::ReceiveTimeout;
  }

  // A length announced over the limit is refused before any byte of the
  // body is read.
  void refuseAnnouncedLength() {
    if (limit_ < 0 || !reply_) return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limit_) refuse();
  }

  void refuse() {
    if (reason_) return;
    if (reply_ && !reply_->isFinished()) {
      stop(ApiFailureKind::ReplyTooLarge);
    } else {
      // Finished already: nothing to abort, but the reply is still refused.
      reason_ = ApiFailureKind::ReplyTooLarge;
    }
  }

  void stop(ApiFailureKind kind) {
    if (reason_ || !reply_ || reply_->isFinished()) return;
    reason_ = kind;
    timer_.stop();
    // Queued, so the awaiting call resumes from the event loop and not from
    // inside a timer or a cancel signal.
    QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
  }

  QPointer<QNetworkReply> reply_;
  ApiTimeouts timeouts_;
  QTimer timer_;
  Phase phase_{Phase::Connect};
  std::optional<ApiFailureKind> reason_;
  qint64 limit_{-1};
  qint64 received_{0};
  qint64 valueLimit_{-1};
  JsonValueCounter values_;
  bool tooManyValues_{false};
  QByteArrayList pieces_;
};

}  // namespace zunaro
