/*
 * Shows the application's first page and redraws its texts whenever the start holder or the
 * session provider announces a change. The constructor stacks logo, status and version in one
 * column, creates the holder, connects both signals to refresh() and calls it once by hand.
 * refresh() reads the current state afresh each time, and the first time it finds an error it has
 * buildFailureView() insert the failure widgets. From then on they are shown or hidden, and a
 * non-null restart_ is the sign that they exist.
 */
#include "pages/start/start_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "main/app_scope.h"
#include "provider/start_screen_provider.h"
#include "provider/auth_provider.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/kit_icon.h"
#include "widgets/kit/kit_icon_label.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/pulse.h"

namespace zunaro {

namespace {

// A label in the given colour over the primary page, without a style sheet:
// the start screen is the first frame, and style sheets cost it milliseconds.
QLabel* pageLabel(QWidget* parent, const QColor& colour, int points, int weight = 400) {
  auto* label = new QLabel(parent);
  // WindowText is the palette role a label draws its text with, so this is enough to colour it.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setFont(KitPainting::font(points, weight));
  return label;
}

}  // namespace

StartScreen::StartScreen(AppScope& scope, QWidget* parent)
    : QWidget(parent), auth_(scope.authProvider()) {
  setObjectName(QStringLiteral("StartScreen"));
  // It paints all of itself: nothing beneath it is painted first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 12);

  // The failure's top bar, error and restart button are made with the first
  // failure: the start sequence almost always routes away before.
  column_->addStretch();
  auto* logoArea = new QWidget(this);
  // The box keeps one size, twice the 60 given to the logo, so the column's layout does not depend
  // on the pulse inside it.
  logoArea->setFixedSize(120, 120);
  auto* logoLayout = new QVBoxLayout(logoArea);
  logoLayout->addWidget(new WidgetPulsing(new AssetLogo(60), logoArea), 0, Qt::AlignCenter);
  column_->addWidget(logoArea, 0, Qt::AlignHCenter);

  status_ = pageLabel(this, QColor(255, 255, 255, 220), 14);
  status_->setObjectName(QStringLiteral("startStatus"));
  status_->setAlignment(Qt::AlignCenter);
  // The status is empty most of the time a start is not waiting. The minimum height holds its
  // place, so the logo does not jump by a whole line when the text appears.
  status_->setMinimumHeight(24);
  column_->addWidget(status_, 0, Qt::AlignHCenter);
  // This stretch and the one above the logo share the free height, which centres logo and status
  // and pushes the version to the bottom.
  column_->addStretch();

  version_ = pageLabel(this, Qt::white, 14);
  column_->addWidget(version_, 0, Qt::AlignHCenter);

  // The holder starts the sequence; the widgets above exist by then.
  provider_ = new StartScreenProvider(scope, this);
  // Whatever the holder announces while it is being constructed comes before this connection; the
  // refresh() call below picks that state up.
  connect(provider_, &NotifierDefault::changed, this, &StartScreen::refresh);
  if (auth_) connect(auth_, &NotifierDefault::changed, this, &StartScreen::refresh);
  refresh();
}

StartScreen::~StartScreen() = default;

// Runs once, from refresh(), and relies on column_, status_ and provider_ being set. The new
// widgets go in by position, between those already laid out.
void StartScreen::buildFailureView() {
  topBar_ = new QWidget(this);
  auto* bar = new QHBoxLayout(topBar_);
  bar->addStretch();
  wipe_ = new QToolButton(topBar_);
  wipe_->setObjectName(QStringLiteral("wipeButton"));
  wipe_->setIcon(kitIcon(KitIcon::DeleteForever, Qt::white, 24));
  wipe_->setIconSize(QSize(24, 24));
  wipe_->setToolTip(Translations::tr(QStringLiteral("limpar_dados_do_sistema")));
  wipe_->setCursor(Qt::PointingHandCursor);
  wipe_->setAutoRaise(true);
  // The transparent border reserves the 2 pixels that the focus border later fills, so the icon
  // does not move when the button gets focus.
  wipe_->setStyleSheet(QStringLiteral(
      "QToolButton { border: 2px solid transparent; border-radius: 20px; padding: 6px; }"
      "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
      "QToolButton:focus { border-color: white; }"));
  bar->addWidget(wipe_);
  // Inserted before the status line's index is looked up, since it shifts the items after it by
  // one. The status moves from index 2 to 3, so the error goes in at 4 and the restart button at
  // 5, ahead of the lower stretch and the version.
  column_->insertWidget(0, topBar_);

  // Below the status line: the error, then the restart button.
  int below = column_->indexOf(status_) + 1;
  error_ = pageLabel(this, Qt::white, 16, 700);
  error_->setObjectName(QStringLiteral("startError"));
  error_->setWordWrap(true);
  error_->setAlignment(Qt::AlignCenter);
  // Lets the user select the error text and copy it.
  error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  error_->setMaximumWidth(700);
  column_->insertWidget(below++, error_, 0, Qt::AlignHCenter);

  restart_ = new QPushButton(Translations::tr(QStringLiteral("reiniciar_aplicacao")), this);
  restart_->setObjectName(QStringLiteral("restartButton"));
  restart_->setMinimumHeight(50);
  restart_->setIcon(kitBrandIcon(KitIcon::Refresh, KitThemeColor::primary()));
  restart_->setIconSize(QSize(22, 22));
  restart_->setFont(KitPainting::font(16, 600));
  restart_->setCursor(Qt::PointingHandCursor);
  // "@primary" is not Qt style sheet syntax, so the sheet goes through KitTheme, not through the
  // widget's own setStyleSheet().
  KitTheme::setStyleSheet(
      restart_, QStringLiteral("QPushButton { background: white; color: @primary;"
                               " border: 2px solid white; border-radius: 7px; padding: 0 24px; }"
                               "QPushButton:hover { background: #F2F2F2; }"
                               "QPushButton:focus { border-color: #232323; }"));
  column_->insertWidget(below, restart_, 0, Qt::AlignHCenter);

  connect(restart_, &QPushButton::clicked, this,
          [this] { fireAndForget(provider_->restartApp()); });
  connect(wipe_, &QToolButton::clicked, this,
          [this] { fireAndForget(provider_->confirmWipeAppData()); });
}

void StartScreen::refresh() {
  const bool failed = provider_->errorMessage().has_value();
  // Has to come before the block below, so that the first failure is also filled in and shown
  // during this same call.
  if (failed && !restart_) buildFailureView();
  // A failure wins over waiting: once there is an error the "connecting" text is cleared even if
  // the holder still reports a wait.
  const bool waiting = !failed && provider_->waitingForServer();
  status_->setText(waiting ? Translations::tr(QStringLiteral("conectando")) : QString());
  // Without an error the widgets are hidden and keep their place in the column, ready for a later
  // failure.
  if (restart_) {
    topBar_->setVisible(failed);
    error_->setVisible(failed);
    restart_->setVisible(failed);
    error_->setText(provider_->errorMessage().value_or(QString()));
  }
  // Without a session provider there is no version to show and the label stays empty.
  version_->setText(auth_ ? auth_->appVersion() : QString());
}

void StartScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The whole rectangle must be filled: with WA_OpaquePaintEvent set, Qt does not clear the
  // background, and an unpainted part would show leftover pixels.
  painter.fillRect(rect(), KitTheme::brandPrimary());
}

}  // namespace zunaro
