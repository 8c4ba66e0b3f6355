#pragma once

#include <QPointer>
#include <QWidget>

#include "provider/filter_start_end_date_provider.h"

class QLineEdit;

namespace zunaro {

class FieldMask;

// The period filter's row: start date, start time, end date and end time,
// each a label above a masked field. The owning screen creates the provider
// (with its two operations) and hands it here.
class FilterStartEndDate : public QWidget {
  Q_OBJECT

 public:
  explicit FilterStartEndDate(FilterStartEndDateProvider* provider, QWidget* parent = nullptr);

  QLineEdit* startDateField() const { return fields_[0]; }
  QLineEdit* startTimeField() const { return fields_[1]; }
  QLineEdit* endDateField() const { return fields_[2]; }
  QLineEdit* endTimeField() const { return fields_[3]; }

 private:
  void addField(int index, const char* labelKey, int share, FieldMask& mask, bool startSide);

  QPointer<FilterStartEndDateProvider> provider_;
  QLineEdit* fields_[4]{};
};

}  // namespace zunaro
