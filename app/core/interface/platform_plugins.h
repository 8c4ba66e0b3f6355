#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

#include "interface/audio_playback.h"
#include "interface/plugin_registrar.h"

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

// A GATT characteristic as service discovery found it.
struct BleCharacteristic {
  QString uuid;  // lower case
  bool read{false};
  bool write{false};
  bool writeWithoutResponse{false};
  bool notify{false};
  bool indicate{false};
};

struct BleService {
  QString uuid;  // lower case
  QList<BleCharacteristic> characteristics;
};

enum class BleWriteKind { withResponse, withoutResponse };

// Why a central call failed: the platform's error code and message.
struct BleError {
  QString code;
  QString message;
};

// The Bluetooth LE central: scanning, connecting, GATT service discovery and
// characteristic writes. Devices are named by their 48-bit address. Every
// call returns at once and answers later through its callback, on the UI
// thread; a callback is called exactly once (scan events excepted).
class BluetoothLePlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "bluetooth_le";

  // What a scan reports: each advertisement (with its name, when it has
  // one), and a failure of the running scan.
  struct ScanEvents {
    std::function<void(quint64 address, std::optional<QString> name)> discovered;
    std::function<void(BleError error)> failed;
  };
  using Done = std::function<void(std::optional<BleError> error)>;
  using ServicesDone =
      std::function<void(std::optional<QList<BleService>> services, std::optional<BleError> error)>;

  // Where scan events go from now on (empty handlers: nowhere).
  virtual void setScanEvents(ScanEvents events) = 0;
  // Starts discovering devices; answers when the scan runs, or why it did
  // not start.
  virtual void startScan(Done started) = 0;
  // Stops a running scan; nothing when none runs.
  virtual void stopScan() = 0;
  virtual void connectDevice(quint64 address, Done connected) = 0;
  // The services of a connected device with their characteristics, in the
  // device's order.
  virtual void discoverServices(quint64 address, ServicesDone done) = 0;
  // A write with response answers when the device confirmed it; one without
  // response when it was queued (a later failure fails the next write).
  virtual void write(quint64 address, QString serviceUuid, QString characteristicUuid,
                     QByteArray bytes, BleWriteKind kind, Done written) = 0;
  // Answers when the device is disconnected; errors are not reported.
  virtual void disconnectDevice(quint64 address, std::function<void()> done) = 0;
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
  // return at once and answer later (never a nested event loop). They open
  // in the folder of the last file chosen, at first in the user's Downloads.
  virtual void openFile(QWidget* parent, const FileDialogOptions& options, Answer answer) = 0;
  virtual void saveFile(QWidget* parent, const FileDialogOptions& options, Answer answer) = 0;
};

// What the location service says of the application's access.
enum class LocationPermission { denied, deniedForever, granted };

// The device's position. Every call returns at once; the answers come
// later through their callback, on the UI thread, exactly once.
class LocationPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "location";
  struct Position {
    double latitude{};
    double longitude{};
  };
  using PositionAnswer = std::function<void(std::optional<Position> position, QString error)>;

  // Whether the machine has a location service that is switched on.
  virtual bool serviceEnabled() = 0;
  virtual LocationPermission checkPermission() = 0;
  virtual void requestPermission(std::function<void(LocationPermission)> answer) = 0;
  // One fix of the current position, or why there is none.
  virtual void currentPosition(PositionAnswer answer) = 0;
  // Opens the system's location settings for the application; false when
  // there are none to open.
  virtual bool openAppSettings() = 0;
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
  // Whether some handler would take the address: a valid address with a
  // scheme, unless the platform knows better.
  virtual bool canLaunch(const QUrl& url) { return url.isValid() && !url.scheme().isEmpty(); }
};

class WindowManagerPlugin : public PlatformPlugin {
 public:
  static constexpr const char* kRegistrationName = "window_manager";
  // The main window the application adjusts.
  virtual QWidget* window() const = 0;
};

}  // namespace zunaro
