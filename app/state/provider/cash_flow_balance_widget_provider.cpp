/*
 * Reads the cash fund's balance and notes the time of the reading. The constructor starts the
 * load; a good reply updates the balance and time, while a refusal or an exception sets the error
 * flag and tells the user. Flags are changed with signals blocked, so that the closing end of
 * loading follows a finished state.
 */
#include "provider/cash_flow_balance_widget_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/cash_register_screen_provider.h"
#include "service/api/cash_movement_service.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

CashFlowBalanceWidgetProvider::CashFlowBalanceWidgetProvider(Api* api, Feedback* feedback,
                                                             Clock clock, QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), clock_(std::move(clock)) {
  fireAndForget(loadFund());
}

QCoro::Task<void> CashFlowBalanceWidgetProvider::loadFund() {
  QPointer<CashFlowBalanceWidgetProvider> self(this);
  setIsLoading(true);
  std::optional<QString> thrown;
  try {
    // Thrown inside the try, so a missing Api ends as a toast and the error flag, like other
    // exceptions here.
    if (api_ == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CashFlowService::getFund(*api_);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (reply.ok()) {
      const QSignalBlocker quiet(this);
      setHasError(false);
      loadedAt_ = nowFrom(clock_).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
      // A reply without a map keeps the balance shown before.
      if (reply->is_object()) fund_ = CashFund::fromMap(reply.value());
    } else {
      {
        const QSignalBlocker quiet(this);
        setHasError(true);
      }
      const ApiError& error = reply.error();
      Feedback* out = feedback();
      // A handled or cancelled failure raises no alert, yet the error flag is already set.
      if (out != nullptr && !error.handled && error.kind != ApiErrorKind::Cancelled) {
        fireAndForget(out->alertErrors(errorListBody(error)));
      }
    }
  } catch (const std::exception& error) {
    // Only noted here: the holder may be gone, so the toast waits for the test below.
    thrown = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed()) co_return;
  if (thrown) {
    if (Feedback* out = feedback()) out->toast(*thrown, ToastOverlayTypeEnum::error);
    const QSignalBlocker quiet(this);
    setHasError(true);
  }
  setIsLoading(false);
}

}  // namespace zunaro
