#include "widgets/kit/row_tab_order.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

namespace zunaro {
namespace {

// Whether Tab stops at `widget` itself (not through another it hands the
// focus to).
bool isTabStop(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr;
}

// The widgets of `row` that Tab stops at, in the order the row gives them.
QList<QWidget*> tabStopsOf(QWidget* row) {
  QList<QWidget*> stops;
  if (isTabStop(row)) stops.append(row);
  const QList<QWidget*> inside = row->findChildren<QWidget*>();
  qsizetype wanted = 0;
  for (QWidget* widget : inside) wanted += isTabStop(widget) ? 1 : 0;
  if (wanted == 0) return stops;
  // A row made in one go holds its widgets together in the focus chain, in
  // its own order; anything else takes them as they were made.
  QList<QWidget*> ordered;
  for (QWidget* widget = row->nextInFocusChain(); widget != row && row->isAncestorOf(widget);
       widget = widget->nextInFocusChain()) {
    if (isTabStop(widget)) ordered.append(widget);
  }
  if (ordered.size() != wanted) {
    ordered.clear();
    for (QWidget* widget : inside)
      if (isTabStop(widget)) ordered.append(widget);
  }
  return stops + ordered;
}

// A plain button takes Return only in a dialog; a row's buttons take it
// wherever the list is, as the painted rows' actions do.
class ReturnPressesButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool activates = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!activates ||
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
      return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled()) return false;
    // May delete the row: nothing touches the button after.
    button->click();
    return true;
  }
};

// One for the whole application, gone with it.
QObject* returnPressesButton() {
  static QPointer<QObject> filter;
  if (!filter) filter = new ReturnPressesButton(QCoreApplication::instance());
  return filter;
}

// Where Tab goes to the row at `index`: the last Tab stop of the rows
// before it, or else the nearest widget before `list` that takes the focus;
// null when there is none.
QWidget* tabStopBefore(const QWidget* list, const QList<QWidget*>& rows, int index) {
  for (int i = std::min(index, int(rows.size())) - 1; i >= 0; --i) {
    const QList<QWidget*> stops = tabStopsOf(rows.at(i));
    if (!stops.isEmpty()) return stops.last();
  }
  // setTabOrder ignores widgets that take no focus (the list itself, a
  // shadow, a plain container): the nearest one before the list that does,
  // passing over the rows, which may stand anywhere before they are put in
  // their place.
  for (QWidget* widget = list->previousInFocusChain(); widget != list;
       widget = widget->previousInFocusChain()) {
    if (widget->focusPolicy() != Qt::NoFocus && !list->isAncestorOf(widget)) return widget;
  }
  return nullptr;
}

// Puts `widgets` one after the other after `before` in the focus chain.
// setTabOrder passes over widgets that take no focus, and a row's labels,
// pictures and frames would stay at the end of the window's chain, where
// every later row joins the chain: there setTabOrder walks back over all of
// them to find the row's place, so each page would cost more than the one
// before. Those widgets take the focus for as long as they are moved, and
// nothing else sees it.
void chainAfter(QWidget* before, const QList<QWidget*>& widgets) {
  QList<QWidget*> lent;
  if (before->focusPolicy() == Qt::NoFocus) {
    before->setFocusPolicy(Qt::TabFocus);
    lent.append(before);
  }
  for (QWidget* widget : widgets) {
    if (widget->focusPolicy() == Qt::NoFocus) {
      widget->setFocusPolicy(Qt::TabFocus);
      lent.append(widget);
    }
    QWidget::setTabOrder(before, widget);
    before = widget;
  }
  for (QWidget* widget : std::as_const(lent)) widget->setFocusPolicy(Qt::NoFocus);
}

// Whether `widget` is one of a row's parts that take no focus. One that
// hands the focus on is left alone: its policy is also its proxy's.
bool isUnfocusedPart(const QWidget* widget, const QWidget* row) {
  return widget->focusPolicy() == Qt::NoFocus && widget->focusProxy() == nullptr &&
         !widget->isWindow() && widget->window() == row->window();
}

// The widgets of `row` in its window's focus chain that take no focus: the
// row itself and what it holds, in windows of their own left out.
QList<QWidget*> unfocusedPartsOf(QWidget* row) {
  QList<QWidget*> parts;
  if (isUnfocusedPart(row, row)) parts.append(row);
  const QList<QWidget*> inside = row->findChildren<QWidget*>();
  for (QWidget* widget : inside)
    if (isUnfocusedPart(widget, row)) parts.append(widget);
  return parts;
}

}  // namespace

void keepRowsKeyboardReachable(const QWidget* list, const QList<QWidget*>& rows, int first,
                               int count) {
  QWidget* before = nullptr;
  bool looked = false;
  for (int i = std::max(first, 0); i < first + count && i < rows.size(); ++i) {
    QWidget* row = rows.at(i);
    const QList<QWidget*> stops = tabStopsOf(row);
    for (QWidget* stop : stops)
      if (qobject_cast<QAbstractButton*>(stop)) stop->installEventFilter(returnPressesButton());
    if (!looked) {
      before = tabStopBefore(list, rows, first);
      looked = true;
    }
    if (before == nullptr) return;
    // What takes no focus first, then the stops, so that a row's widgets
    // stay together and the next row goes on after them.
    const QList<QWidget*> chain = unfocusedPartsOf(row) + stops;
    if (chain.isEmpty()) continue;
    chainAfter(before, chain);
    before = chain.last();
  }
}

}  // namespace zunaro
