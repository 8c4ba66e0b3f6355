// The audio plug-in behind data/audio.so. Every check and every Qt
// Multimedia object lives on one audio thread of its own: with no output
// device, no audio server or a GStreamer without its base plug-ins, building
// the player blocks for seconds or crashes in the backend, and none of that
// may reach the till's UI thread. The player is built once, on the first
// sound; a failed check is logged once and every later sound is skipped.
#include "audio_module.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>

#include <dlfcn.h>

#include "interface/platform_plugins.h"

namespace {

Q_LOGGING_CATEGORY(lcAudio, "zunaro.audio")

// GStreamer answers a missing element with null, and Qt 6.4's backend links
// that null into its pipeline and crashes: the elements its audio output and
// player build must all be installed (gstreamer1.0-plugins-base and -good).
QString MissingGstElements() {
  void* gst = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (gst == nullptr) return {};  // another backend
  using IsInitialized = int (*)();
  using Find = void* (*)(const char*);
  using Unref = void (*)(void*);
  auto isInitialized = reinterpret_cast<IsInitialized>(dlsym(gst, "gst_is_initialized"));
  auto find = reinterpret_cast<Find>(dlsym(gst, "gst_element_factory_find"));
  auto unref = reinterpret_cast<Unref>(dlsym(gst, "gst_object_unref"));
  QString missing;
  if (isInitialized != nullptr && find != nullptr && unref != nullptr && isInitialized() != 0) {
    for (const char* name : {"audioconvert", "audioresample", "volume", "autoaudiosink",
                             "decodebin", "uridecodebin", "appsrc"}) {
      void* factory = find(name);
      if (factory == nullptr) {
        missing += (missing.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1String(name);
      } else {
        unref(factory);
      }
    }
  }
  dlclose(gst);
  return missing;
}

enum class AudioReport { Ended, Failed };

// On the audio thread: the one player, built on the first sound.
class AudioWorker final : public QObject {
 public:
  using Report = std::function<void(quint64 ticket, AudioReport, const QString&)>;
  explicit AudioWorker(Report report) : report_(std::move(report)) {}

  void play(quint64 ticket, const QString& asset) {
    current_ = ticket;
    if (!ensurePlayer()) {
      report_(ticket, AudioReport::Failed, failure_);
      return;
    }
    const QUrl source(QStringLiteral("qrc:/assets/") + asset);
    if (player_->source() != source) {
      player_->setSource(source);
    } else {
      player_->setPosition(0);
    }
    player_->play();
  }

  void stop(quint64 ticket) {
    if (ticket != current_) return;
    current_ = 0;
    if (player_ != nullptr) player_->stop();
  }

  std::atomic<bool> unavailable{false};

 private:
  bool ensurePlayer() {
    if (player_ != nullptr) return true;
    if (unavailable) return false;
    if (QMediaDevices::audioOutputs().isEmpty())
      return fail(QStringLiteral("no audio output device"));
    const QString missing = MissingGstElements();
    if (!missing.isEmpty()) return fail(QStringLiteral("GStreamer lacks ") + missing);
    output_ = new QAudioOutput(QMediaDevices::defaultAudioOutput(), this);
    player_ = new QMediaPlayer(this);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia && current_ != 0) report_(current_, AudioReport::Ended, {});
    });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) {
              if (current_ != 0) report_(current_, AudioReport::Failed, text);
            });
    return true;
  }

  bool fail(const QString& reason) {
    failure_ = reason;
    unavailable = true;
    qCWarning(lcAudio).noquote() << "new-order sound off:" << reason;
    return false;
  }

  Report report_;
  QAudioOutput* output_{nullptr};
  QMediaPlayer* player_{nullptr};
  QString failure_;
  quint64 current_{0};
};

class ThreadedPlayback;

// On the UI thread for the whole process: the audio thread, and the
// playbacks its reports go back to (by ticket, so a playback let go hears
// nothing more).
class AudioEngine final : public QObject {
 public:
  AudioEngine() {
    thread_.setObjectName(QStringLiteral("zunaro-audio"));
    worker_ = new AudioWorker([this](quint64 ticket, AudioReport kind, const QString& text) {
      QMetaObject::invokeMethod(
          this, [this, ticket, kind, text] { deliver(ticket, kind, text); }, Qt::QueuedConnection);
    });
    worker_->moveToThread(&thread_);
    thread_.start(QThread::LowPriority);
    // A stuck backend must not keep the program from ending. The worker is
    // left to the end of the process: playbacks may still be let go after.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
      ended_ = true;
      thread_.quit();
      thread_.wait(500);
    });
  }

  bool unavailable() const { return worker_->unavailable; }

  quint64 add(ThreadedPlayback* playback) {
    playbacks_.insert(++lastTicket_, playback);
    return lastTicket_;
  }
  void remove(quint64 ticket) {
    playbacks_.remove(ticket);
    stop(ticket);
  }
  void play(quint64 ticket, const QString& asset) {
    if (ended_) return;
    QMetaObject::invokeMethod(worker_, [w = worker_, ticket, asset] { w->play(ticket, asset); });
  }
  void stop(quint64 ticket) {
    if (ended_) return;
    QMetaObject::invokeMethod(worker_, [w = worker_, ticket] { w->stop(ticket); });
  }

 private:
  void deliver(quint64 ticket, AudioReport kind, const QString& text);

  QThread thread_;
  AudioWorker* worker_;
  QHash<quint64, ThreadedPlayback*> playbacks_;
  quint64 lastTicket_{0};
  bool ended_{false};
};

class ThreadedPlayback final : public zunaro::AudioPlayback {
 public:
  explicit ThreadedPlayback(AudioEngine& engine) : engine_(engine), ticket_(engine.add(this)) {}
  ~ThreadedPlayback() override { engine_.remove(ticket_); }

  bool play(const QString& asset, QString* error) override {
    if (!QFile::exists(QStringLiteral(":/assets/") + asset)) {
      if (error) *error = QStringLiteral("som não encontrado: ") + asset;
      return false;
    }
    engine_.play(ticket_, asset);
    return true;
  }
  void stop() override { engine_.stop(ticket_); }

 private:
  AudioEngine& engine_;
  quint64 ticket_;
};

void AudioEngine::deliver(quint64 ticket, AudioReport kind, const QString& text) {
  ThreadedPlayback* playback = playbacks_.value(ticket);
  if (playback == nullptr) return;
  if (kind == AudioReport::Ended) {
    if (playback->onCompleted) playback->onCompleted();
  } else if (playback->onFailed) {
    playback->onFailed(text);
  }
}

class ThreadedAudioPlugin final : public zunaro::AudioPlayerPlugin {
 public:
  std::unique_ptr<zunaro::AudioPlayback> createPlayer() override {
    if (!engine_) engine_ = std::make_unique<AudioEngine>();
    if (engine_->unavailable()) return nullptr;
    return std::make_unique<ThreadedPlayback>(*engine_);
  }

 private:
  std::unique_ptr<AudioEngine> engine_;
};

}  // namespace

extern "C" Q_DECL_EXPORT zunaro::AudioPlayerPlugin* zunaro_audio_plugin() {
  static auto* plugin = new ThreadedAudioPlugin;
  return plugin;
}
