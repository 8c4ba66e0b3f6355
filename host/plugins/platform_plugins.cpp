#include "plugins/platform_plugins.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLibrary>
#include <QLoggingCategory>
#include <QGuiApplication>
#include <QPointer>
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
// QFileDialog, opened with open() and answered from its own signals.
class HostFileSelector final : public FileSelectorPlugin {
 public:
  void openFile(QWidget* parent, const FileDialogOptions& options, Answer answer) override {
    show(parent, options, QFileDialog::AcceptOpen, std::move(answer));
  }
  void saveFile(QWidget* parent, const FileDialogOptions& options, Answer answer) override {
    show(parent, options, QFileDialog::AcceptSave, std::move(answer));
  }

 private:
  static void show(QWidget* parent, const FileDialogOptions& options, QFileDialog::AcceptMode mode,
                   Answer answer) {
    auto* dialog = new QFileDialog(parent, options.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    if (!options.nameFilters.isEmpty()) dialog->setNameFilters(options.nameFilters);
    if (!options.suggestedName.isEmpty()) dialog->selectFile(options.suggestedName);
    auto shared = std::make_shared<Answer>(std::move(answer));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, shared](int result) {
      if (!*shared) return;
      Answer reply = std::move(*shared);
      *shared = nullptr;
      const QStringList files = dialog->selectedFiles();
      if (result == QDialog::Accepted && !files.isEmpty()) {
        reply(files.first());
      } else {
        reply(std::nullopt);
      }
    });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
  }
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

void RegisterPlatformPlugins(PluginRegistrar& registrar, QWidget* mainWindow) {
  Add<HostAudioPlayer>(registrar, QDir(QString::fromStdString(platform::ExecutableFolder()))
                                      .filePath(QStringLiteral("data/audio.so")));
  Add<HostBluetoothLe>(registrar);
  Add<HostEmojiPicker>(registrar);
  Add<HostFileSelector>(registrar);
  Add<HostLocation>(registrar);
  Add<HostPrinting>(registrar);
  Add<HostScreen>(registrar);
  Add<HostShare>(registrar);
  Add<HostUrlLauncher>(registrar);
  Add<HostWindowManager>(registrar, mainWindow);
}

}  // namespace zunaro::host
