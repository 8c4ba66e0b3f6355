#include "widgets/kit/list_pages.h"

namespace zunaro {

ListPage listPageFor(bool loading, bool failed, bool hasRows) {
  if (loading) return ListPage::loading;
  if (failed) return ListPage::error;
  return hasRows ? ListPage::content : ListPage::empty;
}

ListPages::ListPages(ListPagesOptions options, QWidget* parent) : QStackedWidget(parent) {
  if (options.loading != nullptr) {
    loading_ = options.loading;
  } else {
    skeleton_ = new SimpleSkeleton(options.skeleton, this);
    // The placeholder rows are cut by a short window: they never make the
    // list (and its screen) taller than the window, which would squeeze the
    // empty page shown after them.
    skeleton_->setMinimumHeight(0);
    skeleton_->setSizePolicy(skeleton_->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    loading_ = skeleton_;
  }
  error_ = new ErrorPage(std::move(options.error), this);
  error_->setObjectName(QStringLiteral("listError"));
  if (options.empty != nullptr) {
    empty_ = options.empty;
  } else {
    emptyPage_ = new ErrorPage(std::move(options.emptyOptions), this);
    emptyPage_->setObjectName(QStringLiteral("listEmpty"));
    empty_ = emptyPage_;
  }
  content_ = options.content != nullptr ? options.content : new QWidget(this);
  addWidget(loading_);
  addWidget(error_);
  addWidget(empty_);
  addWidget(content_);
}

void ListPages::showPage(ListPage page) {
  switch (page) {
    case ListPage::loading:
      setCurrentWidget(loading_);
      break;
    case ListPage::error:
      setCurrentWidget(error_);
      break;
    case ListPage::empty:
      setCurrentWidget(empty_);
      break;
    case ListPage::content:
      setCurrentWidget(content_);
      break;
  }
}

ListPage ListPages::shownPage() const {
  const QWidget* shown = currentWidget();
  if (shown == loading_) return ListPage::loading;
  if (shown == error_) return ListPage::error;
  if (shown == empty_) return ListPage::empty;
  return ListPage::content;
}

}  // namespace zunaro
