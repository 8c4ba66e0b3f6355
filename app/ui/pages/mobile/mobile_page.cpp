/*
 * Draws the page that stands in for the sign-in form in a narrow window: the logo, an invitation
 * to install the app, two store buttons and a note. Stretches above and below keep the group in
 * the middle. The invitation measures and paints itself from the same list of lines and fonts, so
 * its size and its drawing agree. The page keeps no state of its own.
 */
#include "pages/mobile/mobile_page.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "widgets/kit/asset_picture.h"
#include "widgets/kit/button_app_store.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

#include <algorithm>

namespace zunaro {
namespace {

// "Para usar em seu smartphone / BAIXE / agora mesmo nosso aplicativo" in
// three sizes. Qt's rich text ignores fractional pixel sizes, so the lines
// are drawn with fonts made here; text() keeps the whole sentence.
class InviteText : public QLabel {
 public:
  explicit InviteText(QWidget* parent) : QLabel(parent) {
    setText(QStringLiteral("Para usar em seu smartphone\nBAIXE\nagora mesmo nosso aplicativo"));
    // The fixed height policy holds the label at its size hint, and the page's stretches take the
    // spare height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }

  // As wide as the widest line and as high as all lines together: heights of 28, 47 and 28 would
  // give 103.
  QSize sizeHint() const override {
    int width = 0;
    int height = 0;
    for (const Line& line : lines()) {
      const QFontMetrics metrics(line.font);
      width = std::max(width, metrics.horizontalAdvance(line.text));
      height += metrics.height();
    }
    return {width, height};
  }
  // The same as the hint, so a layout does not squeeze the label until lines are cut off.
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::white);
    int y = (height() - sizeHint().height()) / 2;
    for (const Line& line : lines()) {
      const QFontMetrics metrics(line.font);
      painter.setFont(line.font);
      painter.drawText(QRect(0, y, width(), metrics.height()), Qt::AlignCenter, line.text);
      y += metrics.height();
    }
  }

 private:
  struct Line {
    QString text;
    QFont font;
  };
  // Picks the font by position: the second line gets the large bold one. A line added before it in
  // the text would take over that font.
  QList<Line> lines() const {
    const QStringList parts = text().split(u'\n');
    QList<Line> result;
    for (int i = 0; i < parts.size(); ++i) {
      result.append({parts[i], i == 1 ? KitPainting::font(36, 700) : KitPainting::font(21.6)});
    }
    return result;
  }
};

// The logo on a white rounded tile, so it stands out on the primary colour.
class LogoBadge : public AssetLogoTile {
 public:
  explicit LogoBadge(QWidget* parent) : AssetLogoTile(60, 96, 14, parent) {}

 protected:
  void paintTile(QPainter& painter, const QRectF& tile) override {
    // The shadow goes first, so the white tile covers the part that lies beneath it.
    KitPainting::paintShadow(painter, tile, 22, 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(tile, 22, 22);
  }
};

}  // namespace

MobilePage::MobilePage(UrlLauncherPlugin* launcher, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MobilePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  column->addStretch();
  column->addWidget(new LogoBadge(this), 0, Qt::AlignHCenter);
  column->addSpacing(20);

  auto* invite = new InviteText(this);
  invite->setObjectName(QStringLiteral("mobileInvite"));
  column->addWidget(invite);
  column->addSpacing(28);

  auto* stores = new QHBoxLayout;
  stores->setSpacing(10);
  stores->setContentsMargins(0, 0, 0, 0);
  stores->addWidget(new ButtonAppStore(launcher, this), 1);
  stores->addWidget(new ButtonGooglePlay(launcher, this), 1);
  // A layout has no maximum width, so a widget carries the limit and becomes the parent of both
  // buttons. At the full 420, less the spacing of 10, each button gets 205.
  auto* storesBox = new QWidget(this);
  storesBox->setLayout(stores);
  storesBox->setMaximumWidth(420);
  column->addWidget(storesBox, 0, Qt::AlignHCenter);
  column->addSpacing(24);

  auto* note = new QLabel(
      QStringLiteral("O painel WEB pode ser acessado SOMENTE por computadores e tablets."), this);
  note->setObjectName(QStringLiteral("mobileNote"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  note->setFont(KitPainting::font(16));
  note->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 230);"));
  note->setContentsMargins(24, 0, 24, 0);
  column->addWidget(note);
  column->addStretch();
}

// Fills the whole page, over the gradient the login screen paints behind it. The colour is read on
// each paint.
void MobilePage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), KitTheme::brandPrimary());
}

}  // namespace zunaro
