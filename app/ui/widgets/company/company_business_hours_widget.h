#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "provider/company_business_hours_widget_provider.h"
#include "widgets/kit/holder_link.h"

class QLabel;
class QVBoxLayout;

namespace zunaro {

class AddEditBusinessHourWidget;
class BottomSheetDialog;
class KitIconButton;

// One weekday of the business hours: its name, its intervals as chips
// (each with a small delete button) or the badge "fechado", and an add
// button.
class CardListBusinessHour : public QWidget {
  Q_OBJECT

 public:
  using Entry = CompanyBusinessHoursWidgetProvider::Entry;
  struct Options {
    int day{};
    QString dayName;
    QList<Entry> hours;
    std::function<void(int day)> onAdd;
    std::function<void(int day, const Entry& entry)> onRemove;
  };

  explicit CardListBusinessHour(Options options, QWidget* parent = nullptr);

  // Shows another list of intervals (only when it differs).
  void setHours(const QList<Entry>& hours);
  int day() const { return options_.day; }
  // The chips' texts as shown, in order; empty while the day is closed.
  QStringList chipTexts() const;
  QLabel* closedBadge() const { return closed_; }
  KitIconButton* addButton() const { return add_; }
  // The delete button of the chip at `index`, or null.
  KitIconButton* removeButton(int index) const;

 private:
  void rebuildChips();

  Options options_;
  QWidget* chips_{};
  QLabel* closed_{};
  KitIconButton* add_{};
  QList<QWidget*> chipWidgets_;
  QList<KitIconButton*> removeButtons_;
};

// The business hours block of the company profile: a card titled
// "horariosDeFuncionamento" with seven rows, Sunday first. It takes the
// height of its rows.
class CompanyBusinessHoursWidget : public QWidget {
  Q_OBJECT

 public:
  // The widget takes the provider over.
  explicit CompanyBusinessHoursWidget(CompanyBusinessHoursWidgetProvider* provider,
                                      QWidget* parent = nullptr);

  CompanyBusinessHoursWidgetProvider& provider() const { return *provider_; }
  CardListBusinessHour* row(int day) const { return rows_.value(day); }

  // The add sheet for a day over `context`; its save hands the new interval
  // to onSave and closes the sheet at once.
  static BottomSheetDialog* openSheet(QWidget* context, int day,
                                      std::function<void(CompanyBusinessHour)> onSave);

 private:
  void refresh();

  CompanyBusinessHoursWidgetProvider* provider_{};
  QList<CardListBusinessHour*> rows_;
  HolderLink holderLink_;
};

}  // namespace zunaro
