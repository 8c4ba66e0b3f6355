#pragma once

class QWidget;

namespace zunaro {
class PluginRegistrar;
}

namespace zunaro::host {

// Registers the ten platform plug-ins in their fixed order: audio player,
// Bluetooth LE, emoji picker, file selector, location, printing, screen,
// share, URL launcher, window manager.
void RegisterPlatformPlugins(PluginRegistrar& registrar, QWidget* mainWindow);

}  // namespace zunaro::host
