/*
 * Builds a top bar with a logo on the left, actions on the right and a centred title, and paints
 * its background with rounded upper corners. The logo and actions sit in a row layout, but the
 * title stays outside it and is placed by resizeEvent(), so that it centres on the bar and not on
 * the space left over.
 */
#include "widgets/kit/toolbar_modal.h"

#include "widgets/kit/asset_picture.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace zunaro {

ToolbarModal::ToolbarModal(ToolbarModalOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setFixedHeight(kit::kTopBarHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 10, 0);
  row_->setSpacing(0);
  // The product logo at 30 with 8 of space on every side.
  logo_ = new AssetLogo(30, this);
  logo_->setFixedSize(30 + 16, 30 + 16);
  logo_->setObjectName(QStringLiteral("toolbarLogo"));
  row_->addWidget(logo_, 0, Qt::AlignVCenter);
  row_->addStretch(1);
  for (QWidget* action : std::as_const(options_.actions)) {
    // The bar takes ownership of the actions. options_ keeps the bare pointers for resizeEvent(),
    // so an action must not be deleted while the bar is in use.
    action->setParent(this);
    row_->addWidget(action, 0, Qt::AlignVCenter);
  }
  title_ = new QLabel(options_.title, this);
  title_->setObjectName(QStringLiteral("toolbarTitle"));
  title_->setAlignment(Qt::AlignCenter);
  title_->setFont(kit::font(16, 500));
  // The title lies above the row, so mouse events have to pass through it to what is beneath.
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette pal = title_->palette();
  pal.setColor(QPalette::WindowText, kit::kSurface);
  title_->setPalette(pal);
}

QString ToolbarModal::title() const {
  return title_->text();
}

int ToolbarModal::rightGap() const {
  return row_->contentsMargins().right();
}

QSize ToolbarModal::sizeHint() const {
  return {QWIDGETSIZE_MAX, kit::kTopBarHeight};
}

void ToolbarModal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Applies the layout now; otherwise the action widths read below could be those from before the
  // resize.
  row_->activate();
  int right = rightGap();
  for (QWidget* action : std::as_const(options_.actions)) right += action->width();
  // The wider side is reserved on both sides to keep the title centred. With the 46 logo and two
  // 36 actions, right is 10 + 72 = 82 and side 90, so a 400 wide bar leaves 220 for the title.
  const int side = qMax(logo_->width(), right) + 8;
  title_->setGeometry(side, 0, qMax(0, width() - 2 * side), height());
}

void ToolbarModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  const QRectF r(rect());
  const double radius = kit::kFieldRadius;
  path.moveTo(r.left(), r.bottom() + 1);
  path.lineTo(r.left(), r.top() + radius);
  // Angles run anticlockwise from three o'clock, so 180 with a sweep of -90 goes clockwise from
  // the left edge to the top.
  path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
  path.lineTo(r.right() + 1 - radius, r.top());
  path.arcTo(QRectF(r.right() + 1 - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
  path.lineTo(r.right() + 1, r.bottom() + 1);
  path.closeSubpath();
  p.fillPath(path, KitTheme::current().primary);
}

}  // namespace zunaro
