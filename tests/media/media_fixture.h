/*
 * Sets up what the media tests share: a local picture server, an app scope filled with fakes, a
 * temporary folder and a window for dialogs. SetUp starts the server first, then registers the
 * cache and the fakes in the scope while keeping plain pointers to them, so that a test can steer
 * a fake and read what it recorded. Time is the field `now`, which the cache reads through its
 * clock. Tests that open dialogs must call showWindow themselves, and TearDown closes whatever
 * dialogs they leave behind.
 */
#pragma once

#include <QBuffer>
#include <QDialog>
#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

#include "interface/file_manager.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "routes/navigation_service.h"
#include "singleton/preferences_store.h"
#include "standin_server.h"
#include "support/fake_feedback.h"
#include "translations/localization_scope.h"
#include "support/test_support.h"
#include "utils/files/file_utils.h"
#include "utils/image_cache_manager.h"
#include "widgets/kit/dialog_service.h"

namespace media_test {

// A file selector that answers from pre-set paths and records what it was
// asked; answers synchronously (as a fast user would) unless `later` is set.
class FakeFileSelector : public zunaro::FileSelectorPlugin {
 public:
  // One request as it arrived; `save` tells a save dialog from an open dialog, since both end up
  // in the same list.
  struct Asked {
    bool save{};
    zunaro::FileDialogOptions options;
  };
  std::optional<QString> answer;  // none: the user cancels
  bool later{false};
  std::vector<Asked> asked;

  void openFile(QWidget*, const zunaro::FileDialogOptions& options, Answer reply) override {
    respond(false, options, std::move(reply));
  }
  void saveFile(QWidget*, const zunaro::FileDialogOptions& options, Answer reply) override {
    respond(true, options, std::move(reply));
  }

 private:
  void respond(bool save, const zunaro::FileDialogOptions& options, Answer reply) {
    // Recorded before any answer is given, so the request is already listed when the reply's own
    // code runs.
    asked.push_back({save, options});
    if (later) {
      // The reply and the answer are copied into the timer's callback. Changing `answer` after the
      // request therefore does not alter a reply already on its way, and the callback does not
      // touch the selector.
      QTimer::singleShot(10, [reply, chosen = answer] { reply(chosen); });
    } else {
      reply(answer);
    }
  }
};

class FakeFileManager : public zunaro::FileManager {
 public:
  QStringList revealed;
  // Whatever is set here is returned by reveal unchanged; the path is recorded either way, so a
  // test can check a failing call as well.
  std::optional<QString> failure;
  QCoro::Task<std::optional<QString>> reveal(QString path) override {
    revealed.append(path);
    co_return failure;
  }
};

inline QByteArray pngBytes(const QImage& image) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

inline QByteArray solidPng(int width, int height, QColor colour = QColor(200, 40, 40)) {
  // The format has an alpha channel, so passing a translucent colour gives a translucent PNG; the
  // default colour is opaque.
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  return pngBytes(image);
}

// A scope with the stand-in's pictures, an image cache in a temporary
// folder on a settable clock, fake file dialogs, file manager and feedback,
// and a shown main window for dialogs.
class MediaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    auto& localization = scope.get<zunaro::LocalizationScope>();
    // Tests compare texts in Brazilian Portuguese, so the language is fixed here and not left to
    // the machine's locale.
    localization.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    localization.setContextProbe([] { return true; });
    now = QDateTime(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);
    zunaro::ImageCacheManager::Options cacheOptions;
    cacheOptions.folder = dir.filePath(QStringLiteral("permanentCache"));
    // The clock reads the field at each call, so a test moves the cache's time simply by assigning
    // `now`. It captures the fixture and must not be called after the fixture is gone.
    cacheOptions.clock = [this] { return now; };
    cacheOptions.timeout = std::chrono::milliseconds(3000);
    cache = &scope.set<zunaro::ImageCacheManager>(
        std::make_unique<zunaro::ImageCacheManager>(cacheOptions));
    // Registered under the interface's type but kept here as the fake's own type, so production
    // code finds it by the interface and tests still reach the recorded calls.
    feedback = &scope.set<zunaro::Feedback>(std::make_unique<testing_support::FakeFeedback>());
    files = &scope.set<zunaro::FileManager>(std::make_unique<FakeFileManager>());
    auto selectorOwned = std::make_unique<FakeFileSelector>();
    // The plain pointer has to be taken before the next step moves the selector into the
    // registrar, which leaves selectorOwned empty.
    selector = selectorOwned.get();
    registrar.registerPlugin(zunaro::FileSelectorPlugin::kRegistrationName,
                             std::move(selectorOwned));
    scope.get<zunaro::PluginDirectory>().setRegistrar(&registrar);
    zunaro::PreferencesStore::Options storeOptions;
    storeOptions.filePath = dir.filePath(QStringLiteral("prefs.json"));
    store = std::make_unique<zunaro::PreferencesStore>(storeOptions);
  }

  void TearDown() override {
    // The dialog service is one shared instance, so a dialog left open would still be counted by
    // the next test, and several of them wait for exactly one or for none.
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();
  }

  void showWindow() {
    window.resize(1100, 760);
    window.show();
    // Names the test's window as the main one, after it has a size and is shown.
    scope.get<zunaro::NavigationService>().setMainWindow(&window);
  }

  QString image(const QString& path) const { return server.origin() + path; }
  // The file helpers' collaborators, as a screen hands them in.
  zunaro::FileAccess fileAccess() const { return {selector, feedback}; }

  // Declared first, so it is built before the other members and destroyed after them.
  zunaro::AppScope scope;
  QTemporaryDir dir;
  standin::StandinServer server;
  QDateTime now;
  // This pointer and the three below own nothing: the objects were handed to the scope or the
  // registrar in SetUp, and they are null until SetUp has run.
  zunaro::ImageCacheManager* cache{};
  testing_support::FakeFeedback* feedback{};
  FakeFileManager* files{};
  FakeFileSelector* selector{};
  zunaro::PluginRegistrar registrar;
  std::unique_ptr<zunaro::PreferencesStore> store;
  QWidget window;
};

}  // namespace media_test
