#include "pages/settings/settings_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "interface/platform_plugins.h"
#include "interface/plugin_directory.h"
#include "main/app_scope.h"
#include "provider/settings_screen_provider.h"
#include "provider/auth_provider.h"
#include "routes/routes_generator.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/toolbar_app.h"
#include "widgets/payments/payment_form_parts.h"
#include "main/app_sessions.h"

namespace zunaro {
namespace {

namespace form = payment_form;

struct SettingsPageName {
  SettingsPageEnum page;
  const char* name;
  const char* titleKey;
};

constexpr SettingsPageName kSettingsPages[] = {
    {SettingsPageEnum::controls, "controls", "controles"},
    {SettingsPageEnum::printer, "printer", "impressao"},
    {SettingsPageEnum::pix, "pix", "pix"},
    {SettingsPageEnum::delivery, "delivery", "delivery"},
};

}  // namespace

// The session's company and the save written back into it.
SettingsScreen::Parts SettingsScreen::partsFrom(AppScope& scope) {
  Parts parts;
  parts.toolbar = toolbarDepsFrom(scope);
  SettingsPixDeps* deps = &parts.deps;
  auto* auth = dynamic_cast<AuthProvider*>(scope.find<AuthSession>());
  QPointer<AuthProvider> session(auth);
  Feedback* feedback = &scope.get<Feedback>();
  Api* api = &scope.get<Api>();
  deps->api = api;
  deps->feedback = feedback;
  deps->country = auth ? auth->user().company.country : QString();
  deps->can = [session](const QString& alias) {
    return session && session->hasAdminPermission(alias);
  };
  deps->launcher = scope.get<PluginDirectory>().find<UrlLauncherPlugin>();
  Configuration configuration = auth ? auth->user().company.configuration : Configuration{};
  parts.provider = new SettingsScreenProvider(api, feedback, std::move(configuration),
                                              [session](const Configuration& saved) {
                                                if (!session) return;
                                                User user = session->user();
                                                user.company.configuration = saved;
                                                session->setUser(std::move(user));
                                              });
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
    : SettingsScreen(partsFrom(scope), pageFrom(arguments), parent) {}

SettingsScreen::SettingsScreen(Parts parts, SettingsPageEnum page, QWidget* parent)
    : SettingsScreen(parts.provider, std::move(parts.deps), page, parts.toolbar, parent) {}

SettingsScreen::SettingsScreen(SettingsScreenProvider* provider, SettingsPixDeps deps,
                               SettingsPageEnum page, ToolbarDeps toolbarDeps, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("settingsScreen"));
  provider_->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ToolbarAppOptions toolbar;
  toolbar.title = Translations::tr(QStringLiteral("configuracoes"));
  toolbar.deps = toolbarDeps;
  column->addWidget(new ToolbarApp(toolbar, this));

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(24, 16, 24, 16);
  bodyColumn->setSpacing(14);
  auto* tabsRow = new QHBoxLayout;
  for (const SettingsPageName& entry : kSettingsPages) {
    QPushButton* tab = form::chip(Translations::tr(QString::fromLatin1(entry.titleKey)), body);
    tab->setObjectName(QStringLiteral("settingsTab_") + QString::fromLatin1(entry.name));
    const SettingsPageEnum target = entry.page;
    connect(tab, &QPushButton::clicked, this, [this, target] { showPage(target); });
    tabs_.append(tab);
    tabsRow->addWidget(tab);
  }
  tabsRow->addStretch(1);
  bodyColumn->addLayout(tabsRow);

  stack_ = new QStackedWidget(body);
  for (const SettingsPageName& entry : kSettingsPages) {
    auto* scroll = new QScrollArea(stack_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    QWidget* content = nullptr;
    if (entry.page == SettingsPageEnum::pix) {
      pix_ = new SettingsPixWidget(*provider_, deps);
      content = pix_;
    } else {
      content = new QWidget;
    }
    auto* holder = new QWidget;
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    content->setMaximumWidth(900);
    centred->addWidget(content);
    scroll->setWidget(holder);
    stack_->addWidget(scroll);
  }
  bodyColumn->addWidget(stack_, 1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  save_ = form::button(Translations::tr(QStringLiteral("salvar")), form::ButtonKind::filled, body);
  save_->setObjectName(QStringLiteral("saveSettings"));
  save_->setMinimumWidth(180);
  connect(save_, &QPushButton::clicked, this, [this] {
    if (provider_->isSaving()) return;
    fireAndForget(provider_->save());
  });
  actions->addWidget(save_);
  bodyColumn->addLayout(actions);
  column->addWidget(body, 1);

  connect(provider_, &NotifierDefault::changed, this, &SettingsScreen::refresh);
  showPage(page);
}

void SettingsScreen::showPage(SettingsPageEnum page) {
  page_ = page;
  stack_->setCurrentIndex(int(page));
  for (int i = 0; i < tabs_.size(); ++i) form::setChipSelected(tabs_.at(i), i == int(page));
  refresh();
}

void SettingsScreen::refresh() {
  save_->setEnabled(!provider_->isSaving());
  save_->setText(provider_->isSaving() ? QStringLiteral("\u2026")
                                       : Translations::tr(QStringLiteral("salvar")));
}

}  // namespace zunaro
