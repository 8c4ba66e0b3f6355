/*
 * Keeps a day with an opening and a closing time, and on save turns them into a
 * CompanyBusinessHour for the onSave callback; nothing is sent from here.
 */
#include "provider/add_edit_business_hour_widget_provider.h"

#include <exception>

#include "feedback/feedback.h"

namespace zunaro {

AddEditBusinessHourWidgetProvider::AddEditBusinessHourWidgetProvider(int day, OnSave onSave,
                                                                     Feedback* feedback,
                                                                     Clock clock, QObject* parent)
    : NotifierDefault(feedback, parent),
      day_(day),
      onSave_(std::move(onSave)),
      clock_(std::move(clock)) {}

void AddEditBusinessHourWidgetProvider::setOpenTime(QTime time) {
  // An invalid time leaves the old one in place, so save() formats real hours and minutes.
  if (!time.isValid()) return;
  openTime_ = time;
  notifyListeners();
}

void AddEditBusinessHourWidgetProvider::setCloseTime(QTime time) {
  if (!time.isValid()) return;
  closeTime_ = time;
  notifyListeners();
}

QString AddEditBusinessHourWidgetProvider::formatTimeOfDay(QTime time) {
  // Both parts are padded to two digits: 9:05 gives "09:05".
  return QStringLiteral("%1:%2")
      .arg(time.hour(), 2, 10, QLatin1Char('0'))
      .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

void AddEditBusinessHourWidgetProvider::save() {
  try {
    CompanyBusinessHour hour;
    hour.id = 0;
    hour.dayOfWeek = day_;
    hour.openTime = formatTimeOfDay(openTime_);
    hour.closeTime = formatTimeOfDay(closeTime_);
    hour.createdAt = nowFrom(clock_);
    // The clock is read once, so both dates are equal.
    hour.updatedAt = hour.createdAt;
    // A throw from the callback ends in the toast below.
    if (onSave_) onSave_(std::move(hour));
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) {
      out->toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
    }
  }
}

}  // namespace zunaro
