#pragma once

#include <QString>

#include <functional>

namespace zunaro {

// One sound of the audio plug-in, owned by whoever asked for it. It stops
// at the end of each playback (no loop) and reports that end. Plain C++:
// the host implements it without linking the application.
class AudioPlayback {
 public:
  virtual ~AudioPlayback() = default;

  // Starts an application asset from its beginning ("songs/ring.mp3").
  // False, with the reason in `error`, when the asset is missing or the
  // device refuses at once.
  virtual bool play(const QString& asset, QString* error) = 0;
  virtual void stop() = 0;

  // Set by the owner: one playback reached its end; the device or decoder
  // failed after the start. The owner must not delete the playback inside
  // either call.
  std::function<void()> onCompleted;
  std::function<void(const QString&)> onFailed;
};

}  // namespace zunaro
