#pragma once

// Platform plug-ins that tests register in place of the host's.

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "interface/platform_plugins.h"

namespace testing_support {

// A save dialog that answers with a pre-set path (none: the user cancels);
// the open dialog answers `openAnswer` the same way.
class FakeSaveDialog : public zunaro::FileSelectorPlugin {
 public:
  std::optional<QString> answer;
  std::optional<QString> openAnswer;
  std::vector<zunaro::FileDialogOptions> asked;

  void openFile(QWidget*, const zunaro::FileDialogOptions&, Answer reply) override {
    reply(openAnswer);
  }
  void saveFile(QWidget*, const zunaro::FileDialogOptions& options, Answer reply) override {
    asked.push_back(options);
    reply(answer);
  }
};

class FakeWindowManager : public zunaro::WindowManagerPlugin {
 public:
  explicit FakeWindowManager(QWidget* window) : window_(window) {}
  QWidget* window() const override { return window_; }

 private:
  QWidget* window_;
};

// Records every address it is asked to open and accepts them all.
class FakeUrlLauncher : public zunaro::UrlLauncherPlugin {
 public:
  bool launch(const QUrl& url) override {
    launched.append(url);
    return launches;
  }
  bool canLaunch(const QUrl& url) override {
    asked.append(url);
    return answerCan;
  }
  QList<QUrl> launched;
  QList<QUrl> asked;  // the addresses canLaunch was asked about
  bool answerCan{true};
  bool launches{true};
};

}  // namespace testing_support

namespace testing_support {

// What a fake sound did; outlives the sound, so a test can tell that the
// owner released it.
struct FakeSound {
  QStringList plays;
  bool playing{false};
  int stops{0};
  bool released{false};
  std::function<void()> complete;            // the current playback reached its end
  std::function<void(const QString&)> fail;  // the device failed
};

// A sound that plays until the test says it ended, or fails to start when
// `missing` names its asset.
class FakePlayback : public zunaro::AudioPlayback {
 public:
  FakePlayback(std::shared_ptr<FakeSound> sound, QString missing)
      : sound_(std::move(sound)), missing_(std::move(missing)) {
    sound_->complete = [this] {
      sound_->playing = false;
      if (onCompleted) onCompleted();
    };
    sound_->fail = [this](const QString& reason) {
      if (onFailed) onFailed(reason);
    };
  }
  ~FakePlayback() override {
    sound_->released = true;
    sound_->complete = [] {};
    sound_->fail = [](const QString&) {};
  }
  bool play(const QString& asset, QString* error) override {
    if (asset == missing_) {
      if (error) *error = QStringLiteral("som não encontrado: ") + asset;
      return false;
    }
    sound_->plays.append(asset);
    sound_->playing = true;
    return true;
  }
  void stop() override {
    sound_->playing = false;
    ++sound_->stops;
  }

 private:
  std::shared_ptr<FakeSound> sound_;
  QString missing_;
};

class FakeAudioPlayer : public zunaro::AudioPlayerPlugin {
 public:
  std::unique_ptr<zunaro::AudioPlayback> createPlayer() override {
    sounds.append(std::make_shared<FakeSound>());
    return std::make_unique<FakePlayback>(sounds.last(), missing);
  }
  std::shared_ptr<FakeSound> last() const { return sounds.isEmpty() ? nullptr : sounds.last(); }

  QString missing;
  QList<std::shared_ptr<FakeSound>> sounds;
};

}  // namespace testing_support
