#pragma once

#include "provider/notifier_default.h"
#include "utils/clock.h"

#include <QString>

#include <functional>

namespace zunaro {

// The owner's two operations: the start of the period and its end, each a
// "dd/MM/yyyy HH:mm:ss" local text.
struct FilterPeriodCallbacks {
  std::function<void(const QString& start)> onStart{};
  std::function<void(const QString& end)> onEnd{};
};

// A field's text with its input mask: "#" takes a digit, any other
// character is a separator the mask writes itself.
class FieldMask {
 public:
  explicit FieldMask(QString pattern) : pattern_(std::move(pattern)) {}

  const QString& pattern() const { return pattern_; }
  const QString& text() const { return text_; }
  // Keeps only the digits of `input`, in their places, with the separators
  // written before each digit that follows them. Answers the new text.
  QString setText(const QString& input);
  static QString format(const QString& input, const QString& pattern);

 private:
  QString pattern_;
  QString text_;
};

// State of the period filter: four masked fields filled with a default
// period, and every edit handed to the owner as the start or the end of the
// period. It never notifies: the fields show its texts.
class FilterStartEndDateProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // Fills the fields and reports the start, then the end, before returning.
  // A failing operation shows on the feedback (none: it is dropped).
  explicit FilterStartEndDateProvider(FilterPeriodCallbacks callbacks, bool justToday = false,
                                      Clock clock = {}, Feedback* feedback = nullptr,
                                      QObject* parent = nullptr);

  FieldMask& startDateMask() { return startDate_; }
  FieldMask& endDateMask() { return endDate_; }
  FieldMask& startTimeMask() { return startTime_; }
  FieldMask& endTimeMask() { return endTime_; }
  bool justToday() const { return justToday_; }

  // The default period: this month up to today (or today only), 00:00 to
  // 23:59; then the start and the end are reported.
  void init();
  // "<start date> <start time>:00" to the owner.
  void changeStartDate();
  // "<end date> <end time>:59" to the owner.
  void changeEndDate();

 private:
  void report(const std::function<void(const QString&)>& operation, const QString& text);
  void showFailure(const QString& text);

  FieldMask startDate_{QStringLiteral("##/##/####")};
  FieldMask endDate_{QStringLiteral("##/##/####")};
  FieldMask startTime_{QStringLiteral("##:##")};
  FieldMask endTime_{QStringLiteral("##:##")};
  bool justToday_{};
  FilterPeriodCallbacks callbacks_;
  Clock clock_;
};

}  // namespace zunaro
