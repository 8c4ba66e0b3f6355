/*
 * Builds a centred column of illustration, title, message and optional button inside a scroll
 * area, and draws the illustration by hand. The constructor creates the widgets once from the
 * options; after that only the illustration and the gap under it change visibility, decided from
 * the page's size on each resize and show. The illustration reads the brand palette at every
 * paint, so a theme change needs no more than a repaint.
 */
#include "widgets/kit/empty_page.h"

#include "main/app_scope.h"
#include "provider/theme_provider.h"
#include "widgets/kit/kit_flat_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_text.h"
#include "widgets/kit/kit_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace zunaro {

namespace {
constexpr int kSide = 110;
const QColor kMessageGrey = QColor::fromRgba(0xFF757575);
}  // namespace

HeroIllustration::HeroIllustration(KitIcon icon, int side, QWidget* parent)
    : QWidget(parent), icon_(icon), side_(side) {
  setFixedSize(side, side);
  // A new brand palette redraws the illustration.
  if (AppScope* scope = AppScope::current()) {
    // Passing `this` as the context ends the connection with the widget, so a later theme change
    // cannot reach a destroyed illustration.
    connect(&scope->get<ThemeProvider>(), &NotifierDefault::changed, this,
            qOverload<>(&QWidget::update));
  }
}

QColor HeroIllustration::kitPaletteTone80() {
  return KitTheme::brandPalette().l80;
}

// The quarter turn taken off the angle puts dot 0 at the top, and since y grows downwards the
// angles then run clockwise. For side 110 the radius is 50.6: dot 0 lies at (55, 4.4) and dot 3,
// at angle 0, at (105.6, 55).
QList<QPointF> HeroIllustration::dotCentres(double side) {
  QList<QPointF> centres;
  const double r = ringRadius(side);
  for (int i = 0; i < kDotCount; ++i) {
    const double angle = i * 2 * M_PI / kDotCount - M_PI / 2;
    centres.append(QPointF(side / 2 + r * std::cos(angle), side / 2 + r * std::sin(angle)));
  }
  return centres;
}

void HeroIllustration::paintEvent(QPaintEvent*) {
  const ThemePalette palette = KitTheme::brandPalette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = side_;
  const QPointF centre(s / 2, s / 2);

  // The dot ring is cached and redrawn only when its colour changes.
  if (dots_.isNull() || dotsColor_ != palette.l80) {
    // The pixmap is sized in device pixels but painted in logical ones: at ratio 2 a side of 110
    // gets 220 pixels, and setting the ratio before the painter opens keeps the dot coordinates
    // unscaled.
    const qreal ratio = devicePixelRatioF();
    dots_ = QPixmap(QSize(side_, side_) * ratio);
    dots_.setDevicePixelRatio(ratio);
    dots_.fill(Qt::transparent);
    QPainter dp(&dots_);
    dp.setRenderHint(QPainter::Antialiasing);
    dp.setPen(Qt::NoPen);
    dp.setBrush(palette.l80);
    for (const QPointF& dot : dotCentres(s)) dp.drawEllipse(dot, kDotRadius, kDotRadius);
    // Remembering the colour is what lets the next paint reuse the pixmap.
    dotsColor_ = palette.l80;
    ++dotPaints_;
  }
  p.drawPixmap(0, 0, dots_);

  // For side 110 the outline is 71.5 across, the disc 46.2 and the icon 30.8, all around the same
  // centre. They are drawn from the outside in, so the icon must come last to stay on top of the
  // disc.
  const double outline = outlineDiameter(s);
  p.setPen(QPen(palette.l90, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, outline / 2, outline / 2);

  const double disc = discDiameter(s);
  const QRectF discRect(centre.x() - disc / 2, centre.y() - disc / 2, disc, disc);
  QLinearGradient gradient(discRect.topLeft(), discRect.bottomRight());
  gradient.setColorAt(0, palette.l90);
  gradient.setColorAt(1, palette.l80);
  p.setPen(Qt::NoPen);
  p.setBrush(gradient);
  p.drawEllipse(discRect);
  const double icon = iconSize(s);
  paintKitIcon(p, icon_, QRectF(centre.x() - icon / 2, centre.y() - icon / 2, icon, icon),
               palette.l30);
}

EmptyPage::EmptyPage(EmptyPageOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Transparent: the page shows whatever its screen is drawn on.
  scroll->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);

  auto* content = new QWidget;
  content_ = content;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  // This stretch and the equal one after the last item share the spare height, which centres the
  // column vertically.
  column->addStretch(1);

  illustration_ = new HeroIllustration(options_.icon, kSide, content);
  column->addWidget(illustration_, 0, Qt::AlignHCenter);
  // The gap is a widget rather than layout spacing so that it can be hidden together with the
  // illustration.
  illustrationGap_ = new QWidget(content);
  illustrationGap_->setFixedHeight(50);
  column->addWidget(illustrationGap_);

  title_ = new KitText(
      options_.title,
      {.style = {.color = kit::kText, .size = 24, .weight = 800}, .align = Qt::AlignCenter},
      content);
  title_->setObjectName(QStringLiteral("emptyTitle"));
  column->addWidget(title_);
  // The title label exists even when empty, so titleLabel() is never null; hiding it and skipping
  // its spacing lets the message move up.
  if (options_.title.isEmpty()) {
    title_->hide();
  } else {
    column->addSpacing(20);
  }

  message_ = new KitText(options_.message,
                         {.style = {.color = kMessageGrey, .size = 16}, .align = Qt::AlignCenter},
                         content);
  message_->setObjectName(QStringLiteral("emptyMessage"));
  column->addWidget(message_);

  // With either the action or the text missing, `button_` stays null and the column ends at the
  // message.
  if (options_.onPressed && options_.buttonText) {
    column->addSpacing(50);
    KitFlatButton::Look look;
    look.themeFill = KitThemeColor::paletteTone(&ThemePalette::l40);
    look.themeForeground = KitThemeColor::paletteTone(&ThemePalette::l99);
    look.radius = kit::kFieldRadius;
    look.height = kit::kButtonHeight;
    look.icon = options_.buttonIcon;
    look.iconFirst = true;
    button_ = new KitFlatButton(*options_.buttonText, look, content);
    button_->setObjectName(QStringLiteral("emptyButton"));
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(button_);
    std::function<void()> action = options_.onPressed;
    connect(button_, &QAbstractButton::clicked, this, [action] { action(); });
  }
  column->addStretch(1);
  scroll->setWidget(content);
}

void EmptyPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitHeight();
}

void EmptyPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitHeight();
}

// Adding the hidden illustration's 110 and the gap's 50 keeps the answer the same in both states.
// Without that, a page 400 high whose other content needs 300 would show the illustration, then
// need 460, hide it and start again.
void EmptyPage::fitHeight() {
  QLayout* column = content_->layout();
  const int across = width();
  int needed = column->hasHeightForWidth() ? column->totalHeightForWidth(across)
                                           : column->totalSizeHint().height();
  // Measured with the illustration, whether it shows now or not.
  if (illustration_->isHidden()) {
    needed += illustration_->height() + illustrationGap_->height();
  }
  const bool fits = needed <= height();
  // The state is already right when hidden and fitting differ: shown and fits, or hidden and does
  // not fit. Returning then avoids needless layout passes.
  if (illustration_->isHidden() != fits) return;
  illustration_->setVisible(fits);
  illustrationGap_->setVisible(fits);
}

}  // namespace zunaro
