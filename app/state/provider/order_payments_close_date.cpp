/*
 * Holds an optional launch date for a payment or close and writes it into the request body after
 * checking it against the allowed window.
 */
#include "provider/order_payments_close_date.h"

#include <utility>

#include "feedback/feedback.h"
#include "provider/order_payments_on_screen.h"
#include "utils/retroactive_window.h"

namespace zunaro {

OrderPaymentsCloseDate::OrderPaymentsCloseDate(Clock clock, OrderPaymentsOnScreen& dialog)
    : clock_(std::move(clock)), dialog_(dialog) {}

QString OrderPaymentsCloseDate::eventDateText(const QDateTime& date) {
  return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool OrderPaymentsCloseDate::put(JsonObject& body) const {
  // No date means nothing to record, so the body stays unchanged and the caller goes on.
  if (!date_.isValid()) return true;
  if (!isInsideRetroactiveWindow(date_, nowFrom(clock_))) {
    dialog_.toast(orderPaymentsText("data_lancamento_fora_janela"),
                  int(ToastOverlayTypeEnum::error));
    return false;
  }
  body["event_date"] = jsonString(eventDateText(date_));
  return true;
}

}  // namespace zunaro
