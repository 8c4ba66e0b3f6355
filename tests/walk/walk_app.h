#pragma once

// The assembled application as the entry point starts it, against the
// stand-in on loopback: a hidden main window with the engine's view, the
// host's plug-ins (a save dialog that answers a temporary folder, a URL
// launcher that records), the company's till printer pointed at a fake
// network printer, and what the user is told recorded where the app tells
// it: every toast the overlay shows and every dialog the dialog service
// opens, the error log and the console's warnings.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "interface/platform_plugins.h"
#include "interface/plugin_registrar.h"
#include "main/app_scope.h"
#include "main/app_startup.h"
#include "main/my_app.h"
#include "provider/auth_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "service/api/api.h"
#include "singleton/configurations_singleton.h"
#include "standin_cash_routes.h"
#include "standin_server.h"
#include "support/esc_pos_decoder.h"
#include "support/fake_esc_pos_printer.h"
#include "support/fake_plugins.h"
#include "support/host_fixture.h"
#include "support/test_support.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"
#include "utils/error_hooks.h"
#include "utils/json.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/alert_dialog.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/toast_overlay.h"
#include "widgets/print/card_list_printers_to_print.h"

namespace walk_test {

using namespace std::chrono_literals;

enum class Role { owner, waiter };

struct Account {
  const char* email;
  const char* password;
  const char* printedName;  // the user's name as a printout writes it
};

inline Account accountOf(Role role) {
  return role == Role::owner ? Account{"dono@zunaro.test", "Dono123", "ANA DONA LIMA"}
                             : Account{"garcom@zunaro.test", "Garcom123", "CARLA GARCOM"};
}

inline const char* roleName(Role role) {
  return role == Role::owner ? "owner" : "waiter";
}

// The demo company's name as printouts write it.
inline const QString kPrintedCompany = QStringLiteral("RESTAURANTE DEMONSTRACAO");

// Something the user was told: a toast or a dialog.
struct Told {
  // An alert with a cancel button is a question (a confirmation), not a
  // message.
  enum class Kind { toast, errorToast, alert, question, dialog };
  Kind kind;
  QString text;
  QString className;
};

// Warnings on the console that mean a screen was built without one of its
// collaborators.
class WarningLog {
 public:
  static WarningLog& instance() {
    static WarningLog log;
    return log;
  }
  void install() {
    if (!previous_) previous_ = qInstallMessageHandler(&WarningLog::handle);
  }
  QStringList take() {
    QStringList out = messages_;
    messages_.clear();
    return out;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg) instance().messages_ << message;
    if (instance().previous_) instance().previous_(type, context, message);
  }
  QtMessageHandler previous_{};
  QStringList messages_;
};

inline QString tr(const char* key) {
  return zunaro::Translations::tr(QString::fromLatin1(key));
}

// The name of a button as the user reads it.
inline QString labelOf(QAbstractButton* button) {
  if (auto* kit = qobject_cast<zunaro::ButtonApp*>(button); kit && !kit->options().text.isEmpty()) {
    return kit->options().text;
  }
  if (!button->text().isEmpty()) return button->text();
  return button->toolTip();
}

// The visible, enabled buttons under `root` named one of `labels`.
inline QList<QAbstractButton*> buttonsLabelled(QWidget* root, const QStringList& labels) {
  QList<QAbstractButton*> found;
  if (!root) return found;
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled()) continue;
    if (labels.contains(labelOf(button).trimmed(), Qt::CaseInsensitive)) found << button;
  }
  return found;
}

class WalkApp {
 public:
  WalkApp() {
    if (!server.listen()) throw std::runtime_error("the stand-in does not listen");
    if (!device.listen()) throw std::runtime_error("the fake printer does not listen");
    env.set("ZUNARO_API_ORIGIN", server.origin().toUtf8());
    pointTillPrinterAtDevice();
    WarningLog::instance().install();

    view = testing_support::addEngineView(window);
    auto saveDialog = std::make_unique<testing_support::FakeSaveDialog>();
    saves = saveDialog.get();
    saves->answer = exportDir.filePath(QStringLiteral("export"));
    auto launcherPlugin = std::make_unique<testing_support::FakeUrlLauncher>();
    launcher = launcherPlugin.get();
    registrar.registerPlugin(zunaro::WindowManagerPlugin::kRegistrationName,
                             std::make_unique<testing_support::FakeWindowManager>(&window));
    registrar.registerPlugin(zunaro::UrlLauncherPlugin::kRegistrationName,
                             std::move(launcherPlugin));
    registrar.registerPlugin(zunaro::FileSelectorPlugin::kRegistrationName, std::move(saveDialog));

    logger = &scope->set<zunaro::ErrorLogger>(std::make_unique<zunaro::ErrorLogger>(logDir.path()));
    scope->set<zunaro::ConfigurationsSingleton>(
        testing_support::preferencesAt(dataDir.filePath(QStringLiteral("preferences.json"))));

    zunaro::StartupOptions options;
    options.view = view;
    options.registrar = &registrar;
    app = testing_support::drive(zunaro::AppStartup::run(*scope, options));
    if (!app) throw std::runtime_error("start-up made no root app");
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("no window");
    scope->get<zunaro::Api>().setTimeouts({5000ms, 5000ms, 5000ms});

    QObject::connect(&zunaro::ToastOverlay::instance(), &zunaro::ToastOverlay::shown, &window,
                     [this](zunaro::ToastOverlayBody* toast) {
                       const bool error =
                           toast->hasBar() &&
                           toast->barColor() ==
                               zunaro::toastColor(zunaro::ToastOverlayTypeEnum::error);
                       told.push_back({error ? Told::Kind::errorToast : Told::Kind::toast,
                                       toast->text(), QString()});
                     });
    QObject::connect(&zunaro::DialogService::instance(), &zunaro::DialogService::dialogOpened,
                     &window, [this](QDialog* dialog) {
                       const bool alert = qobject_cast<zunaro::AlertDialog*>(dialog) != nullptr;
                       const bool question =
                           alert && dialog->findChild<QWidget*>(QStringLiteral("cancel"));
                       told.push_back({question ? Told::Kind::question
                                       : alert  ? Told::Kind::alert
                                                : Told::Kind::dialog,
                                       alert ? dialogText(dialog) : QString(),
                                       QString::fromLatin1(dialog->metaObject()->className())});
                     });
  }

  ~WalkApp() {
    closeDialogs();
    delete app.data();
    scope.reset();
    zunaro::ErrorHooks::uninstall();
  }

  zunaro::NavigationService& navigation() { return scope->get<zunaro::NavigationService>(); }
  zunaro::AuthProvider& auth() { return *scope->authProvider(); }

  // The texts every language is read in here, again after a test ended
  // (each test's end drops the language in force).
  void speakPortuguese() {
    auto& l10n = scope->get<zunaro::LocalizationScope>();
    l10n.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    zunaro::Translations::setLocalization(&l10n);
  }

  // Signed in as `role` through the stand-in, on the board; signs the other
  // one out first.
  void signInAs(Role role) {
    speakPortuguese();
    if (signedIn_ && *signedIn_ == role && auth().isSignedIn()) return;
    if (auth().isSignedIn()) {
      testing_support::drive(auth().signOut(false));
      settle();
    }
    const Account account = accountOf(role);
    zunaro::JsonObject body;
    body["email"] = account.email;
    body["password"] = account.password;
    testing_support::drive(auth().login(zunaro::Json(body)));
    if (!auth().isSignedIn()) throw std::runtime_error("sign-in refused");
    testing_support::waitUntil(
        [&] { return navigation().currentRouteName() == QStringLiteral("/dashboard"); }, 3000);
    settle();
    signedIn_ = role;
  }

  // Back to the board alone, nothing open over it, no toast left from the
  // route before.
  void backToBoard() {
    closeDialogs();
    zunaro::ToastOverlay::instance().removeAllOverlays();
    const QList<zunaro::RoutePage*> pages = navigation().pages();
    if (pages.isEmpty() || pages.first()->name() != QStringLiteral("/dashboard")) {
      auto replaced = navigation().pushNamedAndRemoveUntil(QStringLiteral("/dashboard"));
      settle();
      return;
    }
    while (navigation().pages().size() > 1) navigation().pop(QVariant());
    settle();
  }

  // The screen of the route on top.
  QWidget* screen() { return navigation().currentPage(); }

  // Presses "imprimir" and, when the printer picker opens, the till
  // printer's card; answers the lines of what reached the printer, or
  // nothing with `why` set.
  std::optional<QStringList> print(QAbstractButton* button, std::string* why) {
    const size_t before = device.jobs().size();
    told.clear();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // The printer picker and the order's print sheet list the printers as
    // cards with a print button each; the till printer comes first.
    zunaro::CardListPrintersToPrint* card = nullptr;
    testing_support::waitUntil([&] {
      for (QDialog* dialog : openDialogs()) {
        const auto cards = dialog->findChildren<zunaro::CardListPrintersToPrint*>();
        for (zunaro::CardListPrintersToPrint* candidate : cards) {
          if (candidate->isVisible() && !card) card = candidate;
        }
      }
      return card != nullptr || device.jobs().size() > before || failureTold();
    });
    if (!card && device.jobs().size() <= before) {
      *why = failureTold() ? "told instead: " + told.back().text.toStdString()
                           : std::string("no printer offered");
      return std::nullopt;
    }
    if (card) QTest::mouseClick(card->printButton(), Qt::LeftButton);
    if (!testing_support::waitUntil(
            [&] { return device.jobs().size() > before && device.jobs().back().complete; }, 8000)) {
      *why = "nothing reached the printer";
      return std::nullopt;
    }
    const auto decoded = testing_support::decodeEscPos(device.jobs().back().bytes);
    if (!decoded.ok()) {
      *why = decoded.error.toStdString();
      return std::nullopt;
    }
    return decoded.lines();
  }

  bool failureTold() const {
    for (const Told& message : told) {
      if (message.kind == Told::Kind::errorToast || message.kind == Told::Kind::alert) return true;
    }
    return false;
  }

  // Answers the question on screen with its confirm button; false when
  // none is asked.
  bool confirmQuestion() {
    for (QDialog* dialog : openDialogs()) {
      if (!qobject_cast<zunaro::AlertDialog*>(dialog)) continue;
      auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("confirm"));
      if (confirm && dialog->findChild<QWidget*>(QStringLiteral("cancel"))) {
        QTest::mouseClick(confirm, Qt::LeftButton);
        return true;
      }
    }
    return false;
  }

  // Lets the screens load: until the stand-in has had no new request and
  // the event loop no new work for a few rounds.
  void settle() {
    qsizetype seen = -1;
    for (int quiet = 0; quiet < 3;) {
      const qsizetype now = server.requests().size();
      quiet = now == seen ? quiet + 1 : 0;
      seen = now;
      QTest::qWait(20);
    }
  }

  static QList<QDialog*> openDialogs() {
    QList<QDialog*> dialogs;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) {
        dialogs << dialog;
      }
    }
    return dialogs;
  }

  void closeDialogs() {
    for (int round = 0; round < 5 && !openDialogs().isEmpty(); ++round) {
      for (QDialog* dialog : openDialogs()) dialog->reject();
      settle();
    }
  }

  static QString dialogText(QDialog* dialog) {
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (!label->text().trimmed().isEmpty()) texts << label->text().trimmed();
    }
    return texts.join(QStringLiteral(" | "));
  }

  // New lines of the error log since the last call.
  QString newErrorLog() {
    if (logger->filePath().isEmpty()) return {};
    const QString text = QString::fromUtf8(testing_support::readFile(logger->filePath()));
    const QString fresh = text.mid(errorLogSeen_);
    errorLogSeen_ = text.size();
    return fresh;
  }

  // Requests that change something on the server, since `from`.
  QStringList writesSince(qsizetype from) const {
    QStringList writes;
    const QList<standin::StandinRequest> all = server.requests();
    for (qsizetype i = from; i < all.size(); ++i) {
      if (all[i].method != "GET") writes << QString::fromLatin1(all[i].method) + u' ' + all[i].path;
    }
    return writes;
  }

  // The first of the demo company's closed shifts and a client with credit
  // and a prepaid balance, as the screens that need them are handed them.
  zunaro::Json closedShift() const {
    auto* cash = server.findChild<standin::StandinCash*>();
    return toJson(cash ? cash->closedShifts(1).first().toObject() : QJsonObject());
  }
  zunaro::Json seededClient(qint64 id) const {
    for (const QJsonValue& row :
         const_cast<standin::StandinServer&>(server).store().rows(QStringLiteral("clients"))) {
      if (row.toObject().value(QStringLiteral("id")).toInteger() == id) {
        return toJson(row.toObject());
      }
    }
    return toJson(QJsonObject());
  }
  static zunaro::Json toJson(const QJsonObject& object) {
    return zunaro::parseJson(QJsonDocument(object).toJson(QJsonDocument::Compact))
        .value_or(zunaro::Json());
  }

  testing_support::TempDir logDir;
  testing_support::TempDir dataDir;
  testing_support::TempDir exportDir;
  testing_support::ScopedEnv env;
  standin::StandinServer server;
  testing_support::FakeEscPosPrinter device;
  QWidget window;
  QWidget* view{};
  zunaro::PluginRegistrar registrar;
  testing_support::FakeSaveDialog* saves{};
  testing_support::FakeUrlLauncher* launcher{};
  std::unique_ptr<zunaro::AppScope> scope = std::make_unique<zunaro::AppScope>();
  zunaro::ErrorLogger* logger{};
  QPointer<zunaro::MyApp> app;
  std::vector<Told> told;

 private:
  // The company's till printer ("Caixa (rede)", the first of its printers)
  // listens on the fake printer, so a print picks it like any printer; the
  // company keeps stock, so the stock screens show all they have.
  void pointTillPrinterAtDevice() {
    QJsonObject company = server.store().value(QStringLiteral("company")).toObject();
    QJsonObject configuration = company.value(QStringLiteral("configuration")).toObject();
    QJsonArray printers = configuration.value(QStringLiteral("printers")).toArray();
    QJsonObject till = printers.first().toObject();
    till.insert(QStringLiteral("printer_address"), device.host());
    till.insert(QStringLiteral("printer_port"), QString::number(device.port()));
    printers.replace(0, till);
    configuration.insert(QStringLiteral("printers"), printers);
    configuration.insert(QStringLiteral("use_stock"), true);
    company.insert(QStringLiteral("configuration"), configuration);
    server.store().set(QStringLiteral("company"), company);
  }

  std::optional<Role> signedIn_;
  qsizetype errorLogSeen_{0};
};

// A suite walked as the owner: one application for the suite, on the board
// before and after each test.
class OwnerWalk : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override {
    if (!app_) app_ = std::make_unique<WalkApp>();
    app().signInAs(Role::owner);
    app().backToBoard();
  }
  void TearDown() override {
    if (app_) app().backToBoard();
  }

  WalkApp& app() { return *app_; }

  // The first visible `T` in an open dialog, once one shows; null when none
  // does.
  template <class T>
  static T* shownInDialog() {
    T* shown = nullptr;
    testing_support::waitUntil([&] {
      for (QDialog* dialog : WalkApp::openDialogs()) {
        for (T* found : dialog->findChildren<T*>()) {
          if (found->isVisible()) shown = found;
        }
      }
      return shown != nullptr;
    });
    return shown;
  }

  static inline std::unique_ptr<WalkApp> app_;
};

}  // namespace walk_test
