#include "widgets/kit/swap_widget.h"

#include <QList>

namespace zunaro::kit {

namespace {

// The widget's own Tab stops (itself and its descendants), in the order of
// the focus chain, which runs through a widget's children right after it.
QList<QWidget*> ownTabStops(QWidget* widget) {
  QList<QWidget*> stops;
  QWidget* at = widget;
  do {
    if (at->focusPolicy() & Qt::TabFocus) stops.append(at);
    at = at->nextInFocusChain();
  } while (at != widget && widget->isAncestorOf(at));
  return stops;
}

}  // namespace

void placeTabStopsAfter(QWidget* after, QWidget* widget) {
  const QList<QWidget*> place = ownTabStops(after);
  const QList<QWidget*> stops = ownTabStops(widget);
  if (place.isEmpty() || stops.isEmpty()) return;
  QWidget* last = place.last();
  for (QWidget* stop : stops) {
    QWidget::setTabOrder(last, stop);
    last = stop;
  }
}

void takeFocusPlace(QWidget* current, QWidget* next) {
  const QList<QWidget*> place = ownTabStops(current);
  const QList<QWidget*> stops = ownTabStops(next);
  if (place.isEmpty() || stops.isEmpty()) return;
  placeTabStopsAfter(current, next);
  // The window's focus, also while a picker of this widget is open over it.
  const QWidget* focused = current->window()->focusWidget();
  if (focused == current || current->isAncestorOf(focused)) {
    stops.first()->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace zunaro::kit
