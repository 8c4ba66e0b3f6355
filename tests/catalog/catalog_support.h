#pragma once

// The stand-in with its catalogue and a REST client signed in to it: what the
// category, add-on, option group and stock tests start from, with a search
// wait the test fires by hand.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <algorithm>
#include <functional>
#include <memory>

#include "products/products_support.h"
#include "standin_fault.h"
#include "support/manual_timer.h"

namespace catalog_test {

using products_test::parsed;
using testing_support::drive;
using testing_support::waitUntil;

using testing_support::ManualTimer;

class CatalogFixture : public products_test::StandinFixture {
 protected:
  // "METHOD path" of every request the stand-in received since the last
  // clearRequests(), in order.
  QStringList requestLines() const {
    QStringList lines;
    for (const standin::StandinRequest& request : server.requests()) {
      lines.append(QString::fromLatin1(request.method) + u' ' + request.path);
    }
    return lines;
  }

  // The stored option group of that id.
  QJsonObject storedGroup(qint64 id) const {
    return catalog->optionGroups().value(QString::number(id)).toObject();
  }

  // The messages of the toasts shown so far.
  QStringList toastTexts() const {
    QStringList texts;
    for (const auto& toast : feedback.toasts) texts.append(toast.message);
    return texts;
  }

  // The bodies the stand-in received on `path`, oldest first.
  QList<QJsonObject> bodies(const QString& path) const {
    QList<QJsonObject> out;
    for (const standin::StandinRequest& r : server.requests(path)) out.append(r.json().toObject());
    return out;
  }
  QJsonObject lastBody(const QString& path) const {
    const QList<QJsonObject> all = bodies(path);
    return all.isEmpty() ? QJsonObject() : all.last();
  }
  // The stand-in's category rows ordered by their `order`, as names.
  QStringList categoryNamesByOrder() const {
    QList<QJsonObject> rows;
    for (const QJsonValue& row : catalog->categories()) rows.append(row.toObject());
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
      return a["order"].toInteger() < b["order"].toInteger();
    });
    QStringList names;
    for (const QJsonObject& row : rows) names.append(row["name"].toString());
    return names;
  }
  QStringList additionalNames() const {
    QStringList names;
    for (const QJsonValue& row : catalog->additionals()) names.append(row["name"].toString());
    return names;
  }
  static QJsonObject jsonObject(const char* text) { return QJsonDocument::fromJson(text).object(); }

  std::function<bool(const QString&)> owner() const {
    return [](const QString&) { return true; };
  }
  std::function<bool(const QString&)> nobody() const {
    return [](const QString&) { return false; };
  }
};

}  // namespace catalog_test
