/*
 * Lets the user select a rectangle of a picture and hands out that part as PNG. CropArea keeps the
 * selection in the picture's own pixels; imageRect() and selectionOnScreen() turn it into widget
 * coordinates for painting and for finding what a press takes, and a drag is turned back into
 * pixels. The result therefore does not depend on how large the picture is shown. The dialog emits
 * cropped with the bytes before it accepts, and fits the area's height to the window.
 */
#include "widgets/kit/crop_image_dialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "utils/images/image_decoding.h"
#include "widgets/kit/alert_buttons.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {
namespace {

constexpr double kCropRadius = 14;
constexpr QRgb kCropShade = qRgba(0x23, 0x23, 0x23, 150);
// The corner handles: brackets inside the selection, so that they show and
// can be taken even when the selection is the whole picture (its corners on
// the area's edges). A press this far into a corner takes it.
constexpr double kCropHandle = 22;
constexpr double kHandleThickness = 4;
// The frame and handles are white on a dark outline: one of the two shows
// on any picture.
constexpr QRgb kFrameOutline = qRgb(0x23, 0x23, 0x23);
constexpr int kCropAreaHeight = 440;
// In a short window the area gives up height down to this, so the whole
// dialog is seen without scrolling.
constexpr int kMinCropAreaHeight = 200;
// In the picture's pixels, not the screen's. It bounds drags only; setSelection() may go below it.
constexpr double kMinSelection = 8;

}  // namespace

CropArea::CropArea(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
  setObjectName(QStringLiteral("cropArea"));
  setMouseTracking(true);
  // Starts on the whole picture.
  selection_ = QRectF(QPointF(0, 0), QSizeF(image_.size()));
}

QSize CropArea::sizeHint() const {
  return {CropImageDialog::kWidth, kCropAreaHeight};
}

// The largest rectangle of the picture's proportions that fits, centred; a small picture is
// enlarged. A 2000 × 1000 picture in a 500 × 440 area is shown 500 × 250 at (0, 95).
QRectF CropArea::imageRect() const {
  if (image_.isNull()) return {};
  const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QRectF CropArea::selectionOnScreen() const {
  const QRectF shown = imageRect();
  if (image_.isNull() || shown.isEmpty()) return {};
  // One scale serves both directions because the proportions are kept. In the example above it is
  // 0.25, so a selection at (400, 200) of 800 × 400 appears at (100, 145) as 200 × 100.
  const double scale = shown.width() / image_.width();
  return QRectF(shown.topLeft() + selection_.topLeft() * scale, selection_.size() * scale);
}

QRect CropArea::selection() const {
  // Rounds outwards to whole pixels, so a part of a pixel counts as selected: 10.4 to 50.2 becomes
  // 10 to 51. The intersection keeps the result inside the picture.
  return selection_.toAlignedRect() & image_.rect();
}

void CropArea::setSelection(const QRect& pixels) {
  // Pixels outside the picture are dropped. A rectangle wholly outside leaves an empty selection,
  // for which crop() returns no bytes.
  selection_ = QRectF(pixels & image_.rect());
  update();
}

QByteArray CropArea::crop() const {
  const QRect part = selection();
  if (part.isEmpty()) return {};
  return ImageDecoding::encodePng(image_.copy(part));
}

void CropArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF shown = imageRect();
  QPainterPath clip;
  clip.addRoundedRect(shown, kCropRadius, kCropRadius);
  p.setClipPath(clip);
  p.drawImage(shown, image_);
  const QRectF chosen = selectionOnScreen();
  QPainterPath shade;
  // With the odd-even rule the selection, lying inside the outer rectangle, counts twice and stays
  // clear; only the rest is shaded.
  shade.setFillRule(Qt::OddEvenFill);
  shade.addRect(shown);
  shade.addRect(chosen);
  p.fillPath(shade, QColor::fromRgba(kCropShade));
  // The rounded clip would cut the handles when the selection reaches the picture's corners.
  p.setClipping(false);
  // Drawn inside the selection: its edge may be the area's own.
  const QRectF frame = chosen.adjusted(1, 1, -1, -1);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor::fromRgba(kFrameOutline), 4));
  p.drawRect(frame.adjusted(1, 1, -1, -1));
  // The white line is 2 wide over a dark one of 4, which leaves a dark edge of 1 on both sides.
  p.setPen(QPen(Qt::white, 2));
  p.drawRect(frame.adjusted(1, 1, -1, -1));
  // Half the frame at most, so that the brackets of a small selection do not run past each other.
  const double arm = std::min({kCropHandle, frame.width() / 2, frame.height() / 2});
  for (const QPointF& corner :
       {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
    // The bracket's arms run from the corner into the selection.
    const double dx = corner.x() <= frame.center().x() ? 1 : -1;
    const double dy = corner.y() <= frame.center().y() ? 1 : -1;
    QPainterPath bracket;
    // For a right or bottom corner the size is negative, and normalized() turns it into a proper
    // rectangle: at the top right, an arm of -22 × 4 covers the 22 to the left of the corner.
    bracket.addRect(QRectF(corner, QSizeF(arm * dx, kHandleThickness * dy)).normalized());
    bracket.addRect(QRectF(corner, QSizeF(kHandleThickness * dx, arm * dy)).normalized());
    bracket.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor::fromRgba(kFrameOutline), 2));
    p.setBrush(Qt::white);
    // simplified() joins the two arms into one shape, so no outline crosses the bracket where they
    // overlap.
    p.drawPath(bracket.simplified());
  }
}

void CropArea::mousePressEvent(QMouseEvent* event) {
  const QRectF chosen = selectionOnScreen();
  const QPointF at = event->position();
  // A corner's handle: the bracket's square inside the selection, or just
  // outside the corner.
  auto near = [&at, &chosen](const QPointF& corner) {
    // At most a third of each side, so the squares leave a middle for moving: a 36 × 36 selection
    // gets min(22, 12, 12) = 12 at each corner. The round reach of 11 below also takes presses
    // just outside.
    const double reach = std::min({kCropHandle, chosen.width() / 3, chosen.height() / 3});
    const bool inside = std::abs(at.x() - corner.x()) <= reach &&
                        std::abs(at.y() - corner.y()) <= reach && chosen.contains(at);
    return inside || QLineF(at, corner).length() <= kCropHandle / 2;
  };
  // Corners are tested before the inside, since their squares lie within the selection and would
  // otherwise start a move.
  if (near(chosen.topLeft())) {
    drag_ = Drag::topLeft;
  } else if (near(chosen.topRight())) {
    drag_ = Drag::topRight;
  } else if (near(chosen.bottomLeft())) {
    drag_ = Drag::bottomLeft;
  } else if (near(chosen.bottomRight())) {
    drag_ = Drag::bottomRight;
  } else if (chosen.contains(at)) {
    drag_ = Drag::move;
  } else {
    drag_ = Drag::none;
  }
  // Each later move is measured from this point and this selection, not from the move before.
  // Rounding does not add up, and a selection held at an edge follows again once the pointer comes
  // back.
  dragStart_ = at;
  selectionAtStart_ = selection_;
}

void CropArea::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking also reports moves with no button down; those end here, as the release sets the
  // drag to none.
  if (drag_ == Drag::none) return;
  const QRectF shown = imageRect();
  if (shown.isEmpty()) return;
  const double scale = shown.width() / image_.width();
  // Screen distance to picture pixels: at a scale of 0.25, 10 on the screen are 40 in the picture.
  const QPointF delta = (event->position() - dragStart_) / scale;
  const QRectF bounds(QPointF(0, 0), QSizeF(image_.size()));
  QRectF next = selectionAtStart_;
  switch (drag_) {
    case Drag::move: {
      next.translate(delta);
      // Stays inside the picture.
      next.moveLeft(qBound(0.0, next.left(), bounds.width() - next.width()));
      next.moveTop(qBound(0.0, next.top(), bounds.height() - next.height()));
      break;
    }
    case Drag::topLeft:
      next.setTopLeft(next.topLeft() + delta);
      break;
    case Drag::topRight:
      next.setTopRight(next.topRight() + delta);
      break;
    case Drag::bottomLeft:
      next.setBottomLeft(next.bottomLeft() + delta);
      break;
    case Drag::bottomRight:
      next.setBottomRight(next.bottomRight() + delta);
      break;
    case Drag::none:
      break;
  }
  // A corner dragged past the opposite one turns the rectangle inside out. A left edge at 180 with
  // the right at 150 has width -30, and normalized() makes it 150 to 180.
  next = next.normalized() & bounds;
  // Too small a result is ignored, and the last valid selection stays.
  if (next.width() < kMinSelection || next.height() < kMinSelection) return;
  selection_ = next;
  update();
}

void CropArea::mouseReleaseEvent(QMouseEvent*) {
  drag_ = Drag::none;
}

CropImageDialog::CropImageDialog(const QByteArray& prepared, QWidget* parent) : KitDialog(parent) {
  setObjectName(QStringLiteral("cropImageDialog"));
  const KitTheme& theme = KitTheme::current();
  card()->setFixedWidth(kWidth);
  card()->setStyleSheet(QStringLiteral("QFrame[kitRole=\"dialogCard\"] { background: %1; "
                                       "border-radius: 14px; }")
                            .arg(theme.surface.name()));
  auto* column = new QVBoxLayout(card());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The title's room is its row's margins: the card's style sheet sets a
  // label's own contents margins to its box, none here.
  auto* titleRow = new QWidget(card());
  auto* titleLine = new QVBoxLayout(titleRow);
  titleLine->setContentsMargins(20, 20, 20, 12);
  auto* title = new QLabel(QStringLiteral("Selecione a área de recorte"), titleRow);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  title->setFont(KitPainting::font(18, 600));
  titleLine->addWidget(title);
  column->addWidget(titleRow);

  area_ = new CropArea(ImageDecoding::decode(prepared), card());
  area_->setFixedHeight(kCropAreaHeight);
  column->addWidget(area_);

  AlertButtons::Options buttons;
  buttons.confirmText = QStringLiteral("Recortar");
  buttons.maxWidth = 150;
  buttons.onCancel = [this] { reject(); };
  buttons.onConfirm = [this] {
    const QByteArray png = area_->crop();
    // With nothing to crop the dialog stays open and emits nothing.
    if (png.isEmpty()) return;
    Q_EMIT cropped(png);
    accept();
  };
  buttons_ = new AlertButtons(std::move(buttons), card());
  column->addWidget(buttons_);
}

void CropImageDialog::setVisible(bool visible) {
  // Fits the area before the dialog appears, from the window it will cover. Without a parent, only
  // resizeEvent() does the fitting.
  if (visible && parentWidget() != nullptr) fitArea(parentWidget()->window()->height());
  KitDialog::setVisible(visible);
}

void CropImageDialog::resizeEvent(QResizeEvent* event) {
  // Comes before the base class, so that its own handling of the resize finds the area at its new
  // height.
  fitArea(height());
  KitDialog::resizeEvent(event);
}

void CropImageDialog::fitArea(int windowHeight) {
  // What the card needs besides the area: title, buttons and margins. If that is 140 and the
  // window leaves 500 within its margins, the area gets 360; more room stops at 440, and less at
  // 200.
  const int rest = card()->sizeHint().height() - area_->height();
  const int room = windowHeight - 2 * kWindowMargin - rest;
  const int height = std::clamp(room, kMinCropAreaHeight, kCropAreaHeight);
  // An unchanged height is not set again, which spares another layout pass on each resize.
  if (height != area_->height()) area_->setFixedHeight(height);
}

}  // namespace zunaro
