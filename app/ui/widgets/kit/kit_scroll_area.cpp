/*
 * Asks for the content's full height as its preferred size and a small floor as its minimum, so
 * the layout above can shrink it. A layout request seen on the content calls updateGeometry, which
 * makes that layout read both hints again.
 */
#include "widgets/kit/kit_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

namespace zunaro {

KitScrollArea::KitScrollArea(QWidget* parent, int leastHeight)
    : QScrollArea(parent), leastHeight_(leastHeight) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  viewport()->setAutoFillBackground(false);
}

QSize KitScrollArea::sizeHint() const {
  const QWidget* content = widget();
  if (content == nullptr) return QScrollArea::sizeHint();
  const int frame = 2 * frameWidth();
  const QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
  // The height of wrapping content depends on the viewport's present width; until there is one,
  // the content's own width hint stands in.
  const int width = viewport()->width() > 0 ? viewport()->width() : hint.width();
  const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : hint.height();
  return {hint.width() + frame, height + frame};
}

QSize KitScrollArea::minimumSizeHint() const {
  const QWidget* content = widget();
  const int frame = 2 * frameWidth();
  const int width = content != nullptr ? content->minimumSizeHint().width() : 0;
  const int bar = verticalScrollBar()->sizeHint().width();
  // The floor never exceeds the wanted height: with leastHeight_ 80 and a hint of 50 the minimum
  // is 50.
  return {qMax(width, 0) + bar + frame, qMin(leastHeight_, sizeHint().height())};
}

bool KitScrollArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace zunaro
