#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QTimeZone>

#include <cmath>
#include <optional>

#include "standin_reply.h"

namespace standin {

// Readers for the order routes' body values, lenient where the client is
// (numbers may come as text, ids as numbers) and strict about the rest.

// A number, or a text holding one ("25.00").
inline std::optional<double> orderInputNumber(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  if (value.isString()) {
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (ok && std::isfinite(number)) return number;
  }
  return std::nullopt;
}

// A whole number, or a text holding one ("42").
inline std::optional<qint64> orderInputInteger(const QJsonValue& value) {
  const std::optional<double> number = orderInputNumber(value);
  if (!number || std::trunc(*number) != *number) return std::nullopt;
  return qint64(*number);
}

// An order id: text as it is, a whole number as its digits; else empty.
inline QString orderInputId(const QJsonValue& value) {
  if (value.isString()) return value.toString();
  if (const std::optional<qint64> number = orderInputInteger(value)) {
    return QString::number(*number);
  }
  return {};
}

// "yyyy-MM-dd HH:mm:ss" in UTC, as the client sends dates, or ISO text.
inline QDateTime orderInputMoment(const QJsonValue& value) {
  const QString text = value.toString();
  QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (moment.isValid()) {
    moment.setTimeZone(QTimeZone::utc());
    return moment;
  }
  return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}

inline StandinReply orderInputRefusal(const QString& message) {
  return StandinReply::validation(message, {message});
}

}  // namespace standin
