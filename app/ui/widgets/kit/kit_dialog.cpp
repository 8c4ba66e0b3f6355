#include "widgets/kit/kit_dialog.h"

#include <QAbstractScrollArea>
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

#include <algorithm>
#include <cmath>

#include "translations/translations.h"
#include "widgets/kit/alert_buttons.h"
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
// The property marking a row for the dialog to pin, and how deep into lone
// containers it looks for them.
constexpr char kPinnedRow[] = "kitDialogRow";
constexpr int kPinDepth = 4;

bool isTitleRow(QWidget* row) {
  return qobject_cast<ToolbarModal*>(row) != nullptr ||
         row->property(kPinnedRow).toString() == QLatin1String("title");
}

bool isActionRow(QWidget* row) {
  return qobject_cast<AlertButtons*>(row) != nullptr ||
         row->property(kPinnedRow).toString() == QLatin1String("actions");
}

// A bare container the dialog may look into: no scrolling, no look of its own.
bool isPlainHolder(QWidget* holder) {
  if (qobject_cast<QAbstractScrollArea*>(holder) != nullptr) return false;
  if (holder->testAttribute(Qt::WA_StyledBackground) || holder->autoFillBackground()) return false;
  if (auto* frame = qobject_cast<QFrame*>(holder);
      frame && frame->frameShape() != QFrame::NoFrame) {
    return false;
  }
  return !holder->isHidden();
}

// `row` as it stood in its column: inside the margins of the columns around
// it, when they had any.
QWidget* withMargins(QWidget* row, QMargins margins) {
  if (margins.isNull()) return row;
  auto* holder = new QWidget;
  holder->setObjectName(row->objectName() + QStringLiteral("Margins"));
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(margins);
  layout->setSpacing(0);
  layout->addWidget(row);
  return holder;
}

// The height the pinned rows take at `width`.
int rowsHeight(QLayout* rows, int width) {
  if (rows->isEmpty()) return 0;
  return rows->hasHeightForWidth() ? rows->heightForWidth(width) : rows->sizeHint().height();
}

}  // namespace

KitDialog::KitDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Zunaro Pedidos"));
  auto* outer = new QGridLayout(this);
  // The layout's margins are the room kept free around the sheet.
  outer->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
  sheet_ = new QFrame(this);
  sheet_->setObjectName(QStringLiteral("dialogSheet"));
  sheet_->setProperty("kitRole", QStringLiteral("dialogSheet"));
  sheet_->setAttribute(Qt::WA_StyledBackground);
  sheet_->setStyleSheet(QStringLiteral(
      "QFrame[kitRole=\"dialogSheet\"] { background: white; border-radius: 14px; }"));
  auto* sheetColumn = new QVBoxLayout(sheet_);
  sheetColumn->setContentsMargins(0, 0, 0, 0);
  sheetColumn->setSpacing(0);
  titleRows_ = new QVBoxLayout;
  titleRows_->setSpacing(0);
  sheetColumn->addLayout(titleRows_);
  frame_ = new QScrollArea(sheet_);
  frame_->setObjectName(QStringLiteral("dialogFrame"));
  frame_->setFrameShape(QFrame::NoFrame);
  frame_->setWidgetResizable(true);
  frame_->setStyleSheet(QStringLiteral("QScrollArea#dialogFrame { background: transparent; }"));
  frame_->viewport()->setAutoFillBackground(false);
  // A card that grows while the pointer keeps the frame's size scrolls at
  // once rather than being cut.
  frame_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  frame_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // No Tab stop of its own: Tab goes through the card's controls, and the
  // frame scrolls to the one that takes the focus.
  frame_->setFocusPolicy(Qt::NoFocus);
  sheetColumn->addWidget(frame_, 1);
  actionRows_ = new QVBoxLayout;
  actionRows_->setSpacing(0);
  sheetColumn->addLayout(actionRows_);
  installEventFilter(this);
  card_ = new QFrame;
  card_->setObjectName(QStringLiteral("dialogCard"));
  card_->setProperty("kitRole", QStringLiteral("dialogCard"));
  card_->setAttribute(Qt::WA_StyledBackground);
  card_->setStyleSheet(
      QStringLiteral("QFrame[kitRole=\"dialogCard\"] { background: white; border-radius: 14px; }"));
  frame_->setWidget(card_);
  sheet_->installEventFilter(this);
  frame_->installEventFilter(this);
  card_->installEventFilter(this);
  outer->addWidget(sheet_, 0, 0);
}

void KitDialog::markTitleRow(QWidget* row) {
  row->setProperty(kPinnedRow, QStringLiteral("title"));
}

void KitDialog::markActionRow(QWidget* row) {
  row->setProperty(kPinnedRow, QStringLiteral("actions"));
}

void KitDialog::pinRows() {
  rowsPinned_ = true;
  // A card taken out of its dialog (a gallery shows it alone) is left alone.
  if (card_->parentWidget() != frame_->viewport()) return;
  // A control moved to another parent loses the focus its dialog gave it.
  QPointer<QWidget> focus = focusWidget();
  pinRowsOf(qobject_cast<QBoxLayout*>(card_->layout()), QMargins(), 0);
  if (focus && focusWidget() != focus) focus->setFocus(Qt::OtherFocusReason);
  // Tab goes as the rows stand: the title bar, the card, the actions.
  const auto inRows = [](QVBoxLayout* rows, QWidget* widget) {
    for (int i = 0; i < rows->count(); ++i) {
      QWidget* row = rows->itemAt(i)->widget();
      if (row != nullptr && (row == widget || row->isAncestorOf(widget))) return true;
    }
    return false;
  };
  QList<QWidget*> titles;
  QList<QWidget*> content;
  QList<QWidget*> actions;
  for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
    if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() != nullptr) continue;
    if (inRows(titleRows_, widget)) {
      titles.append(widget);
    } else if (inRows(actionRows_, widget)) {
      actions.append(widget);
    } else if (card_->isAncestorOf(widget)) {
      content.append(widget);
    }
  }
  if (titles.isEmpty() && actions.isEmpty()) return;
  const QList<QWidget*> order = titles + content + actions;
  for (qsizetype i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void KitDialog::pinRowsOf(QBoxLayout* column, QMargins around, int depth) {
  if (column == nullptr || column->direction() != QBoxLayout::TopToBottom || depth > kPinDepth) {
    return;
  }
  const QMargins margins = around + column->contentsMargins();
  // Title bars from the top.
  for (int i = 0; i < column->count();) {
    QLayoutItem* item = column->itemAt(i);
    if (item->spacerItem() != nullptr) {
      ++i;
      continue;
    }
    QWidget* row = item->widget();
    if (row == nullptr || !isTitleRow(row)) break;
    const Qt::Alignment alignment = item->alignment();
    column->removeWidget(row);
    titleRows_->addWidget(
        withMargins(row, QMargins(margins.left(), margins.top(), margins.right(), 0)), 0,
        alignment);
  }
  // Action rows from the foot, kept in their order and above the ones an
  // outer column gave.
  QList<QLayoutItem*> actions;
  for (int i = column->count() - 1; i >= 0; --i) {
    QLayoutItem* item = column->itemAt(i);
    if (item->spacerItem() != nullptr) continue;
    if (item->widget() == nullptr || !isActionRow(item->widget())) break;
    actions.prepend(item);
  }
  for (qsizetype i = actions.size() - 1; i >= 0; --i) {
    QWidget* row = actions[i]->widget();
    const Qt::Alignment alignment = actions[i]->alignment();
    column->removeWidget(row);
    actionRows_->insertWidget(
        0, withMargins(row, QMargins(margins.left(), 0, margins.right(), margins.bottom())), 0,
        alignment);
  }
  // A column holding one container: its own rows may open and close the card.
  QLayoutItem* only = nullptr;
  int held = 0;
  for (int i = 0; i < column->count(); ++i) {
    QLayoutItem* item = column->itemAt(i);
    if (item->spacerItem() != nullptr) continue;
    ++held;
    only = item;
  }
  if (held != 1) return;
  if (auto* inner = qobject_cast<QBoxLayout*>(only->layout())) {
    pinRowsOf(inner, margins, depth + 1);
  } else if (QWidget* holder = only->widget(); holder != nullptr && isPlainHolder(holder)) {
    pinRowsOf(qobject_cast<QBoxLayout*>(holder->layout()), margins, depth + 1);
  }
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

bool KitDialog::pointerOver() const {
  return sheet_->underMouse() || frame_->underMouse();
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
  int width =
      qBound(card_->minimumWidth(), hint.width(), qMin(room.width(), card_->maximumWidth()));
  const auto heightAt = [this](int at) {
    int height =
        card_->hasHeightForWidth() ? card_->heightForWidth(at) : card_->sizeHint().height();
    height = std::max({height, card_->minimumSizeHint().height(), preferredCardHeight_});
    return qMin(height, card_->maximumHeight());
  };
  int height = heightAt(width);
  // The title bar and the action row keep their height; the card gets the
  // rest of the room.
  const int pinned = rowsHeight(titleRows_, width) + rowsHeight(actionRows_, width);
  const int cardRoomHeight = qMax(1, room.height() - pinned);
  // Too tall for it: as wide as the card may go, before it scrolls.
  if (height > cardRoomHeight && card_->hasHeightForWidth()) {
    const int widest = qMin(room.width(), card_->maximumWidth());
    if (widest > width) {
      const int wider = heightAt(widest);
      if (wider < height) {
        width = widest;
        height = wider;
      }
    }
  }
  const int frameHeight = qMin(height, cardRoomHeight);
  // The frame scrolls when the card cannot give way; a card whose own
  // scrolling part gives way is squeezed into it instead.
  int least = qMax(card_->minimumSizeHint().height(), card_->minimumHeight());
  if (card_->hasHeightForWidth()) least = qMax(least, card_->heightForWidth(width));
  const bool scrolls = least > frameHeight;
  const int bar = scrolls ? frame_->verticalScrollBar()->sizeHint().width() : 0;
  const int sheetWidth = qMin(width + bar, room.width());
  frame_->setFixedSize(sheetWidth, frameHeight);
  sheet_->setFixedWidth(sheetWidth);
  // The dialog's new minimum counts at once, before it takes a smaller
  // window's size.
  sheet_->layout()->activate();
  layout()->activate();
}

void KitDialog::setVisible(bool visible) {
  if (visible) {
    if (!windowFlags().testFlag(Qt::FramelessWindowHint)) {
      // The card draws its own rounded corners and shadow over the backdrop.
      setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
      setAttribute(Qt::WA_TranslucentBackground);
      layout()->setAlignment(sheet_, Qt::AlignCenter);
    }
    if (!isVisible()) {
      QWidget* focus = QApplication::focusWidget();
      focusBefore_ = focus && focus->window() != this ? focus : nullptr;
    }
    coverParentWindow();
    if (!rowsPinned_) pinRows();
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
    if (!isVisible() || !pointerOver()) {
      fitCard();
    } else {
      refitPending_ = true;
    }
  }
  if ((watched == frame_ || watched == sheet_) && event->type() == QEvent::Leave && refitPending_ &&
      !pointerOver()) {
    fitCard();
  }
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
  if (barrierDismissible_ && !sheet_->geometry().contains(event->position().toPoint())) {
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
  // The sheet is opaque inside its rounded corners: the shadow's layers are
  // not painted where it covers them, so a repaint of the card (a reply
  // shown) does not blend them over its whole area.
  QRegion shadowArea = event->region();
  if (sheet_->isVisible()) {
    const QRect sheet = sheet_->geometry();
    const int corner = static_cast<int>(std::ceil(kCardRadius)) + 1;
    if (sheet.width() > 2 * corner && sheet.height() > 2 * corner) {
      shadowArea -= QRegion(sheet.adjusted(corner, 1, -corner, -1));
      shadowArea -= QRegion(sheet.adjusted(1, corner, -1, -corner));
    }
  }
  if (shadowArea.isEmpty()) return;
  // The shadow is drawn once per sheet size into a picture with room for
  // its spread, and the parts of it this paint needs are copied from there.
  const QRect frame = sheet_->geometry();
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
