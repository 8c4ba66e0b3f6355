/*
 * Shows the closed dropdown and turns mouse and key input on its box into the owner's onTap. The
 * box only paints and holds the focus; the field watches it through an event filter and keeps the
 * press state. Text, arrow and error are laid out once in the constructor and the options have no
 * setter, so a new state needs a new field.
 */
#include "widgets/kit/searchable_dropdown_field.h"
#include "widgets/kit/field_error.h"

#include "widgets/kit/app_text_style.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/tap_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zunaro {

namespace {

class DropdownBox : public TapBox {
 public:
  DropdownBox(const SearchableDropdownField::Options& options, QWidget* parent)
      : TapBox(parent), options_(options) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kit::kFillColor));
    painter.drawRoundedRect(QRectF(rect()), kit::kFieldRadius, kit::kFieldRadius);
    // A pen is centred on its path, so the path moves in by half the width (0.5 for a width of 1)
    // to keep the whole stroke inside the widget.
    const double half = options_.borderSide.width / 2;
    painter.setPen(QPen(options_.borderSide.color, options_.borderSide.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), options_.radius,
                            options_.radius);
    // The ring's corner radius is 3 less than the border's, 11 for the default 14, and stops at 0
    // for small radii.
    if (hasFocus()) {
      // The keyboard's place: the kit's ring inside the edge.
      KitPainting::paintFocusRing(painter, QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5),
                                  std::max(0.0, options_.radius - 3));
    }
  }

 private:
  // Refers to the field's own options_, which the box, as its child, relies on when painting. The
  // constructor's parameter has been moved from and ends with the call, so it must not be passed
  // here.
  const SearchableDropdownField::Options& options_;
};

}  // namespace

SearchableDropdownField::SearchableDropdownField(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  box_ = new DropdownBox(options_, this);
  box_->setObjectName(QStringLiteral("box"));
  box_->installEventFilter(this);
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(12, 10, 12, 10);
  // Only an unset label falls back to the hint; a label that is set but empty shows as empty.
  text_ = AppTextStyle::normalText(options_.valueLabel.value_or(options_.hint),
                                   {.maxLine = 1, .textOverflow = true});
  text_->setParent(box_);
  // Presses over the text, and likewise the arrow, go straight to the box, the widget the filter
  // watches.
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(text_, 1);
  auto* arrow = new QLabel(box_);
  arrow->setPixmap(KitPainting::tinted(KitPainting::icon(QStringLiteral("arrow_down")), 24,
                                       QColor::fromRgba(kit::kTextColor), devicePixelRatioF()));
  arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(arrow);
  column->addWidget(box_);
  // Without an error error_ stays null. The text stands below the box, so a click on it is no tap.
  if (!options_.error.isEmpty()) {
    error_ = AppTextStyle::normalText(options_.error, {.color = KitTheme::current().error});
    error_->setParent(this);
    field_error::mark(error_);
    column->addWidget(error_);
  }
}

bool SearchableDropdownField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      pressed_ = true;
      return true;
    }
    // A tap counts on release and only inside the box, so dragging off before letting go cancels
    // it.
    if (event->type() == QEvent::MouseButtonRelease && pressed_) {
      pressed_ = false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (box_->rect().contains(mouse->position().toPoint())) {
        // The copy keeps the callable alive even if the tap leads to this field's destruction;
        // nothing after the call reads a member.
        auto onTap = options_.onTap;
        if (onTap) onTap();
      }
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        auto onTap = options_.onTap;
        if (onTap) onTap();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zunaro
