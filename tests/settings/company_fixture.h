#pragma once

// The company screens as the navigator opens them over a shown main window,
// with the real toasts and alerts, a file dialog that answers a set path and
// the stand-in on a free port, in Brazilian Portuguese.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <memory>

#include "interface/plugin_directory.h"
#include "interface/plugin_registrar.h"
#include "interface/platform_plugins.h"
#include "main/app_scope.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "standin_server.h"
#include "support/host_fixture.h"
#include "support/scope_setup.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "utils/image_cache_manager.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/input_app.h"
#include "widgets/kit/toast_overlay.h"

namespace company_test {

using namespace std::chrono_literals;
using testing_support::drive;
using testing_support::waitUntil;

// The open dialog answers the path set here; none: the user cancels.
class PickedFile : public zunaro::FileSelectorPlugin {
 public:
  std::optional<QString> answer;
  int asked{0};
  void openFile(QWidget*, const zunaro::FileDialogOptions&, Answer reply) override {
    ++asked;
    reply(answer);
  }
  void saveFile(QWidget*, const zunaro::FileDialogOptions&, Answer reply) override {
    reply(std::nullopt);
  }
};

class CompanyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen());
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    scope.set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    scope.set<zunaro::ConfigurationsSingleton>(
        testing_support::preferencesAt(dataDir.filePath(QStringLiteral("preferences.json"))));
    zunaro::ImageCacheManager::Options cache;
    cache.folder = dataDir.filePath(QStringLiteral("imageCache"));
    scope.set<zunaro::ImageCacheManager>(std::make_unique<zunaro::ImageCacheManager>(cache));
    testing_support::buildScope(scope, testing_support::uiFeedbackIn(scope));
    api().setTimeouts({5000ms, 5000ms, 5000ms});
    auth = dynamic_cast<zunaro::AuthProvider*>(&scope.get<zunaro::AuthSession>());
    api().initialize();
    auto owned = std::make_unique<PickedFile>();
    files = owned.get();
    registrar.registerPlugin(zunaro::FileSelectorPlugin::kRegistrationName, std::move(owned));
    scope.get<zunaro::PluginDirectory>().setRegistrar(&registrar);
    window.resize(1200, 900);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(&window);
    layout->addWidget(stack);
    window.show();
    navigation().setMainWindow(&window);
    navigation().setNavigator(stack);
    scope.get<zunaro::LocalizationScope>().setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
  }
  void TearDown() override {
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
      if (dialog->isVisible()) dialog->reject();
    }
    server.releaseHung();
    navigation().setNavigator(nullptr);
    navigation().setMainWindow(nullptr);
  }

  zunaro::Api& api() { return scope.get<zunaro::Api>(); }
  zunaro::NavigationService& navigation() { return scope.get<zunaro::NavigationService>(); }

  void signIn(const char* email, const char* password) {
    zunaro::JsonObject body;
    body["email"] = email;
    body["password"] = password;
    drive(auth->login(zunaro::Json(body)));
  }

  template <class Screen>
  Screen* currentScreen() {
    zunaro::RoutePage* page = navigation().currentPage();
    return page ? qobject_cast<Screen*>(page->screen()) : nullptr;
  }

  // Dialogs on screen of that class, newest last.
  template <class T>
  T* shownDialog() {
    T* found = nullptr;
    for (QDialog* dialog : zunaro::DialogService::instance().openDialogs()) {
      if (auto* typed = qobject_cast<T*>(dialog); typed && typed->isVisible()) found = typed;
    }
    return found;
  }

  QString toastText() {
    auto* toast = zunaro::ToastOverlay::instance().current();
    return toast ? toast->text() : QString();
  }

  static void type(zunaro::InputApp* input, const QString& text) {
    QLineEdit* line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    typeInto(line, text);
  }
  // Key presses carrying the text, one character (or surrogate pair) each:
  // QTest::keyClicks knows ASCII only.
  static void typeInto(QWidget* target, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString piece = text.mid(i, length);
      i += length - 1;
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, piece);
      QCoreApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, piece);
      QCoreApplication::sendEvent(target, &release);
    }
  }

  QString writePicture(const QString& name, const QImage& image, const char* format) {
    const QString path = dataDir.filePath(name);
    image.save(path, format);
    return path;
  }
  QString writeBytes(const QString& name, const QByteArray& bytes) {
    const QString path = dataDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  void shot(QWidget* widget, const QString& name) {
    const QString out = qEnvironmentVariable("ZUNARO_SHOTS_DIR");
    if (out.isEmpty()) return;
    QTest::qWait(50);
    widget->grab().save(out + u'/' + name + QStringLiteral(".png"));
  }

  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::ScopedEnv env;
  zunaro::AppScope scope;
  standin::StandinServer server;
  zunaro::PluginRegistrar registrar;
  PickedFile* files{};
  zunaro::AuthProvider* auth{};
  QWidget window;
  QStackedWidget* stack{};
};

}  // namespace company_test
