/*
 * Gives report holders their period check, request body, one-shot request cycle and error display.
 * A one-shot search passes validatePeriod(), builds its body from the filter and goes through
 * runReport() into runOnce(), which hands a successful reply to the subclass's apply(). Each run
 * takes a new generation number, and dispose() advances the same counter, so a late reply can tell
 * that it no longer counts. Refused periods and exceptions end in a toast, while failed replies go
 * to an alert.
 */
#include "provider/reports/report_provider.h"

#include <QPointer>

#include <chrono>
#include <exception>
#include <optional>

#include "feedback/feedback.h"
#include "service/api/api.h"
#include "utils/fire_and_forget.h"
#include "utils/report_period.h"

namespace zunaro {

ReportProvider::ReportProvider(Api& api, Feedback* feedback, ReportPolicy policy, QObject* parent)
    : NotifierDefault(feedback, parent), api_(api), policy_(policy) {}

// The range rule is reached only when both dates are readable and in order, so a bad period shows
// one message, not two. Every refusal goes through refusePeriod(), which also clears the result
// and notifies.
bool ReportProvider::validatePeriod() {
  const QString& start = filters_.startDate;
  const QString& end = filters_.endDate;
  switch (ReportPeriod::check(start, end)) {
    case ReportPeriod::Check::Unreadable:
      refusePeriod(policy_.periodText());
      return false;
    case ReportPeriod::Check::EndBeforeStart:
      refusePeriod(ReportPolicy::endBeforeStartText());
      return false;
    case ReportPeriod::Check::Valid:
      break;
  }
  bool within = true;
  switch (policy_.rangeRule) {
    case ReportPolicy::RangeRule::SixMonths:
      within = ReportPeriod::isRangeWithinSixMonths(start, end);
      break;
    case ReportPolicy::RangeRule::Days63:
      within = ReportPeriod::isWithinDays(start, end, 63);
      break;
    case ReportPolicy::RangeRule::None:
      break;
  }
  if (!within) refusePeriod(policy_.rangeText());
  return within;
}

void ReportProvider::refusePeriod(const QString& text) {
  errorToast(text, true);
  // The figures on screen belong to the previous period: beside a refused
  // one they would read as its answer.
  clearResult();
  notifyListeners();
}

// On success the loading flag stays up for the request that follows, and runOnce() takes it down;
// a caller that stops after a true answer must lower it itself.
bool ReportProvider::validatePeriodWhileLoading() {
  setIsLoading(true);
  if (validatePeriod()) return true;
  setIsLoading(false);
  return false;
}

void ReportProvider::setCategories(const QList<Category>& categories) {
  filters_.categories.assign(categories.begin(), categories.end());
}

void ReportProvider::setPaymentMethods(const QList<PaymentMethod>& methods) {
  filters_.paymentMethods.assign(methods.begin(), methods.end());
}

void ReportProvider::setClients(std::vector<Client> clients) {
  filters_.setClients(std::move(clients));
}

void ReportProvider::setEmployees(const QList<User>& employees) {
  filters_.setEmployees(std::vector<User>(employees.begin(), employees.end()));
}

void ReportProvider::setStatusEnum(std::optional<OrderStatusEnum> status) {
  filters_.status = status;
  notifyListeners();
}

JsonObject ReportProvider::searchBody() const {
  return searchBodyWith({});
}

// Later writes win: a filter key replaces an own key of the same name, and either can replace
// `page` or `per_page`. With an own key `page` of 3 and no such key in the filter, the body
// carries 3 instead of 1.
JsonObject ReportProvider::searchBodyWith(const JsonObject& ownKeys) const {
  JsonObject body;
  if (policy_.perPage != ReportPolicy::kNoPaging) {
    body["page"] = 1;
    body["per_page"] = policy_.perPage;
  }
  for (const auto& entry : ownKeys) body[entry.key()] = entry.value();
  for (const auto& entry : filters_.toMap()) body[entry.key()] = entry.value();
  return body;
}

// Advancing the counter makes a waiting runOnce() fail its generation check, so its reply touches
// neither flags nor figures.
void ReportProvider::dispose() {
  ++onceGeneration_;
  NotifierDefault::dispose();
}

QCoro::Task<bool> ReportProvider::runOnce(ReportCall call, Json body,
                                          std::function<void(const Json& body)> apply) {
  // The holder may be destroyed while the call is awaited. The guard is therefore tested before
  // any member is read after the wait, `onceGeneration_` included.
  QPointer<ReportProvider> self(this);
  const quint64 generation = ++onceGeneration_;
  if (isDisposed()) co_return false;
  setIsLoading(true);
  bool applied = false;
  std::optional<QString> thrown;
  try {
    QCoro::Task<ApiResult> sent = call(api_, std::move(body));
    const ApiResult reply = co_await std::move(sent);
    // With two searches running, the first holds generation 1 and the counter stands at 2. The
    // first reply leaves here without lowering the loading flag, which now belongs to the second.
    if (!self || generation != onceGeneration_) co_return false;
    if (reply.replied() && reply.body && isSuccessEnvelope(*reply.body)) {
      setHasError(false);
      apply(*reply.body);
      applied = true;
    } else {
      setHasError(true);
      showPageFailure(apiErrorOf(reply));
    }
  } catch (const std::exception& error) {
    // The text is only kept here, so that the check below also covers exceptions: one from a
    // superseded call, or from a holder that is gone, shows nothing. An exception thrown by
    // `apply` lands here too and leaves `applied` false.
    thrown = QString::fromUtf8(error.what());
  }
  if (!self || generation != onceGeneration_) co_return false;
  if (thrown) {
    errorToast(*thrown);
    setHasError(true);
  }
  searched_ = true;
  setIsLoading(false);
  co_return applied;
}

OneShotReportProvider::OneShotReportProvider(Api& api, Feedback* feedback, ReportPolicy policy,
                                             ReportCall call, QObject* parent)
    : ReportProvider(api, feedback, policy, parent), call_(call) {}

void OneShotReportProvider::getReport() {
  fireAndForget(getReportAndWait());
}

QCoro::Task<bool> OneShotReportProvider::getReportAndWait() {
  if (isDisposed() || !validatePeriod()) co_return false;
  resetPagination();
  QCoro::Task<bool> sent = runReport(Json(searchBody()));
  co_return co_await std::move(sent);
}

QCoro::Task<bool> OneShotReportProvider::runReport(Json body) {
  QCoro::Task<bool> sent =
      runOnce(call_, std::move(body), [this](const Json& reply) { apply(reply); });
  co_return co_await std::move(sent);
}

void ReportProvider::showPageFailure(const ApiError& failure) {
  if (!isDisposed()) alertReportFailure(feedback(), failure);
}

void alertReportFailure(Feedback* out, const ApiError& failure) {
  // A failure already handled elsewhere would otherwise be shown twice, and a cancelled call has
  // nothing to tell the user.
  if (!out || failure.handled || failure.kind == ApiErrorKind::Cancelled) return;
  if (failure.body.is_object()) {
    fireAndForget(out->alertErrors(failure.body));
  } else {
    fireAndForget(out->alert(failure.message));
  }
}

void ReportProvider::errorToast(const QString& text, bool fiveSeconds) {
  Feedback* out = feedback();
  if (!out || isDisposed()) return;
  ToastOptions options;
  options.type = ToastOverlayTypeEnum::error;
  if (fiveSeconds) options.duration = std::chrono::milliseconds(5000);
  out->toast(text, std::move(options));
}

}  // namespace zunaro
