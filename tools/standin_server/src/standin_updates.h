#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>

namespace standin {

class StandinServer;

// The published Windows version and its installer, as the update check and
// the download see them. Find it with server.findChild<StandinUpdates*>().
class StandinUpdates : public QObject {
  Q_OBJECT

 public:
  explicit StandinUpdates(StandinServer& server);

  static StandinUpdates* of(StandinServer& server);

  // The `data` of versions/check-for-update; empty: the same version as the
  // demo client, so nothing is offered.
  QJsonObject latest;
  // The installer's bytes.
  QByteArray installer{QByteArray(64 * 1024, 'Z')};
};

// versions/check-for-update and downloads/windows/latest.
void addUpdateRoutes(StandinServer& server);

}  // namespace standin
