/*
 * Holds a choice of employees that an injected picker changes. openSelect() passes the current
 * list out, and the answer returns through choose(), which replaces the list that description()
 * reads.
 */
#include "provider/employee_filter_widget_provider.h"

#include <QPointer>
#include <QStringList>

#include <exception>

#include "feedback/feedback.h"

namespace zunaro {

EmployeeFilterWidgetProvider::EmployeeFilterWidgetProvider(QString hintText, OnSelect onSelect,
                                                           QList<User> chosen, Feedback* feedback,
                                                           QObject* parent)
    : NotifierDefault(feedback, parent),
      hintText_(std::move(hintText)),
      onSelect_(std::move(onSelect)),
      chosen_(std::move(chosen)) {}

QString EmployeeFilterWidgetProvider::description() const {
  if (chosen_.isEmpty()) return hintText_;
  QStringList names;
  names.reserve(chosen_.size());
  for (const User& user : chosen_) names << user.name;
  return names.join(QStringLiteral(", "));
}

void EmployeeFilterWidgetProvider::openSelect() {
  if (!openPicker_) return;
  // The picker may answer after this provider is gone; the guarded pointer then drops the answer.
  QPointer<EmployeeFilterWidgetProvider> self(this);
  try {
    openPicker_(chosen_, [self](const QList<User>& users) {
      if (self) self->choose(users);
    });
  } catch (const std::exception& error) {
    if (Feedback* out = feedback()) out->toast(QString::fromUtf8(error.what()));
  }
}

// Stored first, so listeners and the callback both see the new choice. An empty answer is accepted
// too and brings the hint back.
void EmployeeFilterWidgetProvider::choose(QList<User> users) {
  chosen_ = std::move(users);
  notifyListeners();
  if (onSelect_) onSelect_(chosen_);
}

}  // namespace zunaro
