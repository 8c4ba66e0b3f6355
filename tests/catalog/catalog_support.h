#pragma once

// The stand-in with its catalogue and a REST client signed in to it: what the
// option group and stock tests start from.
#include <QJsonArray>
#include <QJsonObject>

#include "products/products_support.h"
#include "standin_fault.h"

namespace catalog_test {

using products_test::parsed;
using testing_support::drive;
using testing_support::waitUntil;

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
};

}  // namespace catalog_test
