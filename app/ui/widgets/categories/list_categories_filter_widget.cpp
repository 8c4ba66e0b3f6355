/*
 * Shows the provider's categories as a sideways strip of chips without scroll bars. A tap on a
 * chip sends the new tick to the provider, whose change comes back through refresh() as rebuilt
 * chips. An event filter on the viewport and on each chip sees the mouse first and tells a drag,
 * which scrolls, from a tap, which is left to the chip.
 */
#include "widgets/categories/list_categories_filter_widget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "widgets/categories/category_card_list_as_filter.h"
#include "widgets/kit/scroll_load_more.h"

namespace zunaro {
namespace {

// Holds a 56-pixel chip and the row's 4-pixel margins above and below, 64 in all.
constexpr int kStripHeight = 65;
// A press that moves further than this is a drag, not a tap.
constexpr int kDragSlop = 6;

}  // namespace

ListCategoriesFilterWidget::ListCategoriesFilterWidget(ListCategoriesFilterWidgetProvider* provider,
                                                       QWidget* parent)
    : QScrollArea(parent), provider_(provider) {
  setObjectName(QStringLiteral("listCategoriesFilterWidget"));
  provider_->setParent(this);
  setFixedHeight(kStripHeight);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* host = new QWidget(this);
  row_ = new QHBoxLayout(host);
  row_->setContentsMargins(12, 4, 12, 4);
  row_->setSpacing(8);
  row_->addStretch(1);
  setWidget(host);
  viewport()->installEventFilter(this);
  new ScrollLoadMore(
      horizontalScrollBar(), provider_, [this] { provider_->loadMore(); }, this);
  holderLink_.follow(this, provider_, &ListCategoriesFilterWidget::refresh);
}

void ListCategoriesFilterWidget::refresh() {
  const QList<Category>& items = provider_->items();
  bool same = chips_.size() == items.size();
  for (int i = 0; same && i < chips_.size(); ++i) {
    same = chips_[i]->category().id == items[i].id &&
           chips_[i]->category().isSelected == items[i].isSelected;
  }
  // Chips keep a fixed copy of their category, so one changed tick among the items rebuilds them
  // all.
  if (same) return;
  for (CategoryCardListAsFilter* chip : chips_) {
    chip->hide();
    // refresh() may run inside a chip's own tap callback, so deletion waits for the event loop.
    chip->deleteLater();
  }
  chips_.clear();
  QPointer<ListCategoriesFilterWidgetProvider> holder(provider_);
  for (int i = 0; i < items.size(); ++i) {
    auto* chip = new CategoryCardListAsFilter(
        items[i],
        [holder, i](const Category&, bool value) {
          if (holder) holder->selectCatgeory(value, i);
        },
        widget());
    chip->installEventFilter(this);
    row_->insertWidget(i, chip);
    chips_.append(chip);
  }
}

bool ListCategoriesFilterWidget::eventFilter(QObject* watched, QEvent* event) {
  // Dragging the strip sideways with the mouse scrolls it, as a touch would;
  // a press released without moving stays a tap on its chip.
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        // Global coordinates are needed because the chips move under the pointer while the strip
        // scrolls.
        dragStart_ = mouse->globalPosition().toPoint();
        dragValue_ = horizontalScrollBar()->value();
        dragged_ = false;
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (dragStart_ && (mouse->buttons() & Qt::LeftButton)) {
        const int dx = mouse->globalPosition().toPoint().x() - dragStart_->x();
        if (std::abs(dx) > kDragSlop) dragged_ = true;
        if (dragged_) {
          // From a start value of 100, moving 30 pixels left (dx = -30) scrolls to 130; a move
          // that never exceeds 6 pixels is still a tap.
          horizontalScrollBar()->setValue(dragValue_ - dx);
          return true;
        }
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      const bool wasDrag = dragged_;
      dragStart_.reset();
      dragged_ = false;
      // Swallowing the release keeps the chip from taking the end of a drag as a tap.
      if (wasDrag) return true;
      break;
    }
    default:
      break;
  }
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace zunaro
