/*
 * Turns each value change of a scroll bar into a check against the holder's paging state and calls
 * the loader when it passes.
 */
#include "widgets/kit/scroll_load_more.h"

#include <QScrollBar>

#include "provider/notifier_default.h"

namespace zunaro {

ScrollLoadMore::ScrollLoadMore(QScrollBar* scrollBar, NotifierDefault* holder,
                               std::function<void()> loadMore, QObject* parent)
    : QObject(parent), scrollBar_(scrollBar), holder_(holder), loadMore_(std::move(loadMore)) {
  if (scrollBar_) {
    connect(scrollBar_, &QScrollBar::valueChanged, this, &ScrollLoadMore::onScrolled);
  }
}

void ScrollLoadMore::onScrolled() {
  // Either pointer turns null once its object is deleted, so both are tested before use.
  if (!scrollBar_ || !holder_ || holder_->isDisposed() || !loadMore_) return;
  if (NotifierDefault::shouldLoadMore(scrollBar_->value(), scrollBar_->maximum(),
                                      holder_->isLoadingMore(), holder_->pagination())) {
    loadMore_();
  }
}

}  // namespace zunaro
