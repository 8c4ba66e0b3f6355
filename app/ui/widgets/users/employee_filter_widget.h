#pragma once

#include <QPointer>
#include <QWidget>

#include "widgets/kit/kit_dialog.h"
#include "widgets/users/modal_employee_select.h"

class QLabel;

namespace zunaro {

class ChoiceSummaryField;
class EmployeeFilterWidgetProvider;

// The report filters' employee field: a light grey rounded box with the
// chosen names (or the hint) in at most two lines, and a 45 × 45 search
// button beside it. Both open the employee picker in multiple choice with
// the current choice preselected.
//
//   auto* filter = new EmployeeFilterWidget(
//       new EmployeeFilterWidgetProvider(Translations::tr("funcionarios"),
//                                        [this](const QList<User>& users) { ... },
//                                        current, &scope.get<Feedback>()),
//       employeePickerDepsFrom(scope), this);
class EmployeeFilterWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  EmployeeFilterWidget(EmployeeFilterWidgetProvider* provider, EmployeePickerDeps deps,
                       QWidget* parent = nullptr);

  EmployeeFilterWidgetProvider* provider() const { return provider_; }
  QLabel* descriptionLabel() const;
  // The picker opened last (null once it closed).
  KitDialog* openedPicker() const { return picker_; }

 private:
  void refresh();

  EmployeeFilterWidgetProvider* provider_{};
  EmployeePickerDeps deps_;
  ChoiceSummaryField* field_{};
  QPointer<KitDialog> picker_;
};

}  // namespace zunaro
