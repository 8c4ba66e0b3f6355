#include "main/ui_feedback.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <QCoroSignal>

#include <algorithm>
#include <memory>
#include <utility>

#include "interface/process_control.h"
#include "models/cash_register.h"
#include "provider/cash_register_screen_provider.h"
#include "routes/navigation_service.h"
#include "routes/route_page.h"
#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/files/downloader.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/dialog_service.h"
#include "widgets/kit/modal_maintenance.h"
#include "widgets/kit/toast_overlay.h"

namespace zunaro {
namespace {

constexpr const char* kTillRoute = "/cash-flow/register";

// The dialogs over the window of `navigation`'s screens, those opened over
// another after it. A screen pushed while they are up would open beneath
// them, where the user neither sees nor reaches it.
QList<QPointer<QDialog>> dialogsOverScreens(const NavigationService& navigation) {
  QWidget* context = navigation.getNavigationContext();
  if (!context) return {};
  QList<std::pair<int, QPointer<QDialog>>> found;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(top);
    if (!dialog || !dialog->isVisible() || dialog->windowModality() == Qt::NonModal) continue;
    int depth = 0;
    QWidget* up = dialog->parentWidget();
    for (; up && up->window() != context->window(); up = up->parentWidget()) ++depth;
    if (up) found.append({depth, dialog});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<QPointer<QDialog>> dialogs;
  for (const auto& entry : found) dialogs.append(entry.second);
  return dialogs;
}

// `name` pushed in front of the dialogs open over the screens: they step
// aside while it is up and come back over the screen they were opened on
// once that screen is on top again. Those closed meanwhile stay closed;
// when their screen is gone, they close too.
QCoro::Task<QVariant> pushInFront(QPointer<NavigationService> navigation, QString name,
                                  QVariant arguments) {
  if (!navigation) co_return QVariant();
  const QPointer<RoutePage> beneath = navigation->currentPage();
  const QList<QPointer<QDialog>> aside =
      beneath ? dialogsOverScreens(*navigation) : QList<QPointer<QDialog>>();
  if (aside.isEmpty()) {
    QCoro::Task<QVariant> shown = navigation->push(std::move(name), std::move(arguments));
    co_return co_await std::move(shown);
  }
  auto closed = std::make_shared<QSet<QDialog*>>();
  QList<QMetaObject::Connection> watching;
  for (const QPointer<QDialog>& dialog : aside) {
    QDialog* watched = dialog.data();
    watching.append(QObject::connect(dialog, &QDialog::finished, dialog,
                                     [closed, watched] { closed->insert(watched); }));
    dialog->hide();
  }
  QCoro::Task<QVariant> shown = navigation->push(std::move(name), std::move(arguments));
  const QVariant result = co_await std::move(shown);
  const auto stillThere = [&navigation, &beneath] {
    return navigation && beneath && navigation->pages().contains(beneath.data());
  };
  // A screen pushed on from the one shown: wait until it is back to it.
  while (stillThere() && navigation->currentPage() != beneath) {
    co_await qCoro(navigation.data(), &NavigationService::currentRouteChanged);
  }
  for (const QMetaObject::Connection& connection : watching) QObject::disconnect(connection);
  const bool back = stillThere();
  for (const QPointer<QDialog>& dialog : aside) {
    if (!dialog || closed->contains(dialog.data())) continue;
    if (!back) {
      dialog->reject();
      continue;
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  }
  co_return result;
}

// The till in front of the dialogs that asked for it (the payment dialog,
// window-modal over the window the till opens in), which come back once a
// shift is open, or when the user leaves the till without opening one.
QCoro::Task<void> openTillInFront(QPointer<NavigationService> navigation) {
  const QString till = QString::fromLatin1(kTillRoute);
  const QString opening = QString::fromLatin1(CashRegisterScreenProvider::kOpenRoute);
  const QMetaObject::Connection opened = QObject::connect(
      navigation, &NavigationService::routeClosed, navigation,
      [navigation, till, opening](const QString& name, const QVariant& value) {
        if (name != opening || value.metaType() != QMetaType::fromType<CashRegister>()) return;
        // Once the opening screen is gone, the till it returned to closes too.
        QTimer::singleShot(0, navigation, [navigation, till] {
          if (navigation && navigation->currentRouteName() == till) navigation->pop();
        });
      });
  QCoro::Task<QVariant> shown = pushInFront(navigation, till, QVariant());
  co_await std::move(shown);
  QObject::disconnect(opened);
}

}  // namespace

UiFeedback::UiFeedback(NavigationService& navigation, ProcessControl& process,
                       std::function<FileSelectorPlugin*()> files)
    : navigation_(navigation), process_(process), files_(std::move(files)) {}

UiFeedback::~UiFeedback() {
  state_->alive = false;
}

void UiFeedback::toast(const QString& message, ToastOptions options) {
  ToastOverlay::showMessage(message, std::move(options));
}

QCoro::Task<AlertAnswer> UiFeedback::alert(QString message, AlertOptions options) {
  return Alerts::showAlert(std::move(message), std::move(options));
}

QCoro::Task<AlertAnswer> UiFeedback::alertErrors(Json reply) {
  return Alerts::showAlertListError(std::move(reply));
}

QCoro::Task<std::optional<QString>> UiFeedback::saveFile(ReplyFile file, QString name) {
  FileAccess files;
  files.selector = files_ ? files_() : nullptr;
  files.feedback = this;
  return saveDownloadedFile(files, std::move(file), std::move(name));
}

QCoro::Task<QVariant> UiFeedback::openRoute(QString name, QVariant arguments, RouteMode mode) {
  if (mode == RouteMode::replaceAll) {
    return navigation_.pushNamedAndRemoveUntil(std::move(name), std::move(arguments));
  }
  // In front of any dialog open over the screens, as a screen opened from a
  // dialog is meant to be seen.
  return pushInFront(&navigation_, std::move(name), std::move(arguments));
}

bool UiFeedback::hasContext() const {
  return navigation_.hasContext();
}

QCoro::Task<void> UiFeedback::maintenanceNotice(MaintenanceInfo notice) {
  const std::shared_ptr<State> state = state_;
  if (state->maintenanceOpen) co_return;
  state->maintenanceOpen = true;
  QCoro::Task<int> shown = DialogService::instance().show(new ModalMaintenance(notice));
  co_await std::move(shown);
  state->maintenanceOpen = false;
}

QCoro::Task<void> UiFeedback::cashRegisterPrompt(bool mayOpenTill) {
  const std::shared_ptr<State> state = state_;
  if (state->cashPromptOpen) co_return;
  state->cashPromptOpen = true;
  AlertOptions options;
  options.ownText = true;
  options.title = Translations::tr(QStringLiteral("caixa"));
  if (mayOpenTill) {
    options.titleOk = Translations::tr(QStringLiteral("abrir_caixa"));
    options.cancelText = Translations::tr(QStringLiteral("cancelar"));
    options.cancelFunction = [] {};
  }
  QCoro::Task<AlertAnswer> shown =
      Alerts::showAlert(Translations::tr(QStringLiteral("cash_register_required")), options);
  const AlertAnswer answer = co_await std::move(shown);
  state->cashPromptOpen = false;
  if (state->alive && mayOpenTill && answer == AlertAnswer::Confirmed) {
    fireAndForget(openTillInFront(&navigation_));
  }
}

bool UiFeedback::restartProcess() {
  return process_.restart();
}

void UiFeedback::exitProcess(int code) {
  process_.exit(code);
}

}  // namespace zunaro
