/*
 * Handles focus, hover, presses and tooltips for the rectangles that targets() returns, and leaves
 * the drawing to paintRow. The list is asked for afresh when needed and only indices are stored,
 * so an index is checked against the current list before it is used to look up a target. Clicks
 * and keys both end in activate, which emits the signal. When targets change, refreshTargets
 * repairs the current index and the focus policy.
 */
#include "widgets/kit/painted_row.h"

#include "widgets/kit/kit_painting.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace zunaro {

PaintedRow::PaintedRow(int height, QWidget* parent) : QWidget(parent) {
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
}

QSize PaintedRow::sizeHint() const {
  // A fixed height sets the minimum too, so minimumHeight() gives the row's height here.
  return {600, followsWidth_ ? heightForWidth(600) : minimumHeight()};
}

QSize PaintedRow::minimumSizeHint() const {
  return {200, followsWidth_ ? heightForWidth(200) : minimumHeight()};
}

void PaintedRow::setHeightFollowsWidth() {
  followsWidth_ = true;
  // Lifts the fixed height set in the constructor, which would otherwise overrule
  // heightForWidth().
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void PaintedRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width may wrap the texts on more or fewer lines.
  if (followsWidth_ && heightForWidth(width()) != height()) updateGeometry();
}

int PaintedRow::indexAt(const QList<Target>& all, const QPoint& pos, bool enabledOnly) {
  // With enabledOnly, a disabled target on top is passed over and an enabled one beneath it can be
  // hit. Without it disabled targets count too, which lets them show their tooltips.
  for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i) {
    if ((all[i].enabled || !enabledOnly) && all[i].rect.contains(pos)) return i;
  }
  return -1;
}

int PaintedRow::targetAt(const QPoint& pos) const {
  return indexAt(targets(), pos, true);
}

int PaintedRow::step(const QList<Target>& all, int from, bool forward) {
  const int count = static_cast<int>(all.size());
  // The search starts beside `from`, so -1 going forward begins at the first target and the list's
  // size going back begins at the last. With targets on, off, on, going forward from 0 gives 2,
  // and from 2 gives -1.
  for (int i = forward ? from + 1 : from - 1; i >= 0 && i < count; i += forward ? 1 : -1) {
    if (all[i].enabled) return i;
  }
  return -1;
}

void PaintedRow::setCurrent(int target) {
  if (current_ == target) return;
  current_ = target;
  update();
  // Spares building the target list when no assistive tool is listening.
  if (!QAccessible::isActive()) return;
  // Assistive tools hear the row's name and then which of its actions has
  // the keyboard.
  const QList<Target> all = targets();
  setAccessibleDescription(target >= 0 && target < all.size() ? all[target].name : QString());
  QAccessibleEvent focused(this, QAccessible::Focus);
  QAccessible::updateAccessibility(&focused);
}

void PaintedRow::setHovered(int target) {
  if (hovered_ == target) return;
  hovered_ = target;
  if (hoverFeedback_) update();
}

void PaintedRow::focusTarget(int target, Qt::FocusReason reason) {
  const QList<Target> all = targets();
  if (target < 0 || target >= all.size() || !all[target].enabled) return;
  // Set before the focus moves: focusInEvent keeps a valid current target, except for the Tab and
  // Backtab reasons, which choose the first or last enabled one.
  setCurrent(target);
  setFocus(reason);
}

void PaintedRow::activate(int target) {
  const QList<Target> all = targets();
  if (target < 0 || target >= all.size() || !all[target].enabled) return;
  // Listeners may delete the row: nothing touches it after.
  Q_EMIT activated(target);
}

void PaintedRow::refreshTargets() {
  const QList<Target> all = targets();
  const bool any = step(all, -1, true) >= 0;
  setFocusPolicy(any ? Qt::StrongFocus : Qt::NoFocus);
  // A current target that is gone or turned off gives way to the first enabled one. A current of
  // -1 stays as it is.
  if (current_ >= all.size() || (current_ >= 0 && !all[current_].enabled)) {
    current_ = any ? step(all, -1, true) : -1;
  }
  update();
}

void PaintedRow::setHoverFeedback(bool on) {
  hoverFeedback_ = on;
  // Without tracking, Qt sends move events only while a button is held, and hovered_ would not
  // follow a free pointer.
  setMouseTracking(on);
}

QString PaintedRow::toolTipAt(const QPoint& pos) const {
  const QList<Target> all = targets();
  const int at = indexAt(all, pos, false);
  return at >= 0 && !all[at].toolTip.isEmpty() ? all[at].toolTip : rowToolTip();
}

double PaintedRow::focusRadius(int) const {
  return 8;
}

bool PaintedRow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      // An ignored help event goes on to the parent, which may show a tip of its own.
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void PaintedRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  State state;
  state.hovered = hovered_;
  state.pressed = pressed_;
  state.focused = focusedTarget();
  // Keeps any pen, clip or transform that paintRow leaves behind from changing the focus ring.
  painter.save();
  paintRow(painter, state);
  painter.restore();
  if (state.focused < 0 || !ring_) return;
  const QList<Target> all = targets();
  if (state.focused >= all.size()) return;
  // The keyboard's place: the kit's ring just inside the target, over
  // whatever the row drew there.
  KitPainting::paintFocusRing(painter, QRectF(all[state.focused].rect), focusRadius(state.focused));
}

void PaintedRow::focusInEvent(QFocusEvent* event) {
  // A click shows where it landed; the ring is for the keyboard's way.
  ring_ = event->reason() != Qt::MouseFocusReason;
  const QList<Target> all = targets();
  switch (event->reason()) {
    case Qt::TabFocusReason:
      setCurrent(step(all, -1, true));
      break;
    case Qt::BacktabFocusReason:
      setCurrent(step(all, static_cast<int>(all.size()), false));
      break;
    default:
      // A click sets its own target; anything else comes back where it was.
      if (current_ < 0 || current_ >= all.size() || !all[current_].enabled) {
        setCurrent(step(all, -1, true));
      }
      break;
  }
  update();
  QWidget::focusInEvent(event);
}

void PaintedRow::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

bool PaintedRow::focusNextPrevChild(bool next) {
  if (hasFocus()) {
    const int to = step(targets(), current_, next);
    // While another enabled target lies in that direction, the Tab is used up inside the row, and
    // returning true tells Qt so.
    if (to >= 0) {
      ring_ = true;
      setCurrent(to);
      return true;
    }
  }
  // Past the row's last (or first) target: on to the next widget.
  return QWidget::focusNextPrevChild(next);
}

void PaintedRow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  // Combinations with Ctrl or Alt stay free for shortcuts, while Shift with one of these keys
  // still activates.
  if (!activates || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || current_ < 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  // Must come before activate, since the row may no longer exist afterwards.
  if (!ring_) {
    ring_ = true;
    update();
  }
  activate(current_);
}

void PaintedRow::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? targetAt(event->position().toPoint()) : -1;
  if (pressed_ >= 0) {
    // Without the focus only the index is stored, because setCurrent would announce a focus the
    // row does not have. If the focus arrives later by the click, focusInEvent keeps this target.
    if (hasFocus())
      setCurrent(pressed_);
    else
      current_ = pressed_;
    update();
  }
  // Not accepted: the list under the row starts its drags from presses.
  QWidget::mousePressEvent(event);
}

void PaintedRow::mouseMoveEvent(QMouseEvent* event) {
  setHovered(targetAt(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void PaintedRow::mouseReleaseEvent(QMouseEvent* event) {
  // Remembered because pressed_ is cleared before the activation. A press on target 1 released on
  // target 0 clears the pressed look and activates nothing.
  const int was = pressed_;
  const bool hit =
      event->button() == Qt::LeftButton && was >= 0 && targetAt(event->position().toPoint()) == was;
  if (event->button() == Qt::LeftButton && was >= 0) {
    pressed_ = -1;
    update();
  }
  QWidget::mouseReleaseEvent(event);
  // Stays last, after the base class has had the event, because a listener may delete the row.
  if (hit) activate(was);
}

void PaintedRow::leaveEvent(QEvent* event) {
  // Only the hover ends here; pressed_ waits for the release, so a drag out of the row and back
  // can still activate its target.
  setHovered(-1);
  QWidget::leaveEvent(event);
}

}  // namespace zunaro
