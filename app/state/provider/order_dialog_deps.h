#pragma once

#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>

#include "models/order.h"
#include "service/api/api_reply.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class Feedback;
class NotifierDefault;

// What the order's money dialogs and the transfer dialog work with, given by
// their opener: the REST client, the toasts and the alert that lists a
// refused reply's errors.
struct OrderDialogDeps {
  Api* api{};
  Feedback* feedback{};
  // The alert listing a refused reply's errors; a toast of its message when
  // empty.
  std::function<void(const Json& reply)> replyErrors{};
  // The company's default cover charge per person (its configuration).
  double companyCouvertValue{};
  // Reads the order back from the server into the opener's copy.
  std::function<void()> reloadOrder{};

  // A refusal's errors as the order screens show them: nothing for a
  // cancelled request or one already shown (maintenance, session).
  void showReplyErrors(const ApiError& error) const;
  // After a change whose reply was lost or late the server may hold it:
  // the opener reads the order back rather than keep its copy.
  void readBackAfter(const ApiError& error) const;
};

// Awaits an order change one of the money dialogs sent for `holder`
// (`deps` and `held` are its members) and takes the answer. True when the
// server took it: `held` becomes the order it answered with or, for a
// success whose order could not be read, `applyLocally` makes the change on
// `held`; the error flag is cleared. A refusal sets the error flag, shows its
// errors and answers false, as does a holder gone meanwhile.
[[nodiscard]] QCoro::Task<bool> takeOrderChange(NotifierDefault& holder,
                                                const OrderDialogDeps& deps,
                                                QCoro::Task<ApiReply<Order>> sent, Order& held,
                                                std::function<void(Order& order)> applyLocally);

// A thrown error's text as an error toast, when there is a feedback to show
// it: what the order dialogs' holders do with an error of their own.
void toastThrown(Feedback* feedback, const std::exception& error);

}  // namespace zunaro
