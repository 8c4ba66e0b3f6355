#pragma once

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "models/version.h"
#include "provider/installer_verifier.h"
#include "provider/notifier_default.h"
#include "service/api/cancel_token.h"

namespace zunaro {

class Api;
class AuthSession;
class Feedback;
class PreferencesStore;
class ProcessControl;

// The update check and installer (one per process): asks the server for the
// newest Windows version, compares it with the installed one, downloads the
// installer into a private folder, verifies it and starts it.
class UpdateProvider : public NotifierDefault {
  Q_OBJECT

 public:
  // session: whose version the changelog marks as shown (may be null).
  UpdateProvider(Api& api, PreferencesStore& store, Feedback& feedback, ProcessControl& process,
                 const AuthSession* session);
  ~UpdateProvider() override;

  const Version& latestVersion() const { return latestVersion_; }
  std::optional<QString> installedVersion() const { return installedVersion_; }
  bool updateAvailable() const { return updateAvailable_; }
  bool updatePromptHandled() const { return updatePromptHandled_; }
  bool isDownloading() const { return isDownloading_; }
  double downloadProgress() const { return downloadProgress_; }
  const QString& downloadStatus() const { return downloadStatus_; }

  void setUpdateAvailable(bool value) { setAndNotify(updateAvailable_, value); }
  void setIsDownloading(bool value) { setAndNotify(isDownloading_, value); }
  void setDownloadProgress(double value) { setAndNotify(downloadProgress_, value); }
  void setDownloadStatus(const QString& value) { setAndNotify(downloadStatus_, value); }
  // No notification.
  void setUpdatePromptHandled(bool value) { updatePromptHandled_ = value; }

  // Asks the server; never fails for its caller.
  [[nodiscard]] QCoro::Task<void> checkUpdate();
  bool hasUpdate() const;
  // The dotted comparison on its own: true only when both texts read as
  // whole numbers and the latest is greater.
  static bool hasUpdate(const std::optional<QString>& installed, const QString& latest);
  // Whether a version text may become part of a file name.
  static bool isSafeVersionText(const QString& version);
  // "Zunaro_Setup_<version>.exe".
  static QString installerFileName(const QString& version);

  void showSilentUpdateToast();
  // Completes only on failure: on success the application ends.
  [[nodiscard]] QCoro::Task<void> downloadAndInstallUpdate();
  void openChangelog();

  // The application's own version, without a build suffix.
  static QString platformVersion();
  // The update server's origin: ZUNARO_UPDATE_ORIGIN from the environment,
  // else the deployment setting, else the API's.
  static QString updateOrigin();

  // Tests: a verifier in place of the platform's, and the folder the
  // installer's private folder is made in.
  void setVerifier(std::unique_ptr<InstallerVerifier> verifier);
  void setTempRoot(const QString& folder) { tempRoot_ = folder; }
  // How long the download may go without receiving a byte before it fails.
  void setStallTimeout(std::chrono::milliseconds timeout) { stallTimeout_ = timeout; }
  // The pause between the finished download and the installer's start (a
  // timer by default); tests answer at once and note what was asked.
  using Sleeper = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;
  void setSleeper(Sleeper sleeper);
  // The last installer's path (empty before the first download).
  const QString& installerPath() const { return installerPath_; }

 private:
  Version latestVersion_;
  std::optional<QString> installedVersion_;
  bool updateAvailable_{false};
  bool updatePromptHandled_{false};
  bool isDownloading_{false};
  double downloadProgress_{0};
  QString downloadStatus_;
  // Shared with the check running off the UI thread.
  std::shared_ptr<InstallerVerifier> verifier_;
  QString tempRoot_;
  std::chrono::milliseconds stallTimeout_{std::chrono::seconds(60)};
  Sleeper sleeper_;
  QString installerPath_;
  Api& api_;
  PreferencesStore& store_;
  Feedback& feedback_;
  ProcessControl& process_;
  const AuthSession* session_{};
  CancelToken downloadToken_;
};

}  // namespace zunaro
