/*
 * Keeps the four masked texts of a period filter and turns them into two timestamps for the owner.
 * init fills the masks with a default period and sends the start, then the end; later edits go out
 * through the same two change methods. Both go through report, which turns an exception into an
 * error toast, so a throwing start callback does not stop the end from being sent.
 */
#include "provider/filter_start_end_date_provider.h"

#include "feedback/feedback.h"
#include "utils/date_utils_app.h"
#include "utils/pattern_mask_formatter.h"
#include "utils/utils.h"

#include <exception>

namespace zunaro {

// Separators in the input are dropped before the mask writes its own, so "01/02" and "0102" give
// the same text.
QString FieldMask::format(const QString& input, const QString& pattern) {
  return PatternMaskFormatter::applyPattern(pattern, PatternMaskFormatter::digitsOf(input));
}

QString FieldMask::setText(const QString& input) {
  text_ = format(input, pattern_);
  return text_;
}

FilterStartEndDateProvider::FilterStartEndDateProvider(FilterPeriodCallbacks callbacks,
                                                       bool justToday, Clock clock,
                                                       Feedback* feedback, QObject* parent)
    : NotifierDefault(feedback, parent),
      justToday_(justToday),
      callbacks_(std::move(callbacks)),
      clock_(std::move(clock)) {
  // Runs last because it calls the callbacks and reads the clock, which must be stored by then.
  init();
}

void FilterStartEndDateProvider::init() {
  // A failure while working out the dates is toasted, and both reports below still go out with
  // whatever the masks hold by then.
  try {
    startTime_.setText(QStringLiteral("00:00"));
    endTime_.setText(QStringLiteral("23:59"));
    const QString today = DateUtilsApp::currentDate(QStringLiteral("dd/MM/yyyy"), clock_);
    endDate_.setText(today);
    startDate_.setText(justToday_ ? today : Utils::getFirstDayOfMonth(clock_));
  } catch (const std::exception& error) {
    showFailure(QString::fromUtf8(error.what()));
  }
  changeStartDate();
  changeEndDate();
}

void FilterStartEndDateProvider::changeStartDate() {
  report(callbacks_.onStart, startDate_.text().trimmed() + QLatin1Char(' ') +
                                 startTime_.text().trimmed() + QStringLiteral(":00"));
}

void FilterStartEndDateProvider::changeEndDate() {
  // The seconds close the last minute: an end time of 23:59 is sent as 23:59:59.
  report(callbacks_.onEnd, endDate_.text().trimmed() + QLatin1Char(' ') +
                               endTime_.text().trimmed() + QStringLiteral(":59"));
}

void FilterStartEndDateProvider::report(const std::function<void(const QString&)>& operation,
                                        const QString& text) {
  // A failing or missing operation is shown, never raised: the fields keep
  // what they hold.
  QString failure;
  try {
    if (!operation) throw std::bad_function_call();
    operation(text);
    return;
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  } catch (...) {
    failure = QStringLiteral("unknown error");
  }
  showFailure(failure);
}

void FilterStartEndDateProvider::showFailure(const QString& text) {
  if (Feedback* shown = feedback()) shown->toast(text, ToastOverlayTypeEnum::error);
}

}  // namespace zunaro
