#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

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

// What a file dialog shows: its title, the name it proposes and the name
// filters it offers ("Excel (*.xlsx)").
struct FileDialogOptions {
  QString title;
  QString suggestedName;
  QStringList nameFilters;
};

class FileSelectorPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "file_selector";
  // Receives the chosen path, or none when the user cancelled.
  using Answer = std::function<void(std::optional<QString> path)>;
  // The system's open and save dialogs, window-modal over parent; they
  // return at once and answer later (never a nested event loop).
  virtual void openFile(QWidget* parent, const FileDialogOptions& options, Answer answer) = 0;
  virtual void saveFile(QWidget* parent, const FileDialogOptions& options, Answer answer) = 0;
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

// How a share ended.
enum class ShareOutcome {
  Shown,   // the system's share sheet took the text
  Copied,  // no share sheet here: the text is on the clipboard
  Failed,
};

class SharePlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "share";
  // Hands a text to the system's share sheet, without subject or files.
  virtual ShareOutcome shareText(const QString& text) = 0;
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
