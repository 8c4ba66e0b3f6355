#include "widgets/kit/drag_handle_list.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "widgets/kit/kit_look.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/kit_theme.h"

namespace zunaro {

// The grip in front of a row: a press on it starts the drag, and the mouse
// stays with it until the release.
class DragHandle : public QWidget {
 public:
  DragHandle(DragHandleList* list, QWidget* parent) : QWidget(parent), list_(list) {
    setObjectName(QStringLiteral("dragHandle"));
    setFixedWidth(32);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && isEnabled()) list_->startDrag(this);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (list_->isDragging()) list_->dragTo(event->globalPosition().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && list_->isDragging()) {
      list_->drop(event->globalPosition().toPoint());
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor colour = isEnabled() ? kit::kText : kit::withAlpha(kit::kText, 0.3);
    const QPixmap icon = KitPainting::tinted(KitPainting::icon(QStringLiteral("drag_indicator")),
                                             22, colour, devicePixelRatioF());
    painter.drawPixmap(QRect((width() - 22) / 2, (height() - 22) / 2, 22, 22), icon);
  }

 private:
  DragHandleList* list_;
};

DragHandleList::DragHandleList(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dragHandleList"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
}

void DragHandleList::insertRow(int index, QWidget* row) {
  index = std::clamp(index, 0, count());
  auto* holder = new QWidget(this);
  auto* line = new QHBoxLayout(holder);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  auto* grip = new DragHandle(this, holder);
  grip->setVisible(handlesShown_);
  grip->setEnabled(handlesEnabled_);
  line->addWidget(grip);
  row->setParent(holder);
  line->addWidget(row, 1);
  column_->insertWidget(index, holder);
  rows_.insert(index, {holder, grip, row});
}

void DragHandleList::removeRowsFrom(int from) {
  from = std::max(from, 0);
  while (count() > from) {
    Entry entry = rows_.takeLast();
    column_->removeWidget(entry.holder);
    entry.holder->hide();
    entry.holder->deleteLater();
  }
}

void DragHandleList::moveRow(int from, int to) {
  if (from < 0 || from >= count() || to < 0 || to >= count() || from == to) return;
  Entry entry = rows_.takeAt(from);
  column_->removeWidget(entry.holder);
  rows_.insert(to, entry);
  column_->insertWidget(to, entry.holder);
}

QWidget* DragHandleList::row(int index) const {
  return index >= 0 && index < count() ? rows_.at(index).row : nullptr;
}

QWidget* DragHandleList::handle(int index) const {
  return index >= 0 && index < count() ? rows_.at(index).handle : nullptr;
}

void DragHandleList::setHandlesShown(bool shown) {
  if (handlesShown_ == shown) return;
  handlesShown_ = shown;
  for (const Entry& entry : rows_) entry.handle->setVisible(shown);
}

void DragHandleList::setHandlesEnabled(bool enabled) {
  if (handlesEnabled_ == enabled) return;
  handlesEnabled_ = enabled;
  for (const Entry& entry : rows_) entry.handle->setEnabled(enabled);
}

void DragHandleList::startDrag(QWidget* grip) {
  if (!handlesShown_ || !handlesEnabled_) return;
  for (int i = 0; i < count(); ++i) {
    if (rows_.at(i).handle == grip) {
      dragFrom_ = i;
      dropGap_ = i;
      update();
      return;
    }
  }
}

int DragHandleList::gapAt(int y) const {
  for (int i = 0; i < count(); ++i) {
    const QRect box = rows_.at(i).holder->geometry();
    if (y < box.center().y()) return i;
  }
  return count();
}

void DragHandleList::dragTo(const QPoint& globalPos) {
  const int gap = gapAt(mapFromGlobal(globalPos).y());
  if (gap == dropGap_) return;
  dropGap_ = gap;
  update();
}

void DragHandleList::drop(const QPoint& globalPos) {
  const int from = dragFrom_;
  const int to = gapAt(mapFromGlobal(globalPos).y());
  dragFrom_ = -1;
  dropGap_ = -1;
  update();
  // Dropped on its own place (above or below itself): nothing moved.
  if (from < 0 || to == from || to == from + 1) return;
  Q_EMIT moved(from, to);
}

void DragHandleList::paintEvent(QPaintEvent*) {
  if (dragFrom_ < 0 || dropGap_ < 0) return;
  QPainter painter(this);
  int y = 0;
  if (dropGap_ < count()) {
    y = rows_.at(dropGap_).holder->geometry().top() - column_->spacing() / 2;
  } else if (count() > 0) {
    y = rows_.last().holder->geometry().bottom() + column_->spacing() / 2;
  }
  painter.fillRect(QRect(0, std::max(0, y - 1), width(), 3), KitTheme::current().primary);
}

}  // namespace zunaro
