/*
 * Lays out, once in the constructor, a row made of an optional colour square and a box with one
 * line of text and an optional clear button, plus an optional error line beneath. The box only
 * paints; the outer widget filters its events, turns them into `pressed_` and `hovered_`, and
 * calls `onTap` for a click or a key. The box reads those two flags back as a friend, so a change
 * to either is followed by an update of the box.
 */
#include "widgets/kit/input_clicable.h"

#include "widgets/kit/app_text_style.h"
#include "widgets/kit/field_clear_button.h"
#include "widgets/kit/field_error.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/tap_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace zunaro {

namespace {

constexpr int kRowHeight = 47;
constexpr double kFieldRadius = 14;

// Only its left corners are round: the right side meets the box, whose left corners are square
// when a block is shown.
class ColorBlock : public QWidget {
 public:
  ColorBlock(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(kRowHeight, kRowHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(KitPainting::roundedRect(QRectF(rect()), kFieldRadius, 0, 0, kFieldRadius),
                     color_);
  }

 private:
  QColor color_;
};

}  // namespace

// The grey box; hover and press tint it like a ripple.
class InputClicableBox : public TapBox {
 public:
  InputClicableBox(InputClicable* owner, bool squareLeft)
      : TapBox(owner), owner_(owner), squareLeft_(squareLeft) {
    // Qt sends HoverEnter and HoverLeave, which the owner's filter turns into `hovered_`, to
    // widgets with this attribute.
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double left = squareLeft_ ? 0 : kFieldRadius;
    const QPainterPath shape =
        KitPainting::roundedRect(QRectF(rect()), left, kFieldRadius, kFieldRadius, left);
    painter.fillPath(shape, QColor::fromRgba(kit::kFillColor));
    // A press outranks hover: black at alpha 20 of 255 while pressed, 10 when only hovered.
    if (owner_->pressed_ || owner_->hovered_)
      painter.fillPath(shape, QColor(0, 0, 0, owner_->pressed_ ? 20 : 10));
    if (hasFocus()) {
      // The keyboard's place: the kit's ring inside the edge.
      const double inner = std::max(0.0, kFieldRadius - 1);
      KitPainting::paintFocusRing(painter, QRectF(rect()), squareLeft_ ? 0 : inner, inner, inner,
                                  squareLeft_ ? 0 : inner);
    }
  }

 private:
  InputClicable* owner_;
  bool squareLeft_;
};

InputClicable::InputClicable(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  if (options_.color) {
    block_ = new ColorBlock(*options_.color, this);
    block_->setObjectName(QStringLiteral("colorBlock"));
    row->addWidget(block_);
  }
  box_ = new InputClicableBox(this, options_.color.has_value());
  box_->setObjectName(QStringLiteral("box"));
  box_->setFixedHeight(kRowHeight);
  box_->installEventFilter(this);
  auto* inner = new QHBoxLayout(box_);
  inner->setContentsMargins(20, 0, options_.onClear ? 8 : 20, 0);
  const bool hasValue = options_.value.has_value();
  text_ = AppTextStyle::normalText(
      hasValue ? *options_.value : options_.hint,
      {.color = QColor::fromRgba(hasValue ? kit::kTextColor : kit::kHintColor),
       .maxLine = 1,
       .textOverflow = true});
  text_->setParent(box_);
  // Presses on the text must land on the box, the widget the filter watches.
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  inner->addWidget(text_, 1, Qt::AlignVCenter);
  if (options_.onClear) {
    // The address is that of the member, which lasts as long as this widget; the constructor's
    // parameter has been moved from and ends with the constructor.
    clear_ = fieldClearButton(20, QColor::fromRgba(kit::kTextColor), 6, &options_.onClear, box_);
    inner->addWidget(clear_, 0, Qt::AlignVCenter);
  }
  row->addWidget(box_, 1);
  column->addLayout(row);
  if (!options_.error.isEmpty()) {
    error_ = AppTextStyle::normalText(options_.error,
                                      {.color = KitTheme::current().error, .paddingTop = 5});
    error_->setParent(this);
    error_->setContentsMargins(20, 5, 20, 0);
    field_error::mark(error_);
    column->addWidget(error_);
  }
}

bool InputClicable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          pressed_ = true;
          box_->update();
          // Consumed here, so the box's own press handling does not run. Qt still sends it the
          // matching release, even when the pointer has left it.
          return true;
        }
        break;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release counts only after a left press that began on this box.
        if (mouse->button() == Qt::LeftButton && pressed_) {
          pressed_ = false;
          box_->update();
          // Dragging off the box before letting go cancels the tap, though the pressed tint is
          // cleared either way.
          if (box_->rect().contains(mouse->position().toPoint())) {
            // Calling a copy keeps the closure alive while it runs, even if the tap leads to this
            // widget's deletion; for the same reason no member is touched after the call.
            auto onTap = options_.onTap;
            if (onTap) onTap();
          }
          return true;
        }
        break;
      }
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                           key->key() == Qt::Key_Space;
        // Enter on the numeric pad carries KeypadModifier, so that one is masked out; Ctrl+Enter
        // and the like pass on. Ignoring auto-repeat keeps a held key from tapping again and
        // again.
        if (opens && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !key->isAutoRepeat()) {
          auto onTap = options_.onTap;
          if (onTap) onTap();
          return true;
        }
        break;
      }
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        // The focus ring depends on `hasFocus()`, so both focus changes need a repaint; the event
        // itself still goes on to the box.
        box_->update();
        break;
      case QEvent::HoverEnter:
        hovered_ = true;
        box_->update();
        break;
      case QEvent::HoverLeave:
        hovered_ = false;
        box_->update();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zunaro
