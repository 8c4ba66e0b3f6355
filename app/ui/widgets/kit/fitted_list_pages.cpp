#include "widgets/kit/fitted_list_pages.h"

#include <QEvent>
#include <QResizeEvent>

namespace zunaro {

FittedListPages::FittedListPages(ListPagesOptions options, QWidget* parent)
    : ListPages(std::move(options), parent) {
  followShownPage();
}

FittedListPages::FittedListPages(QWidget* parent) : ListPages(parent) {
  followShownPage();
}

QSize FittedListPages::sizeHint() const {
  const QWidget* page = currentWidget();
  if (page == nullptr) return {};
  QSize hint = page->sizeHint();
  // The height for the width the stack has, as a column gives such a page.
  if (page->hasHeightForWidth() && width() > 0) hint.setHeight(page->heightForWidth(width()));
  return hint.expandedTo(page->minimumSize()).boundedTo(page->maximumSize());
}

QSize FittedListPages::minimumSizeHint() const {
  const QWidget* page = currentWidget();
  if (page == nullptr) return {};
  const QSizePolicy policy = page->sizePolicy();
  const QSize hint = sizeHint();
  QSize least = page->minimumSizeHint();
  // A page that may not shrink keeps its size, as a layout keeps it.
  if (!(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag)) least.setWidth(hint.width());
  if (!(policy.verticalPolicy() & QSizePolicy::ShrinkFlag)) least.setHeight(hint.height());
  if (policy.horizontalPolicy() == QSizePolicy::Ignored) least.setWidth(0);
  if (policy.verticalPolicy() == QSizePolicy::Ignored) least.setHeight(0);
  return least.expandedTo(page->minimumSize()).boundedTo(page->maximumSize());
}

void FittedListPages::resizeEvent(QResizeEvent* event) {
  ListPages::resizeEvent(event);
  const QWidget* page = currentWidget();
  if (page != nullptr && page->hasHeightForWidth() &&
      event->size().width() != event->oldSize().width())
    updateGeometry();
}

bool FittedListPages::eventFilter(QObject* watched, QEvent* event) {
  // The page shown asks for a new layout: so does the stack, at once, as
  // the page would in a column; a stack would first lay out its own pages.
  if (event->type() == QEvent::LayoutRequest && watched == currentWidget()) updateGeometry();
  return ListPages::eventFilter(watched, event);
}

void FittedListPages::followShownPage() {
  connect(this, &QStackedWidget::currentChanged, this, [this] {
    if (QWidget* page = currentWidget()) page->installEventFilter(this);
    updateGeometry();
  });
}

}  // namespace zunaro
