/*
 * Draws a labelled switch row and turns taps, drags and keys into requests to its owner. Input
 * ends in ask, which calls onChanged but leaves the stored value alone; the shown state changes
 * only when the owner answers through setValue or setOptions. Until then the switch keeps its old
 * look, apart from the thumb following a drag. The static functions get all their state as
 * arguments, so a switch can be measured and painted without a widget.
 */
#include "widgets/kit/switch_app.h"

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zunaro {

namespace {
// A standard switch (52 x 32) scaled to 0.8 in a box 33 high.
constexpr double kScale = 0.8;
// 41.6 x 25.6 after scaling; the size calculations round the width up to 42.
constexpr double kTrackW = 52 * kScale;
constexpr double kTrackH = 32 * kScale;
constexpr int kBoxHeight = 33;
constexpr int kRightSpace = 10;
constexpr int kLabelGap = 10;
constexpr int kDragThreshold = 6;

// Disabling changes the thumb only while the switch is on; off looks the same either way.
QColor switchThumbColor(bool value, bool disabled) {
  if (!value) return kit::kUnselected;
  return disabled ? KitTheme::brandPalette().l90 : KitTheme::current().primary;
}

QColor switchOutlineColor(bool value) {
  return value ? KitTheme::current().primary : kit::kHint;
}
}  // namespace

SwitchApp::SwitchApp(SwitchAppOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  // A label longer than the row wraps: the row grows to its lines.
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setFocusPolicy(Qt::StrongFocus);
  // Repaints when the pointer enters or leaves, which the hover tint in paintEvent depends on.
  setAttribute(Qt::WA_Hover);
  setOptions(options_);
}

// The label may have changed, and with it the wrapped height, so the layout is told as well;
// setValue needs only a repaint.
void SwitchApp::setOptions(SwitchAppOptions options) {
  options_ = std::move(options);
  setCursor(options_.isDisabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
  updateGeometry();
  update();
}

void SwitchApp::setValue(bool value) {
  if (options_.value == value) return;
  options_.value = value;
  update();
}

QSize SwitchApp::sizeHint() const {
  return sizeFor(options_.label);
}

// A label 100 wide gives 100 + 10 + 42 + 10 + 8 = 170, the 8 being the label's left margin.
QSize SwitchApp::sizeFor(const QString& label) {
  const QFontMetrics fm(kit::font(16));
  return {fm.horizontalAdvance(label) + kLabelGap + qCeil(kTrackW) + kRightSpace + 8,
          qMax(kBoxHeight, fm.height()) + 8};
}

bool SwitchApp::hasHeightForWidth() const {
  return true;
}

int SwitchApp::heightForWidth(int width) const {
  const QFontMetrics fm(kit::font(16));
  // The same room paintEvent gives the label, with the track rounded up: at width 300 it is 230
  // here and 230.4 there, so the painted text needs no more lines than were measured. At least 1
  // keeps very narrow rows valid.
  const int room = qMax(1, width - kRightSpace - qCeil(kTrackW) - kLabelGap - 8);
  const QRect lines = fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, options_.label);
  return qMax(kBoxHeight, qMax(lines.height(), fm.height())) + 8;
}

QRectF SwitchApp::switchRect() const {
  return switchRectIn(QRectF(rect()));
}

QRectF SwitchApp::switchRectIn(const QRectF& area) {
  return QRectF(area.right() - kRightSpace - kTrackW, area.top() + (area.height() - kTrackH) / 2.0,
                kTrackW, kTrackH);
}

QColor SwitchApp::thumbColor() const {
  return switchThumbColor(options_.value, options_.isDisabled);
}

QColor SwitchApp::trackColor() const {
  return kit::kFieldFill;
}

QColor SwitchApp::outlineColor() const {
  return switchOutlineColor(options_.value);
}

void SwitchApp::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!options_.isDisabled && (underMouse() || hasFocus())) {
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(KitTheme::current().primary, 0.05));
    p.drawRoundedRect(QRectF(rect()), kit::kFieldRadius, kit::kFieldRadius);
  }
  const QRectF track = switchRect();
  p.setFont(kit::font(16));
  p.setPen(kit::kText);
  const QRectF label(8, 0, track.left() - kLabelGap - 8, height());
  // Wrapped onto the lines the row's height gives it; cut only below them.
  p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, options_.label);

  paintSwitch(p, track, options_.value, options_.isDisabled,
              dragging_ ? std::optional<double>(dragX_) : std::nullopt);
}

void SwitchApp::paintSwitch(QPainter& p, const QRectF& track, bool value, bool disabled,
                            std::optional<double> thumbX) {
  p.setPen(QPen(switchOutlineColor(value), 2 * kScale));
  p.setBrush(kit::kFieldFill);
  // Half of the 1.6 pen, so the outline stays inside the track.
  const QRectF inner = track.adjusted(kScale, kScale, -kScale, -kScale);
  p.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);

  // Thumb: bigger when on, as the standard switch draws it.
  const double diameter = (value ? 24 : 16) * kScale;
  double centreX = value ? track.right() - track.height() / 2 : track.left() + track.height() / 2;
  if (thumbX) {
    // Holds a dragged thumb between its two resting places, 12.8 and 28.8 from the track's left
    // edge.
    centreX =
        qBound(track.left() + track.height() / 2, *thumbX, track.right() - track.height() / 2);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(switchThumbColor(value, disabled));
  p.drawEllipse(QPointF(centreX, track.center().y()), diameter / 2, diameter / 2);
}

// The one place that blocks a disabled row, for taps, drags and keys alike.
void SwitchApp::ask(bool value) {
  if (options_.isDisabled) return;
  if (options_.onChanged) options_.onChanged(value);
}

void SwitchApp::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // A margin of 6 makes the small switch easier to grab. It only decides whether a drag may start;
  // a press elsewhere on the row still toggles on release.
  pressedOnSwitch_ = switchRect().adjusted(-6, -6, 6, 6).contains(event->position());
  pressX_ = event->position().x();
  dragging_ = false;
}

void SwitchApp::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedOnSwitch_ || options_.isDisabled) return;
  // Below 6 pixels the movement still counts as a tap. Once passed, the drag lasts until release,
  // even if the pointer comes back.
  if (qAbs(event->position().x() - pressX_) >= kDragThreshold) dragging_ = true;
  dragX_ = event->position().x();
  if (dragging_) update();
}

void SwitchApp::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const bool wasDragging = dragging_;
  // Cleared before ask, so the next paint puts the thumb where the owner's value says, whether or
  // not the request was followed.
  dragging_ = false;
  update();
  // A tap let go outside the row is dropped, but a drag counts wherever it ends.
  if (!rect().contains(event->position().toPoint()) && !wasDragging) return;
  if (wasDragging) {
    // The switch lands on the side where the thumb was let go.
    const bool wanted = event->position().x() >= switchRect().center().x();
    // A thumb dropped on the side it came from asks for nothing.
    if (wanted != options_.value) ask(wanted);
    return;
  }
  ask(!options_.value);
}

void SwitchApp::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    // With the row disabled the key is still used up here, though ask does nothing.
    ask(!options_.value);
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zunaro
