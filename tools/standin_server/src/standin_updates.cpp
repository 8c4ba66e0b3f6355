/*
 * Answers the update check and serves the installer. The check takes the first source that has a
 * record: the latest field, then the "versions" rows of the store, then a built-in 0.0.0 record.
 * Both handlers share one StandinUpdates and read its fields on each request, so a change to them
 * shows in the next reply.
 */
#include "standin_updates.h"

#include "standin_server.h"
#include "standin_request.h"
#include "standin_store.h"

#include <QJsonArray>

namespace standin {

// Having the server as parent lets of() find the object and ties its lifetime to the server's.
StandinUpdates::StandinUpdates(StandinServer& server) : QObject(&server) {
  setObjectName(QStringLiteral("standinUpdates"));
}

// Null until addUpdateRoutes has created the object.
StandinUpdates* StandinUpdates::of(StandinServer& server) {
  return server.findChild<StandinUpdates*>();
}

void addUpdateRoutes(StandinServer& server) {
  auto* updates = new StandinUpdates(server);
  server.route("POST", QStringLiteral("versions/check-for-update"),
               [updates, &server](const StandinRequest& request) {
                 // A filled latest is answered whichever system was asked for.
                 QJsonObject data = updates->latest;
                 // The last record (by id) of the asked operating system, whatever
                 // its version number.
                 const QString system =
                     request.json().toObject().value(QStringLiteral("operating_system")).toString();
                 if (data.isEmpty()) {
                   for (const QJsonValue& row : server.store().rows(QStringLiteral("versions"))) {
                     const QJsonObject version = row.toObject();
                     if (version.value(QStringLiteral("operating_system")).toString() != system)
                       continue;
                     // Rows of the asked system with ids 2, 7, 5 set data to 2, then 7, and 5
                     // leaves it.
                     if (data.isEmpty() || version.value(QStringLiteral("id")).toInteger() >
                                               data.value(QStringLiteral("id")).toInteger()) {
                       data = version;
                     }
                   }
                 }
                 // Reached when latest is empty and no stored row fits, so the client still gets a
                 // complete record.
                 if (data.isEmpty()) {
                   data =
                       QJsonObject{{QStringLiteral("id"), 1},
                                   {QStringLiteral("version"), QStringLiteral("0.0.0")},
                                   {QStringLiteral("title"), QString()},
                                   {QStringLiteral("description"), QString()},
                                   {QStringLiteral("operating_system"), QStringLiteral("windows")},
                                   {QStringLiteral("mandatory"), false},
                                   {QStringLiteral("is_silent"), true}};
                 }
                 return StandinReply::envelope(data);
               });
  server.route("GET", QStringLiteral("downloads/windows/latest"), [updates](const StandinRequest&) {
    return StandinReply::raw(200, updates->installer, "application/octet-stream");
  });
}

}  // namespace standin
