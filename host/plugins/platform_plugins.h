#pragma once

#include <memory>

class QWidget;

namespace zunaro {
class FileSelectorPlugin;
class PluginRegistrar;
}  // namespace zunaro

namespace zunaro::host {

// Registers the ten platform plug-ins in their fixed order: audio player,
// Bluetooth LE, emoji picker, file selector, location, printing, screen,
// share, URL launcher, window manager.
void RegisterPlatformPlugins(PluginRegistrar& registrar, QWidget* mainWindow);

// The file selector registered there (QFileDialog), for tests of the screens
// that open it.
std::unique_ptr<FileSelectorPlugin> MakeFileSelector();

}  // namespace zunaro::host
