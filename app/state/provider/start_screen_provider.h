#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "feedback/feedback.h"
#include "provider/notifier_default.h"

namespace zunaro {

class AppScope;
class AuthProvider;
class Feedback;

// Runs the start sequence when created: preferences, session, REST client,
// token refresh, update offer, then company registration, the dashboard or
// the login. A failure stops it and leaves its text for the screen, with the
// two recovery actions. It is given the scope whose services it brings up
// in order (each made on first read); alerts, routes, toasts and the restart
// go through the scope's feedback.
class StartScreenProvider : public NotifierDefault {
  Q_OBJECT

 public:
  explicit StartScreenProvider(AppScope& scope, QObject* parent = nullptr);
  ~StartScreenProvider() override;

  const std::optional<QString>& errorMessage() const { return errorMessage_; }
  // True while the sequence waits for the server (token refresh, update
  // check), so the screen can say so.
  bool waitingForServer() const { return waitingForServer_; }
  AuthProvider* authProvider() const { return authProvider_; }

  [[nodiscard]] QCoro::Task<void> init();
  void goToDashboardOrLogin();
  // Whether the update the update holder found is to be offered now.
  bool checkUpdate();

  // The translated failure text with each "#" replaced by the error.
  static QString failureText(const QString& error);
  static QString failureText(const QString& error, QString translated);

  // Asks, erases every preference and the session, then starts the
  // application again.
  [[nodiscard]] QCoro::Task<void> restartApp();
  // Asks, then empties the application's data folder and ends.
  [[nodiscard]] QCoro::Task<void> confirmWipeAppData();

 private:
  void fail(const QString& text);
  void setWaitingForServer(bool waiting);
  bool hasContext() const;
  AuthProvider* sessionAuth() const;
  void toast(const QString& message, ToastOptions options = {});
  [[nodiscard]] QCoro::Task<bool> confirmClearingData(QString confirmKey);

  AppScope& scope_;
  AuthProvider* authProvider_{};
  std::optional<QString> errorMessage_;
  bool waitingForServer_{false};
};

}  // namespace zunaro
