/*
 * Draws a pill-shaped button whose size swings with an endless animation and which opens the
 * update route on a click. The animation writes its value into scale_ and asks for a repaint;
 * painting reads that scale and picks the fill anew, so a change of session or brand needs no more
 * than a repaint. The widget's own size stays fixed, with room for the largest swing.
 */
#include "widgets/kit/toolbar_update_widget.h"

#include "provider/auth_provider.h"
#include "provider/theme_provider.h"
#include "translations/translations.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_navigation.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/pulse.h"
#include "widgets/kit/tween.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

namespace zunaro {

namespace {
constexpr double kTextSize = 14;
constexpr int kHeight = 34;
constexpr int kSidePadding = 16;
// The faint glow around the pill.
constexpr int kGlow = 6;
}  // namespace

ToolbarUpdateWidget::ToolbarUpdateWidget(AuthProvider* auth, ThemeProvider* theme, QWidget* parent)
    : QAbstractButton(parent), auth_(auth) {
  setText(Translations::tr(QStringLiteral("atualizar")));
  setCursor(Qt::PointingHandCursor);
  // sizeHint() measures text(), so the text has to be set before this. The size is taken once and
  // does not follow a later text.
  setFixedSize(sizeHint());
  // 0.98 -> 1.04 over 1200 ms and back, eased in and out, without end.
  pulse_ = kit::tweenInto(
      this, {.from = 0.98, .to = 1.04, .ms = 1200, .curve = QEasingCurve::InOutCubic}, &scale_);
  startPingPong(pulse_);
  // The fill follows the session and the brand palette.
  if (auth) connect(auth, &NotifierDefault::changed, this, qOverload<>(&QWidget::update));
  if (theme) connect(theme, &NotifierDefault::changed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::clicked, this, [] { kit::showRoute(QStringLiteral("/update")); });
}

bool ToolbarUpdateWidget::isPulsing() const {
  return pulse_->state() == QAbstractAnimation::Running;
}

QColor ToolbarUpdateWidget::fillColor() const {
  // The guarded pointer turns null when the provider is destroyed; the pill then counts as signed
  // out.
  const AuthProvider* auth = auth_;
  if (auth && auth->isSignedIn()) return KitTheme::brandPalette().l50;
  return kit::kError;
}

QSize ToolbarUpdateWidget::sizeHint() const {
  // The factor 1.05 lies just above the peak scale of 1.04. In height, 34 + 12 = 46 gives 48 after
  // rounding, while the largest pulse needs 47.84, so the glow is not cut off.
  const QFontMetrics fm(kit::font(kTextSize, 600));
  // Room for the largest pulse and the glow.
  return {qRound((fm.horizontalAdvance(text()) + 2 * kSidePadding + 2 * kGlow) * 1.05),
          qRound((kHeight + 2 * kGlow) * 1.05)};
}

void ToolbarUpdateWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm(kit::font(kTextSize, 600));
  const QSizeF pill(fm.horizontalAdvance(text()) + 2 * kSidePadding, kHeight);
  // With the origin in the middle, the scale grows the pill evenly to all sides.
  p.translate(width() / 2.0, height() / 2.0);
  p.scale(scale_, scale_);
  const QRectF box(-pill.width() / 2, -pill.height() / 2, pill.width(), pill.height());
  const QColor fill = fillColor();
  p.setPen(Qt::NoPen);
  // Drawn from the outside in, with rings of 6, 4 and 2 at alpha 0.05, 0.09 and 0.13. They
  // overlap, so the glow gets stronger towards the pill.
  for (int ring = kGlow; ring > 0; ring -= 2) {
    p.setBrush(kit::withAlpha(kit::kSurface, 0.05 + 0.04 * (kGlow - ring) / 2));
    const QRectF halo = box.adjusted(-ring, -ring, ring, ring);
    p.drawRoundedRect(halo, halo.height() / 2, halo.height() / 2);
  }
  p.setBrush(fill);
  p.drawRoundedRect(box, kHeight / 2.0, kHeight / 2.0);
  p.setFont(kit::font(kTextSize, 600));
  p.setPen(Qt::white);
  p.drawText(box, Qt::AlignCenter, text());
}

}  // namespace zunaro
