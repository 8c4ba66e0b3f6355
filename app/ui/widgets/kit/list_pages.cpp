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
  auto* error = new ErrorPage(std::move(options.error), this);
  error->setObjectName(QStringLiteral("listError"));
  QWidget* empty = options.empty;
  if (empty == nullptr) {
    empty = new ErrorPage(std::move(options.emptyOptions), this);
    empty->setObjectName(QStringLiteral("listEmpty"));
  }
  setPages(loading_, error, empty,
           options.content != nullptr ? options.content : new QWidget(this));
}

ListPages::ListPages(QWidget* parent) : QStackedWidget(parent) {}

void ListPages::setPages(QWidget* loading, QWidget* error, QWidget* empty, QWidget* content) {
  loading_ = loading;
  skeleton_ = qobject_cast<SimpleSkeleton*>(loading);
  errorShown_ = error;
  error_ = qobject_cast<ErrorPage*>(error);
  empty_ = empty;
  emptyPage_ = qobject_cast<ErrorPage*>(empty);
  content_ = content;
  for (QWidget* page : {loading, error, empty, content})
    if (indexOf(page) < 0) addWidget(page);
}

void ListPages::showPage(ListPage page) {
  switch (page) {
    case ListPage::loading:
      setCurrentWidget(loading_);
      break;
    case ListPage::error:
      setCurrentWidget(errorShown_);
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
  if (shown == errorShown_) return ListPage::error;
  if (shown == empty_) return ListPage::empty;
  return ListPage::content;
}

}  // namespace zunaro
