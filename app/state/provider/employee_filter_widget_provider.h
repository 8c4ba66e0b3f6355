#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "models/user.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Feedback;

// The employee filter of the report filters: the chosen employees, shown as
// their names or the hint, changed through the employee picker in multiple
// choice. Its holder lives as long as the report screen and keeps the
// choice between openings.
class EmployeeFilterWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const QList<User>&)>;
  // Opens the picker with the current choice preselected; `confirmed`
  // receives the picker's answer.
  using OpenPicker = std::function<void(const QList<User>& preselected, OnSelect confirmed)>;

  // The reports pass "funcionarios" as the hint and their filter's
  // employees.
  EmployeeFilterWidgetProvider(QString hintText, OnSelect onSelect, QList<User> chosen,
                               Feedback* feedback = nullptr, QObject* parent = nullptr);

  const QString& hintText() const { return hintText_; }
  const QList<User>& chosen() const { return chosen_; }
  // The hint when nobody is chosen, else the names joined by ", ".
  QString description() const;

  // Set by the view: how the picker is shown.
  void setOpenPicker(OpenPicker open) { openPicker_ = std::move(open); }
  // Opens the picker; an exception becomes a toast and changes nothing.
  void openSelect();
  // The picker's answer: stored, announced, then handed to onSelect.
  void choose(QList<User> users);

 private:
  QString hintText_;
  OnSelect onSelect_;
  QList<User> chosen_;
  OpenPicker openPicker_;
};

}  // namespace zunaro
