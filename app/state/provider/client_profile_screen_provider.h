#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/client.h"
#include "models/client_profile.h"
#include "provider/notifier_default.h"

namespace zunaro {

class Api;
class Feedback;

// One client's page: the server's profile summary, loaded when the holder
// is made and again after the credit or prepaid profile it opens closes. A
// failed reload keeps the older profile but the page shows the error.
class ClientProfileScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  struct Deps {
    Api* api{};
    Feedback* feedback{};
    // Whether the signed-in user holds a permission alias.
    std::function<bool(const QString& alias)> can;
  };

  // Starts loadProfile at once.
  ClientProfileScreenProvider(QString clientUuid, Deps deps, QObject* parent = nullptr);

  const QString& clientUuid() const { return clientUuid_; }
  const std::optional<ClientProfile>& profile() const { return profile_; }
  // What the page shows besides the figures.
  bool showsCredit() const { return profile_ && profile_->hasPendingCredit; }
  bool mayOpenCredit() const;
  bool showsPrepaid() const;

  [[nodiscard]] QCoro::Task<void> loadProfile();
  [[nodiscard]] QCoro::Task<void> openCreditProfile();
  [[nodiscard]] QCoro::Task<void> openPrepaidProfile();
  // The client the credit and prepaid profiles are opened with.
  Client _clientFromProfile() const;

 private:
  [[nodiscard]] QCoro::Task<void> openThenReload(QString route);

  QString clientUuid_;
  Deps deps_;
  std::optional<ClientProfile> profile_;
  quint64 loadGeneration_{0};
};

}  // namespace zunaro
