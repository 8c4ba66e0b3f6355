#include "plugins/platform_plugins.h"

#include <QAudioOutput>
#include <QDesktopServices>
#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "interface/platform_plugins.h"

namespace zunaro::host {
namespace {

// Qt Multimedia. Assets live under the resource prefix ":/assets/".
class QtAudioPlayback final : public AudioPlayback {
 public:
  QtAudioPlayback() {
    player_.setAudioOutput(&output_);
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_,
                     [this](QMediaPlayer::MediaStatus status) {
                       if (status == QMediaPlayer::EndOfMedia && onCompleted) onCompleted();
                     });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_,
                     [this](QMediaPlayer::Error, const QString& text) {
                       if (onFailed) onFailed(text);
                     });
  }

  bool play(const QString& asset, QString* error) override {
    const QString path = QStringLiteral(":/assets/") + asset;
    if (!QFile::exists(path)) {
      if (error) *error = QStringLiteral("som não encontrado: ") + asset;
      return false;
    }
    const QUrl source(QStringLiteral("qrc") + path);
    if (player_.source() != source) {
      player_.setSource(source);
    } else {
      player_.setPosition(0);
    }
    player_.play();
    return true;
  }

  void stop() override { player_.stop(); }

 private:
  QAudioOutput output_;
  QMediaPlayer player_;
};

class HostAudioPlayer final : public AudioPlayerPlugin {
 public:
  std::unique_ptr<AudioPlayback> createPlayer() override {
    return std::make_unique<QtAudioPlayback>();
  }
};
class HostBluetoothLe final : public BluetoothLePlugin {};
class HostEmojiPicker final : public EmojiPickerPlugin {};
class HostFileSelector final : public FileSelectorPlugin {};
class HostLocation final : public LocationPlugin {};
class HostPrinting final : public PrintingPlugin {};
class HostScreen final : public ScreenPlugin {};
class HostShare final : public SharePlugin {};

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
  Add<HostAudioPlayer>(registrar);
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
