#pragma once

// The stand-in with a REST client signed in to it (the seeded owner unless a
// test signs in someone else), and a scope with a shown main window, fake
// file dialogs, file manager and URL launcher: what the QR card, table,
// FAQ and versions tests start from.
#include <QDialog>
#include <QPushButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

#include "interface/file_manager.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "products/products_support.h"
#include "provider/theme_provider.h"
#include "routes/navigation_service.h"
#include "standin_fault.h"
#include "support/fake_plugins.h"
#include "translations/localization_scope.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/toast_overlay.h"

namespace online_menu_test {

using testing_support::drive;
using testing_support::waitUntil;
using zunaro::fireAndForget;

class RecordingLauncher : public zunaro::UrlLauncherPlugin {
 public:
  explicit RecordingLauncher(QList<QUrl>* opened) : opened_(opened) {}
  bool launch(const QUrl& url) override {
    opened_->append(url);
    return true;
  }

 private:
  QList<QUrl>* opened_;
};

class RecordingFileManager : public zunaro::FileManager {
 public:
  QStringList revealed;
  QCoro::Task<std::optional<QString>> reveal(QString path) override {
    revealed.append(path);
    co_return std::nullopt;
  }
};

inline void tap(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// A tap on a painted part of `widget`.
inline void tapOn(QWidget* widget, const QRect& part) {
  ASSERT_NE(widget, nullptr);
  ASSERT_FALSE(part.isEmpty());
  QTest::mouseClick(widget, Qt::LeftButton, {}, part.center());
}

// Saves a picture of `widget` when ZUNARO_SHOTS_DIR is set.
inline void shoot(QWidget* widget, const char* name) {
  const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
  if (out.isEmpty() || !widget) return;
  widget->grab().save(out + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
}

class OnlineMenuFixture : public products_test::StandinFixture {
 protected:
  void SetUp() override {
    products_test::StandinFixture::SetUp();
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    window.resize(1280, 800);
    window.show();
    scope.get<zunaro::NavigationService>().setMainWindow(&window);
    registrar.registerPlugin(zunaro::UrlLauncherPlugin::kRegistrationName,
                             std::make_unique<RecordingLauncher>(&opened));
    auto saveDialog = std::make_unique<testing_support::FakeSaveDialog>();
    saves = saveDialog.get();
    registrar.registerPlugin(zunaro::FileSelectorPlugin::kRegistrationName, std::move(saveDialog));
    scope.get<zunaro::PluginDirectory>().setRegistrar(&registrar);
    fileManager = &scope.set<zunaro::FileManager>(std::make_unique<RecordingFileManager>());
    // The brand colours the kit's pages read; nobody signed in.
    scope.set<zunaro::ThemeProvider>(std::make_unique<zunaro::ThemeProvider>(nullptr, feedback));
  }
  void TearDown() override {
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) dialog->reject();
    products_test::StandinFixture::TearDown();
  }

  zunaro::UrlLauncherPlugin* launcher() {
    return scope.get<zunaro::PluginDirectory>().find<zunaro::UrlLauncherPlugin>();
  }
  zunaro::FileSelectorPlugin* selector() {
    return scope.get<zunaro::PluginDirectory>().find<zunaro::FileSelectorPlugin>();
  }
  // The toast on screen: its text, empty when none.
  QString overlayText() {
    auto* toast = scope.get<zunaro::ToastOverlay>().current();
    return toast ? toast->text() : QString();
  }
  QStringList toastTexts() const {
    QStringList texts;
    for (const auto& toast : feedback.toasts) texts.append(toast.message);
    return texts;
  }
  QList<QJsonObject> bodies(const QString& path) const {
    QList<QJsonObject> out;
    for (const standin::StandinRequest& r : server.requests(path)) out.append(r.json().toObject());
    return out;
  }
  // The one dialog on screen with that object name, once it is there.
  QDialog* dialogNamed(const QString& name) {
    QDialog* found = nullptr;
    waitUntil([&] {
      for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) {
        if (dialog->objectName() == name && dialog->isVisible()) found = dialog;
      }
      return found != nullptr;
    });
    return found;
  }

  zunaro::AppScope scope;
  QWidget window;
  zunaro::PluginRegistrar registrar;
  QList<QUrl> opened;
  testing_support::FakeSaveDialog* saves{};
  RecordingFileManager* fileManager{};
};

}  // namespace online_menu_test
