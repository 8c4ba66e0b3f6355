#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <variant>

#include "models/printer.h"
#include "models/user.h"
#include "provider/auth_session.h"
#include "provider/notifier_default.h"
#include "provider/session_token_refresh.h"
#include "utils/json.h"

namespace zunaro {

class ErrorLogger;
class TokenRefresher;

// The session holder: the signed-in user (whose company carries the
// configuration everything reads), the tokens, sign-in, refresh, sign-out,
// account deletion, the saved Bluetooth printers and the two permission
// checks. One per process, built first among the global holders; the REST
// client's refresh and forced sign-out land here (it is their SessionAccess).
// Its parts: the token refresh (SessionTokenRefresh), the reading of the
// stored session at start (session_restore) and the wipe of the
// application-data folder (app_data_folder).
class AuthProvider : public NotifierDefault, public AuthSession {
  Q_OBJECT

 public:
  // refresher: the process's one token refresh, shared with the REST client.
  AuthProvider(Api& api, PreferencesStore& store, ErrorLogger& logger, Feedback& feedback,
               TokenRefresher& refresher);
  ~AuthProvider() override;

  // While a context exists and a company is signed in: the company's own
  // currency symbol when it has one that is not blank, else its country's
  // currency's; nothing otherwise. For display only: the company's record
  // keeps what the server sent.
  std::optional<QString> companyCurrencySymbol() const;

  const User& user() const { return user_; }
  bool isSignedIn() const override { return isSignedIn_; }
  QString appVersion() const override { return appVersion_; }
  bool wasLogged() const { return wasLogged_; }
  bool isDeleting() const { return isDeleting_; }
  const QList<Printer>& printersIos() const { return printersIos_; }
  SessionSummary summary() const override;

  // Each setter notifies; setUser also stores the user, setAppVersion also
  // sets the REST client's "app-version".
  void setUser(User user);
  void setAppVersion(const QString& version);
  void setWasLogged(bool value) { setAndNotify(wasLogged_, value); }
  void setIsDeleting(bool value) { setAndNotify(isDeleting_, value); }
  void setPrintersIos(QList<Printer> printers);
  void addPrinterIos(const Printer& printer);
  void replacePrinterIos(const Printer& printer, int index);
  void removePrinterIos(int index);
  // The signed-in company's network printers, in memory only: the stored
  // user keeps its list until it is next written, and nobody is notified.
  void setCompanyPrinters(QList<Printer> printers);
  // The signed-in company's business hours, in memory only: the stored user
  // keeps its list until it is next written. Notifies.
  void setCompanyHours(QList<CompanyBusinessHour> hours);

  // Restores the session from the preferences store; never throws.
  [[nodiscard]] QCoro::Task<void> init();
  // Signs in with `email` and `password`.
  [[nodiscard]] QCoro::Task<void> login(Json credentials);
  [[nodiscard]] QCoro::Task<void> saveToken(Json reply) override;
  // True when new tokens were obtained. Shares the process's one refresh
  // with the REST client's interceptor.
  [[nodiscard]] QCoro::Task<bool> refreshToken();
  // With tellServer, auth/logout first; a refused logout keeps the session.
  [[nodiscard]] QCoro::Task<bool> signOutSession(bool tellServer = false);
  [[nodiscard]] QCoro::Task<void> signOut(bool tellServer) override;
  // Ends the session locally and opens the start route.
  [[nodiscard]] QCoro::Task<void> clearSharedKeysAndRedirect();
  // Reloads the signed-in user from the server.
  [[nodiscard]] QCoro::Task<void> updateMe();
  // Deletes the account: true, or the failed reply's map.
  using DeleteResult = std::variant<bool, Json>;
  [[nodiscard]] QCoro::Task<DeleteResult> remove(Json request);

  // The two recovery actions of the start screen.
  [[nodiscard]] QCoro::Task<void> clearAllDataAndRestart();
  [[nodiscard]] bool wipeAppDataDirectory();

  bool hasAdminPermission(const QString& alias = {}, bool onlyOwner = false) const override;
  bool hasTarvixPermission() const;

 Q_SIGNALS:
  // A sign-in completed (tokens and user stored); the theme follows it.
  void signedIn();
  // The session ended (signed out or refused); the live channel closes.
  void signedOut();

 public:
  // The folder wipeAppDataDirectory empties (the application-data folder);
  // tests point it elsewhere.
  void setAppDataFolder(const QString& folder) { appDataFolder_ = folder; }
  QString appDataFolder() const;
  // Whether a folder may be wiped: it ends with the application's own
  // organisation and application segments, is not the home or root folder
  // and is not a symbolic link.
  static bool isOwnAppDataFolder(const QString& folder);

 private:
  PreferencesStore& store() { return store_; }
  void logError(const QString& message, const QString& category);
  // The company whose open-orders cache belongs to the session.
  qint64 sessionCompanyId() const;
  void writeUser();
  void writePrinters();
  void removeOpenOrdersCache(qint64 companyId);

  User user_;
  bool isSignedIn_{false};
  QString appVersion_;
  bool wasLogged_{false};
  bool isDeleting_{false};
  QList<Printer> printersIos_;
  QString appDataFolder_;
  ErrorLogger& logger_;
  SessionTokenRefresh refresh_;
};

}  // namespace zunaro
