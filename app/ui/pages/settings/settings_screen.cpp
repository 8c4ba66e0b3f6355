#include "pages/settings/settings_screen.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "interface/bluetooth_provider_interface.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "provider/auth_provider.h"
#include "provider/auto_print_provider.h"
#include "provider/local_printer_provider.h"
#include "provider/settings_screen_provider.h"
#include "routes/route_page.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "utils/logging/error_logger.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/dynamic_bottom_sheet.h"
#include "widgets/kit/first_show.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/route_form_frame.h"
#include "widgets/kit/simple_skeleton.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/print/add_network_printer_widget.h"
#include "widgets/settings/settings_controlls_widget.h"
#include "widgets/settings/settings_delivery_dialogs.h"
#include "widgets/settings/settings_delivery_widget.h"
#include "widgets/settings/settings_printer_widget.h"
#include "widgets/settings/settings_sequential_widget.h"
#include "widgets/settings/settings_side_menu_widget.h"

namespace zunaro {
namespace {

struct SettingsPageName {
  SettingsPageEnum page;
  const char* name;
};

constexpr SettingsPageName kSettingsPages[] = {
    {SettingsPageEnum::controls, "controls"},
    {SettingsPageEnum::printer, "printer"},
    {SettingsPageEnum::pix, "pix"},
    {SettingsPageEnum::delivery, "delivery"},
};

constexpr int kSettingsPageWidth = 1400;

}  // namespace

// The session's company and the save written back into it.
SettingsScreen::Parts SettingsScreen::partsFrom(AppScope& scope, SettingsPageEnum page) {
  Parts parts;
  parts.toolbar = toolbarDepsFrom(scope);
  auto* auth = scope.authProvider();
  QPointer<AuthProvider> session(auth);
  SettingsDeps settings;
  settings.api = &scope.get<Api>();
  settings.feedback = &scope.get<Feedback>();
  settings.auth = auth;
  settings.localPrinters = &scope.get<LocalPrinterProvider>();
  settings.bluetooth = &scope.get<BluetoothProviderBase>();
  settings.logger = &scope.get<ErrorLogger>();
  settings.autoPrint = &scope.get<AutoPrintProvider>();
  SettingsPixDeps& deps = parts.deps;
  deps.api = settings.api;
  deps.feedback = settings.feedback;
  deps.country = auth ? auth->user().company.country : QString();
  deps.can = [session](const QString& alias) {
    return session && session->hasAdminPermission(alias);
  };
  deps.launcher = scope.get<PluginDirectory>().find<UrlLauncherPlugin>();
  parts.provider = new SettingsScreenProvider(settings, page);
  return parts;
}

SettingsPageEnum SettingsScreen::pageFrom(const QVariant& arguments) {
  const QVariant page = RouteGenerator::argumentsMap(arguments).value(QStringLiteral("page"));
  if (page.typeId() == QMetaType::QString) {
    for (const SettingsPageName& entry : kSettingsPages) {
      if (page.toString() == QLatin1String(entry.name)) return entry.page;
    }
    return SettingsPageEnum::controls;
  }
  bool ok = false;
  const int index = page.toInt(&ok);
  if (ok && index >= 0 && index < int(std::size(kSettingsPages))) return kSettingsPages[index].page;
  return SettingsPageEnum::controls;
}

SettingsScreen::SettingsScreen(AppScope& scope, const QVariant& arguments, QWidget* parent)
    : SettingsScreen(partsFrom(scope, pageFrom(arguments)), pageFrom(arguments), parent) {}

namespace {

constexpr int kSaveEdgeMargin = 12;

// The route's bar with a slot for the frame's save at its right end; the
// frame adds nothing around the pages.
FormFrameOptions settingsFrame(SettingsScreenProvider* provider, ToolbarDeps toolbarDeps) {
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr(QStringLiteral("configuracoes"));
  // The toolbar puts its actions flush with the window's edge; the save
  // keeps the room the back button has on the other side.
  auto* saveSlot = new QWidget;
  saveSlot->setObjectName(QStringLiteral("settingsSaveSlot"));
  auto* saveRow = new QVBoxLayout(saveSlot);
  saveRow->setContentsMargins(0, 0, kSaveEdgeMargin, 0);
  toolbar.actions = {saveSlot};
  toolbar.showUserMenu = false;
  toolbar.deps = std::move(toolbarDeps);
  return routeFormFrame(std::move(toolbar), [provider] {
    if (provider->canSave()) fireAndForget(provider->save());
  });
}

// The scrolled column holding the shown page. A page's minimum height
// depends on its width (its texts wrap), and is known only once the page
// is laid out at that width: after a width change or a page change the
// sizes kept from before are dropped then, or the column would stay as tall
// as it was and scroll past the page's end.
class PageHolder : public QWidget {
 public:
  using QWidget::QWidget;

  void refit() {
    QTimer::singleShot(0, this, [this] {
      for (QWidget* column : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        for (QWidget* page : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (page->isVisible()) page->updateGeometry();
        }
        column->updateGeometry();
      }
    });
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != width()) refit();
  }
};

}  // namespace

SettingsScreen::SettingsScreen(Parts parts, SettingsPageEnum page, QWidget* parent)
    : SettingsScreen(parts.provider, std::move(parts.deps), page, parts.toolbar, parent) {}

SettingsScreen::SettingsScreen(SettingsScreenProvider* provider, SettingsPixDeps deps,
                               SettingsPageEnum page, ToolbarDeps toolbarDeps, QWidget* parent)
    : FormFrame(settingsFrame(provider, std::move(toolbarDeps)), parent),
      PrinterDialogsHost(this, deps.feedback),
      provider_(provider) {
  setObjectName(QStringLiteral("settingsScreen"));
  provider_->setParent(this);
  provider_->setDialogs(this);

  ButtonApp::Options save = appSaveButton()->options();
  save.icon = KitPainting::icon(QStringLiteral("check"));
  save.iconSize = 20;
  save.width = 100;
  save.height = 40;
  appSaveButton()->setOptions(save);
  appSaveButton()->setObjectName(QStringLiteral("saveSettings"));
  placeButtons(static_cast<QVBoxLayout*>(
      FormFrame::bar()->findChild<QWidget*>(QStringLiteral("settingsSaveSlot"))->layout()));
  QVBoxLayout* column = FormFrame::body();

  // A form's two pages, loading and then the settings: not a list, so no
  // empty page.
  stack_ = new QStackedWidget(this);
  auto* loading = new QWidget(stack_);
  auto* loadingColumn = new QVBoxLayout(loading);
  loadingColumn->setContentsMargins(24, 16, 24, 16);
  skeleton_ = new SimpleSkeleton(SimpleSkeleton::standardList(), loading);
  loadingColumn->addWidget(skeleton_);
  loadingColumn->addStretch(1);
  // The skeleton's rows never make the screen taller than its window.
  loading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  stack_->addWidget(loading);

  auto* shown = new QWidget(stack_);
  auto* row = new QHBoxLayout(shown);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  menu_ = new SettingsSideMenuWidget(
      page, [this](SettingsPageEnum chosen) { showPage(chosen); }, [this] { openLogs(); }, shown);
  row->addWidget(menu_);
  scroll_ = new QScrollArea(shown);
  scroll_->setObjectName(QStringLiteral("settingsScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* holder = new PageHolder;
  holder->setObjectName(QStringLiteral("settingsPageHolder"));
  auto* centred = new QHBoxLayout(holder);
  centred->setContentsMargins(24, 20, 24, 28);
  // Only the page shown is visible, so the column is as tall as that page:
  // a stack would answer the height of its tallest page, and the scroll
  // area would scroll past the shown page's end by the difference.
  pages_ = new QWidget(holder);
  pages_->setObjectName(QStringLiteral("settingsPages"));
  pages_->setMaximumWidth(kSettingsPageWidth);
  auto* pageColumn = new QVBoxLayout(pages_);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  controls_ = new SettingsControllsWidget(*provider_);
  printer_ = new SettingsPrinterWidget(*provider_);
  pix_ = new SettingsPixWidget(*provider_, std::move(deps));
  delivery_ = new SettingsDeliveryWidget(*provider_);
  for (QWidget* content : {static_cast<QWidget*>(controls_), static_cast<QWidget*>(printer_),
                           static_cast<QWidget*>(pix_), static_cast<QWidget*>(delivery_)}) {
    content->setParent(pages_);
    content->hide();
    pageColumn->addWidget(content);
    pageWidgets_.append(content);
  }
  // As wide as the room allows up to its maximum, centred beyond it.
  centred->addStretch(0);
  centred->addWidget(pages_, 1, Qt::AlignTop);
  centred->addStretch(0);
  scroll_->setWidget(holder);
  row->addWidget(scroll_, 1);
  stack_->addWidget(shown);
  column->addWidget(stack_, 1);

  connect(provider_, &NotifierDefault::changed, this, &SettingsScreen::refresh);
  provider_->setPage(page);
  QPointer<SettingsScreenProvider> held(provider_);
  setLeaveGuard([held]() -> QCoro::Task<bool> {
    if (!held) return []() -> QCoro::Task<bool> { co_return true; }();
    return held->mayLeave();
  });
  afterFirstShow(this, [this] { fireAndForget(provider_->loadConfigurations()); });
}

void SettingsScreen::showPage(SettingsPageEnum page) {
  provider_->setPage(page);
}

void SettingsScreen::refresh() {
  const SettingsPageEnum page = provider_->page();
  if (shownPage_ != int(page)) {
    shownPage_ = int(page);
    for (int i = 0; i < pageWidgets_.size(); ++i) pageWidgets_[i]->setVisible(i == int(page));
    // Sizes kept from when the page was last shown (at another width) go.
    static_cast<PageHolder*>(scroll_->widget())->refit();
  }
  menu_->setCurrent(page);
  stack_->setCurrentIndex(provider_->isLoading() ? 0 : 1);
  const bool busy = provider_->isSaving();
  setBusy(busy);
  ButtonApp::Options save = appSaveButton()->options();
  const bool disabled = !busy && !provider_->canSave();
  if (save.isDisabled != disabled) {
    save.isDisabled = disabled;
    appSaveButton()->setOptions(save);
  }
}

void SettingsScreen::openLogs() {
  ErrorLogger* logger = provider_->logger();
  if (logger != nullptr && logger->openLogFolder()) return;
  if (Feedback* feedback = dialogFeedback()) {
    feedback->toast(Translations::tr(QStringLiteral("pasta_de_logs_nao_abriu")),
                    ToastOverlayTypeEnum::error);
  }
}

QCoro::Task<void> SettingsScreen::showNetworkPrinter(AddNetworkPrinterWidgetProvider* holder) {
  QCoro::Task<void> shown = track(openAddNetworkPrinter(this, holder, dialogFeedback()));
  co_await std::move(shown);
}

QCoro::Task<void> SettingsScreen::showSequential(SettingsSequentialWidgetProvider* holder) {
  QCoro::Task<void> shown = track(openSettingsSequential(this, holder));
  co_await std::move(shown);
}

QCoro::Task<void> SettingsScreen::showAutoAcceptWarning() {
  QCoro::Task<void> shown = track(openAutoAcceptWarningModal(this));
  co_await std::move(shown);
}

QCoro::Task<void> SettingsScreen::showDeliveryTime() {
  QCoro::Task<void> shown = track(openModalDeliveryTime(this));
  co_await std::move(shown);
}

}  // namespace zunaro
