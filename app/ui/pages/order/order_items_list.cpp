#include "pages/order/order_items_list.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zunaro {

OrderItemsList::OrderItemsList(CardFactory factory, CardUpdate update, QWidget* parent)
    : QScrollArea(parent), factory_(std::move(factory)), update_(std::move(update)) {
  setObjectName(QStringLiteral("orderItemsList"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // The lines scroll with the wheel and touchpad; no bars.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  column_ = new QWidget;
  column_->setAutoFillBackground(false);
  layout_ = new QVBoxLayout(column_);
  layout_->setContentsMargins(0, 0, 4, 12);
  layout_->setSpacing(8);
  // The column is at least as tall as its cards, set as the layout runs: the
  // scroll area alone follows a new batch only after the layout has placed
  // it, squeezing every card into the column's old height until the last
  // batch settles.
  layout_->setSizeConstraint(QLayout::SetMinimumSize);
  layout_->addStretch(1);
  setWidget(column_);
  pending_ = new QTimer(this);
  pending_->setSingleShot(true);
  pending_->setInterval(0);
  connect(pending_, &QTimer::timeout, this, [this] { buildMore(kBatch); });
}

QWidget* OrderItemsList::card(int index) const {
  return index >= 0 && index < builtCount() ? cards_[std::size_t(index)].data() : nullptr;
}

void OrderItemsList::setItems(const std::vector<OrderItem>& items) {
  pending_->stop();
  for (const QPointer<QWidget>& old : cards_) delete old.data();
  cards_.clear();
  items_ = items;
  verticalScrollBar()->setValue(0);
  buildMore(kFirstBatch);
}

void OrderItemsList::updateItems(const std::vector<OrderItem>& items) {
  if (items.size() != items_.size()) {
    setItems(items);
    return;
  }
  items_ = items;
  if (!update_) return;
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    if (cards_[i]) update_(cards_[i], items_[i], int(i));
  }
}

void OrderItemsList::finishBuilding() {
  pending_->stop();
  buildMore(count());
}

void OrderItemsList::buildMore(int howMany) {
  const int end = std::min(count(), builtCount() + howMany);
  for (int i = builtCount(); i < end; ++i) {
    QWidget* made = factory_(items_[std::size_t(i)], i, column_);
    // Before the stretch that keeps the cards at the top.
    layout_->insertWidget(layout_->count() - 1, made);
    cards_.emplace_back(made);
  }
  if (builtCount() < count()) {
    pending_->start();
  } else {
    Q_EMIT allBuilt();
  }
}

}  // namespace zunaro
