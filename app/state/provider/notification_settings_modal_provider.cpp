/*
 * Lets the user pick the notification sound and its repeat count, hear a sound and store both
 * values. The constructor loads the stored values and corrects invalid ones; changes then stay in
 * memory until save() writes them. Previews share one player, created at the first preview and let
 * go by dispose() or the destructor. The alive_ token ties the player's failure reports to the
 * period in which that player is held.
 */
#include "provider/notification_settings_modal_provider.h"

#include <algorithm>
#include <exception>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "singleton/preferences_store.h"
#include "translations/translations.h"

namespace zunaro {
namespace {

const QString kSoundKey = QStringLiteral("notificationSound");
const QString kTimesKey = QStringLiteral("notificationSoundTimes");

bool isKnownSound(const QString& fileName) {
  const QList<NotificationSoundOption>& options = NotificationSettingsModalProvider::soundOptions();
  return std::any_of(options.begin(), options.end(), [&](const NotificationSoundOption& option) {
    return option.fileName == fileName;
  });
}

}  // namespace

// The file name is also the stored value, so renaming an entry sends users who had chosen it back
// to the default sound.
const QList<NotificationSoundOption>& NotificationSettingsModalProvider::soundOptions() {
  static const QList<NotificationSoundOption> options{
      {QStringLiteral("ring.mp3"), QStringLiteral("som_toque")},
      {QStringLiteral("musical.wav"), QStringLiteral("som_musical")},
      {QStringLiteral("arcade.wav"), QStringLiteral("som_arcade")},
      {QStringLiteral("interface.wav"), QStringLiteral("som_interface")},
      {QStringLiteral("access_allowed.wav"), QStringLiteral("som_acesso_permitido")},
      {QStringLiteral("success_tone.wav"), QStringLiteral("som_tom_de_sucesso")},
  };
  return options;
}

NotificationSettingsModalProvider::NotificationSettingsModalProvider(PreferencesStore& store,
                                                                     AudioPlayerPlugin* audio,
                                                                     Feedback* feedback,
                                                                     std::function<void()> close,
                                                                     QObject* parent)
    : NotifierDefault(feedback, parent), store_(store), audio_(audio), close_(std::move(close)) {
  const QString stored = store_.getString(kSoundKey).value_or(QString());
  selectedSound_ = isKnownSound(stored) ? stored : defaultSound();
  // A count stored as anything but a whole number reads as none.
  const qint64 times = store_.getInt(kTimesKey).value_or(kDefaultTimes);
  // Clamped as 64 bits before narrowing: 4294967297 gives 20, whereas narrowing first would wrap
  // it to 1.
  times_ = static_cast<int>(std::clamp<qint64>(times, kMinTimes, kMaxTimes));
}

// Covers a holder destroyed without dispose(); a second release finds no player and does nothing.
NotificationSettingsModalProvider::~NotificationSettingsModalProvider() {
  releasePlayer();
}

void NotificationSettingsModalProvider::selectSound(const QString& fileName) {
  if (!isKnownSound(fileName) || fileName == selectedSound_) return;
  selectedSound_ = fileName;
  notifyListeners();
}

// Listeners hear of real changes only: from 19 a step of 5 gives 20 and notifies, while a further
// step up changes nothing.
void NotificationSettingsModalProvider::changeTimes(int step) {
  const int next = std::clamp(times_ + step, kMinTimes, kMaxTimes);
  if (next == times_) return;
  times_ = next;
  notifyListeners();
}

void NotificationSettingsModalProvider::preview(const QString& fileName) {
  if (isDisposed()) return;
  try {
    if (!player_) {
      player_ = audio_ != nullptr ? audio_->createPlayer() : nullptr;
      if (!player_) {
        previewFailed(QStringLiteral("Nenhuma saída de áudio disponível"));
        return;
      }
      const AudioPlayback* current = player_.get();
      // The token is tested first, so a late report returns before it reads any member through
      // this. The raw pointer is merely compared, which limits reports to the player now held.
      player_->onFailed = [this, current,
                           alive = std::weak_ptr<bool>(alive_)](const QString& reason) {
        if (alive.expired() || player_.get() != current) return;
        previewFailed(reason);
      };
    }
    player_->stop();
    QString error;
    // A failure to start comes back through the return value and error; failures reported by the
    // player itself arrive through onFailed.
    if (!player_->play(QStringLiteral("songs/") + fileName, &error)) previewFailed(error);
  } catch (const std::exception& error) {
    previewFailed(QString::fromUtf8(error.what()));
  }
}

void NotificationSettingsModalProvider::previewFailed(const QString& reason) {
  if (Feedback* out = feedback()) out->toast(reason);
}

void NotificationSettingsModalProvider::save() {
  store_.setString(kSoundKey, selectedSound_);
  store_.setInt(kTimesKey, times_);
  if (Feedback* out = feedback()) {
    out->toast(Translations::tr(QStringLiteral("configuracoes_salvas_com_sucesso")));
  }
  // Called last, so no member is used after the sheet has been closed.
  if (close_) close_();
}

// Replacing the token expires the one the callback watches, and player_ is emptied before stop().
// A failure reported while stopping is therefore ignored.
void NotificationSettingsModalProvider::releasePlayer() {
  alive_ = std::make_shared<bool>(true);
  if (!player_) return;
  std::unique_ptr<AudioPlayback> player = std::move(player_);
  player->stop();
}

void NotificationSettingsModalProvider::dispose() {
  releasePlayer();
  NotifierDefault::dispose();
}

}  // namespace zunaro
