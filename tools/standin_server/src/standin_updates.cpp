#include "standin_updates.h"

#include "standin_server.h"

namespace standin {

StandinUpdates::StandinUpdates(StandinServer& server) : QObject(&server) {
  setObjectName(QStringLiteral("standinUpdates"));
}

StandinUpdates* StandinUpdates::of(StandinServer& server) {
  return server.findChild<StandinUpdates*>();
}

void addUpdateRoutes(StandinServer& server) {
  auto* updates = new StandinUpdates(server);
  server.route(
      "POST", QStringLiteral("versions/check-for-update"), [updates](const StandinRequest&) {
        QJsonObject data = updates->latest;
        if (data.isEmpty()) {
          data = QJsonObject{{QStringLiteral("id"), 1},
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
