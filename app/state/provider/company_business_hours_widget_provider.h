#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>

#include "models/company_business_hour.h"
#include "provider/notifier_default.h"
#include "utils/json.h"

namespace zunaro {

class Api;
class AuthProvider;
class Feedback;

// The company's business hours as seven rows of intervals, Sunday first.
// Every change shows at once and goes to the server at once, one interval
// per request; a refusal (or a failure) undoes it. The list is the signed-in
// company's: each change is handed to the session, which notifies but does
// not store the user.
class CompanyBusinessHoursWidgetProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // One interval on screen and the key that ties it to its request.
  struct Entry {
    quint64 key{};
    CompanyBusinessHour hour;
  };
  // Opens the add sheet for a day; the sheet hands its new interval to onSave.
  using OpenSheet =
      std::function<void(int day, std::function<void(CompanyBusinessHour hour)> onSave)>;
  struct Deps {
    Api* api{};
    AuthProvider* auth{};
    Feedback* feedback{};
    OpenSheet openSheet;
  };

  CompanyBusinessHoursWidgetProvider(QList<CompanyBusinessHour> hours, Deps deps,
                                     QObject* parent = nullptr);

  // The intervals in list order.
  QList<CompanyBusinessHour> hours() const;
  // A day's intervals by opening time (as text); none for an unknown day.
  QList<Entry> hoursByDay(int day) const { return byDay_.value(day); }
  static QString getDayName(int day);

  void showAddEditModal(int day);
  [[nodiscard]] QCoro::Task<void> addBusinessHour(CompanyBusinessHour hour);
  [[nodiscard]] QCoro::Task<void> removeBusinessHour(quint64 key);

 private:
  void _organizeHoursByDay();
  void publish();
  qsizetype indexOf(quint64 key) const;
  bool hasId(qint64 id, quint64 except) const;
  // A successful add reply for the interval of `key`.
  void settle(quint64 key, const CompanyBusinessHour& sent, const Json& data);
  // Deletes an interval the user removed before its add was answered.
  [[nodiscard]] QCoro::Task<void> deleteLate(qint64 id);
  void toastError(const QString& text);

  Deps deps_;
  QList<Entry> entries_;
  QMap<int, QList<Entry>> byDay_;
  quint64 nextKey_{1};
  // Adds still waiting for their reply, and those of them removed meanwhile.
  QSet<quint64> pending_;
  QSet<quint64> removedUnsaved_;
};

}  // namespace zunaro
