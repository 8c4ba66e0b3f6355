#include "pages/versions/versions_controll_screen.h"

#include <QScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/feedback.h"
#include "main/app_scope.h"
#include "main/app_sessions.h"
#include "pages/versions/versions_register_widget.h"
#include "provider/update_provider.h"
#include "provider/versions_register_widget_provider.h"
#include "service/api/api.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/accept_after.h"
#include "widgets/kit/button_app.h"
#include "widgets/kit/button_app_delete.h"
#include "widgets/kit/button_app_edit.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/error_page.h"
#include "widgets/kit/kit_dialog.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/record_list_body.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/top_card.h"
#include "widgets/kit/form_parts.h"

namespace zunaro {
namespace {

// A chip: white text, after a white icon when named, on a rounded fill.
// Answers the text's label.
QLabel* versionChip(const QString& text, const QColor& fill, const QString& iconName,
                    QHBoxLayout* row, QWidget* parent) {
  auto* chip = new QFrame(parent);
  chip->setObjectName(QStringLiteral("versionChipFrame"));
  chip->setStyleSheet(
      QStringLiteral("QFrame#versionChipFrame { background: %1; border-radius: 8px; }")
          .arg(fill.name()));
  auto* inside = new QHBoxLayout(chip);
  inside->setContentsMargins(10, 3, 10, 3);
  inside->setSpacing(5);
  if (!iconName.isEmpty()) {
    auto* icon = new QLabel(chip);
    icon->setObjectName(QStringLiteral("chipIcon"));
    icon->setPixmap(KitPainting::tinted(KitPainting::icon(iconName), 14, Qt::white,
                                        parent->devicePixelRatioF()));
    icon->setStyleSheet(QStringLiteral("background: transparent;"));
    inside->addWidget(icon);
  }
  auto* label = new QLabel(text, chip);
  label->setTextFormat(Qt::PlainText);
  label->setFont(KitPainting::font(12, 600));
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  inside->addWidget(label);
  row->addWidget(chip);
  return label;
}

}  // namespace

QString VersionCardList::systemIcon(const QString& operatingSystem) {
  if (operatingSystem == QLatin1String("android")) return QStringLiteral("android");
  if (operatingSystem == QLatin1String("ios")) return QStringLiteral("apple");
  if (operatingSystem == QLatin1String("web")) return QStringLiteral("web");
  if (operatingSystem == QLatin1String("windows")) return QStringLiteral("window");
  if (operatingSystem == QLatin1String("macos")) return QStringLiteral("apple");
  if (operatingSystem == QLatin1String("linux")) return QStringLiteral("folder_open");
  return {};
}

VersionCardList::VersionCardList(const Version& version, QWidget* parent)
    : QFrame(parent), version_(version) {
  setObjectName(QStringLiteral("versionCardList"));
  const KitTheme& theme = KitTheme::current();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* face = new QWidget;
  auto* column = new QVBoxLayout(face);
  column->setContentsMargins(16, 12, 16, 10);
  column->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setSpacing(16);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  KitText::Options titleOptions;
  titleOptions.style.weight = 700;
  auto* title = new KitText(version_.title, titleOptions, face);
  title->setObjectName(QStringLiteral("versionTitle"));
  texts->addWidget(title);
  KitText::Options descriptionOptions;
  descriptionOptions.style.size = 14;
  descriptionOptions.style.color = QColor::fromRgba(0xFF5F5F5F);
  auto* description = new KitText(version_.description, descriptionOptions, face);
  description->setObjectName(QStringLiteral("versionDescription"));
  texts->addWidget(description);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  QLabel* number = versionChip(version_.version, theme.primary, QString(), chips, face);
  number->setObjectName(QStringLiteral("versionChip"));
  const QString icon = systemIcon(version_.operatingSystem);
  hasIcon_ = !icon.isEmpty();
  system_ = versionChip(version_.operatingSystem, theme.secondary, icon, chips, face);
  system_->setObjectName(QStringLiteral("systemChip"));
  mandatory_ = versionChip(
      version_.mandatory ? QStringLiteral("Obrigatória") : QStringLiteral("Opcional"),
      QColor::fromRgba(version_.mandatory ? 0xFFC42033 : 0xFF01D595), QString(), chips, face);
  mandatory_->setObjectName(QStringLiteral("mandatoryChip"));
  chips->addStretch(1);
  texts->addLayout(chips);
  row->addLayout(texts, 1);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  // Each 120 wide, one under the other; answers the button inside.
  const auto place = [buttons](auto* made, const char* name) -> ButtonApp* {
    made->setFixedWidth(120);
    buttons->addWidget(made);
    made->button()->setObjectName(QLatin1String(name));
    return made->button();
  };
  ButtonAppEdit::Options copy;
  copy.text = Translations::tr("copiar");
  copy.icon = KitPainting::icon(QStringLiteral("content_copy"));
  copy.color = theme.tertiary.isValid() ? theme.tertiary : theme.secondary;
  copy.onPressed = [this] { Q_EMIT copyRequested(); };
  copy_ = place(new ButtonAppEdit(copy, face), "copyVersion");
  ButtonAppEdit::Options edit;
  edit.text = Translations::tr("alterar");
  edit.onPressed = [this] { Q_EMIT editRequested(); };
  edit_ = place(new ButtonAppEdit(edit, face), "editVersion");
  ButtonAppDelete::Options remove;
  remove.text = Translations::tr("excluir");
  remove.onPressed = [this] { Q_EMIT deleteRequested(); };
  delete_ = place(new ButtonAppDelete(remove, face), "deleteVersion");
  row->addLayout(buttons);
  column->addLayout(row);

  auto* foot = new QHBoxLayout;
  KitText::Options footOptions;
  footOptions.style.size = 12;
  footOptions.style.color = QColor::fromRgba(0xFF8A8A8A);
  auto* id = new KitText(QString::number(version_.id), footOptions, face);
  id->setObjectName(QStringLiteral("versionId"));
  foot->addWidget(id);
  foot->addStretch(1);
  auto* created =
      new KitText(version_.createdAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                  footOptions, face);
  created->setObjectName(QStringLiteral("versionCreatedAt"));
  foot->addWidget(created);
  column->addLayout(foot);
  outer->addWidget(new CardApp(face, this));
}

VersionsDeps versionsDepsFrom(AppScope& scope, std::shared_ptr<QPointer<QWidget>> context) {
  VersionsDeps deps;
  deps.api = &scope.get<Api>();
  deps.feedback = scope.find<Feedback>();
  deps.openForm =
      acceptingFormOpener<VersionsRegisterWidget, VersionsRegisterWidgetProvider, Version>(
          context, deps.api, deps.feedback);
  return deps;
}

VersionsControllScreen::VersionsControllScreen(AppScope& scope, QWidget* parent)
    : RecordListScreen(parent) {
  auto context = std::make_shared<QPointer<QWidget>>(this);
  provider_ = new VersionsControllScreenProvider(versionsDepsFrom(scope, context));
  QPointer<UpdateProvider> updates(&scope.get<UpdateProvider>());
  build(toolbarDepsFrom(scope), [updates] {
    if (updates) updates->openChangelog();
  });
}

VersionsControllScreen::VersionsControllScreen(VersionsControllScreenProvider* provider,
                                               ToolbarDeps toolbar,
                                               std::function<void()> openChangelog, QWidget* parent)
    : RecordListScreen(provider, parent) {
  build(std::move(toolbar), std::move(openChangelog));
}

void VersionsControllScreen::build(ToolbarDeps toolbarDeps, std::function<void()> openChangelog) {
  KitIconButton::Options changelog;
  changelog.icon = KitPainting::icon(QStringLiteral("new_releases"));
  changelog.tooltip = Translations::tr("ultimas_alteracoes");
  changelog.color = Qt::white;
  changelog.onPressed = std::move(openChangelog);
  changelog_ = new KitIconButton(changelog);
  changelog_->setObjectName(QStringLiteral("changelogButton"));
  ToolbarAppOptions toolbar;
  toolbar.title = QStringLiteral("Controle de versões");
  toolbar.actions = {changelog_};
  toolbar.deps = std::move(toolbarDeps);
  QVBoxLayout* column = startColumn(QStringLiteral("versionsControllScreen"), toolbar);

  TopCard::Options top;
  top.icon = KitPainting::icon(QStringLiteral("computer"));
  top.title = QStringLiteral("Versões");
  top.helpTitle = QStringLiteral("Considerações");
  top.helpText = QStringLiteral(
      "O endpoint de versões sempre vai verificar pelo id e sistema operacional, ou seja se o "
      "registro id 1 é versão 1.0.10 e o id 2 versão 1.0.9 quando o usário solicitar versão vai "
      "retornar o 1.0.9 pois ele é o ultimo registro.");
  top.radius = 14;
  top_ = new TopCard(top, this);

  RecordListBodyOptions options;
  options.maxWidth = 1100;
  options.margins = QMargins(16, 12, 16, 0);
  options.errorMessage =
      QStringLiteral("Não foi possível carregar as versões. Deseja tentar novamente?");
  options.errorButton = QStringLiteral("Tentar novamente");
  options.emptyMessage = QStringLiteral(
      "Nenhuma versão cadastrada ainda. Toque no botão abaixo para adicionar um novo item.");
  options.emptyButton = Translations::tr("adicionar_item");
  options.emptyMaxWidth = 600;
  options.onAdd = [this] { provider_->openRegister(); };
  // The note stays over the rows as they scroll, only while they show.
  options.above = {top_};
  options.aboveSpacing = 0;
  options.aboveWithRowsOnly = true;
  options.rowSpacing = 10;
  options.endSpace = 90;
  options.makeRow = [this](int index) { return makeCard(index); };
  addBody(column, std::move(options));
  body_->errorPage()->setObjectName(QStringLiteral("versionsError"));
  body_->emptyPage()->setObjectName(QStringLiteral("versionsEmpty"));
  body_->scrollArea()->setObjectName(QStringLiteral("versionsScroll"));
  body_->addButton()->setObjectName(QStringLiteral("addVersion"));
}

QWidget* VersionsControllScreen::makeCard(int index) {
  auto* card = new VersionCardList(provider_->at(index));
  // The version as listed now, found by the card's place.
  onRow(card, &VersionCardList::copyRequested,
        [this](int at) { provider_->copyVersion(provider_->at(at)); });
  onRow(card, &VersionCardList::editRequested,
        [this](int at) { provider_->openRegister(provider_->at(at)); });
  onRow(card, &VersionCardList::deleteRequested,
        [this](int at) { fireAndForget(provider_->alertDelete(provider_->at(at))); });
  return card;
}

}  // namespace zunaro
