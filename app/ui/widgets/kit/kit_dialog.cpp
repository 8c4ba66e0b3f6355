#include "widgets/kit/kit_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_painting.h"

namespace zunaro {
namespace {

// The backdrop's dim: black at about half opacity.
constexpr QRgb kBarrierColour = 0x8A000000;
constexpr double kCardRadius = 14;
constexpr double kCardElevation = 24;
// Room for the shadow when there is no window to cover.
constexpr int kShadowRoom = 24;

}  // namespace

KitDialog::KitDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Zunaro Pedidos"));
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
  installEventFilter(this);
  card_ = new QFrame(this);
  card_->setObjectName(QStringLiteral("dialogCard"));
  card_->setProperty("kitRole", QStringLiteral("dialogCard"));
  card_->setAttribute(Qt::WA_StyledBackground);
  card_->setStyleSheet(
      QStringLiteral("QFrame[kitRole=\"dialogCard\"] { background: white; border-radius: 14px; }"));
  outer->addWidget(card_, 0, 0);
}

void KitDialog::setVisible(bool visible) {
  if (visible) {
    if (!windowFlags().testFlag(Qt::FramelessWindowHint)) {
      // The card draws its own rounded corners and shadow over the backdrop.
      setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
      setAttribute(Qt::WA_TranslucentBackground);
      layout()->setAlignment(card_, Qt::AlignCenter);
    }
    if (!isVisible()) {
      QWidget* focus = QApplication::focusWidget();
      focusBefore_ = focus && focus->window() != this ? focus : nullptr;
    }
    coverParentWindow();
  }
  const bool wasVisible = isVisible();
  QDialog::setVisible(visible);
  if (!visible && wasVisible && focusBefore_) {
    // Back to the field the user was in, so the keyboard goes on from there.
    if (QWidget* window = focusBefore_->window(); window && !window->isActiveWindow()) {
      window->activateWindow();
    }
    focusBefore_->setFocus(Qt::OtherFocusReason);
  }
}

void KitDialog::coverParentWindow() {
  QWidget* target = parentWidget() ? parentWidget()->window() : nullptr;
  if (target != covered_) {
    if (covered_) covered_->removeEventFilter(this);
    covered_ = target;
    if (covered_) covered_->installEventFilter(this);
  }
  if (covered_) {
    setGeometry(covered_->geometry());
    // What lies under the backdrop, drawn by the dialog itself: a window
    // system without compositing shows a see-through window as black.
    backdrop_ = covered_->grab();
  }
}

bool KitDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter that no field of the dialog took confirms it.
  if (watched == this && event->type() == QEvent::KeyPress &&
      pressDefaultButton(this, static_cast<QKeyEvent*>(event))) {
    return true;
  }
  if (watched == covered_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    if (isVisible()) coverParentWindow();
  }
  return QDialog::eventFilter(watched, event);
}

void KitDialog::mousePressEvent(QMouseEvent* event) {
  if (barrierDismissible_ && !card_->geometry().contains(event->position().toPoint())) {
    event->accept();
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

void KitDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Without a window under it the dialog is the card and its shadow alone.
  if (covered_) {
    if (!backdrop_.isNull()) painter.drawPixmap(rect(), backdrop_);
    painter.fillRect(rect(), QColor::fromRgba(kBarrierColour));
  }
  KitPainting::paintShadow(painter, QRectF(card_->geometry()), kCardRadius, kCardElevation);
}

}  // namespace zunaro
