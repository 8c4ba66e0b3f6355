/*
 * Keeps the intervals in one flat list, entries_, and derives the per-day view and the session's
 * copy from it after each change. An add or a removal edits the list first, then sends its request
 * and afterwards settles or reverts the edit. Local keys tie replies to entries, since a new
 * interval has no server id yet and positions shift while requests are in flight. pending_ and
 * removedUnsaved_ cover an interval removed before its add was answered.
 */
#include "provider/company_business_hours_widget_provider.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "feedback/feedback.h"
#include "provider/auth_provider.h"
#include "service/api/api.h"
#include "service/api/company_service.h"
#include "service/api/user_service.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

CompanyBusinessHoursWidgetProvider::CompanyBusinessHoursWidgetProvider(
    QList<CompanyBusinessHour> hours, Deps deps, QObject* parent)
    : NotifierDefault(deps.feedback, parent), deps_(std::move(deps)) {
  for (CompanyBusinessHour& hour : hours) entries_.append(Entry{nextKey_++, std::move(hour)});
  _organizeHoursByDay();
}

QList<CompanyBusinessHour> CompanyBusinessHoursWidgetProvider::hours() const {
  QList<CompanyBusinessHour> out;
  out.reserve(entries_.size());
  for (const Entry& entry : entries_) out.append(entry.hour);
  return out;
}

QString CompanyBusinessHoursWidgetProvider::getDayName(int day) {
  static const char* const keys[7] = {"domingo", "segunda", "terca", "quarta",
                                      "quinta",  "sexta",   "sabado"};
  if (day < 0 || day > 6) return {};
  return Translations::tr(QString::fromLatin1(keys[day]));
}

// Rebuilds the view from scratch, so it must run after every edit of entries_ and before publish,
// which hands the same state to the session.
void CompanyBusinessHoursWidgetProvider::_organizeHoursByDay() {
  try {
    byDay_.clear();
    for (int day = 0; day <= 6; ++day) byDay_.insert(day, {});
    for (const Entry& entry : entries_) byDay_[int(entry.hour.dayOfWeek)].append(entry);
    for (QList<Entry>& day : byDay_) {
      // Times compare as text, which matches clock order for zero-padded hours: "08:00" sorts
      // before "14:00", while "8:00" would sort after it. Equal opening times keep their list
      // order.
      std::stable_sort(day.begin(), day.end(), [](const Entry& a, const Entry& b) {
        return a.hour.openTime < b.hour.openTime;
      });
    }
    notifyListeners();
  } catch (const std::exception& error) {
    toastError(QString::fromUtf8(error.what()));
  }
}

void CompanyBusinessHoursWidgetProvider::publish() {
  if (deps_.auth != nullptr && !isDisposed()) deps_.auth->setCompanyHours(hours());
}

qsizetype CompanyBusinessHoursWidgetProvider::indexOf(quint64 key) const {
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    if (entries_.at(i).key == key) return i;
  }
  return -1;
}

// The entry with key except is left out, so an interval is not taken for its own duplicate.
bool CompanyBusinessHoursWidgetProvider::hasId(qint64 id, quint64 except) const {
  return std::any_of(entries_.begin(), entries_.end(), [id, except](const Entry& entry) {
    return entry.key != except && entry.hour.id == id;
  });
}

void CompanyBusinessHoursWidgetProvider::showAddEditModal(int day) {
  if (!deps_.openSheet) return;
  QPointer<CompanyBusinessHoursWidgetProvider> self(this);
  // The sheet may outlive this object, so the callback holds a guarded pointer and does nothing
  // once the provider is gone or disposed.
  deps_.openSheet(day, [self](CompanyBusinessHour hour) {
    if (self && !self->isDisposed()) fireAndForget(self->addBusinessHour(std::move(hour)));
  });
}

QCoro::Task<void> CompanyBusinessHoursWidgetProvider::addBusinessHour(CompanyBusinessHour hour) {
  QPointer<CompanyBusinessHoursWidgetProvider> self(this);
  const quint64 key = nextKey_++;
  entries_.append(Entry{key, hour});
  pending_.insert(key);
  _organizeHoursByDay();
  publish();
  // Finds the entry by key, not by a remembered position, because other adds and removals may have
  // run during the request. If the user has already removed it, just the two marks are cleared.
  const auto undo = [this, key] {
    pending_.remove(key);
    removedUnsaved_.remove(key);
    const qsizetype at = indexOf(key);
    if (at >= 0) entries_.removeAt(at);
    _organizeHoursByDay();
    publish();
  };
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CompanyService::saveHour(*deps_.api, hour.toMap());
    const ApiReply<Json> reply = co_await std::move(sent);
    // The object may have been destroyed during the wait, so self is tested before any member is
    // used.
    if (!self || isDisposed()) co_return;
    if (!reply) {
      undo();
      // Handled and cancelled replies are undone like the others, but without an alert.
      if (Feedback* out = feedback(); out && !reply.handled() && !reply.cancelled()) {
        fireAndForget(out->alertErrors(refusalBody(reply.error())));
      }
      co_return;
    }
    settle(key, hour, reply.value());
  } catch (const std::exception& error) {
    if (!self || isDisposed()) co_return;
    undo();
    toastError(QString::fromUtf8(error.what()));
  }
}

void CompanyBusinessHoursWidgetProvider::settle(quint64 key, const CompanyBusinessHour& sent,
                                                const Json& data) {
  // The add is answered, so both marks go now; whether the user removed the interval meanwhile
  // decides each branch below.
  pending_.remove(key);
  const bool removed = removedUnsaved_.remove(key);
  if (data.is_array()) {
    // The company's list (or part of it): what is new here takes the place of
    // the interval this request added. Intervals listed already stay once.
    QList<CompanyBusinessHour> fresh;
    for (const Json& element : data.as_array()) {
      if (!element.is_object()) continue;
      const CompanyBusinessHour returned = CompanyBusinessHour::fromMap(element);
      // With ids 4 and 5 listed, a reply of 4, 5 and 9 leaves just 9 as new. Elements without a
      // positive id cannot be matched and count as new.
      if (returned.id > 0 && hasId(returned.id, key)) continue;
      fresh.append(returned);
    }
    if (removed) {
      // Removed before the answer: delete again the one that matches it.
      for (const CompanyBusinessHour& returned : fresh) {
        // The reply does not say which element belongs to this request, so day and both times
        // identify it. The first match is enough, as one add stores one interval.
        if (returned.id > 0 && returned.dayOfWeek == sent.dayOfWeek &&
            CompanyBusinessHour::formatTime(returned.openTime) == sent.openTime &&
            CompanyBusinessHour::formatTime(returned.closeTime) == sent.closeTime) {
          fireAndForget(deleteLate(returned.id));
          break;
        }
      }
      return;
    }
    qsizetype at = indexOf(key);
    if (at < 0) return;
    // The new intervals go in where the provisional one stood, under new keys, so the old key
    // finds nothing from here on. If nothing was new, the provisional entry simply disappears.
    entries_.removeAt(at);
    for (const CompanyBusinessHour& returned : fresh) {
      entries_.insert(at++, Entry{nextKey_++, returned});
    }
  } else if (data.is_object()) {
    const CompanyBusinessHour returned = CompanyBusinessHour::fromMap(data);
    if (removed) {
      if (returned.id > 0) fireAndForget(deleteLate(returned.id));
      return;
    }
    const qsizetype at = indexOf(key);
    if (at < 0) return;
    // Another entry already carries this id, so the provisional one is dropped rather than listed
    // twice.
    if (returned.id > 0 && hasId(returned.id, key)) {
      entries_.removeAt(at);
    } else {
      entries_[at].hour = returned;
    }
  } else {
    return;
  }
  _organizeHoursByDay();
  publish();
}

// The interval has already left the screen, so the reply is not examined and there is nothing to
// restore.
QCoro::Task<void> CompanyBusinessHoursWidgetProvider::deleteLate(qint64 id) {
  if (deps_.api == nullptr) co_return;
  QCoro::Task<ApiReply<Json>> sent = CompanyService::deleteHour(*deps_.api, id);
  co_await std::move(sent);
}

QCoro::Task<void> CompanyBusinessHoursWidgetProvider::removeBusinessHour(quint64 key) {
  QPointer<CompanyBusinessHoursWidgetProvider> self(this);
  const qsizetype at = indexOf(key);
  if (at < 0) co_return;
  // The copy is kept for restore, which needs the key and the hour after the entry has left the
  // list.
  const Entry taken = entries_.takeAt(at);
  _organizeHoursByDay();
  publish();
  if (taken.hour.id == 0) {
    // Not stored yet: its add reply deletes it on the server once it brings
    // an id.
    if (pending_.contains(key)) removedUnsaved_.insert(key);
    co_return;
  }
  const auto restore = [this, taken] {
    // Goes back at the end of the list, not at its old position; the day view sorts by opening
    // time, so only intervals opening at the same time can change places.
    entries_.append(taken);
    _organizeHoursByDay();
    publish();
  };
  try {
    if (deps_.api == nullptr) throw std::runtime_error("Api não inicializada");
    QCoro::Task<ApiReply<Json>> sent = CompanyService::deleteHour(*deps_.api, taken.hour.id);
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self || isDisposed()) co_return;
    if (!reply) restore();
  } catch (const std::exception& error) {
    if (!self || isDisposed()) co_return;
    restore();
    toastError(QString::fromUtf8(error.what()));
  }
}

void CompanyBusinessHoursWidgetProvider::toastError(const QString& text) {
  if (Feedback* out = feedback(); out && !isDisposed()) {
    out->toast(text, ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
