/*
 * Shows the offered version and drives its download. The screen holds no update state of its own:
 * the constructor builds all the widgets once, and refresh() then shows, hides and fills them from
 * the provider at each change. An optional update can be left by the back arrow or the later
 * button, and both are hidden for a mandatory one. Postponing marks the prompt as handled and
 * restarts navigation at the start route.
 */
#include "pages/update/update_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "provider/update_provider.h"
#include "routes/navigation_service.h"
#include "routes/routes_enum.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/card_app.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_app.h"

namespace zunaro {

UpdateScreen::UpdateScreen(UpdateProvider& provider, ToolbarDeps toolbar, QWidget* parent)
    : QWidget(parent), provider_(provider) {
  setObjectName(QStringLiteral("UpdateScreen"));
  const KitTheme& theme = KitTheme::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The bar's own back arrow, which also knows what to do when this screen
  // is alone on the navigator; shown only for an optional update.
  back_ = new KitIconButton(
      {.symbol = KitIcon::ArrowBack, .size = 30, .color = kit::kSurface, .padding = 8});
  back_->setObjectName(QStringLiteral("toolbarBack"));
  connect(back_, &QAbstractButton::clicked, this, &UpdateScreen::goBack);
  toolbar_ = new ToolbarApp({.title = Translations::tr(QStringLiteral("atualizar_aplicativo")),
                             .leading = back_,
                             .hideUpdate = true,
                             .deps = toolbar},
                            this);
  column->addWidget(toolbar_);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 20, 20, 20);
  column->addLayout(body, 1);

  // The kit's card, as wide as the page allows up to 800, centred.
  auto* face = new QWidget;
  auto* card = new CardApp(face, this);
  card->setObjectName(QStringLiteral("updateCard"));
  card->setMaximumWidth(800);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* inner = new QVBoxLayout(face);
  inner->setContentsMargins(24, 24, 24, 24);
  inner->addWidget(new QLabel(
      QStringLiteral("⬇ ") + Translations::tr(QStringLiteral("detalhes_atualizacao")), face));
  title_ = new QLabel(face);
  // Plain text keeps any markup in the version's title or description from being interpreted.
  title_->setTextFormat(Qt::PlainText);
  title_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #232323;"));
  description_ = new QLabel(face);
  description_->setTextFormat(Qt::PlainText);
  description_->setWordWrap(true);
  inner->addWidget(title_);
  inner->addWidget(description_);
  progress_ = new QProgressBar(face);
  // The provider's progress is a fraction, scaled to thousandths in refresh(): 0.4567 becomes 456,
  // as the cast drops the rest. The two factors of 1000 must change together.
  progress_->setRange(0, 1000);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(8);
  progress_->setStyleSheet(
      QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                     "QProgressBar::chunk { background: %2; border-radius: 4px; }")
          .arg(theme.palette.l90.name(), theme.primary.name()));
  status_ = new QLabel(face);
  status_->setObjectName(QStringLiteral("updateStatus"));
  status_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.primary.name()));
  inner->addWidget(progress_);
  inner->addWidget(status_);
  // Spread apart; a single button (mandatory update) stands in the middle.
  const QString buttonStyle = QStringLiteral(
      "QPushButton { background: %1; color: white; border: none; border-radius: 7px;"
      " font-size: 16px; font-weight: 600; }");
  buttons_ = new QHBoxLayout;
  later_ = new QPushButton(Translations::tr(QStringLiteral("depois")), face);
  later_->setObjectName(QStringLiteral("laterButton"));
  later_->setFixedSize(150, 50);
  later_->setStyleSheet(buttonStyle.arg(theme.error.name()));
  update_ = new QPushButton(Translations::tr(QStringLiteral("atualizar")), face);
  update_->setObjectName(QStringLiteral("updateButton"));
  update_->setFixedSize(150, 50);
  update_->setStyleSheet(buttonStyle.arg(theme.primary.name()));
  // The row's items are stretch 0, later 1, stretch 2, update 3, stretch 4. refresh() addresses
  // the stretches by these indices, so an item added or moved here means changing them there too.
  buttons_->addStretch(0);
  buttons_->addWidget(later_);
  buttons_->addStretch(1);
  buttons_->addWidget(update_);
  buttons_->addStretch(0);
  inner->addSpacing(10);
  inner->addLayout(buttons_);
  mandatory_ = new QLabel(Translations::tr(QStringLiteral("atualizacao_obrigatoria")), face);
  mandatory_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.error.name()));
  inner->addWidget(mandatory_, 0, Qt::AlignHCenter);
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  // With 1000 parts against 1 and 1, the card takes nearly the whole row: about 698 of 700 px.
  // Once it reaches its 800 px maximum the side stretches share the rest, so a 1040 px row leaves
  // about 120 px on each side.
  centred->addWidget(card, 1000);
  centred->addStretch(1);
  body->addLayout(centred);
  body->addStretch();

  connect(later_, &QPushButton::clicked, this, &UpdateScreen::continueLater);
  connect(update_, &QPushButton::clicked, this, [this] {
    // The button is hidden only when refresh() runs, so this test keeps another click from
    // starting a second download in the meantime.
    if (!provider_.isDownloading()) fireAndForget(provider_.downloadAndInstallUpdate());
  });
  connect(&provider_, &NotifierDefault::changed, this, &UpdateScreen::refresh);
  // The signal reports later changes only, so the first state has to be read here.
  refresh();
}

void UpdateScreen::continueLater() {
  // Set before navigating, so that the start route already finds the prompt answered.
  provider_.setUpdatePromptHandled(true);
  fireAndForget(NavigationService::instance().pushNamedAndRemoveUntil(RoutesEnum::start));
}

void UpdateScreen::goBack() {
  NavigationService& navigation = NavigationService::instance();
  // Alone on the stack there is nothing to go back to: go on as "depois".
  if (navigation.pages().size() > 1) {
    // Unlike continueLater(), this leaves the prompt's handled flag as it was.
    navigation.pop();
  } else {
    continueLater();
  }
}

// Sets each widget from the provider's current values, whatever was shown before, so it can run at
// any time and in any state.
void UpdateScreen::refresh() {
  const Version& version = provider_.latestVersion();
  const bool downloading = provider_.isDownloading();
  back_->setVisible(!version.mandatory);
  title_->setText(version.title);
  description_->setText(version.description);
  progress_->setVisible(downloading);
  // A status text left by the provider stays visible after the download has stopped, when the
  // progress bar is already hidden.
  status_->setVisible(downloading || !provider_.downloadStatus().isEmpty());
  progress_->setValue(int(provider_.downloadProgress() * 1000));
  status_->setText(provider_.downloadStatus());
  later_->setVisible(!downloading && !version.mandatory);
  update_->setVisible(!downloading);
  mandatory_->setVisible(!downloading && version.mandatory);
  // With one button the stretches become 1, 0, 1, which centres it; with two they become 0, 1, 0,
  // which pushes them to the ends.
  const bool single = version.mandatory;
  buttons_->setStretch(0, single ? 1 : 0);
  buttons_->setStretch(2, single ? 0 : 1);
  buttons_->setStretch(4, single ? 1 : 0);
}

}  // namespace zunaro
