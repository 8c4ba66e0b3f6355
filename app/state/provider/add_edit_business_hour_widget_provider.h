#pragma once

#include <QTime>

#include <functional>

#include "models/company_business_hour.h"
#include "provider/notifier_default.h"
#include "utils/clock.h"

namespace zunaro {

// The add-interval sheet: a day and two times of day, starting at the row's
// day, 18:00 and 00:00. A closing time before the opening one runs past
// midnight; nothing compares them.
class AddEditBusinessHourWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSave = std::function<void(CompanyBusinessHour hour)>;

  AddEditBusinessHourWidgetProvider(int day, OnSave onSave, Feedback* feedback = nullptr,
                                    Clock clock = {}, QObject* parent = nullptr);

  int day() const { return day_; }
  QTime openTime() const { return openTime_; }
  QTime closeTime() const { return closeTime_; }
  void setDay(int day) { setAndNotify(day_, day); }
  void setOpenTime(QTime time);
  void setCloseTime(QTime time);

  // "09:00".
  static QString formatTimeOfDay(QTime time);
  // Hands a new interval (id 0, both dates now) to the save callback.
  void save();

 private:
  int day_{};
  QTime openTime_{18, 0};
  QTime closeTime_{0, 0};
  OnSave onSave_;
  Clock clock_;
};

}  // namespace zunaro
