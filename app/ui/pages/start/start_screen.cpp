#include "pages/start/start_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "main/app_access.h"
#include "pages/start/start_screen_provider.h"
#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/pulse.h"

namespace zunaro {

StartScreen::StartScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StartScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);

  topBar_ = new QWidget(this);
  auto* bar = new QHBoxLayout(topBar_);
  bar->addStretch();
  wipe_ = new QToolButton(topBar_);
  wipe_->setObjectName(QStringLiteral("wipeButton"));
  wipe_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  wipe_->setToolTip(Translations::tr(QStringLiteral("limpar_dados_do_sistema")));
  wipe_->setAutoRaise(true);
  bar->addWidget(wipe_);
  column->addWidget(topBar_);

  column->addStretch();
  auto* logoArea = new QWidget(this);
  logoArea->setFixedSize(120, 120);
  auto* logoLayout = new QVBoxLayout(logoArea);
  logoLayout->addWidget(new WidgetPulsing(new AssetLogo(60), logoArea), 0, Qt::AlignCenter);
  column->addWidget(logoArea, 0, Qt::AlignHCenter);

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("startError"));
  error_->setWordWrap(true);
  error_->setAlignment(Qt::AlignCenter);
  error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  error_->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; font-weight: bold;"));
  error_->setMaximumWidth(700);
  column->addWidget(error_, 0, Qt::AlignHCenter);

  restart_ = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload),
                             Translations::tr(QStringLiteral("reiniciar_aplicacao")), this);
  restart_->setObjectName(QStringLiteral("restartButton"));
  restart_->setMinimumHeight(50);
  column->addWidget(restart_, 0, Qt::AlignHCenter);
  column->addStretch();

  version_ = new QLabel(this);
  version_->setStyleSheet(QStringLiteral("color: white;"));
  column->addWidget(version_, 0, Qt::AlignHCenter);

  // The holder starts the sequence; the widgets above exist by then.
  provider_ = new StartScreenProvider;
  provider_->setParent(this);
  connect(provider_, &NotifierDefault::changed, this, &StartScreen::refresh);
  if (AuthProvider* auth = currentAuthProvider()) {
    connect(auth, &NotifierDefault::changed, this, &StartScreen::refresh);
  }
  connect(restart_, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->restartApp()); });
  connect(wipe_, &QToolButton::clicked, this,
          [this] { fireAndForget(provider_->confirmWipeAppData()); });
  refresh();
}

StartScreen::~StartScreen() = default;

void StartScreen::refresh() {
  const bool failed = provider_->errorMessage().has_value();
  topBar_->setVisible(failed);
  error_->setVisible(failed);
  restart_->setVisible(failed);
  error_->setText(provider_->errorMessage().value_or(QString()));
  AuthProvider* auth = currentAuthProvider();
  version_->setText(auth ? auth->appVersion() : QString());
}

void StartScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), KitTheme::brandPrimary());
}

}  // namespace zunaro
