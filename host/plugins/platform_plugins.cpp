#include "plugins/platform_plugins.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <memory>

#include "audio/audio_module.h"
#include "interface/platform_plugins.h"
#include "platform/folders.h"
#include "plugins/host_bluetooth_le.h"
#include "plugins/host_location.h"

namespace zunaro::host {
namespace {

Q_LOGGING_CATEGORY(lcHostAudio, "zunaro.audio")

// The audio plug-in proper is data/audio.so (Qt Multimedia), loaded when
// the first sound is due so that no start of the program pays for it. A
// library that cannot be loaded is logged once; every sound is then skipped.
class HostAudioPlayer final : public AudioPlayerPlugin {
 public:
  explicit HostAudioPlayer(QString libraryPath) : libraryPath_(std::move(libraryPath)) {}

  std::unique_ptr<AudioPlayback> createPlayer() override {
    if (!tried_) {
      tried_ = true;
      QLibrary library(libraryPath_);
      library.setLoadHints(QLibrary::PreventUnloadHint);
      auto entry = reinterpret_cast<ZunaroAudioPluginEntry>(library.resolve(kAudioPluginEntry));
      plugin_ = entry != nullptr ? entry() : nullptr;
      if (plugin_ == nullptr) {
        qCWarning(lcHostAudio).noquote() << "new-order sound off:" << library.errorString();
      }
    }
    return plugin_ != nullptr ? plugin_->createPlayer() : nullptr;
  }

 private:
  QString libraryPath_;
  bool tried_{false};
  AudioPlayerPlugin* plugin_{nullptr};
};
class HostEmojiPicker final : public EmojiPickerPlugin {};
// QFileDialog, opened with open() and answered from its own signals. It
// opens in the folder of the last file chosen in this run (open or save),
// else in the user's Downloads folder, else at home; never in the program's
// working folder.
class HostFileSelector final : public FileSelectorPlugin {
 public:
  void openFile(QWidget* parent, const FileDialogOptions& options, Answer answer) override {
    show(parent, options, QFileDialog::AcceptOpen, std::move(answer));
  }
  void saveFile(QWidget* parent, const FileDialogOptions& options, Answer answer) override {
    show(parent, options, QFileDialog::AcceptSave, std::move(answer));
  }

 private:
  QString startFolder() const {
    if (!lastFolder_->isEmpty() && QFileInfo(*lastFolder_).isDir()) return *lastFolder_;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty() && QFileInfo(downloads).isDir()) return downloads;
    return QDir::homePath();
  }

  void show(QWidget* parent, const FileDialogOptions& options, QFileDialog::AcceptMode mode,
            Answer answer) {
    auto* dialog = new QFileDialog(parent, options.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    dialog->setDirectory(startFolder());
    if (!options.nameFilters.isEmpty()) dialog->setNameFilters(options.nameFilters);
    if (!options.suggestedName.isEmpty()) dialog->selectFile(options.suggestedName);
    auto shared = std::make_shared<Answer>(std::move(answer));
    // Shared with the dialog: it may answer after this plug-in went away.
    std::shared_ptr<QString> lastFolder = lastFolder_;
    QObject::connect(dialog, &QFileDialog::finished, dialog,
                     [dialog, shared, lastFolder](int result) {
                       if (!*shared) return;
                       Answer reply = std::move(*shared);
                       *shared = nullptr;
                       const QStringList files = dialog->selectedFiles();
                       if (result == QDialog::Accepted && !files.isEmpty()) {
                         *lastFolder = QFileInfo(files.first()).absolutePath();
                         reply(files.first());
                       } else {
                         reply(std::nullopt);
                       }
                     });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
  }

  std::shared_ptr<QString> lastFolder_{std::make_shared<QString>()};
};
class HostPrinting final : public PrintingPlugin {};
class HostScreen final : public ScreenPlugin {};
// The desktop has no share sheet the application can reach: the text goes
// to the clipboard, from where the user pastes it into a chat or an e-mail.
class HostShare final : public SharePlugin {
 public:
  ShareOutcome shareText(const QString& text) override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return ShareOutcome::Failed;
    clipboard->setText(text);
    return ShareOutcome::Copied;
  }
};

class HostUrlLauncher final : public UrlLauncherPlugin {
 public:
  bool launch(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

class HostWindowManager final : public WindowManagerPlugin {
 public:
  explicit HostWindowManager(QWidget* window) : window_(window) {}
  QWidget* window() const override { return window_; }

 private:
  QPointer<QWidget> window_;
};

template <class T, class... Args>
void Add(PluginRegistrar& registrar, Args&&... args) {
  registrar.registerPlugin(T::kRegistrationName, std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace

std::unique_ptr<FileSelectorPlugin> MakeFileSelector() {
  return std::make_unique<HostFileSelector>();
}

void RegisterPlatformPlugins(PluginRegistrar& registrar, QWidget* mainWindow) {
  Add<HostAudioPlayer>(registrar, QDir(QString::fromStdString(platform::ExecutableFolder()))
                                      .filePath(QStringLiteral("data/audio.so")));
  Add<HostBluetoothLe>(registrar);
  Add<HostEmojiPicker>(registrar);
  registrar.registerPlugin(FileSelectorPlugin::kRegistrationName, MakeFileSelector());
  Add<HostLocation>(registrar);
  Add<HostPrinting>(registrar);
  Add<HostScreen>(registrar);
  Add<HostShare>(registrar);
  Add<HostUrlLauncher>(registrar);
  Add<HostWindowManager>(registrar, mainWindow);
}

}  // namespace zunaro::host
