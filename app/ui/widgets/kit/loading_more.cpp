/*
 * Draws a turning progress ring and the row that puts it above a caption. The turn animation
 * drives angle_, which paintEvent reads, and it runs only between the spinner's show and hide
 * events. Hiding the row hides its spinner too, which stops the animation.
 */
#include "widgets/kit/loading_more.h"

#include "translations/translations.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/tween.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zunaro {

KitSpinner::KitSpinner(int side, QWidget* parent) : QWidget(parent) {
  setFixedSize(side, side);
  turn_ = kit::tweenInto(this, {.to = 360.0, .ms = 1100, .loops = -1}, &angle_);
}

bool KitSpinner::isSpinning() const {
  return turn_->state() == QAbstractAnimation::Running;
}

void KitSpinner::showEvent(QShowEvent* event) {
  turn_->start();
  QWidget::showEvent(event);
}

void KitSpinner::hideEvent(QHideEvent* event) {
  turn_->stop();
  QWidget::hideEvent(event);
}

void KitSpinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // At side 40 the stroke is 4 and the ring is inset by 4. The pen reaches 2 beyond the ring, so
  // nothing is cut at the edge.
  const double stroke = width() / 10.0;
  const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
  p.setPen(QPen(kit::withAlpha(KitTheme::current().primary, 0.15), stroke));
  p.drawEllipse(ring);
  p.setPen(QPen(KitTheme::current().primary, stroke, Qt::SolidLine, Qt::RoundCap));
  // Arc angles count in sixteenths of a degree, anticlockwise, so the minus sign turns the 100
  // degree arc clockwise.
  p.drawArc(ring, qRound(-angle_ * 16), 100 * 16);
}

LoadingMore::LoadingMore(bool visible, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 12);
  column->setSpacing(8);
  spinner_ = new KitSpinner(40, this);
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  auto* text = new QLabel(Translations::tr(QStringLiteral("carregando_mais")), this);
  text->setObjectName(QStringLiteral("loadingMoreText"));
  text->setFont(kit::font(16));
  QPalette pal = text->palette();
  pal.setColor(QPalette::WindowText, kit::kText);
  text->setPalette(pal);
  column->addWidget(text, 0, Qt::AlignHCenter);
  setLoading(visible);
}

}  // namespace zunaro
