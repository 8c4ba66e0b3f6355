/*
 * Fetches the coupon report for a period kept as two local texts, which body() turns into UTC.
 * Each request takes a new generation number, and after the wait only the newest request on a live
 * provider may store the report or change the error and loading flags.
 */
#include "provider/coupons_report_screen_provider.h"

#include <QPointer>

#include <stdexcept>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "service/api/coupon_service.h"
#include "utils/date_utils_app.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

CouponsReportScreenProvider::CouponsReportScreenProvider(CouponsReportDeps deps, bool startAtOnce,
                                                         QObject* parent)
    : NotifierDefault(deps.feedback, parent), deps_(std::move(deps)) {
  // The period the filter opens with, so that the first request already
  // carries it: the month's first day 00:00:00 to today 23:59:59.
  const QDate today = nowFrom(deps_.clock).date();
  // On 15 March 2024 the period runs from "01/03/2024 00:00:00" to "15/03/2024 23:59:59".
  startText_ = QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral(" 00:00:00");
  endText_ = today.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59");
  if (startAtOnce) fireAndForget(getReport());
}

Json CouponsReportScreenProvider::body() const {
  JsonObject out;
  if (!startText_.isEmpty()) out["date_ini"] = jsonString(DateUtilsApp::convertToUtc(startText_));
  if (!endText_.isEmpty()) out["date_end"] = jsonString(DateUtilsApp::convertToUtc(endText_));
  return Json(std::move(out));
}

QCoro::Task<void> CouponsReportScreenProvider::getReport() {
  if (isDisposed()) co_return;
  // With two quick calls numbered 1 and 2, the reply to call 1 finds generation_ at 2 and returns,
  // leaving the loading flag on for call 2.
  const quint64 generation = ++generation_;
  QPointer<CouponsReportScreenProvider> self(this);
  setIsLoading(true);
  std::optional<QString> thrown;
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<CouponReport>> sent = CouponService::report(*deps_.api, body());
    const ApiReply<CouponReport> reply = co_await std::move(sent);
    if (!self || isDisposed() || generation != generation_) co_return;
    if (reply.ok()) {
      report_ = reply.value();
      ++reportGeneration_;
      setHasError(false);
    } else {
      // The last report stays in report_ when a request is refused; only the flag tells of the
      // failure.
      setHasError(true);
      const ApiError& error = reply.error();
      Feedback* out = feedback();
      if (out != nullptr && !error.handled && error.kind != ApiErrorKind::Cancelled) {
        if (error.body.is_object()) {
          fireAndForget(out->alertErrors(error.body));
        } else {
          fireAndForget(out->alert(error.message));
        }
      }
    }
  } catch (const std::exception& error) {
    // Only kept here, because the toast must wait for the check below: an exception from a
    // superseded request stays silent.
    thrown = QString::fromUtf8(error.what());
  }
  if (!self || isDisposed() || generation != generation_) co_return;
  if (thrown) {
    if (Feedback* out = feedback()) out->toast(*thrown, ToastOverlayTypeEnum::error);
    setHasError(true);
  }
  setIsLoading(false);
}

}  // namespace zunaro
