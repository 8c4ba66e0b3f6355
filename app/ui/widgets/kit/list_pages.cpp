#include "widgets/kit/list_pages.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidgetItem>

#include <algorithm>

#include <utility>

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
  name(ListPage::loading, loading);
  name(ListPage::error, error);
  name(ListPage::empty, empty);
  name(ListPage::content, content);
}

void ListPages::name(ListPage page, QWidget* widget) {
  switch (page) {
    case ListPage::loading:
      loading_ = widget;
      skeleton_ = qobject_cast<SimpleSkeleton*>(widget);
      break;
    case ListPage::error:
      errorShown_ = widget;
      error_ = qobject_cast<ErrorPage*>(widget);
      break;
    case ListPage::empty:
      empty_ = widget;
      emptyPage_ = qobject_cast<ErrorPage*>(widget);
      break;
    case ListPage::content:
      content_ = widget;
      break;
  }
  if (widget != nullptr && indexOf(widget) < 0) addWidget(widget);
}

QWidget* ListPages::pageOf(ListPage page) const {
  switch (page) {
    case ListPage::loading:
      return loading_;
    case ListPage::error:
      return errorShown_;
    case ListPage::empty:
      return empty_;
    case ListPage::content:
      break;
  }
  return content_;
}

void ListPages::makeWhenShown(ListPage page, std::function<QWidget*()> make) {
  makers_[size_t(page)] = std::move(make);
}

void ListPages::showPage(ListPage page) {
  std::function<QWidget*()>& make = makers_[size_t(page)];
  if (pageOf(page) == nullptr && make) {
    const std::function<QWidget*()> making = std::exchange(make, nullptr);
    name(page, making());
  }
  if (QWidget* shown = pageOf(page)) setCurrentWidget(shown);
}

ListPage ListPages::shownPage() const {
  const QWidget* shown = currentWidget();
  if (shown != nullptr) {
    if (shown == loading_) return ListPage::loading;
    if (shown == errorShown_) return ListPage::error;
    if (shown == empty_) return ListPage::empty;
  }
  return ListPage::content;
}

void ListPages::setSizedByShownPage(bool on) {
  if (on == sizedByShownPage_) return;
  sizedByShownPage_ = on;
  if (on) {
    // The page shown asks for a new layout: so does the stack, at once, as
    // the page would in a column (a stack would first lay out its pages).
    connect(this, &QStackedWidget::currentChanged, this, [this] {
      if (QWidget* page = currentWidget()) page->installEventFilter(this);
      updateGeometry();
    });
    if (QWidget* page = currentWidget()) page->installEventFilter(this);
  }
  updateGeometry();
}

QSize ListPages::sizeHint() const {
  QWidget* shown = currentWidget();
  if (!sizedByShownPage_ || shown == nullptr) return QStackedWidget::sizeHint();
  QSize hint = QWidgetItem(shown).sizeHint();
  // The height for the width the stack has, as a column gives such a page.
  if (shown->hasHeightForWidth() && width() > 0) {
    hint.setHeight(
        std::clamp(shown->heightForWidth(width()), shown->minimumHeight(), shown->maximumHeight()));
  }
  return hint.grownBy(contentsMargins());
}

QSize ListPages::minimumSizeHint() const {
  QWidget* shown = currentWidget();
  if (!sizedByShownPage_ || shown == nullptr) return QStackedWidget::minimumSizeHint();
  return QWidgetItem(shown).minimumSize().grownBy(contentsMargins());
}

bool ListPages::hasHeightForWidth() const {
  // Sized by the shown page, the stack answers its height itself: its
  // layout's answer for a width covers every page.
  return !sizedByShownPage_ && QStackedWidget::hasHeightForWidth();
}

void ListPages::resizeEvent(QResizeEvent* event) {
  QStackedWidget::resizeEvent(event);
  const QWidget* shown = currentWidget();
  if (sizedByShownPage_ && shown != nullptr && shown->hasHeightForWidth() &&
      event->size().width() != event->oldSize().width()) {
    updateGeometry();
  }
}

bool ListPages::eventFilter(QObject* watched, QEvent* event) {
  if (sizedByShownPage_ && event->type() == QEvent::LayoutRequest && watched == currentWidget()) {
    updateGeometry();
  }
  return QStackedWidget::eventFilter(watched, event);
}

}  // namespace zunaro
