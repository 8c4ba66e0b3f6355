#include "plugins/platform_plugins.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "interface/platform_plugins.h"

namespace zunaro::host {
namespace {

class HostAudioPlayer final : public AudioPlayerPlugin {};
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
