#include "widgets/kit/kit_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

namespace zunaro {
namespace {

// The barrier's dim: black at about half opacity.
constexpr QRgb kBarrierColour = 0x8A000000;

}  // namespace

KitDialog::KitDialog(QWidget* parent) : QDialog(parent) {
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  card_ = new QFrame(this);
  card_->setObjectName(QStringLiteral("dialogCard"));
  card_->setStyleSheet(
      QStringLiteral("QFrame#dialogCard { background: white; border-radius: 14px; }"));
  outer->addWidget(card_, 0, 0);
}

void KitDialog::setVisible(bool visible) {
  if (visible && barrierDismissible_) {
    if (!windowFlags().testFlag(Qt::FramelessWindowHint)) {
      setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
      setAttribute(Qt::WA_TranslucentBackground);
      layout()->setAlignment(card_, Qt::AlignCenter);
    }
    coverParentWindow();
  }
  QDialog::setVisible(visible);
}

void KitDialog::coverParentWindow() {
  QWidget* target = parentWidget() ? parentWidget()->window() : nullptr;
  if (target != covered_) {
    if (covered_) covered_->removeEventFilter(this);
    covered_ = target;
    if (covered_) covered_->installEventFilter(this);
  }
  if (covered_) setGeometry(covered_->geometry());
}

bool KitDialog::eventFilter(QObject* watched, QEvent* event) {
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

void KitDialog::paintEvent(QPaintEvent* event) {
  if (barrierDismissible_) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kBarrierColour));
    return;
  }
  QDialog::paintEvent(event);
}

}  // namespace zunaro
