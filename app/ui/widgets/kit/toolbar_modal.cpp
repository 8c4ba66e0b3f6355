/*
 * Lays out the logo, a stretch and the given actions in one row, while the title label stays
 * outside that row and is placed by hand. Each resize measures what stands on either side and
 * gives the title the middle, so the text is centred on the bar and not on the space left between
 * logo and actions.
 */
#include "widgets/kit/toolbar_modal.h"

#include "widgets/kit/asset_picture.h"
#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"
#include "widgets/kit/toolbar_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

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
    action->setParent(this);
    row_->addWidget(action, 0, Qt::AlignVCenter);
  }
  // Made after the row's widgets, so it is stacked above them; its label ignores the mouse and
  // clicks reach what lies below.
  title_ = kit::toolbarTitle(options_.title, this);
}

QString ToolbarModal::title() const {
  return kit::toolbarTitleText(title_);
}

int ToolbarModal::rightGap() const {
  return row_->contentsMargins().right();
}

QSize ToolbarModal::sizeHint() const {
  return {QWIDGETSIZE_MAX, kit::kTopBarHeight};
}

void ToolbarModal::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Runs a pending layout first, since the loop below reads the widths the row gave the actions.
  row_->activate();
  int right = rightGap();
  // Two actions of 40 make 10 + 80 = 90 against the logo's 46; the title then keeps 98 free on
  // both sides, which leaves 204 in a bar of 400.
  for (QWidget* action : std::as_const(options_.actions)) right += action->width();
  kit::placeToolbarTitle(title_, logo_->width(), right);
}

void ToolbarModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The last two radii are the bottom corners: square, so the bar meets the content under it
  // without a gap.
  p.fillPath(KitPainting::roundedRect(QRectF(rect()), kit::kFieldRadius, kit::kFieldRadius, 0, 0),
             KitTheme::current().primary);
}

// The sheet must not have a layout yet, because a widget accepts just one.
QVBoxLayout* toolbarModalColumn(QWidget* sheet, ToolbarModalOptions bar) {
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ToolbarModal(std::move(bar), sheet));
  return column;
}

}  // namespace zunaro
