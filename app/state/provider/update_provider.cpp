/*
 * Finds out whether a newer version exists, then downloads its installer, has it verified, starts
 * it and exits the program. checkUpdate must have filled latestVersion_ before
 * downloadAndInstallUpdate runs, because the version names the installer file. The download steps
 * report through the progress and status setters, and a failure inside them is thrown to one
 * handler that deletes the file and shows a toast. The coroutines hold a QPointer to the provider,
 * since it may be destroyed while they wait.
 */
#include "provider/update_provider.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QCoroFuture>
#include <QCoroTimer>

#include <cmath>
#include <stdexcept>
#include <thread>

#include "feedback/feedback.h"
#include "interface/process_control.h"
#include "provider/auth_session.h"
#include "service/api/api.h"
#include "service/api/links.h"
#include "service/api/versions_service.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"
#include "utils/build_version.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/log_categories.h"
#include "zunaro/update_settings.h"

namespace zunaro {
namespace {

// Splits a dotted version into numbers: "1.4.0" gives 1, 4, 0. One part that is not a plain
// number, as in "1.4-beta", or an empty part voids the whole version. Signs are refused by hand
// because toLongLong accepts them.
std::optional<QList<qint64>> versionParts(const QString& text) {
  QList<qint64> parts;
  for (const QString& part : text.split(u'.')) {
    bool ok = false;
    const qint64 value = part.toLongLong(&ok, 10);
    if (!ok || part.isEmpty() || part.startsWith(u'+') || part.startsWith(u'-')) {
      return std::nullopt;
    }
    parts << value;
  }
  return parts;
}

// Runs the verifier on a thread of its own: the trust verification may wait
// on revocation servers, and the screen keeps drawing meanwhile. Answers the
// refusal's text, empty when the file may run.
QCoro::Task<QString> verifyInstaller(std::shared_ptr<InstallerVerifier> verifier, QString path) {
  // A missing verifier counts as a refusal, so nothing is started unchecked.
  if (!verifier) co_return QStringLiteral("a verificação do instalador falhou");
  QPromise<QString> promise;
  QFuture<QString> answer = promise.future();
  // The thread is detached and may outlive the provider, so it owns all it uses: a shared
  // reference to the verifier, a copy of the path and the promise itself. The future has to be
  // taken before the promise moves in.
  std::thread([verifier, path, promise = std::move(promise)]() mutable {
    promise.start();
    QString error;
    bool ok = false;
    try {
      ok = verifier->verify(path, &error);
    } catch (const std::exception& failure) {
      error = QString::fromUtf8(failure.what());
    }
    // An empty answer means accepted, so a refusal without a text must be given one here.
    if (!ok && error.isEmpty()) error = QStringLiteral("a verificação do instalador falhou");
    promise.addResult(ok ? QString() : error);
    promise.finish();
  }).detach();
  co_return co_await answer;
}

QCoro::Task<void> sleepOnTimer(std::chrono::milliseconds delay) {
  co_await QCoro::sleepFor(delay);
}

}  // namespace

UpdateProvider::UpdateProvider(Api& api, PreferencesStore& store, Feedback& feedback,
                               ProcessControl& process, const AuthSession* session)
    : NotifierDefault(&feedback),
      verifier_(InstallerVerifier::platformDefault()),
      api_(api),
      store_(store),
      feedback_(feedback),
      process_(process),
      session_(session) {
  sleeper_ = sleepOnTimer;
}

UpdateProvider::~UpdateProvider() {
  // A download still running has nobody left to report to.
  downloadToken_.cancel();
}

void UpdateProvider::setSleeper(Sleeper sleeper) {
  // An empty sleeper brings the timer back, so sleeper_ can be called without a test.
  sleeper_ = sleeper ? std::move(sleeper) : Sleeper(sleepOnTimer);
}

void UpdateProvider::setVerifier(std::unique_ptr<InstallerVerifier> verifier) {
  verifier_ = std::move(verifier);
}

QString UpdateProvider::platformVersion() {
  return buildVersion();
}

// The first source that is not blank wins: the environment variable, the deployment's default,
// then the API server. Trailing slashes are cut because the caller appends a path that begins with
// one.
QString UpdateProvider::updateOrigin() {
  QString origin = qEnvironmentVariable("ZUNARO_UPDATE_ORIGIN").trimmed();
  if (origin.isEmpty()) origin = QString::fromUtf8(deployment::kDefaultUpdateOrigin).trimmed();
  if (origin.isEmpty()) origin = Links::serverOrigin();
  while (origin.endsWith(u'/')) origin.chop(1);
  return origin;
}

bool UpdateProvider::hasUpdate(const std::optional<QString>& installed, const QString& latest) {
  if (!installed) return false;
  // Parts are compared as numbers after the shorter list is padded with zeros. From "1.9" to
  // "1.10" is an update because 10 is greater than 9, while "1.4" and "1.4.0" are equal. A version
  // that cannot be read on either side means no update.
  auto mine = versionParts(*installed);
  auto theirs = versionParts(latest);
  if (!mine || !theirs) return false;
  while (mine->size() < theirs->size()) mine->append(0);
  while (theirs->size() < mine->size()) theirs->append(0);
  for (qsizetype i = 0; i < mine->size(); ++i) {
    if ((*theirs)[i] != (*mine)[i]) return (*theirs)[i] > (*mine)[i];
  }
  return false;
}

bool UpdateProvider::hasUpdate() const {
  // A version that cannot name the installer file is never offered.
  return isSafeVersionText(latestVersion_.version) &&
         hasUpdate(installedVersion_, latestVersion_.version);
}

// The text becomes part of a file name, so path separators, blanks and ".." are refused.
bool UpdateProvider::isSafeVersionText(const QString& version) {
  static const QRegularExpression safe(QStringLiteral("^[0-9A-Za-z._-]+$"));
  return safe.match(version).hasMatch() && !version.contains(QStringLiteral(".."));
}

QString UpdateProvider::installerFileName(const QString& version) {
  return QStringLiteral("Zunaro_Setup_") + version + QStringLiteral(".exe");
}

QCoro::Task<void> UpdateProvider::checkUpdate() {
  QPointer<UpdateProvider> self(this);
  try {
    installedVersion_ = platformVersion();
    JsonObject body;
    body["operating_system"] = "windows";
    QCoro::Task<ApiReply<Json>> sent = VersionsService::checkUpdate(api_, Json(std::move(body)));
    const ApiReply<Json> reply = co_await std::move(sent);
    if (!self) co_return;
    // Any other reply, or a `data` that is no map: no update is known.
    if (reply.ok() && reply.value().is_object()) {
      // Must be stored before hasUpdate() is called, which reads it. After a failed reply the
      // earlier version and flag stay as they were.
      latestVersion_ = Version::fromMap(reply.value());
      setUpdateAvailable(hasUpdate());
    }
  } catch (const std::exception& error) {
    qCDebug(lcUpdate) << "checkUpdate:" << error.what();
  }
}

void UpdateProvider::showSilentUpdateToast() {
  ToastOptions options;
  options.type = ToastOverlayTypeEnum::ok;
  // That is 365 days, so in practice the toast stays until it is dealt with.
  options.duration = std::chrono::seconds(31'536'000);
  // Captures the feedback object and not this, so a tap does not need the provider to be alive.
  options.action = [feedback = &feedback_] {
    fireAndForget(feedback->openRoute(QStringLiteral("/update")));
  };
  feedback_.toast(Translations::tr(QStringLiteral("nova_atualizacao_disponivel_toque_saber_mais")),
                  options);
}

QCoro::Task<void> UpdateProvider::downloadAndInstallUpdate() {
  QPointer<UpdateProvider> self(this);
  // Declared outside the try so that the handler can delete a partial file.
  QString path;
  try {
    setIsDownloading(true);
    setDownloadProgress(0);
    setDownloadStatus(QStringLiteral("Preparando download..."));
    const QString version = latestVersion_.version;
    if (!isSafeVersionText(version)) throw std::runtime_error("versão inválida");
    // A private folder of our own: nobody else can swap the file between
    // the check and the start.
    auto folder = std::make_shared<QTemporaryDir>(
        tempRoot_.isEmpty() ? QDir::tempPath() + QStringLiteral("/zunaro-update-XXXXXX")
                            : tempRoot_ + QStringLiteral("/zunaro-update-XXXXXX"));
    if (!folder->isValid()) throw std::runtime_error("não foi possível criar a pasta temporária");
    path = folder->filePath(installerFileName(version));
    installerPath_ = path;
    if (QFile::exists(path)) QFile::remove(path);
    setDownloadStatus(QStringLiteral("Baixando atualização..."));

    ApiDownloadOptions options;
    options.cancelToken = downloadToken_;
    // A server that stops sending would otherwise leave the download on
    // "Baixando..." for good.
    options.timeouts = ApiTimeouts{stallTimeout_, stallTimeout_, stallTimeout_};
    options.onProgress = [this, self](qint64 received, qint64 total) {
      // Without a known total there is no fraction to show, and dividing by zero is avoided. With
      // 512 of 2048 bytes, progress is 0.25 and the status says 25%.
      if (!self || total <= 0) return;
      setDownloadProgress(double(received) / double(total));
      setDownloadStatus(QStringLiteral("Baixando: ") +
                        QString::number(std::lround(downloadProgress_ * 100)) +
                        QStringLiteral("%"));
    };
    QCoro::Task<ApiResult> downloaded =
        api_.download(QUrl(updateOrigin() + QStringLiteral("/api/v1/downloads/windows/latest")),
                      path, std::move(options));
    const ApiResult reply = co_await std::move(downloaded);
    if (!self) {
      QFile::remove(path);
      co_return;
    }
    // A timeout is tested first to get its own message, then a missing reply, then the status.
    // With any status but 200 the saved body is not taken for an installer.
    if (reply.timedOut()) throw std::runtime_error("o servidor parou de enviar o instalador");
    if (!reply.replied()) {
      const QString text = reply.failureText.isEmpty() ? reply.message() : reply.failureText;
      throw std::runtime_error(text.toStdString());
    }
    if (reply.httpStatus != 200) {
      throw std::runtime_error("resposta HTTP " + std::to_string(reply.httpStatus));
    }
    setDownloadStatus(QStringLiteral("Download concluído! Iniciando instalador..."));

    QCoro::Task<void> pause = sleeper_(std::chrono::seconds(1));
    co_await std::move(pause);
    // Returning here destroys the temporary folder object, which deletes the directory and the
    // installer in it.
    if (!self) co_return;
    // Checked right before the start, so what runs is what was checked.
    const QString verifyError = co_await verifyInstaller(verifier_, path);
    if (!self) {
      QFile::remove(path);
      co_return;
    }
    if (!verifyError.isEmpty()) throw std::runtime_error(verifyError.toStdString());
    if (!process_.startDetached(path, {})) {
      throw std::runtime_error("não foi possível iniciar o instalador");
    }
    process_.exit(0);
    // The folder stays for the installer that is running from it.
    folder->setAutoRemove(false);
    co_return;
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    qCDebug(lcUpdate).noquote() << QStringLiteral("Erro ao baixar/instalar atualização: ") + text;
    // Uses only the local path, so the file is deleted even when the provider is gone; the members
    // below need the test of self first.
    if (!path.isEmpty()) QFile::remove(path);
    if (!self) co_return;
    setIsDownloading(false);
    setDownloadStatus(QStringLiteral("Erro ao baixar atualização"));
    feedback_.toast(QStringLiteral("Erro ao baixar atualização: ") + text,
                    ToastOverlayTypeEnum::error);
  }
}

void UpdateProvider::openChangelog() {
  // Returns before the version is stored, so a changelog that had no window to appear in is not
  // marked as shown.
  if (!feedback_.hasContext()) return;
  try {
    // Stored before the alert opens, so the mark does not depend on how the user closes it.
    // Without a session nothing is stored, but the text is still shown.
    if (session_) store_.setString(QStringLiteral("isChangeLogShowed"), session_->appVersion());
    AlertOptions options;
    options.title = Translations::tr(QStringLiteral("ultimas_alteracoes"));
    options.textAlign = Qt::AlignLeft;
    options.ownText = true;
    fireAndForget(feedback_.alert(Translations::tr(QStringLiteral("changelog_versao")), options));
  } catch (const std::exception& error) {
    feedback_.toast(QString::fromUtf8(error.what()), ToastOverlayTypeEnum::error);
  }
}

}  // namespace zunaro
