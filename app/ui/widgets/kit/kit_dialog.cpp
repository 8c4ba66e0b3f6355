#include "widgets/kit/kit_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "translations/translations.h"
#include "widgets/kit/kit_default_button.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/toast_overlay.h"
#include "widgets/kit/toolbar_modal.h"

namespace zunaro {
namespace {

// The backdrop's dim: black at about half opacity.
constexpr QRgb kBarrierColour = 0x8A000000;
constexpr double kCardRadius = 14;
constexpr double kCardElevation = 24;
// How far the shadow reaches past the card's frame on any side (its widest
// layer grows by 1.2 × the elevation below the card), with a pixel for its
// smoothed edge.
constexpr int kShadowSpread = 31;
// Room for the shadow when there is no window to cover.
constexpr int kShadowRoom = 24;

}  // namespace

KitDialog::KitDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Zunaro Pedidos"));
  auto* outer = new QGridLayout(this);
  // The layout's margins are the room kept free around the card's frame.
  outer->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
  frame_ = new QScrollArea(this);
  frame_->setObjectName(QStringLiteral("dialogFrame"));
  frame_->setFrameShape(QFrame::NoFrame);
  frame_->setWidgetResizable(true);
  frame_->setStyleSheet(QStringLiteral("QScrollArea#dialogFrame { background: transparent; }"));
  frame_->viewport()->setAutoFillBackground(false);
  installEventFilter(this);
  card_ = new QFrame;
  card_->setObjectName(QStringLiteral("dialogCard"));
  card_->setProperty("kitRole", QStringLiteral("dialogCard"));
  card_->setAttribute(Qt::WA_StyledBackground);
  card_->setStyleSheet(
      QStringLiteral("QFrame[kitRole=\"dialogCard\"] { background: white; border-radius: 14px; }"));
  frame_->setWidget(card_);
  frame_->installEventFilter(this);
  card_->installEventFilter(this);
  outer->addWidget(frame_, 0, 0);
}

QSize KitDialog::cardRoom() const {
  // The card fits in the dialog's own window: the window it covers, the size
  // its caller gave it, or else (sizing itself) the screen.
  QRect area;
  int margin = kWindowMargin;
  if (covered_) {
    area = covered_->rect();
  } else if (testAttribute(Qt::WA_Resized)) {
    area = rect();
  } else if (QScreen* screen = this->screen()) {
    area = screen->availableGeometry();
    // Alone on a screen it also keeps its shadow's room from the edges.
    margin += kShadowRoom;
  }
  if (area.isEmpty()) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  return {qMax(1, area.width() - 2 * margin), qMax(1, area.height() - 2 * margin)};
}

void KitDialog::fitCard() {
  refitPending_ = false;
  // A card taken out of its dialog (a gallery shows it alone) is left alone.
  if (card_->parentWidget() != frame_->viewport()) return;
  const QSize room = cardRoom();
  // A card asking for more width than there is gets the room there is; what
  // it asked for comes back as far as a larger window allows. A limit its
  // owner sets again (one following the window, say) is a new ask.
  if (card_->minimumWidth() != appliedMinWidth_) askedMinWidth_ = card_->minimumWidth();
  if (card_->maximumWidth() != appliedMaxWidth_) askedMaxWidth_ = card_->maximumWidth();
  appliedMinWidth_ = qMin(askedMinWidth_, room.width());
  appliedMaxWidth_ = qMax(appliedMinWidth_, qMin(askedMaxWidth_, room.width()));
  card_->setMinimumWidth(appliedMinWidth_);
  card_->setMaximumWidth(appliedMaxWidth_);
  const QSize hint = card_->sizeHint().expandedTo(card_->minimumSizeHint());
  const int width =
      qBound(card_->minimumWidth(), hint.width(), qMin(room.width(), card_->maximumWidth()));
  int height = card_->hasHeightForWidth() ? card_->heightForWidth(width) : hint.height();
  height = qMax(height, card_->minimumSizeHint().height());
  height = qMin(height, card_->maximumHeight());
  const bool scrolls = height > room.height();
  const int bar = scrolls ? frame_->verticalScrollBar()->sizeHint().width() : 0;
  frame_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  frame_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frame_->setFixedSize(qMin(width + bar, room.width()), qMin(height, room.height()));
  // The dialog's new minimum counts at once, before it takes a smaller
  // window's size.
  layout()->activate();
}

void KitDialog::setVisible(bool visible) {
  if (visible) {
    if (!windowFlags().testFlag(Qt::FramelessWindowHint)) {
      // The card draws its own rounded corners and shadow over the backdrop.
      setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
      setAttribute(Qt::WA_TranslucentBackground);
      layout()->setAlignment(frame_, Qt::AlignCenter);
    }
    if (!isVisible()) {
      QWidget* focus = QApplication::focusWidget();
      focusBefore_ = focus && focus->window() != this ? focus : nullptr;
    }
    coverParentWindow();
    fitCard();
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
    // system without compositing shows a see-through window as black. A
    // toast is left out: it moves onto the dialog and goes on its own time,
    // while a picture of it would stay until the dialog closes. It lies on
    // the window or on the route stack inside it.
    QList<QWidget*> toasts;
    for (auto* toast : covered_->findChildren<ToastOverlayBody*>()) {
      if (toast->isVisible()) toasts.append(toast);
    }
    for (QWidget* toast : std::as_const(toasts)) toast->hide();
    backdrop_ = covered_->grab();
    for (QWidget* toast : std::as_const(toasts)) toast->show();
  }
}

bool KitDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter that no field of the dialog took confirms it.
  if (watched == this && event->type() == QEvent::KeyPress &&
      pressDefaultButton(this, static_cast<QKeyEvent*>(event))) {
    return true;
  }
  if (watched == covered_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    if (isVisible()) {
      // Fitted first: the frame's old size would hold the dialog larger than
      // a window that shrank.
      fitCard();
      coverParentWindow();
    }
  }
  if (watched == card_ && event->type() == QEvent::LayoutRequest) {
    // Not under the pointer: the frame follows at once; else once it leaves.
    if (!isVisible() || !frame_->underMouse()) {
      fitCard();
    } else {
      refitPending_ = true;
    }
  }
  if (watched == frame_ && event->type() == QEvent::Leave && refitPending_) fitCard();
  return QDialog::eventFilter(watched, event);
}

void KitDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!covered_) fitCard();
}

void KitDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !backKeyDismissible_) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void KitDialog::mousePressEvent(QMouseEvent* event) {
  if (barrierDismissible_ && !frame_->geometry().contains(event->position().toPoint())) {
    event->accept();
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

void KitDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Without a window under it the dialog is the card and its shadow alone.
  if (covered_) {
    if (!backdrop_.isNull()) painter.drawPixmap(rect(), backdrop_);
    painter.fillRect(rect(), QColor::fromRgba(kBarrierColour));
  }
  // The card is opaque inside its rounded corners (every dialog's card has
  // an opaque background with this radius): the shadow's layers are not
  // painted where it covers them, so a repaint of the card (a reply shown)
  // does not blend them over its whole area.
  QRegion shadowArea = event->region();
  if (card_->parentWidget() == frame_->viewport() && card_->isVisible()) {
    const QRect viewport(frame_->viewport()->mapTo(this, QPoint()), frame_->viewport()->size());
    const QRect card = QRect(card_->mapTo(this, QPoint()), card_->size()) & viewport;
    const int corner = static_cast<int>(std::ceil(kCardRadius)) + 1;
    if (card.width() > 2 * corner && card.height() > 2 * corner) {
      shadowArea -= QRegion(card.adjusted(corner, 1, -corner, -1));
      shadowArea -= QRegion(card.adjusted(1, corner, -1, -corner));
    }
  }
  if (shadowArea.isEmpty()) return;
  // The shadow is drawn once per frame size into a picture with room for
  // its spread, and the parts of it this paint needs are copied from there.
  const QRect frame = frame_->geometry();
  const qreal ratio = devicePixelRatioF();
  const QSize pictureSize = frame.size() + QSize(2 * kShadowSpread, 2 * kShadowSpread);
  if (shadow_.isNull() || shadow_.deviceIndependentSize().toSize() != pictureSize ||
      shadow_.devicePixelRatio() != ratio) {
    shadow_ = QPixmap((QSizeF(pictureSize) * ratio).toSize());
    shadow_.setDevicePixelRatio(ratio);
    shadow_.fill(Qt::transparent);
    QPainter picture(&shadow_);
    picture.setRenderHint(QPainter::Antialiasing);
    KitPainting::paintShadow(picture,
                             QRectF(QPointF(kShadowSpread, kShadowSpread), QSizeF(frame.size())),
                             kCardRadius, kCardElevation);
  }
  const QRect pictureArea(frame.topLeft() - QPoint(kShadowSpread, kShadowSpread), pictureSize);
  for (const QRect& part : shadowArea) {
    const QRect shown = part & pictureArea;
    if (shown.isEmpty()) continue;
    const QRectF source(QPointF(shown.topLeft() - pictureArea.topLeft()) * ratio,
                        QSizeF(shown.size()) * ratio);
    painter.drawPixmap(QRectF(shown), shadow_, source);
  }
}

KitDialogParts makeKitDialog(QWidget* context, const KitDialogOptions& options) {
  auto* dialog = new KitDialog(context ? context->window() : nullptr);
  dialog->setObjectName(options.objectName);
  if (options.deleteOnClose) dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setBarrierDismissible(options.barrierDismissible);
  dialog->setBackKeyDismissible(options.backKeyDismissible);
  if (options.width > 0) {
    dialog->card()->setFixedWidth(options.width);
  } else {
    dialog->card()->setMaximumWidth(options.maxWidth);
    dialog->card()->setMinimumWidth(options.minWidth);
  }
  auto* column = new QVBoxLayout(dialog->card());
  column->setContentsMargins(options.margins);
  column->setSpacing(options.spacing);
  if (!options.title.isEmpty()) {
    ToolbarModalOptions bar;
    bar.title = options.title;
    if (!options.closeName.isEmpty()) {
      KitIconButton::Options close;
      close.symbol = KitIcon::Close;
      close.tooltip = options.closeTooltip.isEmpty() ? Translations::tr(QStringLiteral("fechar"))
                                                     : options.closeTooltip;
      close.onPressed = [dialog] { dialog->reject(); };
      auto* button = new KitIconButton(close);
      button->setObjectName(options.closeName);
      bar.actions = {button};
    }
    column->addWidget(new ToolbarModal(bar, dialog->card()));
  }
  if (!options.size.isEmpty()) dialog->resize(options.size);
  return {dialog, column};
}

KitDialog* openKitDialog(QWidget* context, const KitDialogOptions& options,
                         const std::function<QWidget*(KitDialog*)>& content) {
  const KitDialogParts parts = makeKitDialog(context, options);
  parts.column->addWidget(content(parts.dialog));
  parts.dialog->open();
  return parts.dialog;
}

}  // namespace zunaro
