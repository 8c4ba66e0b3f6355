#include "pages/mobile/mobile_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "main/app_access.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/button_app_store.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

MobilePageProvider::MobilePageProvider() : NotifierDefault(appFeedback()) {}

MobilePage::MobilePage(QWidget* parent) : QWidget(parent), provider_(new MobilePageProvider) {
  provider_->setParent(this);
  setObjectName(QStringLiteral("MobilePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->addStretch();
  column->addWidget(new AssetLogo(60, this), 0, Qt::AlignHCenter);

  auto* invite = new QLabel(this);
  invite->setObjectName(QStringLiteral("mobileInvite"));
  invite->setAlignment(Qt::AlignCenter);
  invite->setWordWrap(true);
  invite->setTextFormat(Qt::RichText);
  invite->setText(
      QStringLiteral("<div style='color:white; font-size:21.6px'>Para usar em seu smartphone"
                     "<br><span style='font-size:36px; font-weight:bold'>BAIXE</span><br>"
                     "agora mesmo nosso aplicativo</div>"));
  column->addWidget(invite);

  auto* stores = new QHBoxLayout;
  stores->setSpacing(10);
  stores->addWidget(new ButtonAppStore(this), 1);
  stores->addWidget(new ButtonGooglePlay(this), 1);
  column->addLayout(stores);

  auto* note = new QLabel(
      QStringLiteral("O painel WEB pode ser acessado SOMENTE por computadores e tablets."), this);
  note->setObjectName(QStringLiteral("mobileNote"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color: white;"));
  column->addWidget(note);
  column->addStretch();
}

void MobilePage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), KitTheme::brandPrimary());
}

}  // namespace zunaro
