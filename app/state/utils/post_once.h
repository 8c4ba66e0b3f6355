#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

// One record of the list a posting shows in, as the server holds it.
struct PostingTrace {
  // The record's own id. A record without one is never taken for a
  // posting: nothing tells it apart from an earlier twin.
  QString identity;
  // `postingWhat` of its kind, amount and details; a form may put its own
  // text here and say how it is matched (PostOnce::shows).
  QString what;
  // The amount it moves, for forms whose posting is spread over records.
  double amount{0};
};

// The kind, the amount to the cent and the details (a reason, a method)
// joined into one comparable text.
QString postingWhat(const QString& kind, double amount, const QStringList& details = {});

// One page of that list, read, and the number of its last page.
struct PostingPage {
  QList<PostingTrace> traces;
  int lastPage{1};
};

// How a press ended.
enum class PostOutcome {
  done,      // the server answered and stored it
  refused,   // the server refused it, or the list could not be read before
             // sending, so nothing was sent
  recorded,  // the reply was lost and the list read back shows the posting
  unknown,   // the reply was lost and the list does not show it, or could
             // not be read (then the next press reads it instead of sending)
};

// What one posting form needs to post once.
struct PostOnce {
  // The posting as its record would show it (PostingTrace::what).
  QString what;
  // Sends it; called at most once per press.
  std::function<QCoro::Task<ApiReply<Json>>()> send;
  // Reads one page of the list the posting shows in.
  std::function<QCoro::Task<ApiReply<PostingPage>>(int page)> readPage;
  // Whether the records that were not in the list before the press show
  // the posting; by default one of them is `what`.
  std::function<bool(const QList<PostingTrace>& fresh)> shows;
  // False once the form is gone: nothing more is called.
  std::function<bool()> alive;
};

struct PostResult {
  PostOutcome outcome{PostOutcome::unknown};
  // The reply of the request that decided: the posting's, or the read's
  // when the list could not be read (before sending or after a lost
  // reply). Empty when an exception ended the press.
  std::optional<ApiReply<Json>> reply;
  // The text of an exception that ended the press.
  QString exception;
  // The form was gone when the press ended: show nothing.
  bool gone{false};
};

// What a form keeps between presses: the posting whose reply was lost and
// the records the list held before it was sent.
class PostingState {
 public:
  // A lost reply has not been settled by a read of the list yet: the next
  // press reads, it does not send.
  bool mustReadBack() const { return lost_.has_value(); }

 private:
  friend QCoro::Task<PostResult> postOnce(PostingState* state, PostOnce steps);
  std::optional<PostOnce> lost_;
  QSet<QString> before_;
};

// A posting (a cash-in entry or withdrawal, a prepaid top-up or debit, a
// credit settlement, a stock movement) is a plain POST without a key of
// ours. Right before sending, the ids of the records that the read-back
// will read are taken (page 1, the last page and the one before it, where
// a record moves to as the list grows). When the reply is lost, the list is
// read back (page 1 and the last page): only a record whose id was not
// among them can be the posting. Dates do not decide, so a twin made
// earlier, by this device or another, is never taken for it.
//
// When the press finds a read still owed (`state->mustReadBack()`), only
// the read-back of the lost posting runs; nothing is sent. `state` must
// outlive the call while `steps.alive()` holds.
QCoro::Task<PostResult> postOnce(PostingState* state, PostOnce steps);

}  // namespace zunaro
