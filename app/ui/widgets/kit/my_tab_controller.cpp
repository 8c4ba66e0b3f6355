/*
 * Puts the given tabs side by side in a painted strip. Equal stretches on both sides centre it,
 * and its fixed size policy keeps it at the size its tabs ask for.
 */
#include "widgets/kit/my_tab_controller.h"

#include "widgets/kit/painted_box.h"

#include <QHBoxLayout>
#include <QPainter>

namespace zunaro {

namespace {

void paintTabStrip(QPainter& p, const QRectF& box) {
  p.setPen(Qt::NoPen);
  // Dark enough over a light page that the unselected labels' light grey
  // reads at 4.5:1 at least.
  p.setBrush(QColor(0x26, 0x32, 0x38, 218));
  p.drawRoundedRect(box, 12, 12);
}

}  // namespace

MyTabController::MyTabController(QList<QWidget*> tabs, QWidget* parent)
    : QWidget(parent), tabs_(std::move(tabs)) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(16, 8, 16, 8);
  outer->addStretch(1);
  strip_ = new PaintedBox(&paintTabStrip, this);
  strip_->setObjectName(QStringLiteral("tabStrip"));
  auto* row = new QHBoxLayout(strip_);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(0);
  // Adding a tab to the row makes it a child of strip_, which then deletes it; tabs_ keeps plain
  // pointers in the order given.
  for (QWidget* tab : std::as_const(tabs_)) row->addWidget(tab);
  strip_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  outer->addWidget(strip_);
  outer->addStretch(1);
}

QRect MyTabController::stripRect() const {
  return strip_->geometry();
}

}  // namespace zunaro
