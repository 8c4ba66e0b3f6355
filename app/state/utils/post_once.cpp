#include "utils/post_once.h"

#include <QtMath>

#include <exception>
#include <utility>

#include "service/api/reply_outcome.h"

namespace zunaro {

QString postingWhat(const QString& kind, double amount, const QStringList& details) {
  QStringList parts{kind, QString::number(qRound64(amount * 100))};
  parts += details;
  // A unit separator: no reason typed holds one.
  return parts.join(QChar(0x1F));
}

namespace {

bool stillThere(const PostOnce& steps) {
  return !steps.alive || steps.alive();
}

// A failure of a read, in the shape of a posting's reply.
ApiReply<Json> readFailure(const ApiReply<PostingPage>& read) {
  return ApiReply<Json>::failure(read.error());
}

struct ListRead {
  QList<PostingTrace> traces;
  std::optional<ApiReply<Json>> failure;
  bool gone{false};
};

// Page 1 and the last page; before sending also the page before the last,
// whose records move onto the last page of a list that grows at its head.
QCoro::Task<ListRead> readList(const PostOnce& steps, bool beforeSending) {
  ListRead out;
  QCoro::Task<ApiReply<PostingPage>> first = steps.readPage(1);
  const ApiReply<PostingPage> page = co_await std::move(first);
  if (!stillThere(steps)) {
    out.gone = true;
    co_return out;
  }
  if (!page.ok()) {
    out.failure = readFailure(page);
    co_return out;
  }
  out.traces = page.value().traces;
  const int last = page.value().lastPage;
  QList<int> more;
  if (last > 1) more.append(last);
  if (beforeSending && last > 2) more.append(last - 1);
  for (const int number : more) {
    QCoro::Task<ApiReply<PostingPage>> next = steps.readPage(number);
    const ApiReply<PostingPage> other = co_await std::move(next);
    if (!stillThere(steps)) {
      out.gone = true;
      co_return out;
    }
    if (!other.ok()) {
      out.failure = readFailure(other);
      co_return out;
    }
    out.traces.append(other.value().traces);
  }
  co_return out;
}

bool defaultShows(const QString& what, const QList<PostingTrace>& fresh) {
  for (const PostingTrace& trace : fresh) {
    if (trace.what == what) return true;
  }
  return false;
}

}  // namespace

QCoro::Task<PostResult> postOnce(PostingState* state, PostOnce steps) {
  PostResult result;
  try {
    if (!state->lost_) {
      // The records the read-back may meet, before this posting exists.
      QCoro::Task<ListRead> reading = readList(steps, true);
      ListRead before = co_await std::move(reading);
      if (before.gone) {
        result.gone = true;
        co_return result;
      }
      if (before.failure) {
        // Not sent: a lost reply could not be told from a twin.
        result.outcome = PostOutcome::refused;
        result.reply = std::move(before.failure);
        co_return result;
      }
      state->before_.clear();
      for (const PostingTrace& trace : before.traces) {
        if (!trace.identity.isEmpty()) state->before_.insert(trace.identity);
      }
      QCoro::Task<ApiReply<Json>> sending = steps.send();
      ApiReply<Json> reply = co_await std::move(sending);
      if (!stillThere(steps)) {
        result.gone = true;
        co_return result;
      }
      if (reply.ok()) {
        result.outcome = PostOutcome::done;
        result.reply = std::move(reply);
        co_return result;
      }
      if (!outcomeUnknown(reply.error())) {
        result.outcome = PostOutcome::refused;
        result.reply = std::move(reply);
        co_return result;
      }
      // The server may hold it: never sent again before the list is read.
      result.reply = std::move(reply);
      state->lost_ = steps;
    }
    // The lost posting's own steps: the form may have changed since.
    const PostOnce lost = *state->lost_;
    result.outcome = PostOutcome::unknown;
    QCoro::Task<ListRead> reading = readList(lost, false);
    ListRead after = co_await std::move(reading);
    if (after.gone || !stillThere(steps)) {
      result.gone = true;
      co_return result;
    }
    if (after.failure) {
      if (!result.reply) result.reply = std::move(after.failure);
      co_return result;
    }
    QList<PostingTrace> fresh;
    for (const PostingTrace& trace : after.traces) {
      if (!trace.identity.isEmpty() && !state->before_.contains(trace.identity)) {
        fresh.append(trace);
      }
    }
    const bool found = lost.shows ? lost.shows(fresh) : defaultShows(lost.what, fresh);
    // Read: settled either way. Not shown means not stored; the next press
    // sends it after a new look at the list.
    state->lost_.reset();
    if (found) result.outcome = PostOutcome::recorded;
    co_return result;
  } catch (const std::exception& error) {
    if (!stillThere(steps)) {
      result.gone = true;
      co_return result;
    }
    result.outcome = state->lost_ ? PostOutcome::unknown : PostOutcome::refused;
    result.exception = QString::fromUtf8(error.what());
  }
  co_return result;
}

}  // namespace zunaro
