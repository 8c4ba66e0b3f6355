#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "provider/notifier_default.h"

namespace zunaro {

class AudioPlayback;
class AudioPlayerPlugin;
class PreferencesStore;

// One sound the new-order notice may play: its asset under "songs/" and
// the translation key of its label.
struct NotificationSoundOption {
  QString fileName;
  QString labelKey;
};

// This computer's choice of the new-order sound and how many times it
// plays, kept in the preferences store under "notificationSound" and
// "notificationSoundTimes". Each opening starts from the stored values (an
// unknown sound reads as "ring.mp3", no count as 10, a count outside 1..20
// clamped); nothing is stored until save. The preview plays on a player of
// its own, released with the holder.
class NotificationSettingsModalProvider : public NotifierDefault {
  Q_OBJECT

 public:
  static constexpr int kMinTimes = 1;
  static constexpr int kMaxTimes = 20;
  static constexpr int kDefaultTimes = 10;

  // The six sounds, in the order shown.
  static const QList<NotificationSoundOption>& soundOptions();
  static QString defaultSound() { return QStringLiteral("ring.mp3"); }

  // close: ends the sheet after a save.
  NotificationSettingsModalProvider(PreferencesStore& store, AudioPlayerPlugin* audio,
                                    Feedback* feedback, std::function<void()> close = {},
                                    QObject* parent = nullptr);
  ~NotificationSettingsModalProvider() override;

  const QString& selectedSound() const { return selectedSound_; }
  int times() const { return times_; }
  bool canDecrease() const { return times_ > kMinTimes; }
  bool canIncrease() const { return times_ < kMaxTimes; }

  // Chooses a sound (plays nothing); a name not in the table is ignored.
  void selectSound(const QString& fileName);
  // The count plus `step`, kept within 1..20.
  void changeTimes(int step);
  // Stops the preview playing now, then plays "songs/<fileName>" once.
  void preview(const QString& fileName);
  // Stores the sound, then the count; a plain toast; closes the sheet.
  void save();
  // Stops and releases the preview player.
  void dispose() override;

 private:
  void previewFailed(const QString& reason);
  void releasePlayer();

  PreferencesStore& store_;
  AudioPlayerPlugin* audio_{};
  std::function<void()> close_;
  QString selectedSound_;
  int times_{kDefaultTimes};
  std::unique_ptr<AudioPlayback> player_;
  // Reports of a player already let go are ignored.
  std::shared_ptr<bool> alive_{std::make_shared<bool>(true)};
};

}  // namespace zunaro
