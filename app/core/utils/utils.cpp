/*
 * Offers date texts and the launch of the mobile app. Dates come from a clock the caller can
 * replace, or from a given value, whose pattern is first rewritten into Qt's letters by
 * toQtPattern and then filled in with Brazilian names.
 */
#include "utils/utils.h"

#include <QLocale>
#include <QUrl>
#include <QtDebug>

#include <exception>

#include "interface/platform_plugins.h"
#include "utils/date_utils_app.h"
#include "utils/logging/log_categories.h"
#include "utils/server_date.h"

namespace zunaro {
namespace {

// Date patterns are written with the usual field letters; Qt names the
// weekday "ddd"/"dddd" where they say "EEE"/"EEEE".
QString toQtPattern(const QString& pattern) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    // Quoted text is literal, so an E inside it stays. A doubled quote toggles twice and leaves
    // the state unchanged.
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (quoted || c != QLatin1Char('E')) {
      out += c;
      continue;
    }
    qsizetype run = 0;
    while (i < pattern.size() && pattern[i] == QLatin1Char('E')) {
      ++run;
      ++i;
    }
    // The inner loop stops one past the run; stepping back lets the outer loop's increment land on
    // the next character.
    --i;
    out += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
  }
  return out;
}

}  // namespace

QString Utils::currentDate(const QString& pattern, const Clock& clock) {
  return DateUtilsApp::currentDate(pattern, clock);
}

QString Utils::getFirstDayOfMonth(const Clock& clock) {
  // Converted to local time before taking the date, since near midnight the UTC date may belong to
  // another month.
  const QDate today = nowFrom(clock).toLocalTime().date();
  return QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd/MM/yyyy"));
}

QString Utils::dateToString(const QDateTime& value, const QString& pattern) {
  if (!value.isValid()) return QString();
  static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  const QString text = brazil.toString(value, toQtPattern(pattern));
  return text.isNull() ? defaultDateTimeText(value) : text;
}

void Utils::openApp(UrlLauncherPlugin* launcher, const QString& storeLink) {
  if (launcher == nullptr) return;
  try {
    // The store link is tried only when this returns false; an exception skips it.
    if (launcher->launch(QUrl(QStringLiteral("zunaroonline://")))) return;
    if (!storeLink.isEmpty()) launcher->launch(QUrl(storeLink));
  } catch (const std::exception& error) {
    qCDebug(lcUi).noquote() << "openApp:" << error.what();
  }
}

}  // namespace zunaro
