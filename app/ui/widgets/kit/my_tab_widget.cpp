/*
 * Draws one tab as a pill with a label, an optional counter badge and a help button, and reports
 * taps through onTap. setOptions is the single entry for new state: it starts the selection fade,
 * places the help button and starts or stops the badge's pulse. Placement, painting, tap testing
 * and the size hint all use the rectangles from geometry(), so they agree. A tap does not select
 * the tab by itself; the holder does that by passing new options.
 */
#include "widgets/kit/my_tab_widget.h"

#include "translations/translations.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/tween.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace zunaro {

namespace {

constexpr int kMargin = 2;    // left and right of the tab
constexpr int kPadding = 10;  // inside the pill
constexpr int kRadius = 10;
constexpr int kHelpSize = 18;
constexpr int kBadgeGap = 8;
constexpr int kHelpGap = 4;
constexpr int kAnimationMs = 200;
constexpr int kPulseMs = 1500;
// Unselected labels: light enough to read at 4.5:1 on the dark strip even
// where the page under the strip is white (the grey of the other unselected
// controls reads at barely 4.5:1 there, and less under the pointer).
constexpr QRgb kUnselectedLabel = 0xFFE3E3E3;

QFont labelFont(bool selected) {
  return kit::font(16, selected ? 600 : 500);
}
QFont badgeFont() {
  return kit::font(11, 700);
}

// Leaves 6 px beside the text on each side and 2 px above and below.
QSizeF badgeSize(int counter) {
  const QFontMetricsF fm(badgeFont());
  return {fm.horizontalAdvance(MyTabWidget::badgeText(counter)) + 12, fm.height() + 4};
}

// Blends each channel, alpha included: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                          static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

}  // namespace

MyTabWidget::MyTabWidget(MyTabOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  // Repaints the tab when the pointer enters or leaves, which the underMouse() test in paintEvent
  // relies on.
  setAttribute(Qt::WA_Hover);
  // Starts at the final value, so a tab created selected shows its pill at once, without a fade.
  selected_ = options_.isSelected ? 1.0 : 0.0;

  selection_ = kit::tweenInto(this, {.ms = kAnimationMs}, &selected_);

  // The badge's scale: 1.0 -> 1.2 -> 1.0, ease in-out, 1500 ms each way.
  const auto repaint = [this](double) { update(); };
  pulseUp_ = kit::tween(
      this, {.from = 1.0, .to = 1.2, .ms = kPulseMs, .curve = QEasingCurve::InOutCubic}, repaint);
  pulseDown_ = kit::tween(
      this, {.from = 1.2, .to = 1.0, .ms = kPulseMs, .curve = QEasingCurve::InOutCubic}, repaint);
  // The group takes ownership of both halves and plays them in turn, so one full beat lasts 3000
  // ms and repeats until stopped.
  pulseController_ = new QSequentialAnimationGroup(this);
  pulseController_->addAnimation(pulseUp_);
  pulseController_->addAnimation(pulseDown_);
  pulseController_->setLoopCount(-1);

  help_ = new KitIconButton({.symbol = KitIcon::HelpOutline,
                             .size = kHelpSize,
                             .themeColor = KitThemeColor::paletteTone(&ThemePalette::l902),
                             .padding = 0},
                            this);
  help_->setObjectName(QStringLiteral("tabHelp"));
  help_->setOpacity(0.7);
  help_->setToolTip(Translations::tr(QStringLiteral("informacoes_basicas")));
  connect(help_, &QAbstractButton::clicked, this, &MyTabWidget::openHelp);

  // The selection equals the stored one here, so no fade starts; the call sets up the help button,
  // pulse and size. It must come after help_ and the animations exist.
  setOptions(options_);
}

QString MyTabWidget::badgeText(int counter) {
  return counter > 99 ? QStringLiteral("99+") : QString::number(counter);
}

void MyTabWidget::setOptions(MyTabOptions options) {
  const bool wasSelected = options_.isSelected;
  options_ = std::move(options);
  if (options_.isSelected != wasSelected) {
    // Stopped first because start() does nothing on a running animation. Starting from selected_
    // lets a change made halfway, say at 0.4, continue from 0.4 instead of jumping.
    selection_->stop();
    selection_->setStartValue(selected_);
    selection_->setEndValue(options_.isSelected ? 1.0 : 0.0);
    selection_->start();
  }
  help_->setVisible(showsHelp());
  // The tab's layout depends on its options only, never on its size.
  help_->move(geometry().help.topLeft().toPoint());
  applyPulse();
  updateGeometry();
  // Without a parent layout nothing acts on updateGeometry(), so the tab resizes itself to its new
  // hint.
  if (!parentWidget() || !parentWidget()->layout()) adjustSize();
  update();
}

bool MyTabWidget::showsHelp() const {
  return options_.isSelected && options_.helpTitle && options_.helpText;
}

// Pulses only for a positive counter on an unselected tab. A pulse already running is left alone,
// so a counter going from 3 to 4 does not restart the beat; stopping rewinds it to the beginning.
void MyTabWidget::applyPulse() {
  if (options_.counter > 0 && !options_.isSelected) {
    if (pulseController_->state() != QAbstractAnimation::Running) pulseController_->start();
  } else {
    pulseController_->stop();
    pulseController_->setCurrentTime(0);
  }
}

bool MyTabWidget::isPulsing() const {
  return pulseController_->state() == QAbstractAnimation::Running;
}

double MyTabWidget::badgeScale() const {
  if (!isPulsing()) return 1.0;
  // Only one half of the group runs at a time, and its value is the scale.
  auto* current = qobject_cast<QVariantAnimation*>(pulseController_->currentAnimation());
  return current ? current->currentValue().toDouble() : 1.0;
}

QColor MyTabWidget::badgeColor() const {
  if (options_.isSelected) return kit::withAlpha(KitTheme::brandPalette().l902, 0.9);
  return QColor(Qt::red);
}

QColor MyTabWidget::pillColor() const {
  const QColor primary = KitTheme::brandPrimary();
  // Fades from the primary colour at zero alpha rather than from transparent black, so the hue
  // stays the same throughout.
  return mix(kit::withAlpha(primary, 0.0), primary, selected_);
}

QColor MyTabWidget::labelColor() const {
  return mix(QColor::fromRgba(kUnselectedLabel), KitTheme::brandPalette().l902, selected_);
}

// Lays out from left to right: label, badge, help, each centred on the pill's middle. A 20 px high
// label with an 18 px badge gives a 40 px high pill, with the badge at y = 11. The font follows
// the target selection, not the fade, so the width changes once rather than during the animation.
MyTabWidget::Geometry MyTabWidget::geometry() const {
  Geometry g;
  const QFontMetricsF fm(labelFont(options_.isSelected));
  const double side = labelSidePadding();
  const double labelWidth = fm.horizontalAdvance(options_.label);
  double contentHeight = fm.height();
  double contentWidth = side + labelWidth + side;
  QSizeF badge;
  if (hasBadge()) {
    badge = badgeSize(options_.counter);
    contentWidth += kBadgeGap + badge.width();
    contentHeight = qMax(contentHeight, badge.height());
  }
  if (showsHelp()) {
    contentWidth += kHelpGap + kHelpSize;
    contentHeight = qMax<double>(contentHeight, kHelpSize);
  }
  g.pill = QRectF(kMargin, 0, contentWidth + 2 * kPadding, contentHeight + 2 * kPadding);
  const double centreY = g.pill.center().y();
  double x = g.pill.left() + kPadding + side;
  g.label = QRectF(x, centreY - fm.height() / 2, labelWidth, fm.height());
  x += labelWidth + side;
  if (hasBadge()) {
    x += kBadgeGap;
    g.badge = QRectF(QPointF(x, centreY - badge.height() / 2), badge);
    x += badge.width();
  }
  if (showsHelp()) {
    x += kHelpGap;
    g.help = QRectF(x, centreY - kHelpSize / 2.0, kHelpSize, kHelpSize);
  }
  return g;
}

QRectF MyTabWidget::badgeRect() const {
  return geometry().badge;
}

QSize MyTabWidget::sizeHint() const {
  const QRectF pill = geometry().pill;
  // The pill's rectangle starts after the left margin, so both margins are added to its width.
  return {qCeil(pill.width()) + 2 * kMargin, qCeil(pill.height())};
}

void MyTabWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Geometry g = geometry();

  p.setPen(Qt::NoPen);
  p.setBrush(pillColor());
  p.drawRoundedRect(g.pill, kRadius, kRadius);
  if (underMouse() && !options_.isSelected) {
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawRoundedRect(g.pill, kRadius, kRadius);
  }

  // The weight flips halfway through the fade, while geometry() already measured with the final
  // one; the 2 px added on each side below give the text room meanwhile.
  p.setFont(labelFont(selected_ > 0.5));
  p.setPen(labelColor());
  p.drawText(g.label.adjusted(-2, 0, 2, 0), Qt::AlignCenter, options_.label);

  if (hasBadge()) {
    const double scale = badgeScale();
    p.save();
    // Moving the origin to the badge's centre makes it grow evenly in all directions instead of
    // from its corner.
    p.translate(g.badge.center());
    p.scale(scale, scale);
    const QRectF badge(-g.badge.width() / 2, -g.badge.height() / 2, g.badge.width(),
                       g.badge.height());
    if (!options_.isSelected) {
      // A soft red glow under the pulsing badge.
      for (int i = 4; i >= 1; --i) {
        // The layers reach from 5 px out (i = 4) down to 2 px (i = 1); being translucent, they add
        // up to a deeper red near the badge.
        p.setBrush(QColor(255, 0, 0, 22));
        p.drawRoundedRect(badge.adjusted(-i - 1, -i - 1, i + 1, i + 1), 12 + i, 12 + i);
      }
    }
    p.setBrush(badgeColor());
    // The radius is capped at half the height, so a badge lower than 24 px gets fully round ends.
    p.drawRoundedRect(badge, qMin(12.0, badge.height() / 2), qMin(12.0, badge.height() / 2));
    p.setPen(Qt::white);
    p.setFont(badgeFont());
    p.drawText(badge, Qt::AlignCenter, badgeText(options_.counter));
    p.restore();
  }
}

void MyTabWidget::mouseReleaseEvent(QMouseEvent* event) {
  // A release counts only inside the pill, so dragging off the tab before letting go cancels the
  // tap, and the side margins do not react.
  if (event->button() == Qt::LeftButton && geometry().pill.contains(event->position())) {
    if (options_.onTap) options_.onTap(options_.value);
  }
  QWidget::mouseReleaseEvent(event);
}

void MyTabWidget::openHelp() {
  // Further clicks do nothing while helpDialog_ is set, so a second dialog is not stacked on the
  // first.
  if (!options_.helpTitle || !options_.helpText || helpDialog_) return;
  // The alerts' own dialog and look; "voltar" closes it.
  AlertDialog::Content content;
  content.title = *options_.helpTitle;
  content.message = *options_.helpText;
  content.confirmText = Translations::tr(QStringLiteral("voltar"));
  auto* dialog = new AlertDialog(content, window());
  dialog->setWindowModality(Qt::WindowModal);
  // open() returns at once, so the dialog has to delete itself when it closes.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  helpDialog_ = dialog;
  dialog->open();
}

}  // namespace zunaro
