/*
 * Shows the latest version known to the update provider and lets the user install or postpone it.
 * The constructor creates the widgets once and connects them; the click handlers call the provider
 * or the navigation and leave the widgets alone. What is shown follows from the provider's state,
 * which refresh copies into the widgets at the start and again at each change signal.
 */
#include "pages/update/update_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "main/app_scope.h"
#include "provider/update_provider.h"
#include "routes/navigation_service.h"
#include "routes/routes_enum.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"

namespace zunaro {

// Needs a current AppScope, which is used without a null check. The provider is held by reference,
// so it must outlive the screen.
UpdateScreen::UpdateScreen(QWidget* parent)
    : QWidget(parent), provider_(AppScope::current()->get<UpdateProvider>()) {
  setObjectName(QStringLiteral("UpdateScreen"));
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  back_ = new QPushButton(QStringLiteral("←"), this);
  back_->setFlat(true);
  connect(back_, &QPushButton::clicked, this, [] {
    NavigationService& navigation = NavigationService::instance();
    // Alone on the stack there is nothing to go back to: go on as "depois".
    if (navigation.pages().size() > 1) {
      navigation.pop();
    } else {
      // Set before navigating, so the prompt already counts as handled when the start route opens.
      AppScope::current()->get<UpdateProvider>().setUpdatePromptHandled(true);
      fireAndForget(navigation.pushNamedAndRemoveUntil(RoutesEnum::start));
    }
  });
  top->addWidget(back_);
  auto* heading = new QLabel(Translations::tr(QStringLiteral("atualizar_aplicativo")), this);
  heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
  top->addWidget(heading, 1);
  column->addLayout(top);

  auto* card = new QFrame(this);
  card->setObjectName(QStringLiteral("updateCard"));
  card->setMaximumWidth(800);
  // The selector limits the style to the card itself; without it the white background and rounded
  // corners would also apply to the widgets inside. It must match the object name set above.
  card->setStyleSheet(QStringLiteral("#updateCard { background: white; border-radius: 14px; }"));
  auto* inner = new QVBoxLayout(card);
  inner->setContentsMargins(24, 24, 24, 24);
  inner->addWidget(new QLabel(
      QStringLiteral("⬇ ") + Translations::tr(QStringLiteral("detalhes_atualizacao")), card));
  title_ = new QLabel(card);
  // The title and description are data from the version, so any markup in them is shown as plain
  // characters.
  title_->setTextFormat(Qt::PlainText);
  title_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #232323;"));
  description_ = new QLabel(card);
  description_->setTextFormat(Qt::PlainText);
  description_->setWordWrap(true);
  inner->addWidget(title_);
  inner->addWidget(description_);
  progress_ = new QProgressBar(card);
  // The provider reports a fraction, and a range of 1000 shows it in steps of a tenth of a
  // percent.
  progress_->setRange(0, 1000);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(8);
  status_ = new QLabel(card);
  status_->setObjectName(QStringLiteral("updateStatus"));
  status_->setStyleSheet(QStringLiteral("color: #1E487B;"));
  inner->addWidget(progress_);
  inner->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  later_ = new QPushButton(Translations::tr(QStringLiteral("depois")), card);
  later_->setObjectName(QStringLiteral("laterButton"));
  later_->setFixedSize(150, 50);
  later_->setStyleSheet(QStringLiteral("background: #D32F2F; color: white; border-radius: 7px;"));
  update_ = new QPushButton(Translations::tr(QStringLiteral("atualizar")), card);
  update_->setObjectName(QStringLiteral("updateButton"));
  update_->setFixedSize(150, 50);
  update_->setStyleSheet(QStringLiteral("background: #1E487B; color: white; border-radius: 7px;"));
  buttons->addWidget(later_);
  buttons->addStretch();
  buttons->addWidget(update_);
  inner->addLayout(buttons);
  mandatory_ = new QLabel(Translations::tr(QStringLiteral("atualizacao_obrigatoria")), card);
  mandatory_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
  inner->addWidget(mandatory_, 0, Qt::AlignHCenter);
  column->addWidget(card, 0, Qt::AlignHCenter);
  column->addStretch();

  connect(later_, &QPushButton::clicked, this, [this] {
    provider_.setUpdatePromptHandled(true);
    fireAndForget(NavigationService::instance().pushNamedAndRemoveUntil(RoutesEnum::start));
  });
  connect(update_, &QPushButton::clicked, this, [this] {
    // Keeps a repeated click from starting a second download while one is running.
    if (!provider_.isDownloading()) fireAndForget(provider_.downloadAndInstallUpdate());
  });
  connect(&provider_, &NotifierDefault::changed, this, &UpdateScreen::refresh);
  // The signal reports later changes, so the first contents have to be filled in by hand.
  refresh();
}

// Recomputes each text and visibility from the provider without relying on what was shown before,
// so it can be called at any time and repeatedly.
void UpdateScreen::refresh() {
  const Version& version = provider_.latestVersion();
  const bool downloading = provider_.isDownloading();
  // A mandatory version hides both ways out, this control and the "depois" button. For an optional
  // one this control stays during a download, while "depois" disappears.
  back_->setVisible(!version.mandatory);
  title_->setText(version.title);
  description_->setText(version.description);
  progress_->setVisible(downloading);
  // A remaining status text keeps the label visible after the download has stopped, so the last
  // message can still be read.
  status_->setVisible(downloading || !provider_.downloadStatus().isEmpty());
  // A progress of 0.425 becomes 425; the cast cuts off decimals, so 0.9999 shows as 999 and the
  // bar fills at 1.0.
  progress_->setValue(int(provider_.downloadProgress() * 1000));
  status_->setText(provider_.downloadStatus());
  later_->setVisible(!downloading && !version.mandatory);
  update_->setVisible(!downloading);
  // When no download runs, either this note or the "depois" button is visible, not both; during a
  // download both are hidden along with "atualizar".
  mandatory_->setVisible(!downloading && version.mandatory);
}

}  // namespace zunaro
