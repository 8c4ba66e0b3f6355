#pragma once

#include <memory>

#include "interface/audio_playback.h"
#include "interface/plugin_registrar.h"

class QUrl;
class QWidget;

namespace zunaro {

// The ten platform plug-ins, in the order the host registers them. Each kind
// gains the operations its features need; the host supplies the real ones
// and tests register fakes.

class AudioPlayerPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "audio_player";
  // A new player; nothing when there is no audio output at all.
  virtual std::unique_ptr<AudioPlayback> createPlayer() = 0;
};

class BluetoothLePlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "bluetooth_le";
};

class EmojiPickerPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "emoji_picker";
};

class FileSelectorPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "file_selector";
};

class LocationPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "location";
};

class PrintingPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "printing";
};

class ScreenPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "screen";
};

class SharePlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "share";
};

class UrlLauncherPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "url_launcher";
  // Opens an address with the system's handler; false when nothing took it.
  virtual bool launch(const QUrl& url) = 0;
};

class WindowManagerPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "window_manager";
  // The main window the application adjusts.
  virtual QWidget* window() const = 0;
};

}  // namespace zunaro
